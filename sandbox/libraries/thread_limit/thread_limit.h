#pragma once

// Stands in for a process that is refused threads, as a low limit on a user's processes leaves it:
// after the first threads of a process, every pthread_create fails with EAGAIN.
//
// Preloaded (LD_PRELOAD), it takes the number of threads allowed from GSK_SANDBOX_THREADS, read
// once when it is loaded; without that variable it allows every thread. A process that links it
// sets the number itself. Each process counts its own threads, a forked child from none. Each
// refusal is counted as a line "<process id> <program>" in the file named by
// GSK_SANDBOX_THREAD_REFUSALS, if there is one.
//
// A test that wants the refusals to begin at a given step of a program writes
// "<process id> <threads>" to the file named by GSK_SANDBOX_THREAD_STEP: from its next thread on,
// that process may start that many more. Each new text of the file counts once.

#include "gsk/api.h"

/** From now on this process may start `threads` more threads; below 0, any number. */
GSK_API void gsk_sandbox_limitThreads(int threads);

/** How many threads this process has been refused. */
GSK_API int gsk_sandbox_refusedThreads(void);
