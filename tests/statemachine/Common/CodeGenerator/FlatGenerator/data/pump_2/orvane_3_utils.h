/*
 * Expected utils header for two instances: the structures become arrays of two and every access
 * macro takes block_id as its first argument. The including program defines both arrays, and
 * STD_LUMETRA_MACROS still chooses between these macros and the customization section.
 */
#ifndef ORVANE_3_UTILS_H_
#define ORVANE_3_UTILS_H_

#include "orvane_3_inout.h"
#define STD_LUMETRA_MACROS (1)

#if STD_LUMETRA_MACROS == 1

extern struct orvane_3_input orvane_3_in[2];
extern struct orvane_3_output orvane_3_out[2];

#define Getin_speed(block_id) \
	orvane_3_in[block_id].speed

/* Neither subscript is checked: block_id has to be 0 or 1, and index 0 to 3. */
#define Getin_input1(block_id, index) \
	orvane_3_in[block_id].in_1[index]

#define Setout_y(block_id, expr) \
	orvane_3_out[block_id].y = expr

#define Getout_y(block_id) \
	orvane_3_out[block_id].y


#else
<marker>
/***** START CODE CUSTOMIZATION HERE  *****/

#define Getin_speed(block_id) \
	WARNING_Orvane_Input_Macro__Getin_speed__Not_Defined

#define Getin_input1(block_id, index) \
	WARNING_Orvane_Input_Macro__Getin_input1__Not_Defined

#define Setout_y(block_id, expr) \
	WARNING_Orvane_Output_Macro__Setout_y__Not_Defined

#define Getout_y(block_id) \
	WARNING_Orvane_Output_Macro__Getout_y__Not_Defined

/***** STOP CODE CUSTOMIZATION HERE  *****/
<marker>
#endif

#endif
