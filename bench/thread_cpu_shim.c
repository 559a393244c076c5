// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
/*
 * thread_cpu_shim.c - LD_PRELOAD library that logs, at every SDL_RenderPresent,
 * the CPU time of the thread that presents (the game's main thread).
 *
 * The present shim logs the CPU time of the whole process, which also counts
 * the game's picture decoder thread: decoding ahead on that thread is exactly
 * what a frame must not pay for, so the frame table reads this log instead.
 * Loaded beside the present shim, each calls the next SDL_RenderPresent.
 *
 * Use:    THREAD_CPU_SHIM_LOG=run.log LD_PRELOAD=./thread-cpu-shim.so ./game
 * Output: one line per present,
 *   "C <n> <thread_cpu_ns_after_present> <minor_faults> <involuntary_switches>",
 * n from 1; the last two are the thread's counts so far (getrusage): a frame
 * that costs more than its own work either faulted fresh memory in or was
 * switched out, or neither, when the host ran the machine slower.
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

typedef void (*present_fn)(void *);

static present_fn real_present;
static int log_fd = -2; /* -2: not opened yet, -1: no log */
static unsigned long long count;

void SDL_RenderPresent(void *renderer)
{
	if (!real_present) {
		real_present = (present_fn)dlsym(RTLD_NEXT, "SDL_RenderPresent");
		if (!real_present) {
			fprintf(stderr, "thread-cpu-shim: SDL_RenderPresent not found: %s\n", dlerror());
			abort();
		}
	}
	if (log_fd == -2) {
		const char *path = getenv("THREAD_CPU_SHIM_LOG");
		log_fd = (path && *path) ? open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644) : -1;
		if (log_fd < 0)
			log_fd = -1;
	}
	real_present(renderer);
	struct timespec ts;
	clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
	if (log_fd >= 0) {
		struct rusage usage = { 0 };
		getrusage(RUSAGE_THREAD, &usage);
		char line[128];
		int n = snprintf(line, sizeof line, "C %llu %lld %ld %ld\n", ++count,
				 (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec, usage.ru_minflt, usage.ru_nivcsw);
		if (write(log_fd, line, (size_t)n) != n) { /* best effort */ }
	}
}
