#include "platform/render/Sprite.h"

#include "platform/core/Log.h"
#include "platform/core/TypeList.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Resources.h"
#include "platform/io/FileIO.h"
#include "platform/render/PictureCache.h"
#include "platform/render/PictureHeader.h"
#include "platform/render/RenderTarget.h"

#include <SDL_image.h>

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>

namespace engine {
namespace {

uint64_t useClock = 0;
constexpr size_t kMaxCachedTextures = 4;
/// The side of the tiny raster that tells a readable SVG picture from a broken one.
constexpr int kProbeSide = 4;

bool EndsWith(std::string_view s, std::string_view suffix) {
    if (s.size() < suffix.size()) return false;
    for (size_t i = 0; i < suffix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - suffix.size() + i])) != suffix[i]) return false;
    return true;
}

SurfaceHandle ToRgba(SurfaceHandle s) {
    if (!s || s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
    return SurfaceHandle(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

/// Rasterises SVG text at its own size, or at w x h (keeping proportions) when both are > 0.
SurfaceHandle LoadSvg(const std::string& svg, int w = 0, int h = 0) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), int(svg.size()));
    if (!rw) return nullptr;
    SurfaceHandle s(w > 0 && h > 0 ? IMG_LoadSizedSVG_RW(rw, w, h) : IMG_LoadSVG_RW(rw));
    SDL_RWclose(rw);
    return s;
}

/// Raster size for drawing at `want` pixels: rounded up to a step of 1, 1.5, 2, 3, 4, 6, ... x 8
/// so that a sprite that changes size slightly is not rasterised again every frame.
int Bucket(float want) {
    int b = 8;
    while (b < want && b < 4096) {
        int next = (b & (b - 1)) == 0 ? b + b / 2 : (b / 3) * 4;
        b = next;
    }
    return b;
}

}  // namespace

// Registers pictures with the asset database so that `std::shared_ptr<Sprite>` fields load from
// paths in scene files.
ENGINE_CUSTOM_TYPE_REGISTRAR(Sprite) {
    AssetDatabase::RegisterLoader(typeid(Sprite), [](const std::string& fullPath, std::string& error) {
        return std::static_pointer_cast<Asset>(Sprite::FromFile(fullPath, error));
    });
    Resources::RegisterExtensions(typeid(Sprite), {".svg", ".png", ".jpg", ".jpeg", ".bmp"});
}

Sprite::Sprite() = default;

Sprite::~Sprite() = default;

std::shared_ptr<Sprite> Sprite::Load(const std::string& assetPath) {
    std::string error;
    auto a = AssetDatabase::LoadAsset(assetPath, typeid(Sprite), error);
    auto s = std::dynamic_pointer_cast<Sprite>(a);
    if (!s) Log::Warning("sprite '{}' not loaded: {}", assetPath, error.empty() ? "not a picture" : error);
    return s;
}

std::shared_ptr<Sprite> Sprite::FromFile(const std::string& fullPath, std::string& error) {
    // Too large: the placeholder, with the reason (the asset database reports it as a fault that
    // has a fallback, so --validate lists it and the game goes on).
    auto tooLarge = [&](double w, double h) {
        error = "the picture is " + SizeProblem(w, h) + "; a placeholder is drawn instead";
        return Placeholder();
    };
    if (EndsWith(fullPath, ".svg")) {
        auto text = FileIO::ReadAll(fullPath);
        if (!text) {
            error = "cannot read '" + fullPath + "'";
            return nullptr;
        }
        if (auto size = PictureHeader::SvgDeclaredSize(*text); size && !SizeProblem(size->first, size->second).empty())
            return tooLarge(size->first, size->second);
        auto s = FromSvg(std::move(*text));
        if (!s) error = "'" + fullPath + "' is not a readable SVG picture";
        return s;
    }
    if (EndsWith(fullPath, ".png") || EndsWith(fullPath, ".jpg") || EndsWith(fullPath, ".jpeg") ||
        EndsWith(fullPath, ".bmp")) {
        auto bytes = FileIO::ReadAll(fullPath);
        if (!bytes) {
            error = "cannot read '" + fullPath + "'";
            return nullptr;
        }
        if (auto size = PictureHeader::PngSize(*bytes); size && !SizeProblem(size->first, size->second).empty())
            return tooLarge(size->first, size->second);
        SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), int(bytes->size()));
        SDL_Surface* surf = rw ? IMG_Load_RW(rw, 1) : nullptr;
        if (!surf) {
            error = "'" + fullPath + "' is not a readable picture: " + SDL_GetError();
            return nullptr;
        }
        if (!SizeProblem(surf->w, surf->h).empty()) {  // formats whose header is not read above
            const int w = surf->w, h = surf->h;
            SDL_FreeSurface(surf);
            return tooLarge(w, h);
        }
        return FromSurface(surf);  // owns it from here
    }
    error = "'" + fullPath + "' is not a picture (.svg or .png)";
    return nullptr;
}

std::string Sprite::SizeProblem(double w, double h) {
    if (w <= kMaxSide && h <= kMaxSide) return {};  // NaN is a problem too
    auto side = [](double v) {
        return std::isfinite(v) && std::fabs(v) < 1e12 ? fmt::format("{}", std::ceil(v)) : "?";
    };
    return fmt::format("{}x{} pixels, more than {} on a side", side(w), side(h), kMaxSide);
}

std::shared_ptr<Sprite> Sprite::Placeholder() { return Solid(32, 32, SDL_Color{255, 0, 255, 255}); }

std::shared_ptr<Sprite> Sprite::FromSvg(std::string svgText, int width, int height) {
    // Refused before anything is rasterised: a picture at its own size is made on the first draw.
    if (!SizeProblem(width, height).empty()) return nullptr;
    if (auto declared = PictureHeader::SvgDeclaredSize(svgText);
        declared && width <= 0 && height <= 0 && !SizeProblem(declared->first, declared->second).empty())
        return nullptr;
    auto s = std::make_shared<Sprite>();
    s->svg_ = std::move(svgText);
    int w = 0, h = 0;
    if (PictureHeader::SvgWholePixelSize(s->svg_, w, h)) {
        // The size is in the tag: the picture is rasterised only when something draws it (at the
        // size it is drawn). A tiny rasterisation still tells a readable picture from a broken one;
        // it is kept with the other rasters, so that a later start reads it instead of parsing the
        // whole picture again (the kept file is named after the text: an edited picture is probed
        // anew).
        if (!PictureCache::Load(s->svg_, kProbeSide, kProbeSide)) {
            SurfaceHandle probe = ToRgba(LoadSvg(s->svg_, kProbeSide, kProbeSide));
            if (!probe) return nullptr;
            PictureCache::Store(s->svg_, kProbeSide, kProbeSide, *probe);
        }
        s->width = width > 0 ? width : w;
        s->height = height > 0 ? height : h;
        s->naturalSize_ = s->width == w && s->height == h;
        return s;
    }
    if (!PictureHeader::SvgMayHaveSize(s->svg_)) return nullptr;
    SurfaceHandle natural = ToRgba(LoadSvg(s->svg_));
    if (!natural || natural->w <= 0 || natural->h <= 0 || !SizeProblem(natural->w, natural->h).empty()) return nullptr;
    s->width = width > 0 ? width : natural->w;
    s->height = height > 0 ? height : natural->h;
    if (s->width == natural->w && s->height == natural->h) s->bitmap_ = std::move(natural);
    else s->bitmap_ = s->Rasterise(s->width, s->height);
    return s;
}

std::shared_ptr<Sprite> Sprite::FromSurface(SDL_Surface* surface) {
    SurfaceHandle pixels = ToRgba(SurfaceHandle(surface));
    if (!pixels) return nullptr;
    auto s = std::make_shared<Sprite>();
    s->width = pixels->w;
    s->height = pixels->h;
    s->bitmap_ = std::move(pixels);
    return s;
}

std::shared_ptr<Sprite> Sprite::Solid(int w, int h, SDL_Color color) {
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surf) return nullptr;
    SDL_FillRect(surf, nullptr, SDL_MapRGBA(surf->format, color.r, color.g, color.b, color.a));
    return FromSurface(surf);
}

SurfaceHandle Sprite::Rasterise(int w, int h) const {
    // Kept on disk once made: a later start reads the pixels instead of rasterising again.
    if (SurfaceHandle kept = PictureCache::Load(svg_, w, h)) return kept;
    SurfaceHandle s = ToRgba(LoadSvg(svg_, w, h));
    if (s) PictureCache::Store(svg_, w, h, *s);
    return s;
}

SDL_Surface* Sprite::Pixels() {
    if (!bitmap_ && isVector() && width > 0 && height > 0)
        bitmap_ = naturalSize_ ? ToRgba(LoadSvg(svg_)) : Rasterise(width, height);
    return bitmap_.get();
}

SDL_Texture* Sprite::TextureFor(SDL_Renderer* renderer, float drawW, float drawH) {
    if (!renderer || width <= 0 || height <= 0) return nullptr;
    uint64_t target = RenderTarget::IdOf(renderer);
    int w = width, h = height;
    if (isVector()) {
        // Rasterise near the drawn size, keeping the picture's proportions.
        float scale = std::max(std::fabs(drawW) / float(width), std::fabs(drawH) / float(height));
        float longest = std::max(width, height) * scale;
        int b = Bucket(longest);
        float k = float(b) / float(std::max(width, height));
        w = std::max(1, int(std::lround(width * k)));
        h = std::max(1, int(std::lround(height * k)));
    }
    // Drop textures of renderers that no longer exist.
    std::erase_if(cache_, [](const CachedTexture& c) { return !RenderTarget::IsLive(c.texture.target()); });
    for (auto& c : cache_)
        if (c.texture.target() == target && c.w == w && c.h == h) {
            c.lastUse = ++useClock;
            return c.texture.get();
        }
    const bool resized = isVector() && (w != width || h != height);
    SurfaceHandle sized = resized ? Rasterise(w, h) : nullptr;  // dropped once it is a texture
    SDL_Surface* pixels = resized ? sized.get() : Pixels();
    if (!pixels) return nullptr;
    TextureHandle tex(SDL_CreateTextureFromSurface(renderer, pixels), target);
    SDL_Texture* raw = tex.get();
    if (!raw) return nullptr;
    SDL_SetTextureBlendMode(raw, SDL_BLENDMODE_BLEND);
    // Keep a few sizes per target; the least recently used goes first.
    size_t mine = std::count_if(cache_.begin(), cache_.end(),
                                [&](const CachedTexture& c) { return c.texture.target() == target; });
    if (mine >= kMaxCachedTextures) {
        auto oldest = cache_.end();
        for (auto it = cache_.begin(); it != cache_.end(); ++it)
            if (it->texture.target() == target && (oldest == cache_.end() || it->lastUse < oldest->lastUse))
                oldest = it;
        cache_.erase(oldest);
    }
    cache_.push_back({std::move(tex), w, h, ++useClock});
    return raw;
}

namespace {

/// `src` turned by `angleDeg` counter-clockwise (as seen, y down) and mirrored, into its bounding
/// box; bilinear, with colours weighted by alpha so edges do not darken.
SurfaceHandle Turn(SDL_Surface* src, int angleDeg, bool flipX, bool flipY) {
    float a = angleDeg * 3.14159265f / 180.f;
    float c = std::cos(a), s = std::sin(a);
    int sw = src->w, sh = src->h;
    int W = std::max(1, int(std::ceil(std::fabs(sw * c) + std::fabs(sh * s) - 1e-3f)));
    int H = std::max(1, int(std::ceil(std::fabs(sw * s) + std::fabs(sh * c) - 1e-3f)));
    SurfaceHandle dst(SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!dst) return nullptr;
    SDL_LockSurface(src);
    const auto* sp = static_cast<const Uint32*>(src->pixels);
    int spitch = src->pitch / 4;
    auto* dp = static_cast<Uint32*>(dst->pixels);
    int dpitch = dst->pitch / 4;
    float cx = W * 0.5f, cy = H * 0.5f, scx = sw * 0.5f, scy = sh * 0.5f;
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            // Inverse of the on-screen counter-clockwise turn (y down).
            float u = dx * c - dy * s, v = dx * s + dy * c;
            if (flipX) u = -u;
            if (flipY) v = -v;
            float fx = u + scx - 0.5f, fy = v + scy - 0.5f;
            int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
            float tx = fx - x0, ty = fy - y0;
            float acc[4] = {0, 0, 0, 0};  // a, r*a, g*a, b*a
            for (int k = 0; k < 4; ++k) {
                int xx = x0 + (k & 1), yy = y0 + (k >> 1);
                if (xx < 0 || yy < 0 || xx >= sw || yy >= sh) continue;
                float wgt = ((k & 1) ? tx : 1 - tx) * ((k >> 1) ? ty : 1 - ty);
                Uint32 p = sp[ptrdiff_t(yy) * spitch + xx];
                float pa = float(p >> 24) * wgt;
                acc[0] += pa;
                acc[1] += float((p >> 16) & 0xff) * pa;
                acc[2] += float((p >> 8) & 0xff) * pa;
                acc[3] += float(p & 0xff) * pa;
            }
            Uint32 out = 0;
            if (acc[0] > 0.5f) {
                auto ch = [&](float v2) { return Uint32(std::min(255.f, v2 / acc[0] + 0.5f)); };
                out = (Uint32(std::min(255.f, acc[0] + 0.5f)) << 24) | (ch(acc[1]) << 16) | (ch(acc[2]) << 8) |
                      ch(acc[3]);
            }
            dp[ptrdiff_t(y) * dpitch + x] = out;
        }
    }
    SDL_UnlockSurface(src);
    return dst;
}

/// Memory a sprite may keep in exact-size pictures: enough for every whole-degree turn of a
/// bullet or a tank, so that a field of turning sprites never rasterises twice.
constexpr size_t kSurfaceBudgetBytes = 6u << 20;

uint64_t SurfaceKey(int w, int h, int angle, bool flipX, bool flipY) {
    return (uint64_t(w & 0x3fff) << 50) | (uint64_t(h & 0x3fff) << 36) | (uint64_t(angle & 0x1ff) << 27) |
           (uint64_t(flipX) << 26) | (uint64_t(flipY) << 25);
}

/// The cache key of a picture w x h, turned and mirrored (a half turn is both mirrors).
uint64_t TransformKey(int w, int h, int angleDeg, bool flipX, bool flipY) {
    angleDeg = ((angleDeg % 360) + 360) % 360;
    if (angleDeg == 180) {
        angleDeg = 0;
        flipX = !flipX;
        flipY = !flipY;
    }
    return SurfaceKey(w, h, angleDeg, flipX, flipY);
}

}  // namespace

bool Sprite::HasTransformedPicture(int w, int h, int angleDeg, bool flipX, bool flipY) const {
    return surfaces_.count(TransformKey(w, h, angleDeg, flipX, flipY)) > 0;
}

const Picture* Sprite::TransformedPicture(int w, int h, int angleDeg, bool flipX, bool flipY) {
    if (width <= 0 || height <= 0 || w <= 0 || h <= 0) return nullptr;
    angleDeg = ((angleDeg % 360) + 360) % 360;
    if (angleDeg == 180) {  // a half turn is both mirrors
        angleDeg = 0;
        flipX = !flipX;
        flipY = !flipY;
    }
    const uint64_t key = SurfaceKey(w, h, angleDeg, flipX, flipY);
    if (auto it = surfaces_.find(key); it != surfaces_.end()) {
        it->second.lastUse = ++useClock;
        return it->second.picture.get();
    }
    // The picture at exactly w x h.
    SurfaceHandle base;
    if (isVector()) {
        base = Rasterise(w, h);
    } else if (bitmap_) {
        base.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
        if (base) {
            SDL_SetSurfaceBlendMode(bitmap_.get(), SDL_BLENDMODE_NONE);
            if (w == bitmap_->w && h == bitmap_->h) SDL_BlitSurface(bitmap_.get(), nullptr, base.get(), nullptr);
            else SDL_BlitScaled(bitmap_.get(), nullptr, base.get(), nullptr);
        }
    }
    if (!base) return nullptr;
    if (base->w != w || base->h != h) {  // the rasteriser keeps proportions: stretch to the box
        SurfaceHandle fit(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
        if (!fit) return nullptr;
        SDL_SetSurfaceBlendMode(base.get(), SDL_BLENDMODE_NONE);
        SDL_BlitScaled(base.get(), nullptr, fit.get(), nullptr);
        base = std::move(fit);
    }
    if (angleDeg != 0 || flipX || flipY) {
        base = Turn(base.get(), angleDeg, flipX, flipY);
        if (!base) return nullptr;
    }
    auto picture = std::make_unique<Picture>(std::move(base));
    if (!*picture) return nullptr;
    // Least recently drawn first, until the newcomer fits (the newest always stays).
    const size_t bytes = picture->bytes();
    while (!surfaces_.empty() && surfaceBytes_ + bytes > kSurfaceBudgetBytes) {
        auto oldest = surfaces_.begin();
        for (auto it = surfaces_.begin(); it != surfaces_.end(); ++it)
            if (it->second.lastUse < oldest->second.lastUse) oldest = it;
        surfaceBytes_ -= oldest->second.picture->bytes();
        surfaces_.erase(oldest);
    }
    surfaceBytes_ += bytes;
    const Picture* raw = picture.get();
    surfaces_.emplace(key, CachedSurface{std::move(picture), ++useClock});
    return raw;
}

}  // namespace engine
