#include "platform/render/Renderer.h"

#include "platform/render/DrawUtil.h"
#include "platform/render/Picture.h"
#include "platform/render/PictureCache.h"
#include "platform/render/SdlHandle.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

// Shapes: rectangles, rounded rectangles, circles, rings and polylines, as triangles; in software
// the filled ones are cached as surfaces by their exact geometry.

namespace engine {

void Renderer::FillRect(const SDL_FRect& rect, Color color) {
    if (!target_) return;
    ClearIfDue();
    SDL_Color c = draw::ToSdl(color);
    if (c.a == 0) return;
    if (surface_ && c.a != 255) {
        // In software, a translucent panel (a window's backdrop) blended straight into the surface:
        // several times faster than SDL's per-pixel blended fill.
        const int x0 = int(std::lround(rect.x)), y0 = int(std::lround(rect.y));
        const SDL_Rect r{x0, y0, int(std::lround(rect.x + rect.w)) - x0, int(std::lround(rect.y + rect.h)) - y0};
        SDL_RenderFlush(target_);
        if (clips_.empty()) SDL_SetClipRect(surface_, nullptr);
        else SDL_SetClipRect(surface_, &clips_.back());
        Picture::BlendFill(surface_, r, c);
        return;
    }
    SDL_SetRenderDrawColor(target_, c.r, c.g, c.b, c.a);
    // An opaque rectangle is written, not blended: the same pixels, and in software a plain fill
    // instead of a blend of every pixel (a full-screen panel costs a tenth).
    if (c.a == 255) SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRectF(target_, &rect);
    if (c.a == 255) SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);
}

void Renderer::DrawRect(const SDL_FRect& r, float t, Color color) {
    if (!target_) return;
    ClearIfDue();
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
        float a0 = -draw::kPi / 2 + k * draw::kPi / 2;
        for (int i = 0; i <= seg; ++i) {
            float a = a0 + (draw::kPi / 2) * i / seg;
            pts.push_back({centres[k].x + std::cos(a) * radius, centres[k].y + std::sin(a) * radius});
        }
    }
}

void CircleOutline(std::vector<SDL_FPoint>& pts, Vector2 c, float radius) {
    int seg = std::clamp(int(radius), 12, 64);
    pts.clear();
    for (int i = 0; i < seg; ++i) {
        float a = 2 * draw::kPi * i / seg;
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
    ClearIfDue();
    SDL_RenderGeometry(target_, texture, vertices.data(), int(vertices.size()),
                       indices.empty() ? nullptr : indices.data(), int(indices.size()));
}

void Renderer::FillConvex(const std::vector<SDL_FPoint>& pts, SDL_Color c) {
    if (pts.size() < 3) return;
    verts_.clear();
    for (auto& p : pts) verts_.push_back(draw::Vert(p.x, p.y, c));
    indices_.clear();
    for (int i = 1; i + 1 < int(pts.size()); ++i) indices_.insert(indices_.end(), {0, i, i + 1});
    DrawShape();
}

void Renderer::FillBand(const std::vector<SDL_FPoint>& outer, const std::vector<SDL_FPoint>& inner, SDL_Color c) {
    size_t n = outer.size();
    if (n < 3 || inner.size() != n) return;
    verts_.clear();
    for (size_t i = 0; i < n; ++i) {
        verts_.push_back(draw::Vert(outer[i].x, outer[i].y, c));
        verts_.push_back(draw::Vert(inner[i].x, inner[i].y, c));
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
    // box. So each shape is filled once into a surface of its own, then blitted by its runs
    // (FilledShape: the pixels of SDL's run-length blit) wherever it is drawn. The key is the shape itself, its points
    // relative to its corner in sixteenths of a pixel: a shape that moves (a scrolled list) is found again, and is
    // placed at the nearest whole pixel.
    float minX = verts_[0].position.x, minY = verts_[0].position.y, maxX = minX, maxY = minY;
    for (auto& v : verts_) {
        minX = std::min(minX, v.position.x);
        minY = std::min(minY, v.position.y);
        maxX = std::max(maxX, v.position.x);
        maxY = std::max(maxY, v.position.y);
    }
    if (!MayShow({minX, minY, maxX - minX + 1, maxY - minY + 1})) return;  // out of view: not filled
    const int w = int(std::ceil(maxX - minX)) + 1, h = int(std::ceil(maxY - minY)) + 1;
    if (!(w > 0 && h > 0) || size_t(w) * size_t(h) * 4 > kShapeCacheBytes / 2 || w > 16384 || h > 16384) {
        SDL_RenderGeometry(target_, nullptr, verts_.data(), int(verts_.size()), indices_.data(), int(indices_.size()));
        return;
    }
    for (auto& v : verts_) {
        v.position.x = float(std::lround((v.position.x - minX) * 16.f)) / 16.f;
        v.position.y = float(std::lround((v.position.y - minY) * 16.f)) / 16.f;
    }
    uint64_t key = HashBytes(verts_.data(), verts_.size() * sizeof(SDL_Vertex));
    key = HashBytes(indices_.data(), indices_.size() * sizeof(int), key);
    auto it = shapes_.find(key);
    if (it == shapes_.end()) {
        // The first frames of a scene fill most of its shapes at once (a start's first frame, a
        // stage's): those are kept on disk with the pictures, so that a later start or visit reads
        // them instead of filling them again. Shapes met later (an animation's every step) are
        // only filled.
        const bool kept = drawnFrames_ <= keepShapesUntil_;
        SurfaceHandle filled;
        if (kept) {
            ShapeSource();
            filled = PictureCache::Load(shapeSource_, w, h);
        }
        if (!filled) {
            filled = FillShape(w, h);
            if (filled && kept) PictureCache::Store(shapeSource_, w, h, *filled);
        }
        FilledShape s(std::move(filled));
        if (!s) return;
        TrimShapes(size_t(w) * size_t(h) * 4);
        shapeBytes_ += size_t(w) * size_t(h) * 4;
        it = shapes_.emplace(key, Shape{std::move(s), drawnFrames_}).first;
    }
    it->second.lastUse = drawnFrames_;
    SDL_Rect at{int(std::lround(minX)), int(std::lround(minY)), w, h};
    SDL_RenderFlush(target_);
    if (clips_.empty()) SDL_SetClipRect(surface_, nullptr);
    else SDL_SetClipRect(surface_, &clips_.back());
    it->second.pixels.Blit(surface_, at.x, at.y);
}

void Renderer::ShapeSource() {
    // What makes the pixels: the rasteriser's version, then the triangles as DrawShape placed them.
    SDL_version v;
    SDL_GetVersion(&v);
    shapeSource_.assign("shape 1, SDL ");
    shapeSource_ += std::to_string(v.major) + '.' + std::to_string(v.minor) + '.' + std::to_string(v.patch) + '\n';
    shapeSource_.append(reinterpret_cast<const char*>(verts_.data()), verts_.size() * sizeof(SDL_Vertex));
    shapeSource_.append(reinterpret_cast<const char*>(indices_.data()), indices_.size() * sizeof(int));
}

bool Renderer::FillScratch(int w, int h) {
    // One scratch surface and one software renderer on it fill every shape; the scratch grows to
    // the largest shape yet (in steps, so that growing is rare).
    if (!fillSurface_ || fillSurface_->w < w || fillSurface_->h < h) {
        const int sw = std::max(fillSurface_ ? fillSurface_->w : 0, (w + 127) / 128 * 128);
        const int sh = std::max(fillSurface_ ? fillSurface_->h : 0, (h + 127) / 128 * 128);
        fillRenderer_.reset();
        fillSurface_.reset(SDL_CreateRGBSurfaceWithFormat(0, sw, sh, 32, SDL_PIXELFORMAT_ARGB8888));
        if (!fillSurface_) return false;
        SDL_SetSurfaceBlendMode(fillSurface_.get(), SDL_BLENDMODE_BLEND);
        fillRenderer_.reset(SDL_CreateSoftwareRenderer(fillSurface_.get()));
        if (!fillRenderer_) {
            fillSurface_.reset();
            return false;
        }
        // Written, not blended: the surface holds the shape's own colour and alpha.
        SDL_SetRenderDrawBlendMode(fillRenderer_.get(), SDL_BLENDMODE_NONE);
    }
    return true;
}

SurfaceHandle Renderer::FillShape(int w, int h) {
    if (!FillScratch(w, h)) return nullptr;
    SDL_Renderer* r = fillRenderer_.get();
    const SDL_Rect box{0, 0, w, h};
    SDL_RenderSetClipRect(r, &box);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderFillRect(r, &box);
    SDL_RenderGeometry(r, nullptr, verts_.data(), int(verts_.size()), indices_.data(), int(indices_.size()));
    SDL_RenderFlush(r);
    SurfaceHandle s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!s) return nullptr;
    SDL_LockSurface(fillSurface_.get());
    for (int y = 0; y < h; ++y)
        std::memcpy(static_cast<Uint8*>(s->pixels) + ptrdiff_t(y) * s->pitch,
                    static_cast<const Uint8*>(fillSurface_->pixels) + ptrdiff_t(y) * fillSurface_->pitch,
                    size_t(w) * 4);
    SDL_UnlockSurface(fillSurface_.get());
    return s;
}

void Renderer::TrimShapes(size_t incoming) {
    // Least recently drawn first, until the newcomer fits in the budget.
    while (!shapes_.empty() && shapeBytes_ + incoming > kShapeCacheBytes) {
        auto oldest = shapes_.begin();
        for (auto it = shapes_.begin(); it != shapes_.end(); ++it)
            if (it->second.lastUse < oldest->second.lastUse) oldest = it;
        shapeBytes_ -= size_t(oldest->second.pixels.width()) * size_t(oldest->second.pixels.height()) * 4;
        shapes_.erase(oldest);
    }
}

void Renderer::BlendPieces(const std::vector<SDL_Vertex>& quads, const std::vector<int>& idx) {
    // SDL blends a translucent triangle in software through a temporary surface of its own, made
    // and freed per triangle. Here each short piece (four points: two edge points at each end) is
    // written into the kept scratch surface and that box blended into the frame: the same pixels,
    // nothing allocated.
    SDL_RenderFlush(target_);
    if (clips_.empty()) SDL_SetClipRect(surface_, nullptr);
    else SDL_SetClipRect(surface_, &clips_.back());
    for (size_t k = 0; k + 5 < idx.size(); k += 6) {
        const size_t base = size_t(idx[k]);  // a piece: {a, a+1, b, b, a+1, b+1} with b = a + 2
        if (base + 3 >= quads.size()) break;
        const SDL_Vertex q[4] = {quads[base], quads[base + 1], quads[base + 2], quads[base + 3]};
        float minX = q[0].position.x, minY = q[0].position.y, maxX = minX, maxY = minY;
        for (const SDL_Vertex& v : q) {
            minX = std::min(minX, v.position.x);
            minY = std::min(minY, v.position.y);
            maxX = std::max(maxX, v.position.x);
            maxY = std::max(maxY, v.position.y);
        }
        if (!MayShow({minX, minY, maxX - minX + 1, maxY - minY + 1})) continue;
        const float ox = std::floor(minX), oy = std::floor(minY);
        const int w = int(std::ceil(maxX) - ox) + 1, h = int(std::ceil(maxY) - oy) + 1;
        if (w <= 0 || h <= 0 || w > 4096 || h > 4096 || !FillScratch(w, h)) continue;
        SDL_Vertex tri[6] = {q[0], q[1], q[2], q[2], q[1], q[3]};
        for (SDL_Vertex& v : tri) {
            v.position.x -= ox;
            v.position.y -= oy;
        }
        SDL_Renderer* r = fillRenderer_.get();
        const SDL_Rect box{0, 0, w, h};
        SDL_RenderSetClipRect(r, &box);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
        SDL_RenderFillRect(r, &box);
        SDL_RenderGeometry(r, nullptr, tri, 6, nullptr, 0);
        SDL_RenderFlush(r);
        SDL_Rect src = box, at{int(ox), int(oy), w, h};
        SDL_BlitSurface(fillSurface_.get(), &src, surface_, &at);
    }
}

void Renderer::FillRoundedRect(const SDL_FRect& rect, float radius, Color color) {
    if (!target_ || rect.w <= 0 || rect.h <= 0) return;
    ClearIfDue();
    if (radius <= 0.5f) return FillRect(rect, color);
    if (surface_ && rect.w * rect.h > 256.f * 256.f) {
        // A big panel in software, at whole pixels: three rectangles that do not overlap (a plain
        // fill, or a blend in place) and four corners, each a small shape that every panel with
        // that radius and colour shares. It then costs no surface of its own to fill and keep (a
        // first frame of full-screen panels spent most of its drawing there); small ones stay
        // whole cached shapes, which blit faster.
        const int x0 = int(std::lround(rect.x)), y0 = int(std::lround(rect.y));
        const int x1 = int(std::lround(rect.x + rect.w)), y1 = int(std::lround(rect.y + rect.h));
        const int r = std::min({int(std::lround(radius)), (x1 - x0) / 2, (y1 - y0) / 2});
        if (r < 1) return FillRect(rect, color);
        auto band = [&](int x, int y, int w, int h) {
            if (w > 0 && h > 0) FillRect({float(x), float(y), float(w), float(h)}, color);
        };
        band(x0 + r, y0, x1 - x0 - 2 * r, r);
        band(x0, y0 + r, x1 - x0, y1 - y0 - 2 * r);
        band(x0 + r, y1 - r, x1 - x0 - 2 * r, r);
        const SDL_Color c = draw::ToSdl(color);
        const int seg = std::clamp(r / 2, 2, 16);
        const float fr = float(r);
        const SDL_FPoint centres[4] = {{float(x1 - r), float(y0 + r)},
                                       {float(x1 - r), float(y1 - r)},
                                       {float(x0 + r), float(y1 - r)},
                                       {float(x0 + r), float(y0 + r)}};
        for (int k = 0; k < 4; ++k) {
            // A quarter disc: the corner's centre and its arc, clockwise from the top-right corner.
            outer_.clear();
            outer_.push_back(centres[k]);
            const float a0 = -draw::kPi / 2 + float(k) * draw::kPi / 2;
            for (int i = 0; i <= seg; ++i) {
                const float a = a0 + (draw::kPi / 2) * float(i) / float(seg);
                outer_.push_back({centres[k].x + std::cos(a) * fr, centres[k].y + std::sin(a) * fr});
            }
            FillConvex(outer_, c);
        }
        return;
    }
    RoundedOutline(outer_, rect, radius);
    FillConvex(outer_, draw::ToSdl(color));
}

void Renderer::DrawRoundedRect(const SDL_FRect& rect, float radius, float thickness, Color color) {
    if (!target_ || rect.w <= 0 || rect.h <= 0 || thickness <= 0) return;
    ClearIfDue();
    radius = std::clamp(radius, 0.f, std::min(rect.w, rect.h) / 2);
    thickness = std::min({thickness, rect.w / 2, rect.h / 2});
    if (surface_ && rect.w * rect.h > 256.f * 256.f) {
        // A big outline in software, at whole pixels as a big panel is filled: four sides (plain
        // rectangles) and four quarter rings, small shapes that every outline of that radius,
        // width and colour shares. As one shape it would be filled and kept as a surface of the
        // whole panel's size (and SDL's run-length coding of it takes twice that again), for a
        // frame of thin lines.
        const int x0 = int(std::lround(rect.x)), y0 = int(std::lround(rect.y));
        const int x1 = int(std::lround(rect.x + rect.w)), y1 = int(std::lround(rect.y + rect.h));
        const int r = std::min({int(std::lround(radius)), (x1 - x0) / 2, (y1 - y0) / 2});
        const int t = std::max(1, int(std::lround(thickness)));
        if (r > t) {  // a ring in each corner (else the sides would overlap there: one shape)
            auto side = [&](int x, int y, int w, int h) {
                if (w > 0 && h > 0) FillRect({float(x), float(y), float(w), float(h)}, color);
            };
            side(x0 + r, y0, x1 - x0 - 2 * r, t);
            side(x0 + r, y1 - t, x1 - x0 - 2 * r, t);
            side(x0, y0 + r, t, y1 - y0 - 2 * r);
            side(x1 - t, y0 + r, t, y1 - y0 - 2 * r);
            const SDL_Color c = draw::ToSdl(color);
            const int seg = std::clamp(r / 2, 2, 16);
            const float ro = float(r), ri = float(r - t);
            const SDL_FPoint centres[4] = {{float(x1 - r), float(y0 + r)},
                                           {float(x1 - r), float(y1 - r)},
                                           {float(x0 + r), float(y1 - r)},
                                           {float(x0 + r), float(y0 + r)}};
            for (int k = 0; k < 4; ++k) {
                // The quarter between the arcs of radius r and r - t, clockwise from the top-right
                // corner: an outer and an inner point per step, two triangles between steps.
                verts_.clear();
                indices_.clear();
                const float a0 = -draw::kPi / 2 + float(k) * draw::kPi / 2;
                for (int i = 0; i <= seg; ++i) {
                    const float a = a0 + (draw::kPi / 2) * float(i) / float(seg);
                    const float ca = std::cos(a), sa = std::sin(a);
                    verts_.push_back(draw::Vert(centres[k].x + ca * ro, centres[k].y + sa * ro, c));
                    verts_.push_back(draw::Vert(centres[k].x + ca * ri, centres[k].y + sa * ri, c));
                    if (i > 0)
                        indices_.insert(indices_.end(), {2 * i - 2, 2 * i - 1, 2 * i, 2 * i, 2 * i - 1, 2 * i + 1});
                }
                DrawShape();
            }
            return;
        }
    }
    // Both outlines have the same number of points: the inner one with the outer one's segments.
    SDL_FRect in{rect.x + thickness, rect.y + thickness, rect.w - 2 * thickness, rect.h - 2 * thickness};
    RoundedOutline(outer_, rect, std::max(radius, 0.01f));
    float rin = std::max(radius - thickness, 0.f);
    RoundedOutline(inner_, in, rin, int(outer_.size() / 4) - 1);
    FillBand(outer_, inner_, draw::ToSdl(color));
}

void Renderer::FillCircle(Vector2 centre, float radius, Color color) {
    if (!target_ || radius <= 0) return;
    ClearIfDue();
    CircleOutline(outer_, centre, radius);
    FillConvex(outer_, draw::ToSdl(color));
}

void Renderer::DrawRing(Vector2 centre, float radius, float thickness, Color color) {
    if (!target_ || radius <= 0 || thickness <= 0) return;
    ClearIfDue();
    CircleOutline(outer_, centre, radius);
    float rin = std::max(radius - thickness, 0.f);
    inner_.clear();
    for (auto& p : outer_) {
        float k = rin / radius;
        inner_.push_back({centre.x + (p.x - centre.x) * k, centre.y + (p.y - centre.y) * k});
    }
    FillBand(outer_, inner_, draw::ToSdl(color));
}

void Renderer::DrawPolyline(std::span<const Vector2> pts, float width, Color color, bool closed) {
    if (!target_ || pts.size() < 2 || width <= 0) return;
    ClearIfDue();
    size_t n = pts.size();
    SDL_Color c = draw::ToSdl(color);
    float hw = width / 2;
    auto normalOf = [](Vector2 a, Vector2 b) {
        Vector2 d = (b - a).normalized();
        return Vector2{-d.y, d.x};
    };
    // Buffers kept between calls: a line drawn every frame allocates nothing.
    std::vector<SDL_Vertex>& v = lineEdges_;
    v.clear();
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
        v.push_back(draw::Vert(p.x + m.x * len, p.y + m.y * len, c));
        v.push_back(draw::Vert(p.x - m.x * len, p.y - m.y * len, c));
    }
    // Each segment is cut into short quads: the software rasteriser visits every pixel of a
    // triangle's bounding box, which for a long diagonal line is most of the screen.
    std::vector<SDL_Vertex>& out = verts_;
    std::vector<int>& idx = indices_;
    out.clear();
    idx.clear();
    size_t segs = closed ? n : n - 1;
    const float piece = std::max(12.f, width * 2);
    for (size_t s = 0; s < segs; ++s) {
        const SDL_Vertex &a0 = v[2 * s], &a1 = v[2 * s + 1];
        const SDL_Vertex &b0 = v[2 * ((s + 1) % n)], &b1 = v[2 * ((s + 1) % n) + 1];
        float len = (pts[(s + 1) % n] - pts[s]).magnitude();
        int cuts = std::clamp(int(len / piece) + 1, 1, 256);
        auto lerp = [](const SDL_Vertex& p, const SDL_Vertex& q, float t) {
            return SDL_Vertex{
                {p.position.x + (q.position.x - p.position.x) * t, p.position.y + (q.position.y - p.position.y) * t},
                p.color,
                {0, 0}};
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
    if (surface_ && c.a != 255) {
        BlendPieces(out, idx);
        out.clear();
        idx.clear();
        return;
    }
    // An opaque line in software is written rather than blended: the same pixels, without the
    // temporary surface SDL makes for every blended triangle.
    const bool write = surface_ && c.a == 255;
    if (write) SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(target_, nullptr, out.data(), int(out.size()), idx.data(), int(idx.size()));
    if (write) SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);
    out.clear();
    idx.clear();
}
}  // namespace engine
