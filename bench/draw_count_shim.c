// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
/*
 * The draw count shim: an LD_PRELOAD library that counts the game's calls to
 * SDL's renderer between two presents, so that hazelnook-bench can show what
 * each frame asks of the renderer and a change that adds draws shows. Built
 * as build/bench/draw-count-shim.so and run:
 *
 *     DRAW_COUNT_SHIM_LOG=run.log LD_PRELOAD=build/bench/draw-count-shim.so build/hazelnook ...
 *
 * One line a present, the counts of the frame it ends (the screen's copy to
 * the window and the switch away from the screen before the present count in
 * that frame, the switch back after it in the next):
 *   D <n> <copies> <pixels copied> <blended> <scaled> <turned> <clears> <fills>
 *     <fill pixels> <target switches> <read-backs> <textures made> <textures updated>
 * copies are SDL_RenderCopy and its F, Ex and ExF forms; pixels copied is the
 * area of their destinations cut to the render target; blended, scaled and
 * turned are pixels of copies whose texture blends (alpha, additive, modulate
 * or multiply), whose size changes, or which are turned or mirrored. Target
 * switches are SDL_SetRenderTarget calls that change the target; read-backs
 * SDL_RenderReadPixels; textures made are SDL_CreateTexture and
 * SDL_CreateTextureFromSurface; updated, SDL_UpdateTexture and
 * SDL_LockTexture. Only the game's own calls are seen: SDL's calls inside
 * itself go straight to its own functions.
 *
 * Only the main thread draws; the counts are plain. Like the present shim, it
 * takes SDL's headers only and finds SDL's functions with dlsym.
 */
#define _GNU_SOURCE
#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

enum count {
	COPIES,
	PIXELS,
	BLENDED,
	SCALED,
	TURNED,
	CLEARS,
	FILLS,
	FILL_PIXELS,
	SWITCHES,
	READ_BACKS,
	MADE,
	UPDATED,
	COUNTS
};
static long long counts[COUNTS];
static unsigned long long presents;
static int log_fd = -2; /* -2: not opened yet, -1: no log */

static void *next(const char *name)
{
	void *found = dlsym(RTLD_NEXT, name);
	if (!found) {
		fprintf(stderr, "draw-count-shim: %s not found: %s\n", name, dlerror());
		abort();
	}
	return found;
}
#define REAL(type, name) \
	static type real; \
	if (!real) \
		real = (type)next(name)

typedef SDL_Texture *(*get_target_fn)(SDL_Renderer *);
typedef int (*output_size_fn)(SDL_Renderer *, int *, int *);
typedef int (*query_fn)(SDL_Texture *, Uint32 *, int *, int *, int *);
typedef int (*blend_fn)(SDL_Texture *, SDL_BlendMode *);

/* The size of what r draws into now (its target texture or its output). */
static void target_size(SDL_Renderer *r, int *w, int *h)
{
	static get_target_fn get_target;
	if (!get_target)
		get_target = (get_target_fn)next("SDL_GetRenderTarget");
	SDL_Texture *target = get_target(r);
	*w = *h = 0;
	if (target) {
		REAL(query_fn, "SDL_QueryTexture");
		real(target, NULL, NULL, w, h);
	} else {
		static output_size_fn output;
		if (!output)
			output = (output_size_fn)next("SDL_GetRendererOutputSize");
		output(r, w, h);
	}
}

/* Pixels of the rectangle at x, y, w x h that fall on r's target. */
static long long on_target(SDL_Renderer *r, double x, double y, double w, double h)
{
	int tw, th;
	target_size(r, &tw, &th);
	double left = x > 0 ? x : 0, top = y > 0 ? y : 0;
	double right = x + w < tw ? x + w : tw, bottom = y + h < th ? y + h : th;
	if (right <= left || bottom <= top)
		return 0;
	return (long long)((right - left) * (bottom - top) + 0.5);
}

static void count_copy(SDL_Renderer *r, SDL_Texture *t, double sw, double sh, double x, double y, double w,
		       double h, int turned)
{
	long long pixels = on_target(r, x, y, w, h);
	SDL_BlendMode blend = SDL_BLENDMODE_NONE;
	REAL(blend_fn, "SDL_GetTextureBlendMode");
	real(t, &blend);
	counts[COPIES]++;
	counts[PIXELS] += pixels;
	if (blend != SDL_BLENDMODE_NONE)
		counts[BLENDED] += pixels;
	if (sw != w || sh != h)
		counts[SCALED] += pixels;
	if (turned)
		counts[TURNED] += pixels;
}

/* The source size of a copy (the whole texture when src is null). */
static void source_size(SDL_Texture *t, const SDL_Rect *src, double *w, double *h)
{
	int tw = 0, th = 0;
	if (src) {
		*w = src->w;
		*h = src->h;
		return;
	}
	REAL(query_fn, "SDL_QueryTexture");
	real(t, NULL, NULL, &tw, &th);
	*w = tw;
	*h = th;
}

static void count_copy_i(SDL_Renderer *r, SDL_Texture *t, const SDL_Rect *src, const SDL_Rect *dst, int turned)
{
	double sw, sh;
	int tw, th;
	source_size(t, src, &sw, &sh);
	if (dst) {
		count_copy(r, t, sw, sh, dst->x, dst->y, dst->w, dst->h, turned);
	} else {
		target_size(r, &tw, &th);
		count_copy(r, t, sw, sh, 0, 0, tw, th, turned);
	}
}

static void count_copy_f(SDL_Renderer *r, SDL_Texture *t, const SDL_Rect *src, const SDL_FRect *dst, int turned)
{
	if (!dst) {
		count_copy_i(r, t, src, NULL, turned);
		return;
	}
	double sw, sh;
	source_size(t, src, &sw, &sh);
	count_copy(r, t, sw, sh, dst->x, dst->y, dst->w, dst->h, turned);
}

typedef int (*copy_fn)(SDL_Renderer *, SDL_Texture *, const SDL_Rect *, const SDL_Rect *);
typedef int (*copy_f_fn)(SDL_Renderer *, SDL_Texture *, const SDL_Rect *, const SDL_FRect *);
typedef int (*copy_ex_fn)(SDL_Renderer *, SDL_Texture *, const SDL_Rect *, const SDL_Rect *, double,
			  const SDL_Point *, SDL_RendererFlip);
typedef int (*copy_ex_f_fn)(SDL_Renderer *, SDL_Texture *, const SDL_Rect *, const SDL_FRect *, double,
			    const SDL_FPoint *, SDL_RendererFlip);

int SDL_RenderCopy(SDL_Renderer *r, SDL_Texture *t, const SDL_Rect *src, const SDL_Rect *dst)
{
	REAL(copy_fn, "SDL_RenderCopy");
	count_copy_i(r, t, src, dst, 0);
	return real(r, t, src, dst);
}

int SDL_RenderCopyF(SDL_Renderer *r, SDL_Texture *t, const SDL_Rect *src, const SDL_FRect *dst)
{
	REAL(copy_f_fn, "SDL_RenderCopyF");
	count_copy_f(r, t, src, dst, 0);
	return real(r, t, src, dst);
}

int SDL_RenderCopyEx(SDL_Renderer *r, SDL_Texture *t, const SDL_Rect *src, const SDL_Rect *dst, double angle,
		     const SDL_Point *center, SDL_RendererFlip flip)
{
	REAL(copy_ex_fn, "SDL_RenderCopyEx");
	count_copy_i(r, t, src, dst, angle != 0.0 || flip != SDL_FLIP_NONE);
	return real(r, t, src, dst, angle, center, flip);
}

int SDL_RenderCopyExF(SDL_Renderer *r, SDL_Texture *t, const SDL_Rect *src, const SDL_FRect *dst, double angle,
		      const SDL_FPoint *center, SDL_RendererFlip flip)
{
	REAL(copy_ex_f_fn, "SDL_RenderCopyExF");
	count_copy_f(r, t, src, dst, angle != 0.0 || flip != SDL_FLIP_NONE);
	return real(r, t, src, dst, angle, center, flip);
}

typedef int (*clear_fn)(SDL_Renderer *);
int SDL_RenderClear(SDL_Renderer *r)
{
	REAL(clear_fn, "SDL_RenderClear");
	counts[CLEARS]++;
	return real(r);
}

static void count_fill(SDL_Renderer *r, double x, double y, double w, double h)
{
	counts[FILLS]++;
	counts[FILL_PIXELS] += on_target(r, x, y, w, h);
}

static void count_whole_fill(SDL_Renderer *r)
{
	int w, h;
	target_size(r, &w, &h);
	count_fill(r, 0, 0, w, h);
}

typedef int (*fill_fn)(SDL_Renderer *, const SDL_Rect *);
typedef int (*fill_f_fn)(SDL_Renderer *, const SDL_FRect *);
typedef int (*fills_fn)(SDL_Renderer *, const SDL_Rect *, int);
typedef int (*fills_f_fn)(SDL_Renderer *, const SDL_FRect *, int);

int SDL_RenderFillRect(SDL_Renderer *r, const SDL_Rect *rect)
{
	REAL(fill_fn, "SDL_RenderFillRect");
	if (rect)
		count_fill(r, rect->x, rect->y, rect->w, rect->h);
	else
		count_whole_fill(r);
	return real(r, rect);
}

int SDL_RenderFillRectF(SDL_Renderer *r, const SDL_FRect *rect)
{
	REAL(fill_f_fn, "SDL_RenderFillRectF");
	if (rect)
		count_fill(r, rect->x, rect->y, rect->w, rect->h);
	else
		count_whole_fill(r);
	return real(r, rect);
}

int SDL_RenderFillRects(SDL_Renderer *r, const SDL_Rect *rects, int n)
{
	REAL(fills_fn, "SDL_RenderFillRects");
	for (int i = 0; rects && i < n; ++i)
		count_fill(r, rects[i].x, rects[i].y, rects[i].w, rects[i].h);
	return real(r, rects, n);
}

int SDL_RenderFillRectsF(SDL_Renderer *r, const SDL_FRect *rects, int n)
{
	REAL(fills_f_fn, "SDL_RenderFillRectsF");
	for (int i = 0; rects && i < n; ++i)
		count_fill(r, rects[i].x, rects[i].y, rects[i].w, rects[i].h);
	return real(r, rects, n);
}

typedef int (*set_target_fn)(SDL_Renderer *, SDL_Texture *);
int SDL_SetRenderTarget(SDL_Renderer *r, SDL_Texture *t)
{
	REAL(set_target_fn, "SDL_SetRenderTarget");
	static get_target_fn get_target;
	if (!get_target)
		get_target = (get_target_fn)next("SDL_GetRenderTarget");
	if (get_target(r) != t)
		counts[SWITCHES]++;
	return real(r, t);
}

typedef int (*read_fn)(SDL_Renderer *, const SDL_Rect *, Uint32, void *, int);
int SDL_RenderReadPixels(SDL_Renderer *r, const SDL_Rect *rect, Uint32 format, void *pixels, int pitch)
{
	REAL(read_fn, "SDL_RenderReadPixels");
	counts[READ_BACKS]++;
	return real(r, rect, format, pixels, pitch);
}

typedef SDL_Texture *(*create_fn)(SDL_Renderer *, Uint32, int, int, int);
typedef SDL_Texture *(*create_from_fn)(SDL_Renderer *, SDL_Surface *);
SDL_Texture *SDL_CreateTexture(SDL_Renderer *r, Uint32 format, int access, int w, int h)
{
	REAL(create_fn, "SDL_CreateTexture");
	counts[MADE]++;
	return real(r, format, access, w, h);
}

SDL_Texture *SDL_CreateTextureFromSurface(SDL_Renderer *r, SDL_Surface *surface)
{
	REAL(create_from_fn, "SDL_CreateTextureFromSurface");
	counts[MADE]++;
	return real(r, surface);
}

typedef int (*update_fn)(SDL_Texture *, const SDL_Rect *, const void *, int);
typedef int (*lock_fn)(SDL_Texture *, const SDL_Rect *, void **, int *);
int SDL_UpdateTexture(SDL_Texture *t, const SDL_Rect *rect, const void *pixels, int pitch)
{
	REAL(update_fn, "SDL_UpdateTexture");
	counts[UPDATED]++;
	return real(t, rect, pixels, pitch);
}

int SDL_LockTexture(SDL_Texture *t, const SDL_Rect *rect, void **pixels, int *pitch)
{
	REAL(lock_fn, "SDL_LockTexture");
	counts[UPDATED]++;
	return real(t, rect, pixels, pitch);
}

typedef void (*present_fn)(SDL_Renderer *);
void SDL_RenderPresent(SDL_Renderer *r)
{
	REAL(present_fn, "SDL_RenderPresent");
	if (log_fd == -2) {
		const char *path = getenv("DRAW_COUNT_SHIM_LOG");
		log_fd = (path && *path) ? open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644) : -1;
		if (log_fd < 0)
			log_fd = -1;
	}
	if (log_fd >= 0) {
		char line[320];
		int n = snprintf(line, sizeof line, "D %llu", ++presents);
		for (int i = 0; i < COUNTS && n < (int)sizeof line - 24; ++i)
			n += snprintf(line + n, sizeof line - (size_t)n, " %lld", counts[i]);
		line[n++] = '\n';
		if (write(log_fd, line, (size_t)n) != n) { /* a short log shows itself to the bench */ }
	}
	for (int i = 0; i < COUNTS; ++i)
		counts[i] = 0;
	real(r);
}
