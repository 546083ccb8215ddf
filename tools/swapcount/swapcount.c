/* Counts the frames another SDL2 program presents, for scripts/bench's side
 * by side figure: preloaded (LD_PRELOAD), it wraps SDL_GL_SwapWindow and
 * prints "swaps N seconds S" to standard error every SWAPCOUNT_PERIOD
 * seconds (default 5) of wall time, counted from the first swap. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static double now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

void SDL_GL_SwapWindow(void* window) {
    static void (*real)(void*) = NULL;
    static double start = 0.0, period = 5.0;
    static long swaps = 0;
    if (!real) {
        real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
        const char* p = getenv("SWAPCOUNT_PERIOD");
        if (p && atof(p) > 0.0) period = atof(p);
    }
    if (real) real(window);
    const double t = now();
    if (swaps == 0) start = t;
    ++swaps;
    if (t - start >= period) {
        fprintf(stderr, "swaps %ld seconds %.3f\n", swaps - 1, t - start);
        swaps = 0;
    }
}
