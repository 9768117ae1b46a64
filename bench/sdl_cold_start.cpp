// The baseline of the game's cold start: a bare SDL program that opens the same 720x1280 window
// with the same renderer flags, clears and presents one frame, and quits. scripts/bench times it
// beside `tankrank --frames 1`. Prints the name of the renderer SDL picked (scripts/bench says
// which one its real-window figures used).
#include <SDL.h>

#include <cstdio>
#include <cstring>

int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    SDL_Window* w = SDL_CreateWindow("Tank Rank", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 720, 1280,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w) return 1;
    SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
    if (!r) return 1;
    if (SDL_RendererInfo info; SDL_GetRendererInfo(r, &info) == 0) {
        // For OpenGL, the driver behind it too (on a machine without a GPU: Mesa's llvmpipe).
        using GetString = const unsigned char* (*)(unsigned);
        const bool opengl = std::strncmp(info.name, "opengl", 6) == 0 && SDL_GL_GetCurrentContext();
        auto* getString = opengl ? reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")) : nullptr;
        const unsigned char* gl = getString ? getString(0x1F01) : nullptr;  // GL_RENDERER
        if (gl) std::printf("%s (%s)\n", info.name, reinterpret_cast<const char*>(gl));
        else std::printf("%s\n", info.name);
    }
    SDL_SetRenderDrawColor(r, 40, 40, 40, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    SDL_Quit();
    return 0;
}
