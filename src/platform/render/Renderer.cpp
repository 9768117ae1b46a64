#include "platform/render/Renderer.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/io/Application.h"
#include "platform/render/Camera.h"
#include "platform/render/Font.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/ScreenSettings.h"
#include "platform/render/Sprite.h"
#include "platform/render/WorldRenderer.h"

#include <SDL_image.h>
#include <fmt/format.h>

#include <iterator>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

SDL_Color ToSdl(Color c) {
    auto ch = [](float v) { return Uint8(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

SDL_Vertex Vert(float x, float y, SDL_Color c, float u = 0, float v = 0) { return {{x, y}, c, {u, v}}; }

// ---- text textures, cached per target by content and layout ----
struct TextEntry {
    uint64_t target;
    SDL_Texture* texture;
    int w, h;
    uint64_t lastUse;
};
uint64_t drawnFrames = 0;

std::unordered_map<std::string, TextEntry>& TextCache() {
    static std::unordered_map<std::string, TextEntry> cache;
    return cache;
}

void TrimTextCache() {
    auto& cache = TextCache();
    if (cache.size() < 512) return;
    for (auto it = cache.begin(); it != cache.end();) {
        bool dead = !RenderTarget::IsLive(it->second.target);
        if (dead || drawnFrames - it->second.lastUse > 120) {
            if (!dead) SDL_DestroyTexture(it->second.texture);
            it = cache.erase(it);
        } else {
            ++it;
        }
    }
}

/// Lays out and rasterises text in white (tinted when drawn): lines aligned within the block.
SDL_Surface* RasteriseText(Font& font, const std::vector<std::string>& lines, int hAlign, float lineSpacing) {
    int lineH = std::max(1, int(std::lround(font.lineHeight() * lineSpacing)));
    std::vector<int> widths;
    int maxW = 1;
    for (auto& l : lines) {
        int w = font.LineWidth(l);
        widths.push_back(w);
        maxW = std::max(maxW, w);
    }
    int totalH = std::max(1, lineH * int(lines.size() - 1) + font.lineHeight());
    SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, maxW, totalH, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!block) return nullptr;
    SDL_FillRect(block, nullptr, 0);
    const SDL_Color white{255, 255, 255, 255};
    for (size_t i = 0; i < lines.size(); ++i) {
        int x = hAlign == 0 ? 0 : hAlign == 1 ? (maxW - widths[i]) / 2 : maxW - widths[i];
        int y = int(i) * lineH;
        for (auto& run : font.Runs(lines[i])) {
            if (run.text.empty()) continue;
            SDL_Surface* s = TTF_RenderUTF8_Blended(run.face, run.text.c_str(), white);
            if (!s) continue;
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
            // Faces differ in ascent: sit every run on the primary face's baseline.
            int dy = font.ascent() - TTF_FontAscent(run.face);
            SDL_Rect at{x, y + dy, s->w, s->h};
            SDL_BlitSurface(s, nullptr, block, &at);
            x += s->w;
            SDL_FreeSurface(s);
        }
    }
    return block;
}

}  // namespace

Renderer::Renderer(Engine& engine) : engine_(engine) {
    if (!Application::isHeadless) {
        const ScreenSettings& o = ScreenSettings::Current();
        (void)RenderTarget::Window(o.width, o.height);
    }
}

Renderer::~Renderer() {
    for (auto& [key, shape] : shapes_) SDL_FreeSurface(shape.surface);
}

Renderer* Renderer::Current() {
    Engine* e = Engine::TryCurrent();
    return e ? e->GetSystem<Renderer>() : nullptr;
}

bool Renderer::hasWindow() const { return !Application::isHeadless && RenderTarget::OpenWindow(); }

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
    auto at = std::upper_bound(passes_.begin(), passes_.end(), order, [](int o, const Pass& q) { return o < q.order; });
    const int id = p.id;
    passes_.insert(at, std::move(p));
    passesChanged_ = true;
    return id;
}

void Renderer::RemoveOverlayPass(int id) {
    std::erase_if(passes_, [id](const Pass& p) { return p.id == id; });
    passesChanged_ = true;
}

// ---- frame ----

void Renderer::BeginFrame() {}
void Renderer::SceneLoaded() {}

void Renderer::Render() {
    UpdateVisibility();
    if (!hasWindow()) return;  // headless: pixels only on request
    RenderTarget* w = RenderTarget::OpenWindow();
    DrawFrame(w->renderer(), w->width(), w->height());
    SDL_RenderPresent(w->renderer());
}

void Renderer::DrawFrame(SDL_Renderer* r, int w, int h) {
    target_ = r;
    targetW_ = w;
    targetH_ = h;
    surface_ = RenderTarget::SurfaceOf(r);
    clips_.clear();
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    ++drawnFrames;
    pictures_ = 0;
    DrawWorld();
    DrawOverlays();
    clips_.clear();
    SDL_RenderSetClipRect(r, nullptr);
    SDL_RenderFlush(r);
    if (surface_) SDL_SetClipRect(surface_, nullptr);
    target_ = nullptr;
    surface_ = nullptr;
    picturesLast_ = pictures_;
    TrimTextCache();
}

namespace {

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
        SDL_SetRenderDrawColor(target_, 0, 0, 0, 255);
        SDL_RenderClear(target_);
        return;
    }
    items_.clear();
    for (WorldRenderer* wr : WorldRenderer::enabledRenderers())
        if (Drawable(*wr)) items_.push_back({wr, wr->transform().position().z});
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.r->sortingOrder != b.r->sortingOrder) return a.r->sortingOrder < b.r->sortingOrder;
        if (a.z != b.z) return a.z > b.z;
        return a.r->serial() < b.r->serial();
    });
    bool first = true;
    for (Camera* cam : cameras_) {
        if (first) {
            SDL_Color bg = ToSdl(cam->backgroundColor);
            SDL_SetRenderDrawColor(target_, bg.r, bg.g, bg.b, 255);
            SDL_RenderClear(target_);
            first = false;
        }
        Vector2 vmin = cam->viewMin(), vmax = cam->viewMax();
        for (auto& it : items_) {
            Vector2 bmin, bmax;
            if (!it.r->GetBounds(bmin, bmax) || !Overlaps(bmin, bmax, vmin, vmax)) continue;
            Engine::Guard(*it.r, "Draw", [&] { it.r->Draw(*this, *cam); });
        }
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
        } catch (const std::exception& ex) {
            Log::Error("overlay pass {} failed: {}", p.id, ex.what());
        }
    }
}

void Renderer::UpdateVisibility() {
    Camera::AllCameras(cameras_);
    views_.clear();
    for (Camera* c : cameras_) views_.emplace_back(c->viewMin(), c->viewMax());
    changes_.clear();
    for (WorldRenderer* wr : WorldRenderer::enabledRenderers()) {
        if (!Drawable(*wr)) continue;
        bool seen = false;
        Vector2 bmin, bmax;
        if (wr->GetBounds(bmin, bmax))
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
    for (auto& [ref, seen] : changes_) {
        WorldRenderer* wr = ref.get();
        if (!wr || !wr->isActiveAndEnabled()) continue;
        for (auto& c : wr->gameObject().components()) {
            Component* comp = c.get();
            if (!comp->enabled() || comp->destroyPending() || !wr->gameObject().activeInHierarchy()) continue;
            if (seen) Engine::Guard(*comp, "OnBecameVisible", [comp] { comp->OnBecameVisible(); });
            else Engine::Guard(*comp, "OnBecameInvisible", [comp] { comp->OnBecameInvisible(); });
        }
    }
}

// ---- pictures ----

void Renderer::DrawTexture(SDL_Texture* texture, const SDL_FRect& dest, const DrawOptions& o) {
    if (!target_ || !texture) return;
    ++pictures_;
    SDL_Color c = ToSdl(o.tint);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    int flip = (o.flipX ? SDL_FLIP_HORIZONTAL : 0) | (o.flipY ? SDL_FLIP_VERTICAL : 0);
    if (o.angle == 0 && flip == 0) {
        SDL_RenderCopyF(target_, texture, o.source, &dest);
        return;
    }
    // Rotated or mirrored: a textured quad. (The software renderer's own rotation makes a rotated
    // copy of the texture on every call, which is far slower.)
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    if (tw <= 0 || th <= 0) return;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (o.source) {
        u0 = float(o.source->x) / tw;
        v0 = float(o.source->y) / th;
        u1 = float(o.source->x + o.source->w) / tw;
        v1 = float(o.source->y + o.source->h) / th;
    }
    if (o.flipX) std::swap(u0, u1);
    if (o.flipY) std::swap(v0, v1);
    float px = dest.x + o.pivot.x * dest.w, py = dest.y + o.pivot.y * dest.h;
    float a = -o.angle * kPi / 180.f;  // screen y is down: counter-clockwise on screen
    float ca = std::cos(a), sa = std::sin(a);
    auto corner = [&](float x, float y, float u, float v) {
        float dx = x - px, dy = y - py;
        return Vert(px + dx * ca - dy * sa, py + dx * sa + dy * ca, c, u, v);
    };
    const SDL_Vertex quad[4] = {corner(dest.x, dest.y, u0, v0), corner(dest.x + dest.w, dest.y, u1, v0),
                                corner(dest.x + dest.w, dest.y + dest.h, u1, v1), corner(dest.x, dest.y + dest.h, u0, v1)};
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_RenderGeometry(target_, texture, quad, 4, idx, 6);
}

void Renderer::DrawSprite(const Sprite& sprite, const SDL_FRect& dest, const DrawOptions& o) {
    if (!target_) return;
    auto& s = const_cast<Sprite&>(sprite);
    float wantW = dest.w, wantH = dest.h;
    if (o.source && o.source->w > 0 && o.source->h > 0) {
        wantW = dest.w * float(sprite.width) / float(o.source->w);
        wantH = dest.h * float(sprite.height) / float(o.source->h);
    }
    if (!o.source && surface_) {
        // Our own software surface: a cached picture already at this size, turn and mirror,
        // blitted straight into the surface (after what the renderer has queued).
        int w = std::max(1, int(std::lround(dest.w))), h = std::max(1, int(std::lround(dest.h)));
        int angle = int(std::lround(o.angle));
        SDL_Color c = ToSdl(o.tint);
        SDL_Surface* pic = s.TransformedSurface(w, h, angle, o.flipX, o.flipY, c);
        if (!pic) return;
        SDL_SetSurfaceAlphaMod(pic, c.a);
        // Where the rectangle's centre goes when turned about the pivot.
        float px = dest.x + o.pivot.x * dest.w, py = dest.y + o.pivot.y * dest.h;
        float a = -float(angle) * kPi / 180.f;
        float dx = dest.x + dest.w / 2 - px, dy = dest.y + dest.h / 2 - py;
        float cx = px + dx * std::cos(a) - dy * std::sin(a), cy = py + dx * std::sin(a) + dy * std::cos(a);
        SDL_Rect at{int(std::lround(cx - pic->w / 2.f)), int(std::lround(cy - pic->h / 2.f)), pic->w, pic->h};
        SDL_RenderFlush(target_);
        if (clips_.empty()) SDL_SetClipRect(surface_, nullptr);
        else SDL_SetClipRect(surface_, &clips_.back());
        SDL_BlitSurface(pic, nullptr, surface_, &at);
        ++pictures_;
        return;
    }
    SDL_Texture* tex = s.TextureFor(target_, wantW, wantH);
    if (!tex) return;
    if (!o.source) return DrawTexture(tex, dest, o);
    // The source is in the sprite's natural pixels; the texture may be rasterised larger.
    int tw, th;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    float kx = float(tw) / float(sprite.width), ky = float(th) / float(sprite.height);
    SDL_Rect src{int(std::lround(o.source->x * kx)), int(std::lround(o.source->y * ky)),
                 int(std::lround(o.source->w * kx)), int(std::lround(o.source->h * ky))};
    DrawOptions o2 = o;
    o2.source = &src;
    DrawTexture(tex, dest, o2);
}

void Renderer::DrawSpriteSliced(const Sprite& sprite, const SDL_FRect& dest, const SDL_Rect& border, float borderScale,
                                Color tint) {
    if (!target_ || sprite.width <= 0 || sprite.height <= 0) return;
    auto& s = const_cast<Sprite&>(sprite);
    SDL_Texture* tex = s.TextureFor(target_, sprite.width * borderScale, sprite.height * borderScale);
    if (!tex) return;
    int tw, th;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    float kx = float(tw) / sprite.width, ky = float(th) / sprite.height;
    // border: x = left, y = top, w = right, h = bottom.
    float sl = border.x * kx, st = border.y * ky, sr = border.w * kx, sb = border.h * ky;
    float dl = border.x * borderScale, dt = border.y * borderScale, dr = border.w * borderScale, db = border.h * borderScale;
    // Borders wider than the rectangle shrink together.
    if (dl + dr > dest.w && dl + dr > 0) {
        float k = dest.w / (dl + dr);
        dl *= k;
        dr *= k;
    }
    if (dt + db > dest.h && dt + db > 0) {
        float k = dest.h / (dt + db);
        dt *= k;
        db *= k;
    }
    float sx[4] = {0, sl, tw - sr, float(tw)}, sy[4] = {0, st, th - sb, float(th)};
    float dx[4] = {dest.x, dest.x + dl, dest.x + dest.w - dr, dest.x + dest.w};
    float dy[4] = {dest.y, dest.y + dt, dest.y + dest.h - db, dest.y + dest.h};
    SDL_Color c = ToSdl(tint);
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            SDL_Rect src{int(sx[i]), int(sy[j]), int(sx[i + 1] - sx[i]), int(sy[j + 1] - sy[j])};
            SDL_FRect dst{dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]};
            if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) continue;
            SDL_RenderCopyF(target_, tex, &src, &dst);
        }
}

void Renderer::DrawRadial(const Sprite* sprite, const SDL_FRect& dest, float fillAmount, Color tint, bool clockwise) {
    if (!target_) return;
    fillAmount = std::clamp(fillAmount, 0.f, 1.f);
    if (fillAmount <= 0 || dest.w <= 0 || dest.h <= 0) return;
    SDL_Texture* tex = sprite ? const_cast<Sprite*>(sprite)->TextureFor(target_, dest.w, dest.h) : nullptr;
    if (sprite && !tex) return;
    SDL_Color c = ToSdl(tint);
    float cx = dest.x + dest.w / 2, cy = dest.y + dest.h / 2;
    // Angles measured clockwise from the top, in the rectangle's own proportions.
    auto pointAt = [&](float t) {  // t: 0..1 of a turn
        float a = t * 2 * kPi;
        float dx = std::sin(a), dy = -std::cos(a);
        if (!clockwise) dx = -dx;
        float kx = std::fabs(dx) > 1e-6f ? (dest.w / 2) / std::fabs(dx) : 1e30f;
        float ky = std::fabs(dy) > 1e-6f ? (dest.h / 2) / std::fabs(dy) : 1e30f;
        float k = std::min(kx, ky);
        return SDL_FPoint{cx + dx * k, cy + dy * k};
    };
    std::vector<float> ts{0.f};
    for (float corner : {0.125f, 0.375f, 0.625f, 0.875f})
        if (corner < fillAmount) ts.push_back(corner);
    ts.push_back(fillAmount);
    // Corners at the rectangle's own diagonals.
    float diag = std::atan2(dest.w, dest.h) / (2 * kPi);
    for (size_t i = 1; i + 1 < ts.size(); ++i) {
        float base = ts[i];
        ts[i] = base == 0.125f ? diag : base == 0.375f ? 0.5f - diag : base == 0.625f ? 0.5f + diag : 1 - diag;
    }
    std::sort(ts.begin(), ts.end());
    ts.erase(std::remove_if(ts.begin(), ts.end(), [&](float t) { return t > fillAmount; }), ts.end());
    if (ts.back() != fillAmount) ts.push_back(fillAmount);
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    auto uv = [&](SDL_FPoint p) { return SDL_FPoint{(p.x - dest.x) / dest.w, (p.y - dest.y) / dest.h}; };
    v.push_back(Vert(cx, cy, c, 0.5f, 0.5f));
    for (float t : ts) {
        SDL_FPoint p = pointAt(t);
        SDL_FPoint q = uv(p);
        v.push_back(Vert(p.x, p.y, c, q.x, q.y));
    }
    for (int i = 1; i + 1 < int(v.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
    SDL_RenderGeometry(target_, tex, v.data(), int(v.size()), idx.data(), int(idx.size()));
}

// ---- shapes ----

void Renderer::FillRect(const SDL_FRect& rect, Color color) {
    if (!target_) return;
    SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(target_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(target_, &rect);
}

void Renderer::DrawRect(const SDL_FRect& r, float t, Color color) {
    if (!target_) return;
    t = std::min({t, r.w / 2, r.h / 2});
    FillRect({r.x, r.y, r.w, t}, color);
    FillRect({r.x, r.y + r.h - t, r.w, t}, color);
    FillRect({r.x, r.y + t, t, r.h - 2 * t}, color);
    FillRect({r.x + r.w - t, r.y + t, t, r.h - 2 * t}, color);
}

namespace {

/// Outline of a rounded rectangle, clockwise from the top-left corner's start, into `pts`; `seg`
/// points per corner less one (chosen from the radius when < 0).
void RoundedOutline(std::vector<SDL_FPoint>& pts, const SDL_FRect& r, float radius, int seg = -1) {
    radius = std::clamp(radius, 0.f, std::max(0.f, std::min(r.w, r.h) / 2));
    if (seg < 0) seg = std::clamp(int(radius / 2), 2, 16);
    pts.clear();
    const SDL_FPoint centres[4] = {{r.x + r.w - radius, r.y + radius},
                                   {r.x + r.w - radius, r.y + r.h - radius},
                                   {r.x + radius, r.y + r.h - radius},
                                   {r.x + radius, r.y + radius}};
    for (int k = 0; k < 4; ++k) {
        float a0 = -kPi / 2 + k * kPi / 2;
        for (int i = 0; i <= seg; ++i) {
            float a = a0 + (kPi / 2) * i / seg;
            pts.push_back({centres[k].x + std::cos(a) * radius, centres[k].y + std::sin(a) * radius});
        }
    }
}

void CircleOutline(std::vector<SDL_FPoint>& pts, Vector2 c, float radius) {
    int seg = std::clamp(int(radius), 12, 64);
    pts.clear();
    for (int i = 0; i < seg; ++i) {
        float a = 2 * kPi * i / seg;
        pts.push_back({c.x + std::cos(a) * radius, c.y + std::sin(a) * radius});
    }
}

/// FNV-1a over raw bytes: the key of a cached shape is the exact geometry that made it.
uint64_t HashBytes(const void* data, size_t n, uint64_t h = 1469598103934665603ull) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

constexpr size_t kShapeCacheBytes = 8u << 20;

}  // namespace

void Renderer::DrawTriangles(std::span<const SDL_Vertex> vertices, std::span<const int> indices, SDL_Texture* texture) {
    if (!target_ || vertices.empty()) return;
    SDL_RenderGeometry(target_, texture, vertices.data(), int(vertices.size()), indices.empty() ? nullptr : indices.data(),
                       int(indices.size()));
}

void Renderer::FillConvex(const std::vector<SDL_FPoint>& pts, SDL_Color c) {
    if (pts.size() < 3) return;
    verts_.clear();
    for (auto& p : pts) verts_.push_back(Vert(p.x, p.y, c));
    indices_.clear();
    for (int i = 1; i + 1 < int(pts.size()); ++i) indices_.insert(indices_.end(), {0, i, i + 1});
    DrawShape();
}

void Renderer::FillBand(const std::vector<SDL_FPoint>& outer, const std::vector<SDL_FPoint>& inner, SDL_Color c) {
    size_t n = outer.size();
    if (n < 3 || inner.size() != n) return;
    verts_.clear();
    for (size_t i = 0; i < n; ++i) {
        verts_.push_back(Vert(outer[i].x, outer[i].y, c));
        verts_.push_back(Vert(inner[i].x, inner[i].y, c));
    }
    indices_.clear();
    for (int i = 0; i < int(n); ++i) {
        int j = (i + 1) % int(n);
        indices_.insert(indices_.end(), {2 * i, 2 * i + 1, 2 * j, 2 * j, 2 * i + 1, 2 * j + 1});
    }
    DrawShape();
}

void Renderer::DrawShape() {
    if (verts_.empty()) return;
    if (!surface_) {
        SDL_RenderGeometry(target_, nullptr, verts_.data(), int(verts_.size()), indices_.data(), int(indices_.size()));
        return;
    }
    // In software, SDL fills every blended triangle through a temporary surface of its bounding
    // box. Interface shapes stand still, so each is filled once, at its place within a pixel,
    // into a surface that is then blitted (run-length accelerated) every frame.
    float minX = verts_[0].position.x, minY = verts_[0].position.y, maxX = minX, maxY = minY;
    for (auto& v : verts_) {
        minX = std::min(minX, v.position.x);
        minY = std::min(minY, v.position.y);
        maxX = std::max(maxX, v.position.x);
        maxY = std::max(maxY, v.position.y);
    }
    const float ox = std::floor(minX), oy = std::floor(minY);
    const int w = int(std::ceil(maxX) - ox) + 1, h = int(std::ceil(maxY) - oy) + 1;
    if (w <= 0 || h <= 0 || size_t(w) * size_t(h) * 4 > kShapeCacheBytes / 2) {
        SDL_RenderGeometry(target_, nullptr, verts_.data(), int(verts_.size()), indices_.data(), int(indices_.size()));
        return;
    }
    for (auto& v : verts_) {
        v.position.x -= ox;
        v.position.y -= oy;
    }
    uint64_t key = HashBytes(verts_.data(), verts_.size() * sizeof(SDL_Vertex));
    key = HashBytes(indices_.data(), indices_.size() * sizeof(int), key);
    auto it = shapes_.find(key);
    if (it == shapes_.end()) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!s) return;
        SDL_FillRect(s, nullptr, 0);
        if (SDL_Renderer* sw = SDL_CreateSoftwareRenderer(s)) {
            // Written, not blended: the surface holds the shape's own colour and alpha.
            SDL_SetRenderDrawBlendMode(sw, SDL_BLENDMODE_NONE);
            SDL_RenderGeometry(sw, nullptr, verts_.data(), int(verts_.size()), indices_.data(), int(indices_.size()));
            SDL_RenderFlush(sw);
            SDL_DestroyRenderer(sw);
        }
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceRLE(s, 1);
        TrimShapes(size_t(w) * size_t(h) * 4);
        shapeBytes_ += size_t(w) * size_t(h) * 4;
        it = shapes_.emplace(key, Shape{s, drawnFrames}).first;
    }
    it->second.lastUse = drawnFrames;
    SDL_Rect at{int(ox), int(oy), w, h};
    SDL_RenderFlush(target_);
    if (clips_.empty()) SDL_SetClipRect(surface_, nullptr);
    else SDL_SetClipRect(surface_, &clips_.back());
    SDL_BlitSurface(it->second.surface, nullptr, surface_, &at);
}

void Renderer::TrimShapes(size_t incoming) {
    // Least recently drawn first, until the newcomer fits in the budget.
    while (!shapes_.empty() && shapeBytes_ + incoming > kShapeCacheBytes) {
        auto oldest = shapes_.begin();
        for (auto it = shapes_.begin(); it != shapes_.end(); ++it)
            if (it->second.lastUse < oldest->second.lastUse) oldest = it;
        shapeBytes_ -= size_t(oldest->second.surface->w) * size_t(oldest->second.surface->h) * 4;
        SDL_FreeSurface(oldest->second.surface);
        shapes_.erase(oldest);
    }
}

void Renderer::FillRoundedRect(const SDL_FRect& rect, float radius, Color color) {
    if (!target_ || rect.w <= 0 || rect.h <= 0) return;
    if (radius <= 0.5f) return FillRect(rect, color);
    RoundedOutline(outer_, rect, radius);
    FillConvex(outer_, ToSdl(color));
}

void Renderer::DrawRoundedRect(const SDL_FRect& rect, float radius, float thickness, Color color) {
    if (!target_ || rect.w <= 0 || rect.h <= 0 || thickness <= 0) return;
    radius = std::clamp(radius, 0.f, std::min(rect.w, rect.h) / 2);
    thickness = std::min({thickness, rect.w / 2, rect.h / 2});
    // Both outlines have the same number of points: the inner one with the outer one's segments.
    SDL_FRect in{rect.x + thickness, rect.y + thickness, rect.w - 2 * thickness, rect.h - 2 * thickness};
    RoundedOutline(outer_, rect, std::max(radius, 0.01f));
    float rin = std::max(radius - thickness, 0.f);
    RoundedOutline(inner_, in, rin, int(outer_.size() / 4) - 1);
    FillBand(outer_, inner_, ToSdl(color));
}

void Renderer::FillCircle(Vector2 centre, float radius, Color color) {
    if (!target_ || radius <= 0) return;
    CircleOutline(outer_, centre, radius);
    FillConvex(outer_, ToSdl(color));
}

void Renderer::DrawRing(Vector2 centre, float radius, float thickness, Color color) {
    if (!target_ || radius <= 0 || thickness <= 0) return;
    CircleOutline(outer_, centre, radius);
    float rin = std::max(radius - thickness, 0.f);
    inner_.clear();
    for (auto& p : outer_) {
        float k = rin / radius;
        inner_.push_back({centre.x + (p.x - centre.x) * k, centre.y + (p.y - centre.y) * k});
    }
    FillBand(outer_, inner_, ToSdl(color));
}

void Renderer::DrawPolyline(std::span<const Vector2> pts, float width, Color color, bool closed) {
    if (!target_ || pts.size() < 2 || width <= 0) return;
    size_t n = pts.size();
    SDL_Color c = ToSdl(color);
    float hw = width / 2;
    auto normalOf = [](Vector2 a, Vector2 b) {
        Vector2 d = (b - a).normalized();
        return Vector2{-d.y, d.x};
    };
    std::vector<SDL_Vertex> v;
    v.reserve(2 * n);
    for (size_t i = 0; i < n; ++i) {
        bool hasPrev = i > 0 || closed, hasNext = i + 1 < n || closed;
        Vector2 p = pts[i];
        Vector2 nPrev = hasPrev ? normalOf(pts[(i + n - 1) % n], p) : Vector2{};
        Vector2 nNext = hasNext ? normalOf(p, pts[(i + 1) % n]) : Vector2{};
        Vector2 m;
        float len = hw;
        if (!hasPrev) m = nNext;
        else if (!hasNext) m = nPrev;
        else {
            // Mitre: along the mean normal, long enough to keep the width; limited at sharp turns.
            m = (nPrev + nNext).normalized();
            if (m.sqrMagnitude() < 1e-6f) m = nNext;
            float cosHalf = Vector2::Dot(m, nNext);
            len = hw / std::max(cosHalf, 0.25f);
        }
        if (m.sqrMagnitude() < 1e-6f) m = {0, 1};
        v.push_back(Vert(p.x + m.x * len, p.y + m.y * len, c));
        v.push_back(Vert(p.x - m.x * len, p.y - m.y * len, c));
    }
    // Each segment is cut into short quads: the software rasteriser visits every pixel of a
    // triangle's bounding box, which for a long diagonal line is most of the screen.
    std::vector<SDL_Vertex> out;
    std::vector<int> idx;
    size_t segs = closed ? n : n - 1;
    const float piece = std::max(12.f, width * 2);
    for (size_t s = 0; s < segs; ++s) {
        const SDL_Vertex &a0 = v[2 * s], &a1 = v[2 * s + 1];
        const SDL_Vertex &b0 = v[2 * ((s + 1) % n)], &b1 = v[2 * ((s + 1) % n) + 1];
        float len = (pts[(s + 1) % n] - pts[s]).magnitude();
        int cuts = std::clamp(int(len / piece) + 1, 1, 256);
        auto lerp = [](const SDL_Vertex& p, const SDL_Vertex& q, float t) {
            return SDL_Vertex{{p.position.x + (q.position.x - p.position.x) * t, p.position.y + (q.position.y - p.position.y) * t},
                              p.color, {0, 0}};
        };
        int base = int(out.size());
        for (int k = 0; k <= cuts; ++k) {
            float t = float(k) / float(cuts);
            out.push_back(lerp(a0, b0, t));
            out.push_back(lerp(a1, b1, t));
        }
        for (int k = 0; k < cuts; ++k) {
            int a = base + 2 * k, b = a + 2;
            idx.insert(idx.end(), {a, a + 1, b, b, a + 1, b + 1});
        }
    }
    SDL_RenderGeometry(target_, nullptr, out.data(), int(out.size()), idx.data(), int(idx.size()));
}

// ---- text ----

Vector2 Renderer::MeasureText(std::string_view utf8, int pixelSize, float wrapWidth, bool bold, float lineSpacing) {
    Font* f = Font::Get(pixelSize, bold);
    if (!f || utf8.empty()) return {};
    auto lines = f->WrapLines(utf8, wrapWidth);
    int maxW = 0;
    for (auto& l : lines) maxW = std::max(maxW, f->LineWidth(l));
    int lineH = int(std::lround(f->lineHeight() * lineSpacing));
    return {float(maxW), float(lineH * int(lines.size() - 1) + f->lineHeight())};
}

void Renderer::DrawText(std::string_view utf8, const SDL_FRect& rect, const TextStyle& style) {
    if (!target_ || utf8.empty() || style.color.a <= 0) return;
    Font* f = Font::Get(style.pixelSize, style.bold);
    if (!f) return;
    int a = int(style.anchor);
    int hAlign = a % 3, vAlign = a / 3;
    float wrap = style.wrap ? rect.w : 0;
    // The key is built in a string kept between calls, so that a cached text allocates nothing.
    std::string& key = textKey_;
    key.clear();
    key.append(utf8);
    key += '\x1f';
    fmt::format_to(std::back_inserter(key), "{}{}{}:{}:{}", f->pixelSize(), style.bold ? 'b' : 'r', int(wrap),
                   int(style.lineSpacing * 100), hAlign);
    uint64_t target = RenderTarget::IdOf(target_);
    auto& cache = TextCache();
    auto it = cache.find(key);
    if (it != cache.end() && (it->second.target != target || !RenderTarget::IsLive(it->second.target))) {
        if (RenderTarget::IsLive(it->second.target)) SDL_DestroyTexture(it->second.texture);
        cache.erase(it);
        it = cache.end();
    }
    if (it == cache.end()) {
        SDL_Surface* s = RasteriseText(*f, f->WrapLines(utf8, wrap), hAlign, style.lineSpacing);
        if (!s) return;
        SDL_Texture* tex = SDL_CreateTextureFromSurface(target_, s);
        int w = s->w, h = s->h;
        SDL_FreeSurface(s);
        if (!tex) return;
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        it = cache.emplace(key, TextEntry{target, tex, w, h, drawnFrames}).first;
    }
    it->second.lastUse = drawnFrames;
    const TextEntry& e = it->second;
    float x = hAlign == 0 ? rect.x : hAlign == 1 ? rect.x + (rect.w - e.w) / 2 : rect.x + rect.w - e.w;
    float y = vAlign == 0 ? rect.y : vAlign == 1 ? rect.y + (rect.h - e.h) / 2 : rect.y + rect.h - e.h;
    SDL_FRect dest{std::round(x), std::round(y), float(e.w), float(e.h)};
    DrawOptions o;
    o.tint = style.color;
    o.angle = style.angle;
    if (style.angle != 0)
        o.pivot = {(rect.x + rect.w / 2 - dest.x) / dest.w, (rect.y + rect.h / 2 - dest.y) / dest.h};
    DrawTexture(e.texture, dest, o);
}

// ---- clipping ----

void Renderer::PushClip(const SDL_FRect& rect) {
    SDL_Rect r{int(std::floor(rect.x)), int(std::floor(rect.y)), int(std::ceil(rect.x + rect.w)) - int(std::floor(rect.x)),
               int(std::ceil(rect.y + rect.h)) - int(std::floor(rect.y))};
    if (!clips_.empty()) {
        SDL_Rect out;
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

std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> Renderer::CaptureFrame() {
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> out(nullptr, SDL_FreeSurface);
    int w = std::max(1, ScreenWidth()), h = std::max(1, ScreenHeight());
    RenderTarget* t = RenderTarget::Surface(w, h);
    if (!t) return out;
    DrawFrame(t->renderer(), w, h);
    out.reset(SDL_DuplicateSurface(t->surface()));
    if (!out) Log::Error("cannot copy the frame: {}", SDL_GetError());
    return out;
}

bool Renderer::SaveScreenshot(const std::string& path, std::string& error) {
    auto frame = CaptureFrame();
    if (!frame) {
        error = "the frame could not be drawn";
        return false;
    }
    if (IMG_SavePNG(frame.get(), path.c_str()) != 0) {
        error = std::string("cannot write '") + path + "': " + IMG_GetError();
        return false;
    }
    return true;
}

ENGINE_REGISTER_SYSTEM(Renderer)

}  // namespace engine
