/* Output events in target code. Each Event(name) of a machine's actions is
 * left as written in the generated C; with this header read first, it
 * becomes a call of orvane_event with the event's name, which the program
 * that runs the machines defines:
 *
 *   gcc -std=c99 -include examples/orvane_events.h -Iout -Iout/orvane-ext-files -c out/orvane_1.c
 */
#ifndef ORVANE_EVENTS_H
#define ORVANE_EVENTS_H

void orvane_event(const char *name);

#define Event(name) orvane_event(#name)

#endif
