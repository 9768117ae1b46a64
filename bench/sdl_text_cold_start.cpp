// A second baseline of the game's memory and cold start: bare SDL opening the same 720x1280 window
// and renderer as sdl_cold_start, plus what any program that shows Chinese text must do with the
// same libraries: find the system's CJK face through fontconfig (as the game does), open it with
// SDL_ttf and draw one line of text, then present and quit. scripts/bench sets the game's peak
// RSS beside this one as well as beside bare SDL's.
#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <string>

namespace {

std::string MatchFace(const char* pattern, int& index) {
    std::string path;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (!pat) return path;
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result;
    if (FcPattern* m = FcFontMatch(nullptr, pat, &result)) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(m, FC_FILE, 0, &file) == FcResultMatch && file) path = reinterpret_cast<char*>(file);
        if (FcPatternGetInteger(m, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
        FcPatternDestroy(m);
    }
    FcPatternDestroy(pat);
    return path;
}

}  // namespace

int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0 || TTF_Init() != 0 || !FcInit()) return 1;
    SDL_Window* w = SDL_CreateWindow("Tank Rank", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 720, 1280,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w) return 1;
    SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
    if (!r) return 1;
    int index = 0;
    const std::string face = MatchFace("sans-serif:lang=zh-cn", index);
    TTF_Font* font = face.empty() ? nullptr : TTF_OpenFontIndex(face.c_str(), 32, index);
    if (!font) return 1;
    SDL_Surface* line = TTF_RenderUTF8_Blended(font, "坦克排位 Tank Rank：开始游戏", SDL_Color{255, 255, 255, 255});
    SDL_Texture* text = line ? SDL_CreateTextureFromSurface(r, line) : nullptr;
    if (!text) return 1;
    SDL_SetRenderDrawColor(r, 40, 40, 40, 255);
    SDL_RenderClear(r);
    const SDL_Rect at{40, 600, line->w, line->h};
    SDL_RenderCopy(r, text, nullptr, &at);
    SDL_RenderPresent(r);
    SDL_DestroyTexture(text);
    SDL_FreeSurface(line);
    TTF_CloseFont(font);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    TTF_Quit();
    SDL_Quit();
    return 0;
}
