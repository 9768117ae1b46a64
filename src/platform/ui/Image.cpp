/*
 * Draws a sprite, a partly filled pie or a flat panel, choosing the path from the image type, the
 * sprite and the rotation. Draw first settles the local rectangle, then converts it to window
 * pixels and leaves early when nothing would show. A pie is built in local space by
 * RadialOutlineInto and each point is mapped to the window afterwards, so it turns with the
 * element. Rounded corners and the outline belong to the unturned flat panel, which is the last
 * path.
 */
#include "platform/ui/Image.h"

#include "platform/core/Mathf.h"
#include "platform/core/Reflector.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

ENGINE_REGISTER_COMPONENT(Image)

void Image::Reflect(Reflector& r) {
    Super::Reflect(r);
    r.Field("sprite", sprite);
    r.Field("imageType", imageType);
    r.Field("fillAmount", fillAmount);
    r.Field("fillClockwise", fillClockwise);
    r.Field("fillOrigin", fillOrigin);
    r.Field("preserveAspect", preserveAspect);
    r.Field("cornerRadius", cornerRadius);
    r.Field("outlineWidth", outlineWidth);
    r.Field("outlineColor", outlineColor);
}

namespace {

SDL_Color ToSdl(Color c) {
    auto ch = [](float v) { return Uint8(std::lround(Mathf::Clamp01(v) * 255.f)); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

/// Where the ray from the centre at `radians` leaves the rectangle.
Vector2 RimPoint(const Rect& r, float radians) {
    const Vector2 c = r.center();
    const float hw = r.width / 2, hh = r.height / 2;
    const float cs = std::cos(radians), sn = std::sin(radians);
    // Starts huge so that the nearer edge wins. Sine and cosine are not both near zero, so at
    // least one test replaces it. For a 200 x 100 rectangle at 45 degrees, t is min(141.4, 70.7),
    // which gives the point (50, 50) from the centre.
    float t = 1e30f;
    if (std::fabs(cs) > 1e-6f) t = std::min(t, hw / std::fabs(cs));
    if (std::fabs(sn) > 1e-6f) t = std::min(t, hh / std::fabs(sn));
    return {c.x + cs * t, c.y + sn * t};
}

/// RadialOutline into `pts`, with `angles` for scratch: both kept by the caller between frames.
void RadialOutlineInto(const Rect& rect, float fill, bool clockwise, Image::Origin360 origin, std::vector<Vector2>& pts,
                       std::vector<float>& angles) {
    pts.clear();
    angles.clear();
    fill = Mathf::Clamp01(fill);
    if (fill <= 0 || rect.width <= 0 || rect.height <= 0) return;
    const float start = float(int(origin)) * 90.f - 90.f;  // Bottom -90, Right 0, Top 90, Left 180
    const float sweep = 360.f * fill * (clockwise ? -1.f : 1.f);
    // Angles along the sweep: regular steps plus the rectangle's corners, so the rim is exact.
    const int steps = std::max(1, int(std::ceil(std::fabs(sweep) / 15.f)));
    for (int i = 0; i <= steps; ++i) angles.push_back(sweep * float(i) / float(steps));
    const float cornerDeg = std::atan2(rect.height, rect.width) * Mathf::Rad2Deg;
    const float corners[4] = {cornerDeg, 180 - cornerDeg, 180 + cornerDeg, 360 - cornerDeg};
    // A corner's angle relative to start can lie whole turns away from the sweep, so several turns
    // are tried. Clockwise from Top, start is 90: the corner at 135 gives 45, outside the sweep,
    // but one turn less gives -315, which a fill beyond 315 degrees includes.
    for (float k = -720; k <= 720; k += 360)
        for (float cd : corners) {
            float rel = cd + k - start;
            if ((sweep < 0 && rel < 0 && rel > sweep) || (sweep > 0 && rel > 0 && rel < sweep)) angles.push_back(rel);
        }
    // The corners were appended after the regular steps, so sorting restores the fill order the
    // triangle fan relies on. An angle present twice just adds a triangle of no area.
    std::sort(angles.begin(), angles.end(), [&](float a, float b) { return sweep < 0 ? a > b : a < b; });
    pts.push_back(rect.center());
    for (float a : angles) pts.push_back(RimPoint(rect, (start + a) * Mathf::Deg2Rad));
}

}  // namespace

// Uses vectors of its own, so the result belongs to the caller; it is empty when the fill or the
// rectangle is empty.
std::vector<Vector2> Image::RadialOutline(const Rect& rect, float fill, bool clockwise, Origin360 origin) {
    std::vector<Vector2> pts;
    std::vector<float> angles;
    RadialOutlineInto(rect, fill, clockwise, origin, pts, angles);
    return pts;
}

void Image::Draw(DrawContext& ctx) {
    Renderer& r = ctx.renderer;
    const Color c = drawColor();
    // A fully transparent graphic is skipped, except a simple sprite that fills its rectangle,
    // which goes on to PrepareSprite below.
    if (c.a <= 0 && !(sprite && imageType == Type::Simple && !preserveAspect)) return;
    Rect local = ctx.rect;
    if (preserveAspect && sprite && sprite->width > 0 && sprite->height > 0 && local.height > 0) {
        const float aspect = float(sprite->width) / float(sprite->height);
        const Vector2 mid = local.center();
        // The side that is too long is shortened: a 200 x 100 sprite in a 100 x 100 rectangle has
        // aspect 2, so the height becomes 50 and y moves up by 25 to stay centred.
        if (local.width / local.height > aspect) local.width = local.height * aspect;
        else local.height = local.width / aspect;
        local.x = mid.x - local.width / 2;
        local.y = mid.y - local.height / 2;
    }
    const SDL_FRect dest = ctx.WindowRect(local);
    // This also guarantees that local.width and local.height are not zero when the pie divides by
    // them.
    if (dest.w <= 0 || dest.h <= 0) return;
    if (c.a <= 0) {  // not seen now; a flash at rest fades in from here
        if (std::fabs(ctx.angle()) <= 0.01f) r.PrepareSprite(sprite, dest);
        return;
    }

    if (imageType == Type::Filled && fillAmount < 0.9999f) {
        // Kept between frames (one thread draws): a countdown ring allocates nothing per frame.
        static std::vector<Vector2> pts;
        static std::vector<float> angles;
        static std::vector<SDL_Vertex> verts;
        static std::vector<int> idx;
        RadialOutlineInto(local, fillAmount, fillClockwise, fillOrigin, pts, angles);
        // The outline is empty at fillAmount 0, and a triangle needs the centre and two rim
        // points.
        if (pts.size() < 3) return;
        SDL_Texture* tex = sprite ? sprite->TextureFor(r.target(), dest.w, dest.h) : nullptr;
        verts.clear();
        idx.clear();
        const SDL_Color sc = ToSdl(c);
        for (Vector2 p : pts) {
            Vector2 w = ctx.ToWindow(p);
            // Rim points computed in floating point land a hair outside the rectangle; the
            // renderer refuses the whole pie for a texture coordinate outside 0..1.
            const float u = Mathf::Clamp01((p.x - local.x) / local.width);
            // Local y runs up while v runs down, so the top edge gets v = 0.
            const float v = Mathf::Clamp01(1.f - (p.y - local.y) / local.height);
            verts.push_back({{w.x, w.y}, sc, {u, v}});
        }
        // A fan around point 0, the centre: five points give the triangles 0-1-2, 0-2-3 and 0-3-4.
        for (size_t i = 1; i + 1 < pts.size(); ++i) {
            idx.push_back(0);
            idx.push_back(int(i));
            idx.push_back(int(i + 1));
        }
        r.DrawTriangles(verts, idx, tex);
        return;
    }

    if (sprite) {
        DrawOptions o;
        o.tint = c;
        o.angle = ctx.angle();
        r.DrawSprite(*sprite, dest, o);
        return;
    }
    const float angle = ctx.angle();
    if (std::fabs(angle) > 0.01f) {
        // A turned flat panel: two triangles through its corners.
        const Vector2 cs[4] = {ctx.ToWindow({local.xMin(), local.yMin()}), ctx.ToWindow({local.xMin(), local.yMax()}),
                               ctx.ToWindow({local.xMax(), local.yMax()}), ctx.ToWindow({local.xMax(), local.yMin()})};
        const SDL_Color sc = ToSdl(c);
        SDL_Vertex v[4];
        for (int i = 0; i < 4; ++i) v[i] = {{cs[i].x, cs[i].y}, sc, {0, 0}};
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        r.DrawTriangles(v, idx);
        return;
    }
    const float scale = ctx.pixelScale();
    // Capped at half the shorter side, so the corners cannot overlap: a 200 x 40 panel asking for
    // 30 pixels gets 20. At half a pixel or less the plain rectangle is drawn.
    const float radius = std::min(cornerRadius * scale, std::min(dest.w, dest.h) / 2);
    if (radius > 0.5f) r.FillRoundedRect(dest, radius, c);
    else r.FillRect(dest, c);
    if (outlineWidth > 0 && outlineColor.a > 0) {
        // Only the alpha of tint is used, so the border keeps its own colour under a pressed tint
        // but fades together with the panel.
        const Color oc = outlineColor * Color(1, 1, 1, tint.a);
        if (radius > 0.5f) r.DrawRoundedRect(dest, radius, outlineWidth * scale, oc);
        else r.DrawRect(dest, outlineWidth * scale, oc);
    }
}

}  // namespace engine
