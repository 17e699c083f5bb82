/* What every header of the Game Service Kit needs. */
#ifndef GSK_API_H
#define GSK_API_H

#include <stdbool.h>
#include <stdint.h>

/** Marks a function that a library of the kit exports, with C linkage. */
#ifdef __cplusplus
#define GSK_API extern "C" __attribute__((visibility("default")))
#else
#define GSK_API extern __attribute__((visibility("default")))
#endif

#endif
