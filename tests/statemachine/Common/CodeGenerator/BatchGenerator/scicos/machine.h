/* Test stand-in for the block interface's platform header: the block file
 * includes it but uses nothing of it. */
#ifndef ORV_TEST_MACHINE_H
#define ORV_TEST_MACHINE_H
#endif
