// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
/*
 * The present shim: an LD_PRELOAD library that stamps every SDL_RenderPresent
 * of the game with the clock, so that hazelnook-bench can measure frames from
 * outside the game without changing it. The bench builds it as
 * build/bench/present-shim.so (target hazelnook-present-shim) and runs:
 *
 *     PRESENT_SHIM_LOG=run1.log LD_PRELOAD=build/bench/present-shim.so build/hazelnook ...
 *
 * PRESENT_SHIM_T0_NS may hold the CLOCK_MONOTONIC time (ns) the bench read just
 * before it started the game, so that start-up is measured from the launch.
 * Without PRESENT_SHIM_LOG the log is present-shim.<pid>.log.
 *
 * The log (text, one record a line; times are CLOCK_MONOTONIC ns, CPU in ns):
 *   # present-shim v2 pid=<pid>
 *   T0 <the bench's launch time, or -1>
 *   CTOR <ns>                       the shim loaded: after dynamic linking, before main
 *   RENDERER <name> flags=0x<hex> output=<w>x<h>   asked of SDL at the first present
 *   P <n> <enter_ns> <leave_ns> <process_cpu_ns_at_leave> <asked_ns> <slept_ns>
 * P lines count presents from 1; enter and leave bracket the real
 * SDL_RenderPresent, so leave - enter is what presenting costs and the
 * difference of two leave stamps is the frame interval. asked and slept are
 * the waits of the presenting thread since its present before (nanosleep and
 * clock_nanosleep, where the game's pacer and SDL_Delay end up): what it
 * asked for and how long it was away. slept - asked is how late the machine
 * woke it; a late frame is the game's work or the host's wake-up, and these
 * tell which. Waits before the first present, and those of other threads (the
 * sound thread sleeps too), are not counted.
 *
 * The log is opened at the first present, so processes that never present
 * (env, shells, /usr/bin/time) write nothing. Each record is one write(2) to
 * an O_APPEND file: nothing is lost if the game is killed, and a frame costs
 * two clock reads and one small write. Only SDL's headers are used: its
 * functions are found at run time with dlsym.
 */
#define _GNU_SOURCE
#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

typedef void (*present_fn)(SDL_Renderer *);
typedef int (*info_fn)(SDL_Renderer *, SDL_RendererInfo *);
typedef int (*size_fn)(SDL_Renderer *, int *, int *);
typedef int (*nanosleep_fn)(const struct timespec *, struct timespec *);
typedef int (*clock_nanosleep_fn)(clockid_t, int, const struct timespec *, struct timespec *);

static long long ctor_ns = -1;
static present_fn real_present;
static int log_fd = -2; /* -2: not opened yet, -1: could not be opened */
static unsigned long long count;
/* The presenting thread, known from its first present on, and its waits
 * since its last present (only that thread touches the sums). */
static pthread_t presenter;
static int presenter_known;
static long long asked_ns, slept_ns;

static long long now_ns(clockid_t id)
{
	struct timespec ts;
	clock_gettime(id, &ts);
	return (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

__attribute__((constructor)) static void shim_init(void)
{
	ctor_ns = now_ns(CLOCK_MONOTONIC);
}

static void open_log(SDL_Renderer *r)
{
	char path[512];
	const char *p = getenv("PRESENT_SHIM_LOG");
	if (!p || !*p) {
		snprintf(path, sizeof path, "present-shim.%d.log", (int)getpid());
		p = path;
	}
	log_fd = open(p, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
	if (log_fd < 0) {
		log_fd = -1;
		return;
	}
	const char *t0 = getenv("PRESENT_SHIM_T0_NS");
	SDL_RendererInfo info = { .name = "?" };
	int w = -1, h = -1;
	info_fn get_info = (info_fn)dlsym(RTLD_DEFAULT, "SDL_GetRendererInfo");
	size_fn get_size = (size_fn)dlsym(RTLD_DEFAULT, "SDL_GetRendererOutputSize");
	if (get_info && get_info(r, &info) != 0)
		info.name = "?";
	if (get_size)
		get_size(r, &w, &h);
	char buf[512];
	int n = snprintf(buf, sizeof buf,
			 "# present-shim v2 pid=%d\nT0 %s\nCTOR %lld\nRENDERER %s flags=0x%x output=%dx%d\n",
			 (int)getpid(), (t0 && *t0) ? t0 : "-1", ctor_ns,
			 info.name ? info.name : "?", (unsigned)info.flags, w, h);
	if (n > (int)sizeof buf - 1)
		n = (int)sizeof buf - 1;
	if (write(log_fd, buf, (size_t)n) != n) { /* a short log shows itself to the bench */ }
}

static long long timespec_ns(const struct timespec *ts)
{
	return (long long)ts->tv_sec * 1000000000LL + ts->tv_nsec;
}

static int is_presenter(void)
{
	return __atomic_load_n(&presenter_known, __ATOMIC_ACQUIRE) && pthread_equal(pthread_self(), presenter);
}

/* A wait cut short (a signal) woke early: it counts as asked for what it slept. */
static void count_wait(long long asked, long long slept, int cut_short)
{
	asked_ns += cut_short ? slept : asked;
	slept_ns += slept;
}

int nanosleep(const struct timespec *request, struct timespec *remaining)
{
	static nanosleep_fn real_nanosleep;
	if (!real_nanosleep)
		real_nanosleep = (nanosleep_fn)dlsym(RTLD_NEXT, "nanosleep");
	if (!is_presenter())
		return real_nanosleep(request, remaining);
	long long start = now_ns(CLOCK_MONOTONIC);
	int result = real_nanosleep(request, remaining);
	count_wait(timespec_ns(request), now_ns(CLOCK_MONOTONIC) - start, result != 0);
	return result;
}

int clock_nanosleep(clockid_t clock, int flags, const struct timespec *request, struct timespec *remaining)
{
	static clock_nanosleep_fn real_clock_nanosleep;
	if (!real_clock_nanosleep)
		real_clock_nanosleep = (clock_nanosleep_fn)dlsym(RTLD_NEXT, "clock_nanosleep");
	if (!is_presenter())
		return real_clock_nanosleep(clock, flags, request, remaining);
	long long start = now_ns(CLOCK_MONOTONIC);
	long long asked = timespec_ns(request);
	if (flags & TIMER_ABSTIME) {
		asked -= now_ns(clock);
		if (asked < 0)
			asked = 0;
	}
	int result = real_clock_nanosleep(clock, flags, request, remaining);
	count_wait(asked, now_ns(CLOCK_MONOTONIC) - start, result != 0);
	return result;
}

void SDL_RenderPresent(SDL_Renderer *r)
{
	if (!real_present) {
		real_present = (present_fn)dlsym(RTLD_NEXT, "SDL_RenderPresent");
		if (!real_present) {
			fprintf(stderr, "present-shim: SDL_RenderPresent not found: %s\n", dlerror());
			abort();
		}
	}
	if (log_fd == -2)
		open_log(r);
	if (!presenter_known) {
		presenter = pthread_self();
		__atomic_store_n(&presenter_known, 1, __ATOMIC_RELEASE);
	}
	long long enter = now_ns(CLOCK_MONOTONIC);
	real_present(r);
	long long leave = now_ns(CLOCK_MONOTONIC);
	long long cpu = now_ns(CLOCK_PROCESS_CPUTIME_ID);
	if (log_fd >= 0) {
		char buf[160];
		int n = snprintf(buf, sizeof buf, "P %llu %lld %lld %lld %lld %lld\n", ++count, enter, leave, cpu,
				 asked_ns, slept_ns);
		if (write(log_fd, buf, (size_t)n) != n) { /* a short log shows itself to the bench */ }
	}
	asked_ns = slept_ns = 0;
}
