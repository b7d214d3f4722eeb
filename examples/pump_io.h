/* Limits of the pump station's hardware, shared by the machine's actions and
   the station's own code. */
#ifndef PUMP_IO_H
#define PUMP_IO_H

#define PUMP_MAX_SPEED 1500

#ifdef __cplusplus
extern "C" {
#endif

int pump_clamp_speed(int speed);

#ifdef __cplusplus
}
#endif

#endif
