/*
 * Owns at most one window target and one offscreen surface target, each in its own slot, created
 * on request and handed out as a raw pointer that the slot still owns. A target gets a fresh id
 * once its renderer exists, and the live ids record which targets still stand. Code holding only
 * an SDL_Renderer can get back to the id or the pixels through IdOf and SurfaceOf. The slots and
 * ids are shared without locking.
 */
#include "platform/render/RenderTarget.h"

#include "platform/core/Log.h"

#include <SDL_image.h>

#include <cstdlib>
#include <memory>

namespace engine {
namespace {

// Starts at 1 because 0 means no target; ids are not reused, so an old id cannot match a newer
// target.
uint64_t nextId = 1;
std::unique_ptr<RenderTarget>& windowSlot() {
    static std::unique_ptr<RenderTarget> w;
    return w;
}
std::unique_ptr<RenderTarget>& surfaceSlot() {
    static std::unique_ptr<RenderTarget> s;
    return s;
}
// Once set it stays set: later Window calls return null at once instead of trying and logging
// again.
bool windowFailed = false;
// Plain values (never destroyed at exit) so that textures freed late can ask whether their
// renderer still exists.
uint64_t liveWindowId = 0;
uint64_t liveSurfaceId = 0;

void SetHints() {
    // Textures scaled up or down look smooth rather than blocky.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // One pointer stream: touches do not also arrive as mouse events, and mouse not as touches.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

}  // namespace

RenderTarget::~RenderTarget() {
    // Compared first, so that destroying one target does not mark another as gone.
    if (liveWindowId == id_) liveWindowId = 0;
    if (liveSurfaceId == id_) liveSurfaceId = 0;
}

bool RenderTarget::DisplayAvailable() {
    // Any non-empty driver name counts as a display, even when neither display variable is set.
    if (const char* drv = std::getenv("SDL_VIDEODRIVER"); drv && *drv) return true;
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

RenderTarget* RenderTarget::OpenWindow() { return windowSlot().get(); }

RenderTarget* RenderTarget::Window(int w, int h) {
    // The size matters only for the call that creates the window; later calls return the existing
    // one whatever w and h are.
    if (windowSlot()) return windowSlot().get();
    if (windowFailed) return nullptr;
    // Set before the video system and renderer start, since SDL consults hints as it creates
    // things.
    SetHints();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Warning("cannot start the video system: {}", SDL_GetError());
        windowFailed = true;
        return nullptr;
    }
    auto t = std::unique_ptr<RenderTarget>(new RenderTarget);
    t->window_.reset(SDL_CreateWindow("Tank Rank", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!t->window_) {
        Log::Warning("cannot open the window: {}", SDL_GetError());
        windowFailed = true;
        return nullptr;
    }
    t->renderer_.reset(SDL_CreateRenderer(t->window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    // Falls back to software drawing when no accelerated renderer with vsync can be had.
    if (!t->renderer_) t->renderer_.reset(SDL_CreateRenderer(t->window_.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!t->renderer_) {
        Log::Warning("cannot create a renderer for the window: {}", SDL_GetError());
        windowFailed = true;
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(t->renderer_.get(), SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    // Asked of the renderer itself rather than inferred from which call succeeded; SurfaceOf
    // relies on this flag.
    t->software_ = SDL_GetRendererInfo(t->renderer_.get(), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    SDL_StartTextInput();
    t->id_ = nextId++;
    // Reached only when every step worked; on an earlier return the unique_ptr frees what was
    // built and the slot stays empty.
    liveWindowId = t->id_;
    windowSlot() = std::move(t);
    return windowSlot().get();
}

RenderTarget* RenderTarget::Surface(int w, int h) {
    auto& slot = surfaceSlot();
    if (slot && slot->surface_->w == w && slot->surface_->h == h) return slot.get();
    // A new size destroys the old target first, which clears liveSurfaceId and leaves pointers
    // from earlier calls dangling. If creation then fails, the slot stays empty and the next call
    // tries again.
    slot.reset();
    SetHints();
    auto t = std::unique_ptr<RenderTarget>(new RenderTarget);
    t->surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!t->surface_) {
        Log::Error("cannot create a {}x{} drawing surface: {}", w, h, SDL_GetError());
        return nullptr;
    }
    // The renderer draws straight into surface_ without owning it, so the surface must outlive its
    // use.
    t->renderer_.reset(SDL_CreateSoftwareRenderer(t->surface_.get()));
    if (!t->renderer_) {
        Log::Error("cannot create the software renderer: {}", SDL_GetError());
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(t->renderer_.get(), SDL_BLENDMODE_BLEND);
    t->id_ = nextId++;
    liveSurfaceId = t->id_;
    slot = std::move(t);
    return slot.get();
}

uint64_t RenderTarget::IdOf(SDL_Renderer* r) {
    if (!r) return 0;
    if (windowSlot() && windowSlot()->renderer_.get() == r) return windowSlot()->id_;
    if (surfaceSlot() && surfaceSlot()->renderer_.get() == r) return surfaceSlot()->id_;
    // A renderer belonging to neither slot gets 0, which IsLive rejects.
    return 0;
}

SDL_Surface* RenderTarget::SurfaceOf(SDL_Renderer* r) {
    if (!r) return nullptr;
    if (surfaceSlot() && surfaceSlot()->renderer_.get() == r) return surfaceSlot()->surface_.get();
    // A window drawn by SDL's software renderer is a surface too (the window's own, which the
    // renderer draws into and presents); asked for every frame, as a resize replaces it.
    if (windowSlot() && windowSlot()->renderer_.get() == r && windowSlot()->software_)
        return SDL_GetWindowSurface(windowSlot()->window_.get());
    return nullptr;
}

// Looks only at plain numbers, so it can be asked after the slots have been destroyed.
bool RenderTarget::IsLive(uint64_t id) { return id != 0 && (id == liveWindowId || id == liveSurfaceId); }

int RenderTarget::width() const {
    int w = 0, h = 0;
    // The output size is in pixels, which on a high-density display can exceed the window size
    // asked for.
    if (renderer_ && SDL_GetRendererOutputSize(renderer_.get(), &w, &h) == 0) return w;
    return surface_ ? surface_->w : 0;
}

int RenderTarget::height() const {
    int w = 0, h = 0;
    if (renderer_ && SDL_GetRendererOutputSize(renderer_.get(), &w, &h) == 0) return h;
    return surface_ ? surface_->h : 0;
}

}  // namespace engine
