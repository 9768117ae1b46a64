#pragma once
// Something an SDL_Renderer draws into: the game window, or a software SDL_Surface (headless runs,
// screenshots, benchmarks). Each target has a process-unique id so that textures cached for it
// are never used with another renderer (SDL frees a renderer's textures with it).
// The window and the headless surface live for the whole process and outlive engines.
#include "platform/render/SdlHandle.h"

#include <SDL.h>

#include <cstdint>
#include <string>

namespace engine {

class RenderTarget {
public:
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    /// The game window (created on first call, resizable, portrait w x h); nullptr when no window
    /// can be opened (logged once).
    [[nodiscard]] static RenderTarget* Window(int w, int h);
    /// The window if one is open.
    [[nodiscard]] static RenderTarget* OpenWindow();
    /// The process's software surface of w x h (recreated when the size changes).
    [[nodiscard]] static RenderTarget* Surface(int w, int h);
    /// Whether a window could be opened on this machine (a display, or SDL's dummy driver).
    [[nodiscard]] static bool DisplayAvailable();
    /// Id of the target a renderer belongs to (0 for unknown renderers).
    [[nodiscard]] static uint64_t IdOf(SDL_Renderer* r);
    /// The surface a software renderer of ours draws into: the off-screen surface, or the window's
    /// when SDL draws the window in software (nullptr for a window drawn by the GPU).
    [[nodiscard]] static SDL_Surface* SurfaceOf(SDL_Renderer* r);
    /// Whether the target of `id` still exists (its textures are still valid).
    [[nodiscard]] static bool IsLive(uint64_t id);

    [[nodiscard]] SDL_Renderer* renderer() const { return renderer_.get(); }
    [[nodiscard]] SDL_Window* window() const { return window_.get(); }
    [[nodiscard]] SDL_Surface* surface() const { return surface_.get(); }
    [[nodiscard]] uint64_t id() const { return id_; }
    /// Output size in pixels (the window's drawable size follows resizing).
    [[nodiscard]] int width() const;
    [[nodiscard]] int height() const;

private:
    RenderTarget() = default;
    // Freed in reverse order: the renderer (and its textures) before what it draws into.
    WindowHandle window_;
    SurfaceHandle surface_;
    RendererHandle renderer_;
    uint64_t id_ = 0;
    bool software_ = false;  ///< the window is drawn by SDL's software renderer
};

}  // namespace engine
