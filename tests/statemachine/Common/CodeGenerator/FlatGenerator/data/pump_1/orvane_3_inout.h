/*
 * Expected text of the generated input and output structures, compared with the generator's result
 * for one instance.
 */
#ifndef ORVANE_3_INOUT_H_
#define ORVANE_3_INOUT_H_

#include <stdint.h>

struct orvane_3_input {
	int32_t speed;
	uint8_t in_1[4];
};

struct orvane_3_output {
	float y;
};

#endif
