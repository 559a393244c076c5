// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
/*
 * The callgrind window shim: an LD_PRELOAD library for a game run under
 * valgrind's callgrind that counts instructions only over windows of passes
 * and writes one dump per frame, so that hazelnook-bench can give the
 * instructions of every frame in them. Built as
 * build/bench/callgrind-window-shim.so and run:
 *
 *     CALLGRIND_WINDOWS="FIRST-LAST[,FIRST-LAST...]" LD_PRELOAD=build/bench/callgrind-window-shim.so \
 *         valgrind --tool=callgrind --instr-atstart=no --separate-threads=yes --callgrind-out-file=DIR/cg.%p \
 *         build/hazelnook ...
 *
 * (valgrind hands LD_PRELOAD on to the game.) Windows are in rising order.
 * Pass p's frame is the work between present p - 1 and present p (present p
 * included). Instrumentation starts right after present FIRST - 1 (at start
 * when FIRST is 1), and after each present FIRST .. LAST the counts are dumped
 * and zeroed ("present p" names the dump); after present LAST it stops.
 *
 * Reaching a late window: under callgrind even uninstrumented passes run
 * many times slower than the game, and the late play starts after 24,000
 * passes. Up to WARM_UP passes before a window, passes are run for their
 * state only: the presenting thread's waits (nanosleep, clock_nanosleep)
 * return at once, as with --fast, and the draws onto the screen (the render
 * target the first switch after start-up or after a present sets: the kit
 * sets its screen again there) or the window of the renderer that presents,
 * and the present itself, are
 * left out. Everything else runs as it does: the game's passes (whose state
 * does not depend on the clock or on the screen's pixels), pictures decoded
 * and made, and the kit's kept turns and scaled copies, which are drawn into
 * their own targets. The WARM_UP passes before a window are drawn and paced
 * as usual, so the kept copies (let go after 300 frames unseen) are mostly as
 * a player's run has them when the window starts. Not always: state-only
 * passes run faster than any real run, so a picture the decoder's thread
 * makes ahead may be ready at another pass, and a draw may take another path
 * (the true ending's screen at pass 1000 differs from a plain run's; the
 * game-over and story replays' screens were the same to the bit). In a
 * window the pacer waits as it does for a player, which under callgrind's
 * slowness is never.
 *
 * Outside valgrind the requests do nothing.
 */
#define _GNU_SOURCE
#include <SDL.h>
#include <dlfcn.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <valgrind/callgrind.h>

enum { MAX_WINDOWS = 32, WARM_UP = 400 };

static long firsts[MAX_WINDOWS], lasts[MAX_WINDOWS];
static int windows;
static long presents;
static pthread_t presenter;
static int presenter_known;
static SDL_Renderer *game_renderer; /* the renderer that presents */
static SDL_Texture *screen; /* the render target the first switch after a present sets */
static int screen_next = 1;  /* the next switch sets the screen */

static void *next(const char *name)
{
	void *found = dlsym(RTLD_NEXT, name);
	if (!found) {
		fprintf(stderr, "callgrind-window-shim: %s not found: %s\n", name, dlerror());
		abort();
	}
	return found;
}

__attribute__((constructor)) static void read_windows(void)
{
	const char *text = getenv("CALLGRIND_WINDOWS");
	long previous = 0;
	while (text && *text && windows < MAX_WINDOWS) {
		char *end;
		long first = strtol(text, &end, 10);
		if (*end != '-')
			break;
		long last = strtol(end + 1, &end, 10);
		if (first <= previous || last < first)
			break;
		firsts[windows] = first;
		lasts[windows++] = last;
		previous = last;
		text = *end == ',' ? end + 1 : end;
	}
	if (windows > 0 && firsts[0] == 1) {
		CALLGRIND_START_INSTRUMENTATION;
		CALLGRIND_ZERO_STATS;
	}
}

/* Whether the pass being made now (present number presents + 1) is run for
 * its state only: more than WARM_UP passes before the next window. */
static int state_only(void)
{
	long pass = presents + 1;
	for (int i = 0; i < windows; ++i)
		if (pass <= lasts[i])
			return pass < firsts[i] - WARM_UP;
	return 0;
}

static int on_presenter(void)
{
	return __atomic_load_n(&presenter_known, __ATOMIC_ACQUIRE) && pthread_equal(pthread_self(), presenter);
}

int nanosleep(const struct timespec *request, struct timespec *remaining)
{
	static int (*real)(const struct timespec *, struct timespec *);
	if (!real)
		real = next("nanosleep");
	return on_presenter() && state_only() ? 0 : real(request, remaining);
}

int clock_nanosleep(clockid_t clock, int flags, const struct timespec *request, struct timespec *remaining)
{
	static int (*real)(clockid_t, int, const struct timespec *, struct timespec *);
	if (!real)
		real = next("clock_nanosleep");
	return on_presenter() && state_only() ? 0 : real(clock, flags, request, remaining);
}

static int on_presenter_or_unknown(void)
{
	return !__atomic_load_n(&presenter_known, __ATOMIC_ACQUIRE) || pthread_equal(pthread_self(), presenter);
}

/* Whether a draw is left out: onto the screen or the window of the renderer
 * that presents, in a state-only pass (another renderer of the game's, such
 * as one drawing into a plain surface, draws as usual). */
static int left_out(SDL_Renderer *r)
{
	static SDL_Texture *(*get_target)(SDL_Renderer *);
	if (!get_target)
		get_target = next("SDL_GetRenderTarget");
	if (!on_presenter() || !state_only() || r != game_renderer)
		return 0;
	SDL_Texture *target = get_target(r);
	return target == NULL || target == screen;
}

int SDL_RenderCopy(SDL_Renderer *r, SDL_Texture *t, const SDL_Rect *src, const SDL_Rect *dst)
{
	static int (*real)(SDL_Renderer *, SDL_Texture *, const SDL_Rect *, const SDL_Rect *);
	if (!real)
		real = next("SDL_RenderCopy");
	return left_out(r) ? 0 : real(r, t, src, dst);
}

int SDL_RenderCopyF(SDL_Renderer *r, SDL_Texture *t, const SDL_Rect *src, const SDL_FRect *dst)
{
	static int (*real)(SDL_Renderer *, SDL_Texture *, const SDL_Rect *, const SDL_FRect *);
	if (!real)
		real = next("SDL_RenderCopyF");
	return left_out(r) ? 0 : real(r, t, src, dst);
}

int SDL_RenderCopyEx(SDL_Renderer *r, SDL_Texture *t, const SDL_Rect *src, const SDL_Rect *dst, double angle,
		     const SDL_Point *center, SDL_RendererFlip flip)
{
	static int (*real)(SDL_Renderer *, SDL_Texture *, const SDL_Rect *, const SDL_Rect *, double,
			   const SDL_Point *, SDL_RendererFlip);
	if (!real)
		real = next("SDL_RenderCopyEx");
	return left_out(r) ? 0 : real(r, t, src, dst, angle, center, flip);
}

int SDL_RenderCopyExF(SDL_Renderer *r, SDL_Texture *t, const SDL_Rect *src, const SDL_FRect *dst, double angle,
		      const SDL_FPoint *center, SDL_RendererFlip flip)
{
	static int (*real)(SDL_Renderer *, SDL_Texture *, const SDL_Rect *, const SDL_FRect *, double,
			   const SDL_FPoint *, SDL_RendererFlip);
	if (!real)
		real = next("SDL_RenderCopyExF");
	return left_out(r) ? 0 : real(r, t, src, dst, angle, center, flip);
}

int SDL_RenderClear(SDL_Renderer *r)
{
	static int (*real)(SDL_Renderer *);
	if (!real)
		real = next("SDL_RenderClear");
	return left_out(r) ? 0 : real(r);
}

int SDL_RenderFillRect(SDL_Renderer *r, const SDL_Rect *rect)
{
	static int (*real)(SDL_Renderer *, const SDL_Rect *);
	if (!real)
		real = next("SDL_RenderFillRect");
	return left_out(r) ? 0 : real(r, rect);
}

int SDL_RenderDrawRect(SDL_Renderer *r, const SDL_Rect *rect)
{
	static int (*real)(SDL_Renderer *, const SDL_Rect *);
	if (!real)
		real = next("SDL_RenderDrawRect");
	return left_out(r) ? 0 : real(r, rect);
}

int SDL_SetRenderTarget(SDL_Renderer *r, SDL_Texture *t)
{
	static int (*real)(SDL_Renderer *, SDL_Texture *);
	if (!real)
		real = next("SDL_SetRenderTarget");
	if (screen_next && on_presenter_or_unknown()) {
		screen = t;
		screen_next = 0;
	}
	return real(r, t);
}

void SDL_RenderPresent(SDL_Renderer *r)
{
	static void (*real)(SDL_Renderer *);
	if (!real)
		real = next("SDL_RenderPresent");
	if (!presenter_known) {
		presenter = pthread_self();
		game_renderer = r;
		__atomic_store_n(&presenter_known, 1, __ATOMIC_RELEASE);
	}
	if (!state_only())
		real(r);
	++presents;
	screen_next = 1;
	for (int i = 0; i < windows; ++i) {
		if (presents == firsts[i] - 1) {
			CALLGRIND_START_INSTRUMENTATION;
			CALLGRIND_ZERO_STATS;
		} else if (presents >= firsts[i] && presents <= lasts[i]) {
			char name[64];
			snprintf(name, sizeof name, "present %ld", presents);
			CALLGRIND_DUMP_STATS_AT(name);
			if (presents == lasts[i])
				CALLGRIND_STOP_INSTRUMENTATION;
		}
	}
}
