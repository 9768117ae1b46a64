#pragma once
// A picture that renderers draw: loaded from an SVG (kept as a vector and rasterised at the size it
// is drawn, so it stays sharp) or a PNG, or made from pixels in code. Its world size is its pixel
// size divided by pixelsPerUnit; the pivot is the point that sits on the object's position.
// Textures are made lazily for each render target and cached.
#include "platform/core/Asset.h"
#include "platform/core/Vector2.h"
#include "platform/render/Picture.h"
#include "platform/render/SdlHandle.h"
#include "platform/render/TextureHandle.h"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Sprite : public Asset {
public:
    Sprite();
    ~Sprite() override;
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    /// Through the asset database (cached per path), e.g. Sprite::Load("sprites/tank.svg").
    /// nullptr, with a log line, when the file is missing or broken.
    [[nodiscard]] static std::shared_ptr<Sprite> Load(const std::string& assetPath);
    /// From a file on disk (.svg or .png), not cached. nullptr with `error`; a picture larger than
    /// kMaxSide gives the Placeholder() with `error` saying why.
    [[nodiscard]] static std::shared_ptr<Sprite> FromFile(const std::string& fullPath, std::string& error);
    /// From SVG text; `width`/`height` > 0 override the picture's own size. nullptr when it is not
    /// a readable picture or is larger than kMaxSide.
    [[nodiscard]] static std::shared_ptr<Sprite> FromSvg(std::string svgText, int width = 0, int height = 0);
    /// Takes ownership of `surface` (any format).
    [[nodiscard]] static std::shared_ptr<Sprite> FromSurface(SDL_Surface* surface);
    /// A plain w x h picture of one colour (placeholders, UI fills).
    [[nodiscard]] static std::shared_ptr<Sprite> Solid(int w, int h, SDL_Color color);

    /// The largest picture the game loads, in pixels on either side: the largest raster a draw
    /// makes (4096 pixels on a side is 64 MB). A picture whose size goes beyond it is refused by
    /// the loader, which answers with a placeholder, and by the validator through the same loader.
    static constexpr int kMaxSide = 4096;
    /// Why a picture of w x h pixels is too large ("20000x20000 pixels, more than 4096 on a
    /// side"), or empty when it is not.
    [[nodiscard]] static std::string SizeProblem(double w, double h);
    /// What is drawn in place of a picture that cannot be: a small plain magenta square.
    [[nodiscard]] static std::shared_ptr<Sprite> Placeholder();

    /// Natural size in pixels (the SVG's own size, or the image's).
    int width = 0;
    int height = 0;
    /// Fraction of the picture that sits on the object's position; (0.5, 0.5) is the centre,
    /// (0, 0) the bottom-left (world convention, y up).
    Vector2 pivot{0.5f, 0.5f};
    /// Pixels of the natural size per world unit.
    float pixelsPerUnit = 100;

    [[nodiscard]] bool isVector() const { return !svg_.empty(); }
    /// Size in world units at scale 1.
    [[nodiscard]] Vector2 worldSize() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }

    /// A texture for `renderer` good for drawing at drawW x drawH pixels (SVGs are rasterised near
    /// that size; bitmaps are the same at any size). nullptr when it cannot be made.
    SDL_Texture* TextureFor(SDL_Renderer* renderer, float drawW, float drawH);
    /// For drawing straight into a software surface: the picture scaled to exactly w x h, turned by
    /// `angleDeg` (counter-clockwise on screen, whole degrees) and mirrored, so that drawing it is a
    /// plain blit (`Picture::Blit`, which takes the tint as a colour modulation: no colour is ever
    /// baked in, so a tint that changes every frame makes no new picture). Its size is the turned
    /// picture's bounding box. Cached per size, turn and mirror within a memory budget; owned by
    /// the sprite. nullptr when it cannot be made.
    const Picture* TransformedPicture(int w, int h, int angleDeg, bool flipX, bool flipY);
    /// Whether TransformedPicture with these arguments is already made (it makes nothing).
    [[nodiscard]] bool HasTransformedPicture(int w, int h, int angleDeg, bool flipX, bool flipY) const;
    /// Pixels at the natural size (ARGB8888), rasterised on first use; nullptr when broken.
    [[nodiscard]] SDL_Surface* Pixels();

private:
    [[nodiscard]] SurfaceHandle Rasterise(int w, int h) const;
    std::string svg_;          ///< SVG source, empty for bitmaps
    SurfaceHandle bitmap_;     ///< natural-size pixels (of an SVG: made on first use)
    bool naturalSize_ = true;  ///< an SVG drawn at its own size (not one given to FromSvg)
    struct CachedTexture {
        TextureHandle texture;  ///< of the target it was made for
        int w, h;               ///< raster size (bitmaps: natural size)
        uint64_t lastUse;
    };
    std::vector<CachedTexture> cache_;
    struct CachedSurface {
        std::unique_ptr<Picture> picture;
        uint64_t lastUse;
    };
    /// By size, turn and mirror packed into one key.
    std::unordered_map<uint64_t, CachedSurface> surfaces_;
    size_t surfaceBytes_ = 0;
};

}  // namespace engine
