/* The host's C type names of the generated panel interface. */
#ifndef TYPES_H
#define TYPES_H

typedef double real;
typedef int int32;
typedef short int16;
typedef signed char int8;
typedef unsigned int uint32;
typedef unsigned short uint16;
typedef unsigned char uint8;

#endif
