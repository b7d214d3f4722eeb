/*
 * Drives the target C that Orvane generates for examples/machines.txt and
 * examples/blocks.txt: the heater (machine 1, one instance) and the mixer
 * (machine 2, two instances: blocks 20 and 21).
 *
 *   Orvane -target -descr examples/machines.txt examples/blocks.txt -path out
 *   gcc -std=c99 -Iout examples/main.c out/orvane_1.c out/orvane_2.c -o machines
 */
#include <stdio.h>

#include "orv.h"
#include "orvane_1_inout.h"
#include "orvane_2_inout.h"

/* The caller owns the input and output records; a machine with several
 * instances has one record per instance. */
struct orvane_1_input orvane_1_in;
struct orvane_1_output orvane_1_out;
struct orvane_2_input orvane_2_in[2];
struct orvane_2_output orvane_2_out[2];

int main(void)
{
	static const struct {
		int demand;
		float temp;
	} heater[] = {{0, 15}, {1, 15}, {1, 19}, {1, 21}, {1, 19}, {1, 17}, {0, 17}};
	unsigned step;
	int k;

	orvane_init_1();
	/* Instance k of the mixer is the k-th line naming it in the blocks file. */
	for (k = 0; k < 2; ++k)
		orvane_init_2(k);

	for (step = 0; step < sizeof heater / sizeof heater[0]; ++step) {
		orvane_1_in.demand = heater[step].demand;
		orvane_1_in.temp = heater[step].temp;
		orvane_step_1();

		for (k = 0; k < 2; ++k) {
			orvane_2_in[k].enable = step >= 2 * (unsigned)k;
			orvane_2_in[k].step = 1 + k;
			orvane_2_in[k].gains[0] = 0.5f * step;
			orvane_2_in[k].gains[1] = 1;
			orvane_2_in[k].gains[2] = -1;
			orvane_step_2(k);
		}

		printf("step %u: heater power %d setpoint %.1f | mixer 0 count %d level %.2f | "
		       "mixer 1 count %d level %.2f\n",
		       step, orvane_1_out.power, orvane_1_out.setpoint, orvane_2_out[0].count, orvane_2_out[0].level,
		       orvane_2_out[1].count, orvane_2_out[1].level);
	}
	return 0;
}
