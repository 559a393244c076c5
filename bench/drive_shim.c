// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
/*
 * The drive shim: an LD_PRELOAD library that plays a few key presses into an
 * SDL program and ends it, for the bench's side-by-side runs of another game
 * (one that takes no replay). Built as build/bench/drive-shim.so and run:
 *
 *     DRIVE_RETURN_AT=60,120,180,240 DRIVE_QUIT_AFTER=2400 LD_PRELOAD=build/bench/drive-shim.so game ...
 *
 * After each present numbered in DRIVE_RETURN_AT the Return key goes down, and
 * it comes up 5 presents later (SDL events pushed into the program's queue);
 * after present DRIVE_QUIT_AFTER the program exits (exit(0): valgrind still
 * writes its last dump). Only SDL's headers are used; its functions are found
 * with dlsym.
 */
#define _GNU_SOURCE
#include <SDL.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

enum { MAX_PRESSES = 16, HELD_PRESENTS = 5 };

static long presses[MAX_PRESSES];
static int press_count = -1; /* -1: not read yet */
static long quit_after = -1;
static long presents;

static void read_settings(void)
{
	press_count = 0;
	const char *text = getenv("DRIVE_RETURN_AT");
	while (text && *text && press_count < MAX_PRESSES) {
		char *end;
		long at = strtol(text, &end, 10);
		if (end == text)
			break;
		presses[press_count++] = at;
		text = *end == ',' ? end + 1 : end;
	}
	const char *quit = getenv("DRIVE_QUIT_AFTER");
	if (quit && *quit)
		quit_after = atol(quit);
}

static void push_return(Uint32 type)
{
	static int (*push)(SDL_Event *);
	if (!push)
		push = (int (*)(SDL_Event *))dlsym(RTLD_DEFAULT, "SDL_PushEvent");
	SDL_Event event;
	memset(&event, 0, sizeof event);
	event.type = type;
	event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
	event.key.keysym.sym = SDLK_RETURN;
	event.key.keysym.scancode = SDL_SCANCODE_RETURN;
	if (push)
		push(&event);
}

void SDL_RenderPresent(SDL_Renderer *r)
{
	static void (*real)(SDL_Renderer *);
	if (!real) {
		real = (void (*)(SDL_Renderer *))dlsym(RTLD_NEXT, "SDL_RenderPresent");
		if (!real) {
			fprintf(stderr, "drive-shim: SDL_RenderPresent not found: %s\n", dlerror());
			abort();
		}
	}
	if (press_count < 0)
		read_settings();
	real(r);
	++presents;
	for (int i = 0; i < press_count; ++i) {
		if (presents == presses[i])
			push_return(SDL_KEYDOWN);
		if (presents == presses[i] + HELD_PRESENTS)
			push_return(SDL_KEYUP);
	}
	if (quit_after > 0 && presents >= quit_after)
		exit(0);
}
