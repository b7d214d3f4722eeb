/* The model's panel set-up and tear-down, called by the generated glue. */
#ifndef DATA_H
#define DATA_H

void Plant_gui_init(void);
void Plant_gui_dispose(void);

#endif
