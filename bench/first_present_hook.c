// Preloaded into a program (LD_PRELOAD) by scripts/bench: writes the CLOCK_MONOTONIC time of the
// program's first SDL_RenderPresent, in seconds, to the file named by FIRST_PRESENT_FILE. The
// script notes the same clock just before it starts the program, so the difference is the time
// from process start to the first frame a player sees, without what the program does after it.
// With PRESENT_TIMES_FILE set, the time of every present is written there too, one a line (the
// frames a player sees in a real window: their rate and the gaps between them).
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

void SDL_RenderPresent(void* renderer) {
    static void (*real)(void*);
    static int presented;
    static FILE* every;
    if (!real) *(void**)&real = dlsym(RTLD_NEXT, "SDL_RenderPresent");
    real(renderer);
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    const double now = (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
    if (!presented) {
        const char* times = getenv("PRESENT_TIMES_FILE");
        if (times) every = fopen(times, "w");  // flushed when the program exits
    }
    if (every) fprintf(every, "%.6f\n", now);
    if (presented++) return;
    const char* path = getenv("FIRST_PRESENT_FILE");
    FILE* out = path ? fopen(path, "w") : NULL;
    if (!out) return;
    fprintf(out, "%.6f\n", now);
    fclose(out);
}
