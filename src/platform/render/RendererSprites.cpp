/*
 * Draws images into the current frame by one of two routes. With a software surface, a whole
 * sprite is blitted from a picture kept at its exact size, angle and mirroring; the rest goes
 * through a texture and SDL's renderer. Both routes share the pending clear, which must run, or be
 * made needless, before new pixels land. PrepareSprite queues transformed pictures expected soon
 * and MakeOneAhead builds them one per call, so that DrawSprite can find them ready.
 */
#include "platform/render/Renderer.h"

#include "platform/render/DrawUtil.h"
#include "platform/render/Sprite.h"

#include <algorithm>
#include <cmath>
#include <vector>

// Pictures: textures, sprites (straight into a software surface when there is one), nine-slices
// and radial fills.

namespace engine {

void Renderer::DrawTexture(SDL_Texture* texture, const SDL_FRect& dest, const DrawOptions& o) {
    if (!target_ || !texture) return;
    ClearIfDue();
    ++pictures_;
    SDL_Color c = draw::ToSdl(o.tint);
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
    // Swapping texture coordinates mirrors the image inside dest; the corners and the pivot stay
    // where they are.
    if (o.flipX) std::swap(u0, u1);
    if (o.flipY) std::swap(v0, v1);
    float px = dest.x + o.pivot.x * dest.w, py = dest.y + o.pivot.y * dest.h;
    // With angle 90, ca is 0 and sa is -1, so a corner 10 to the right of the pivot lands 10 above
    // it.
    float a = -o.angle * draw::kPi / 180.f;  // screen y is down: counter-clockwise on screen
    float ca = std::cos(a), sa = std::sin(a);
    auto corner = [&](float x, float y, float u, float v) {
        float dx = x - px, dy = y - py;
        return draw::Vert(px + dx * ca - dy * sa, py + dx * sa + dy * ca, c, u, v);
    };
    const SDL_Vertex quad[4] = {corner(dest.x, dest.y, u0, v0), corner(dest.x + dest.w, dest.y, u1, v0),
                                corner(dest.x + dest.w, dest.y + dest.h, u1, v1),
                                corner(dest.x, dest.y + dest.h, u0, v1)};
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    // The vertices already carry the tint, so the texture's own modulation goes back to neutral
    // rather than tinting a second time.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_RenderGeometry(target_, texture, quad, 4, idx, 6);
}

// Asks for a transformed picture before it is drawn. Size is rounded exactly as in DrawSprite; a
// different rounding would prepare a picture that the draw never looks up.
void Renderer::PrepareSprite(const std::shared_ptr<Sprite>& sprite, const SDL_FRect& dest, int angleDeg, bool flipX,
                             bool flipY) {
    if (!target_ || !surface_ || !sprite || !MayShow(dest, angleDeg != 0)) return;
    const int w = std::max(1, int(std::lround(dest.w))), h = std::max(1, int(std::lround(dest.h)));
    if (sprite->HasTransformedPicture(w, h, angleDeg, flipX, flipY)) return;
    for (const Ahead& a : ahead_)
        if (a.w == w && a.h == h && a.angle == angleDeg && a.flipX == flipX && a.flipY == flipY &&
            a.sprite.lock() == sprite)
            return;
    // Beyond 16 waiting entries a request is simply dropped: DrawSprite asks for the picture
    // itself anyway. The entry holds the sprite weakly, so waiting here does not keep it alive.
    if (ahead_.size() < 16) ahead_.push_back({sprite, w, h, angleDeg, flipX, flipY});
}

// Takes the oldest request and builds at most one picture per call, which spreads the cost over
// frames. Nothing is built until more than two frames have passed since a load. A sprite that has
// died meanwhile just uses up its turn.
void Renderer::MakeOneAhead() {
    if (!surface_ || ahead_.empty() || framesSinceLoad_ <= 2) return;
    const Ahead a = ahead_.front();
    ahead_.erase(ahead_.begin());
    if (auto s = a.sprite.lock()) (void)s->TransformedPicture(a.w, a.h, a.angle, a.flipX, a.flipY);
}

void Renderer::DrawSprite(const Sprite& sprite, const SDL_FRect& dest, const DrawOptions& o) {
    if (!target_) return;
    if (!MayShow(dest, o.angle != 0)) return;  // nothing of it shows: not even rasterised
    auto& s = const_cast<Sprite&>(sprite);
    float wantW = dest.w, wantH = dest.h;
    if (o.source && o.source->w > 0 && o.source->h > 0) {
        // The size wanted is that of the whole sprite, scaled so the source part fills dest: a
        // 50-wide part of a 200-wide sprite drawn 100 wide asks for a 400-wide texture.
        wantW = dest.w * float(sprite.width) / float(o.source->w);
        wantH = dest.h * float(sprite.height) / float(o.source->h);
    }
    if (!o.source && surface_) {
        // Our own software surface: a cached picture already at this size, turn and mirror,
        // blitted straight into the surface (after what the renderer has queued), the tint applied
        // as the blit's colour modulation.
        int w = std::max(1, int(std::lround(dest.w))), h = std::max(1, int(std::lround(dest.h)));
        int angle = int(std::lround(o.angle));
        const Picture* pic = s.TransformedPicture(w, h, angle, o.flipX, o.flipY);
        if (!pic) {
            // Even with no picture to show, the frame's clear is still carried out.
            ClearIfDue();
            return;
        }
        // Where the rectangle's centre goes when turned about the pivot.
        float px = dest.x + o.pivot.x * dest.w, py = dest.y + o.pivot.y * dest.h;
        // Uses the rounded angle, the one the picture was made with, so that position and pixels
        // agree.
        float a = -float(angle) * draw::kPi / 180.f;
        float dx = dest.x + dest.w / 2 - px, dy = dest.y + dest.h / 2 - py;
        float cx = px + dx * std::cos(a) - dy * std::sin(a), cy = py + dx * std::sin(a) + dy * std::cos(a);
        // The picture is already turned, so it is placed by its centre. A 100 by 20 dest at the
        // origin, turned 90 about its top-left corner, has its centre at (10, -50); a 20 by 100
        // picture then starts at (0, -100).
        const int x = int(std::lround(cx - pic->width() / 2.f)), y = int(std::lround(cy - pic->height() / 2.f));
        const SDL_Color m = draw::ToSdl(o.tint);
        // The frame's first drawing, an opaque picture over all of it (the ground), sets every pixel
        // the clear would have: the clear is not needed.
        if (clearDue_ && clips_.empty() && pic->Covers(surface_, x, y, m)) clearDue_ = false;
        ClearIfDue();
        // The blit bypasses the renderer: commands still queued would otherwise land on top of it
        // later, and the clip has to be set on the surface by hand.
        SDL_RenderFlush(target_);
        if (clips_.empty()) SDL_SetClipRect(surface_, nullptr);
        else SDL_SetClipRect(surface_, &clips_.back());
        pic->Blit(surface_, x, y, m);
        ++pictures_;
        return;
    }
    ClearIfDue();
    SDL_Texture* tex = s.TextureFor(target_, wantW, wantH);
    if (!tex) return;
    if (!o.source) return DrawTexture(tex, dest, o);
    // The source is in the sprite's natural pixels; the texture may be rasterised larger.
    int tw, th;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    // With a 400-wide texture of a 200-wide sprite kx is 2, so a source starting at 30 is read
    // from 60.
    float kx = float(tw) / float(sprite.width), ky = float(th) / float(sprite.height);
    SDL_Rect src{int(std::lround(o.source->x * kx)), int(std::lround(o.source->y * ky)),
                 int(std::lround(o.source->w * kx)), int(std::lround(o.source->h * ky))};
    DrawOptions o2 = o;
    o2.source = &src;
    DrawTexture(tex, dest, o2);
}

void Renderer::DrawSpriteSliced(const Sprite& sprite, const SDL_FRect& dest, const SDL_Rect& border, float borderScale,
                                Color tint) {
    if (!target_ || sprite.width <= 0 || sprite.height <= 0 || !MayShow(dest)) return;
    ClearIfDue();
    auto& s = const_cast<Sprite&>(sprite);
    // Rasterised at borderScale, the scale at which the corners are drawn, whatever the size of
    // dest.
    SDL_Texture* tex = s.TextureFor(target_, sprite.width * borderScale, sprite.height * borderScale);
    if (!tex) return;
    int tw, th;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    float kx = float(tw) / sprite.width, ky = float(th) / sprite.height;
    // border: x = left, y = top, w = right, h = bottom.
    float sl = border.x * kx, st = border.y * ky, sr = border.w * kx, sb = border.h * ky;
    float dl = border.x * borderScale, dt = border.y * borderScale, dr = border.w * borderScale,
          db = border.h * borderScale;
    // Borders wider than the rectangle shrink together.
    if (dl + dr > dest.w && dl + dr > 0) {
        // Borders of 30 and 10 in a width of 20 become 15 and 5; the middle column is then empty
        // and the loop skips it.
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
    SDL_Color c = draw::ToSdl(tint);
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
    ClearIfDue();
    fillAmount = std::clamp(fillAmount, 0.f, 1.f);
    if (fillAmount <= 0 || dest.w <= 0 || dest.h <= 0 || !MayShow(dest)) return;
    SDL_Texture* tex = sprite ? const_cast<Sprite*>(sprite)->TextureFor(target_, dest.w, dest.h) : nullptr;
    if (sprite && !tex) return;
    SDL_Color c = draw::ToSdl(tint);
    float cx = dest.x + dest.w / 2, cy = dest.y + dest.h / 2;
    // Angles measured clockwise from the top, in the rectangle's own proportions.
    auto pointAt = [&](float t) {  // t: 0..1 of a turn
        float a = t * 2 * draw::kPi;
        float dx = std::sin(a), dy = -std::cos(a);
        if (!clockwise) dx = -dx;
        float kx = std::fabs(dx) > 1e-6f ? (dest.w / 2) / std::fabs(dx) : 1e30f;
        float ky = std::fabs(dy) > 1e-6f ? (dest.h / 2) / std::fabs(dy) : 1e30f;
        float k = std::min(kx, ky);
        return SDL_FPoint{cx + dx * k, cy + dy * k};
    };
    std::vector<float>& ts = radialStops_;  // kept between calls, like the vertex buffers
    ts.assign(1, 0.f);
    for (float corner : {0.125f, 0.375f, 0.625f, 0.875f})
        if (corner < fillAmount) ts.push_back(corner);
    ts.push_back(fillAmount);
    // Corners at the rectangle's own diagonals.
    float diag = std::atan2(dest.w, dest.h) / (2 * draw::kPi);
    // A 300 by 100 rectangle has diag near 0.199, putting its corners at about 0.199, 0.301, 0.699
    // and 0.801. The first and last stops are the ends of the sweep and stay put.
    for (size_t i = 1; i + 1 < ts.size(); ++i) {
        float base = ts[i];
        ts[i] = base == 0.125f ? diag : base == 0.375f ? 0.5f - diag : base == 0.625f ? 0.5f + diag : 1 - diag;
    }
    std::sort(ts.begin(), ts.end());
    // Moving a corner can carry it past the end: at fill 0.15 the stop 0.125 becomes 0.199 in that
    // rectangle and must go.
    ts.erase(std::remove_if(ts.begin(), ts.end(), [&](float t) { return t > fillAmount; }), ts.end());
    if (ts.back() != fillAmount) ts.push_back(fillAmount);
    std::vector<SDL_Vertex>& v = verts_;
    std::vector<int>& idx = indices_;
    v.clear();
    idx.clear();
    // Coordinates follow the position within dest, so a partial fill uncovers the image without
    // stretching it.
    auto uv = [&](SDL_FPoint p) { return SDL_FPoint{(p.x - dest.x) / dest.w, (p.y - dest.y) / dest.h}; };
    v.push_back(draw::Vert(cx, cy, c, 0.5f, 0.5f));
    for (float t : ts) {
        SDL_FPoint p = pointAt(t);
        SDL_FPoint q = uv(p);
        v.push_back(draw::Vert(p.x, p.y, c, q.x, q.y));
    }
    // A fan around the centre vertex: a full turn of a square has 7 vertices and 5 triangles.
    for (int i = 1; i + 1 < int(v.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
    SDL_RenderGeometry(target_, tex, v.data(), int(v.size()), idx.data(), int(idx.size()));
    v.clear();
    idx.clear();
}
}  // namespace engine
