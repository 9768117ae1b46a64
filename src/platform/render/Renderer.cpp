/*
 * Produces a frame with SDL and can hand it back as pixels or a PNG. Render first tells components
 * about visibility changes, then, when a window is to be drawn, passes it to DrawFrame;
 * CaptureFrame calls DrawFrame with a software surface instead. DrawFrame sets target_, its size
 * and surface_ for the length of one frame, and clearing, clipping and the screen size read them.
 * The world must be drawn before the overlays, since the later drawing covers the earlier.
 */
#include "platform/render/Renderer.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/io/Application.h"
#include "platform/io/FileIO.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawUtil.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/ScreenSettings.h"
#include "platform/render/WorldRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

// The frame: drawing the world through the cameras, the overlay passes, visibility, clipping and
// captured pixels. Pictures, shapes and text are drawn in RendererSprites.cpp, RendererShapes.cpp
// and RendererText.cpp.

namespace engine {

// The window is opened early but its result is dropped: hasWindow() asks RenderTarget afresh on
// each call, so a failed opening just leaves the sizes coming from ScreenSettings.
Renderer::Renderer(Engine& /*engine*/) {
    if (!Application::isHeadless) {
        const ScreenSettings& o = ScreenSettings::Current();
        (void)RenderTarget::Window(o.width, o.height);
    }
}

Renderer::~Renderer() = default;

Renderer* Renderer::Current() {
    Engine* e = Engine::TryCurrent();
    return e ? e->GetSystem<Renderer>() : nullptr;
}

Renderer* Renderer::Of(const Component& c) {
    Engine* e = c.gameObject().engine();
    return e ? e->GetSystem<Renderer>() : nullptr;
}

bool Renderer::hasWindow() const { return !Application::isHeadless && RenderTarget::OpenWindow(); }

// While a frame is drawn the size is that of its target, so code laying itself out during a
// capture measures the surface and not the window.
int Renderer::ScreenWidth() const {
    if (target_) return targetW_;
    if (hasWindow()) return RenderTarget::OpenWindow()->width();
    return ScreenSettings::Current().width;
}

int Renderer::ScreenHeight() const {
    if (target_) return targetH_;
    if (hasWindow()) return RenderTarget::OpenWindow()->height();
    return ScreenSettings::Current().height;
}

int Renderer::AddOverlayPass(int order, std::function<void()> draw) {
    Pass p{nextPassId_++, order, std::move(draw)};
    // upper_bound finds the place behind passes of equal order, which keeps ties in the order
    // added: with orders 0, 10, 10 and 20, a new 10 goes in at index 3, just before the 20.
    auto at = std::upper_bound(passes_.begin(), passes_.end(), order, [](int o, const Pass& q) { return o < q.order; });
    const int id = p.id;
    passes_.insert(at, std::move(p));
    passesChanged_ = true;
    return id;
}

// An unknown id removes nothing. A pass removed while the overlays run stays in passesRun_ until
// the next frame's refresh, so a pass may remove itself without destroying the function being
// executed.
void Renderer::RemoveOverlayPass(int id) {
    std::erase_if(passes_, [id](const Pass& p) { return p.id == id; });
    passesChanged_ = true;
}

// ---- frame ----

void Renderer::BeginFrame() {}
void Renderer::SceneLoaded() {
    framesSinceLoad_ = 0;
    // DrawFrame raises drawnFrames_ before it draws, so the limit includes the frames meant:
    // loading after 100 drawn frames gives 102, which covers frames 101 and 102.
    keepShapesUntil_ = drawnFrames_ + kKeptShapeFrames;
}

void Renderer::Render() {
    // The bounds the visibility check finds serve the drawing straight after it, unless an
    // OnBecameVisible / OnBecameInvisible handler ran in between (it may have moved things).
    const bool drawn = hasWindow() && drawWindowFrames;  // headless: pixels only on request
    // The check stands on the left of && so that it runs, and its handlers fire, even when nothing
    // is drawn.
    boundsFresh_ = UpdateVisibility(drawn) && drawn;
    if (!drawn) return;
    RenderTarget* w = RenderTarget::OpenWindow();
    DrawFrame(w->renderer(), w->width(), w->height());
    // Objects may move after this point, so a later CaptureFrame has to work the bounds out again.
    boundsFresh_ = false;
    SDL_RenderPresent(w->renderer());
}

void Renderer::DrawFrame(SDL_Renderer* r, int w, int h) {
    target_ = r;
    clearDue_ = false;
    targetW_ = w;
    targetH_ = h;
    // Must be set before DrawWorld, because Clear decides by surface_ whether the clear can wait.
    surface_ = RenderTarget::SurfaceOf(r);
    clips_.clear();
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    ++drawnFrames_;
    pictures_ = 0;
    DrawWorld();
    DrawOverlays();
    ClearIfDue();  // a frame that drew nothing is cleared all the same
    ++framesSinceLoad_;
    MakeOneAhead();
    clips_.clear();
    SDL_RenderSetClipRect(r, nullptr);
    // SDL may still hold queued drawing commands; flushing puts them into the surface before
    // CaptureFrame copies it.
    SDL_RenderFlush(r);
    // A surface has a clip rectangle of its own, which would otherwise go on limiting blits made
    // into it after this frame.
    if (surface_) SDL_SetClipRect(surface_, nullptr);
    target_ = nullptr;
    surface_ = nullptr;
    picturesLast_ = pictures_;
    TrimTextCache();
}

namespace {

// Edges count as part of both boxes, so touching is overlapping: x from 0 to 1 meets a view from 1
// to 5.
bool Overlaps(Vector2 amin, Vector2 amax, Vector2 bmin, Vector2 bmax) {
    return amin.x <= bmax.x && amax.x >= bmin.x && amin.y <= bmax.y && amax.y >= bmin.y;
}

}  // namespace

namespace {

/// Whether a listed renderer is drawn and checked for visibility this frame.
bool Drawable(const WorldRenderer& wr) {
    const GameObject& go = wr.gameObject();
    return wr.enabled() && !wr.destroyPending() && !go.destroyPending() && !go.isTemplate() && go.activeInHierarchy();
}

}  // namespace

void Renderer::DrawWorld() {
    Camera::AllCameras(cameras_);
    if (cameras_.empty()) {
        Clear({0, 0, 0, 255});
        return;
    }
    items_.clear();
    const bool fresh = boundsFresh_;
    for (WorldRenderer* wr : WorldRenderer::enabledRenderers()) {
        if (!Drawable(*wr)) continue;
        // A renderer the visibility check did not reach, such as one enabled since, carries
        // another pass number and is measured here. Resetting it to 0 cannot match a later check,
        // as those made for drawing count from 1.
        if (!fresh || wr->boundsPass_ != visibilityPass_) {
            wr->hasBounds_ = wr->GetBounds(wr->boundsMin_, wr->boundsMax_);
            wr->z_ = wr->transform().position().z;
            wr->boundsPass_ = 0;  // worked out for this drawing only
        }
        items_.push_back({wr, wr->z_});
    }
    // Lower sortingOrder is drawn first, then larger z, so smaller z ends up on top. The serial
    // settles full ties; std::sort is not stable, and without it equal items could swap places
    // between frames and flicker.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.r->sortingOrder != b.r->sortingOrder) return a.r->sortingOrder < b.r->sortingOrder;
        if (a.z != b.z) return a.z > b.z;
        return a.r->serial() < b.r->serial();
    });
    bool first = true;
    for (Camera* cam : cameras_) {
        // Only the first camera clears; the views of the others are drawn over what is already
        // there.
        if (first) {
            SDL_Color bg = draw::ToSdl(cam->backgroundColor);
            bg.a = 255;
            Clear(bg);
            first = false;
        }
        cam->BeginView();
        const Vector2 vmin = cam->viewMin(), vmax = cam->viewMax();
        for (auto& it : items_) {
            if (!it.r->hasBounds_ || !Overlaps(it.r->boundsMin_, it.r->boundsMax_, vmin, vmax)) continue;
            Engine::Guard(*it.r, "Draw", [&] { it.r->Draw(*this, *cam); });
        }
        cam->EndView();
    }
}

void Renderer::DrawOverlays() {
    // Passes run from a copy (a pass may add or remove passes), refreshed only when they changed.
    if (passesChanged_) {
        passesRun_ = passes_;
        passesChanged_ = false;
    }
    for (auto& p : passesRun_) {
        try {
            p.draw();
        } catch (const std::exception& ex) { Log::Error("overlay pass {} failed: {}", p.id, ex.what()); }
    }
}

// Works in two steps: bounds are tested against all views and changes collected, then handlers are
// called. With `forDrawing` false the bounds are stamped 0, which marks them as not reusable.
bool Renderer::UpdateVisibility(bool forDrawing) {
    Camera::AllCameras(cameras_);
    views_.clear();
    for (Camera* c : cameras_) views_.emplace_back(c->viewMin(), c->viewMax());
    changes_.clear();
    // Kept for the drawing that follows, when one does.
    const uint64_t pass = forDrawing ? ++visibilityPass_ : 0;
    for (WorldRenderer* wr : WorldRenderer::enabledRenderers()) {
        if (!Drawable(*wr)) continue;
        bool seen = false;
        Vector2& bmin = wr->boundsMin_;
        Vector2& bmax = wr->boundsMax_;
        wr->hasBounds_ = wr->GetBounds(bmin, bmax);
        wr->boundsPass_ = pass;
        if (forDrawing) wr->z_ = wr->transform().position().z;
        // One view is enough, so an object passing from one camera's view straight into another's
        // causes no message. A renderer without bounds counts as unseen.
        if (wr->hasBounds_)
            for (auto& [vmin, vmax] : views_)
                if (Overlaps(bmin, bmax, vmin, vmax)) {
                    seen = true;
                    break;
                }
        if (seen != wr->visible_) {
            wr->visible_ = seen;
            changes_.emplace_back(Ref<WorldRenderer>(wr), seen);
        }
    }
    // Delivered after the check: a handler may destroy or deactivate objects.
    const bool quiet = changes_.empty();
    for (auto& [ref, seen] : changes_) {
        WorldRenderer* wr = ref.get();
        // An earlier handler in this loop may have destroyed or disabled this renderer, so its
        // state is checked again before delivery.
        if (!wr || !wr->isActiveAndEnabled()) continue;
        for (auto& c : wr->gameObject().components()) {
            Component* comp = c.get();
            // Tested for each component, since the handler of the one before may have deactivated
            // the whole object.
            if (!comp->enabled() || comp->destroyPending() || !wr->gameObject().activeInHierarchy()) continue;
            if (seen) Engine::Guard(*comp, "OnBecameVisible", [comp] { comp->OnBecameVisible(); });
            else Engine::Guard(*comp, "OnBecameInvisible", [comp] { comp->OnBecameInvisible(); });
        }
    }
    // False as soon as a change was found, even if its delivery was skipped; that costs no more
    // than measuring the bounds again.
    return quiet;
}

// ---- clearing ----

void Renderer::Clear(SDL_Color colour) {
    SDL_SetRenderDrawColor(target_, colour.r, colour.g, colour.b, colour.a);
    clearColour_ = colour;
    clearDue_ = surface_ != nullptr;  // a GPU target is cleared at once, as always
    if (!clearDue_) SDL_RenderClear(target_);
}

// SDL_RenderClear ignores the clip rectangle, so a clear made late, inside a PushClip, still
// covers the whole target. It leaves the draw colour at clearColour_, so callers set their own
// afterwards.
void Renderer::ClearIfDue() const {
    if (!clearDue_) return;
    clearDue_ = false;
    if (!target_) return;
    SDL_SetRenderDrawColor(target_, clearColour_.r, clearColour_.g, clearColour_.b, clearColour_.a);
    SDL_RenderClear(target_);
}

// ---- clipping ----

void Renderer::PushClip(const SDL_FRect& rect) {
    // Rounded outwards so that partly covered pixels stay visible: x 10.4 with width 5.2 ends at
    // 15.6 and becomes 10 to 16, a width of 6.
    SDL_Rect r{int(std::floor(rect.x)), int(std::floor(rect.y)),
               int(std::ceil(rect.x + rect.w)) - int(std::floor(rect.x)),
               int(std::ceil(rect.y + rect.h)) - int(std::floor(rect.y))};
    if (!clips_.empty()) {
        SDL_Rect out;
        // An empty intersection is still pushed, which keeps each PopClip matched to its PushClip;
        // clips nested inside it come out empty too.
        if (!SDL_IntersectRect(&clips_.back(), &r, &out)) out = {r.x, r.y, 0, 0};
        r = out;
    }
    clips_.push_back(r);
    ApplyClip();
}

void Renderer::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
    ApplyClip();
}

bool Renderer::MayShow(const SDL_FRect& box, bool turned) const {
    float x0 = box.x, y0 = box.y, x1 = box.x + box.w, y1 = box.y + box.h;
    if (turned) {  // a turn about any point of the box stays within a diagonal of its centre
        // The full diagonal is taken as radius, not half: a 30 x 40 box centred on (100, 100)
        // gives r = 50 and is tested as 50 to 150 both ways.
        const float cx = box.x + box.w / 2, cy = box.y + box.h / 2, r = std::hypot(box.w, box.h);
        x0 = cx - r, x1 = cx + r, y0 = cy - r, y1 = cy + r;
    }
    float cx0 = 0, cy0 = 0, cx1 = float(targetW_), cy1 = float(targetH_);
    if (!clips_.empty()) {
        const SDL_Rect& c = clips_.back();
        cx0 = std::max(cx0, float(c.x));
        cy0 = std::max(cy0, float(c.y));
        cx1 = std::min(cx1, float(c.x + c.w));
        cy1 = std::min(cy1, float(c.y + c.h));
    }
    // Strict comparisons: a box that ends exactly at x = 0 has no pixel on the screen and is left
    // out.
    return x1 > cx0 && x0 < cx1 && y1 > cy0 && y0 < cy1;
}

void Renderer::ApplyClip() {
    if (!target_) return;
    if (clips_.empty()) {
        SDL_RenderSetClipRect(target_, nullptr);
    } else if (clips_.back().w <= 0 || clips_.back().h <= 0) {
        SDL_Rect none{-10, -10, 1, 1};  // nothing visible
        SDL_RenderSetClipRect(target_, &none);
    } else {
        SDL_RenderSetClipRect(target_, &clips_.back());
    }
}

// ---- pixels ----

SurfaceHandle Renderer::CaptureFrame() {
    SurfaceHandle out;
    int w = std::max(1, ScreenWidth()), h = std::max(1, ScreenHeight());
    RenderTarget* t = RenderTarget::Surface(w, h);
    if (!t) return out;
    DrawFrame(t->renderer(), w, h);
    // Copied because RenderTarget keeps the surface and draws later captures of the same size into
    // it.
    out.reset(SDL_DuplicateSurface(t->surface()));
    if (!out) Log::Error("cannot copy the frame: {}", SDL_GetError());
    return out;
}

namespace {

/// An SDL stream that appends what is written to a string: the PNG is encoded in memory, and the
/// file written by FileIO, which reports every failed write (SDL_image does not see a full disk).
SDL_RWops* StringWriter(std::string& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops* self) -> Sint64 {
        return Sint64(static_cast<std::string*>(self->hidden.unknown.data1)->size());
    };
    // Writing only appends, so the current position and the end are both the string's size, and
    // the offset is ignored.
    rw->seek = [](SDL_RWops* self, Sint64, int whence) -> Sint64 {
        // Only "where am I" is asked of a stream that is written front to back.
        const auto size = Sint64(static_cast<std::string*>(self->hidden.unknown.data1)->size());
        return whence == RW_SEEK_END || whence == RW_SEEK_CUR ? size : SDL_SetError("cannot seek");
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(self->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
        return count;
    };
    rw->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}

}  // namespace

bool Renderer::SaveScreenshot(const std::string& path, std::string& error) {
    auto frame = CaptureFrame();
    if (!frame) {
        error = "the frame could not be drawn";
        return false;
    }
    std::string png;
    SDL_RWops* rw = StringWriter(png);
    // The 1 makes SDL_image close the stream, which frees it through the close callback above; the
    // string stays with this function. A failed encoding returns before anything is written to
    // `path`.
    if (!rw || IMG_SavePNG_RW(frame.get(), rw, 1) != 0) {
        error = std::string("cannot encode the PNG: ") + IMG_GetError();
        return false;
    }
    return FileIO::WriteAtomic(path, png, &error);
}

ENGINE_REGISTER_SYSTEM(Renderer)

}  // namespace engine
