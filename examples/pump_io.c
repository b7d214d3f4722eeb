/*
 * Limits a speed to 0 through PUMP_MAX_SPEED; 1600 becomes 1500.
 */
#include "pump_io.h"

int pump_clamp_speed(int speed)
{
    if (speed < 0)
        return 0;
    return speed > PUMP_MAX_SPEED ? PUMP_MAX_SPEED : speed;
}
