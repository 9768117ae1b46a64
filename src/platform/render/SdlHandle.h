#pragma once
// Owning handles of SDL objects: each frees its object with SDL's own function when it goes, so
// that no surface, renderer, window or font of the render layer is freed by hand. Textures belong
// to a render target and have a handle of their own (TextureHandle).
#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>

namespace engine {

/// Deleter that frees with `Free` (unique_ptr never passes it a null pointer).
template <auto Free>
struct SdlFree {
    template <class T>
    void operator()(T* p) const noexcept {
        Free(p);
    }
};

using SurfaceHandle = std::unique_ptr<SDL_Surface, SdlFree<&SDL_FreeSurface>>;
using RendererHandle = std::unique_ptr<SDL_Renderer, SdlFree<&SDL_DestroyRenderer>>;
using WindowHandle = std::unique_ptr<SDL_Window, SdlFree<&SDL_DestroyWindow>>;
using FontHandle = std::unique_ptr<TTF_Font, SdlFree<&TTF_CloseFont>>;

}  // namespace engine
