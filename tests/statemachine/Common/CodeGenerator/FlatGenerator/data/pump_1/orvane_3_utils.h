/*
 * Expected utils header for one instance: the access macros read and write single extern
 * structures, which the including program has to define. With STD_LUMETRA_MACROS other than 1 the
 * customization section between the marker lines takes their place.
 */
#ifndef ORVANE_3_UTILS_H_
#define ORVANE_3_UTILS_H_

#include "orvane_3_inout.h"
#define STD_LUMETRA_MACROS (1)

#if STD_LUMETRA_MACROS == 1

extern struct orvane_3_input orvane_3_in;
extern struct orvane_3_output orvane_3_out;

#define Getin_speed() \
	orvane_3_in.speed

#define Getin_input1(index) \
	orvane_3_in.in_1[index]

/* expr is pasted without parentheses and the macro has no semicolon of its own. */
#define Setout_y(expr) \
	orvane_3_out.y = expr

#define Getout_y() \
	orvane_3_out.y


#else
<marker>
/***** START CODE CUSTOMIZATION HERE  *****/

#define Getin_speed() \
	WARNING_Orvane_Input_Macro__Getin_speed__Not_Defined

#define Getin_input1(index) \
	WARNING_Orvane_Input_Macro__Getin_input1__Not_Defined

#define Setout_y(expr) \
	WARNING_Orvane_Output_Macro__Setout_y__Not_Defined

#define Getout_y() \
	WARNING_Orvane_Output_Macro__Getout_y__Not_Defined

/***** STOP CODE CUSTOMIZATION HERE  *****/
<marker>
#endif

#endif
