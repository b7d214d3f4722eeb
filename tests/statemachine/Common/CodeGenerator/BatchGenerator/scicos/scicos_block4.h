/* Test stand-in for the block interface, made from the names that the block
 * file uses: a block with its integer parameters and its port buffers, and
 * the port accessors. Ports are numbered from 1; a REAL port holds doubles. */
#ifndef ORV_TEST_SCICOS_BLOCK4_H
#define ORV_TEST_SCICOS_BLOCK4_H

#include <stdint.h>

typedef struct {
	int nipar;
	int *ipar;
	int nin;
	void **inptr;
	int nout;
	void **outptr;
} scicos_block;

#define GetInPortPtrs(blk, x) ((blk)->inptr[(x) - 1])
#define GetOutPortPtrs(blk, x) ((blk)->outptr[(x) - 1])

#define Getint8InPortPtrs(blk, x) ((int8_t *)GetInPortPtrs(blk, x))
#define Getint16InPortPtrs(blk, x) ((int16_t *)GetInPortPtrs(blk, x))
#define Getint32InPortPtrs(blk, x) ((int32_t *)GetInPortPtrs(blk, x))
#define Getuint8InPortPtrs(blk, x) ((uint8_t *)GetInPortPtrs(blk, x))
#define Getuint16InPortPtrs(blk, x) ((uint16_t *)GetInPortPtrs(blk, x))
#define Getuint32InPortPtrs(blk, x) ((uint32_t *)GetInPortPtrs(blk, x))

#define Getint8OutPortPtrs(blk, x) ((int8_t *)GetOutPortPtrs(blk, x))
#define Getint16OutPortPtrs(blk, x) ((int16_t *)GetOutPortPtrs(blk, x))
#define Getint32OutPortPtrs(blk, x) ((int32_t *)GetOutPortPtrs(blk, x))
#define Getuint8OutPortPtrs(blk, x) ((uint8_t *)GetOutPortPtrs(blk, x))
#define Getuint16OutPortPtrs(blk, x) ((uint16_t *)GetOutPortPtrs(blk, x))
#define Getuint32OutPortPtrs(blk, x) ((uint32_t *)GetOutPortPtrs(blk, x))

#endif
