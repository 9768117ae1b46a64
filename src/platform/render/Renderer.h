#pragma once
// The drawing layer: owns the frame's render target (the window, or a software SDL_Surface when
// headless or for a screenshot) and offers the primitives that world renderers and the UI draw
// with. All coordinates here are screen pixels, origin at the top-left, y down; angles are
// degrees counter-clockwise as seen on screen (the same sense as Transform rotation).
//
// Frame: Render() draws the cameras' worlds (sprites, lines, labels sorted by sortingOrder, then
// z), then every overlay pass in ascending order (the UI's canvases), then presents. Headless,
// nothing is drawn unless pixels are asked for (CaptureFrame / SaveScreenshot draw on demand).
// The visibility of sprites (OnBecameVisible / OnBecameInvisible) is computed every frame either
// way, so game behaviour does not depend on whether pixels are produced.
//
// The drawing calls below are valid only while a frame is being drawn (inside an overlay pass
// or a world renderer's draw); outside they do nothing.
#include "platform/core/Color.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/render/FilledShape.h"
#include "platform/render/SdlHandle.h"
#include "platform/render/TextAnchor.h"

#include <SDL.h>

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Engine;
class Sprite;
class Font;
class Camera;
class Component;
class WorldRenderer;

/// How a sprite or texture is drawn into a screen rectangle.
struct DrawOptions {
    Color tint = Color::white();  ///< multiplies the picture (alpha included)
    float angle = 0;              ///< degrees counter-clockwise about `pivot`
    Vector2 pivot{0.5f, 0.5f};    ///< rotation centre as a fraction of the rectangle (0,0 = top-left)
    bool flipX = false;
    bool flipY = false;
    const SDL_Rect* source = nullptr;  ///< part of the picture in its own pixels; nullptr = whole
};

/// How text is laid out and drawn.
struct TextStyle {
    int pixelSize = 24;  ///< font size in screen pixels
    Color color = Color::black();
    TextAnchor anchor = TextAnchor::UpperLeft;
    bool wrap = true;  ///< wrap words (and CJK characters) into the rectangle's width
    bool bold = false;
    float lineSpacing = 1.0f;  ///< multiplies the font's line height
    float angle = 0;           ///< degrees counter-clockwise about the rectangle's centre
};

class Renderer : public EngineSystem {
public:
    explicit Renderer(Engine& engine);
    ~Renderer() override;

    /// The renderer of the current engine (nullptr when there is none).
    [[nodiscard]] static Renderer* Current();

    // ---- screen ----
    /// Size of the screen in pixels: the window's drawable size, or the --size of a headless run.
    [[nodiscard]] int ScreenWidth() const;
    [[nodiscard]] int ScreenHeight() const;
    [[nodiscard]] bool hasWindow() const;
    /// False: frames leave the window's picture as it is. The browser's autoplay runs several frames
    /// per display frame and draws only the first of them (nothing the game does depends on pixels).
    static inline bool drawWindowFrames = true;
    /// True while a frame is being drawn (pixels are being produced).
    [[nodiscard]] bool drawing() const { return target_ != nullptr; }
    /// The SDL renderer being drawn into, or nullptr outside a drawn frame. Whatever is drawn
    /// through it lands on a cleared frame (a clear put off until now is made first).
    [[nodiscard]] SDL_Renderer* target() const {
        ClearIfDue();
        return target_;
    }
    /// Pictures (sprites, textures, text) drawn in the last drawn frame; for benchmarks.
    [[nodiscard]] int picturesDrawn() const { return picturesLast_; }

    // ---- overlay passes (the UI) ----
    /// Adds a pass drawn after the world every drawn frame, in ascending `order` (ties: in the
    /// order added). Returns an id for RemoveOverlayPass.
    int AddOverlayPass(int order, std::function<void()> draw);
    void RemoveOverlayPass(int id);

    // ---- pictures ----
    void DrawSprite(const Sprite& sprite, const SDL_FRect& dest, const DrawOptions& options = {});
    void DrawTexture(SDL_Texture* texture, const SDL_FRect& dest, const DrawOptions& options = {});
    /// A picture of a sprite not drawn yet but soon, at `dest`'s size and mirrored so (a flash at
    /// rest that may fade in; the other side of a patrolling tank that will turn round): in software
    /// it is made ahead (turned by whole degrees `angleDeg`), one such picture a frame, never in a scene's first two
    /// frames, so that the frame it is first drawn in rasterises nothing.
    void PrepareSprite(const std::shared_ptr<Sprite>& sprite, const SDL_FRect& dest, int angleDeg = 0,
                       bool flipX = false, bool flipY = false);
    /// Nine-slice: the borders (left, top, right, bottom in the sprite's pixels) keep their size,
    /// drawn at `borderScale` screen pixels per sprite pixel; the middle stretches.
    void DrawSpriteSliced(const Sprite& sprite, const SDL_FRect& dest, const SDL_Rect& border, float borderScale,
                          Color tint = Color::white());
    /// A pie of `dest` filled clockwise from the top by `fillAmount` (0..1); textured by `sprite`
    /// (mapped over `dest`) or a plain colour when `sprite` is nullptr.
    void DrawRadial(const Sprite* sprite, const SDL_FRect& dest, float fillAmount, Color tint = Color::white(),
                    bool clockwise = true);

    // ---- shapes ----
    void FillRect(const SDL_FRect& rect, Color color);
    void DrawRect(const SDL_FRect& rect, float thickness, Color color);
    void FillRoundedRect(const SDL_FRect& rect, float radius, Color color);
    void DrawRoundedRect(const SDL_FRect& rect, float radius, float thickness, Color color);
    void FillCircle(Vector2 centre, float radius, Color color);
    void DrawRing(Vector2 centre, float radius, float thickness, Color color);
    /// A line through `points` of `width` pixels with mitred joins (closed: back to the first).
    void DrawPolyline(std::span<const Vector2> points, float width, Color color, bool closed = false);
    /// Raw coloured triangles (x, y in pixels); for custom shapes.
    void DrawTriangles(std::span<const SDL_Vertex> vertices, std::span<const int> indices,
                       SDL_Texture* texture = nullptr);

    // ---- text (UTF-8; Chinese always renders through the CJK fallback font) ----
    /// Size in pixels of the laid-out text; `wrapWidth` <= 0 means no wrapping (lines only at '\n').
    [[nodiscard]] static Vector2 MeasureText(std::string_view utf8, int pixelSize, float wrapWidth = 0,
                                             bool bold = false, float lineSpacing = 1.0f);
    /// Draws text laid out inside `rect` (overflowing it when it does not fit; clip if needed).
    void DrawText(std::string_view utf8, const SDL_FRect& rect, const TextStyle& style);

    // ---- clipping (scroll views) ----
    /// Restricts drawing to `rect` intersected with the current clip; pair with PopClip.
    void PushClip(const SDL_FRect& rect);
    void PopClip();

    // ---- pixels ----
    /// Draws the current state of the scene into a software surface of the screen's size and
    /// returns it (RGBA8888), or nullptr with a log line.
    [[nodiscard]] SurfaceHandle CaptureFrame();
    /// Writes CaptureFrame() as a PNG.
    bool SaveScreenshot(const std::string& path, std::string& error);

    // ---- what this engine draws ----
    /// Enabled cameras of this engine's objects, in the order they were enabled, and enabled world
    /// renderers in creation order. Each engine keeps its own, so an engine made inside another
    /// (a nested test, a preview) sees only its own objects. Kept by Camera and WorldRenderer.
    [[nodiscard]] std::vector<Camera*>& enabledCameras() { return enabledCameras_; }
    [[nodiscard]] std::vector<WorldRenderer*>& enabledWorldRenderers() { return worldRenderers_; }
    /// The renderer of the engine that `c`'s object lives in (nullptr for templates).
    [[nodiscard]] static Renderer* Of(const Component& c);

    // ---- EngineSystem ----
    void BeginFrame() override;
    void Render() override;
    void SceneLoaded() override;
    [[nodiscard]] int Order() const override { return 1000; }

    /// Draws one whole frame (world, then overlays) into `r` (a RenderTarget's renderer), sized
    /// w x h. Used by Render, the screenshot and the benchmark.
    void DrawFrame(SDL_Renderer* r, int w, int h);

private:
    std::vector<Camera*> enabledCameras_;
    std::vector<WorldRenderer*> worldRenderers_;
    void DrawWorld();
    void DrawOverlays();
    /// Finds what each camera sees and tells the components whose visibility changed; true when
    /// there was nothing to tell (no handler ran). `forDrawing`: a drawing follows at once, which
    /// may use the bounds and depths found.
    bool UpdateVisibility(bool forDrawing);
    void ApplyClip();
    /// Clears the frame to `colour`: in software the clear is put off until the first drawing,
    /// which may make it needless (an opaque picture over the whole target); on other targets it is
    /// made at once.
    void Clear(SDL_Color colour);
    /// Makes the clear put off by Clear, if it is still due; every drawing call starts with it.
    void ClearIfDue() const;
    /// Whether anything of a box (screen pixels, any turn of it about a point inside it when `turned`) can
    /// show: inside the screen and the current clip. What cannot show is neither drawn nor made
    /// (no picture rasterised, no text laid out) for this frame.
    [[nodiscard]] bool MayShow(const SDL_FRect& box, bool turned = false) const;
    /// Fills the triangles in verts_ / indices_ (consumed).
    void DrawShape();
    void FillConvex(const std::vector<SDL_FPoint>& pts, SDL_Color c);
    void FillBand(const std::vector<SDL_FPoint>& outer, const std::vector<SDL_FPoint>& inner, SDL_Color c);
    void TrimShapes(size_t incoming);
    /// shapeSource_ for the triangles in verts_ / indices_ (placed at 0, 0): the text by which the
    /// picture cache keeps their filled surface.
    void ShapeSource();
    /// The triangles in verts_ / indices_ (placed at 0, 0) filled into a new w x h surface.
    [[nodiscard]] SurfaceHandle FillShape(int w, int h);
    /// The scratch surface and its renderer, at least w x h; false when they cannot be made.
    [[nodiscard]] bool FillScratch(int w, int h);
    /// A translucent polyline's pieces (`quads`: two edge points per cut; `idx`: six indices per
    /// piece, as DrawPolyline makes them) blended into the software surface one short piece at a
    /// time, through the scratch surface.
    void BlendPieces(const std::vector<SDL_Vertex>& quads, const std::vector<int>& idx);
    /// Drops text textures of gone targets or unused for a while, once the cache is large.
    static void TrimTextCache();

    SDL_Renderer* target_ = nullptr;
    SDL_Surface* surface_ =
        nullptr;  ///< the surface drawn in software (off-screen, or the window): pictures blitted straight in
    int targetW_ = 0, targetH_ = 0;
    /// A software frame's clear not made yet, and its colour (see Clear).
    mutable bool clearDue_ = false;
    SDL_Color clearColour_{0, 0, 0, 255};
    struct Pass {
        int id;
        int order;
        std::function<void()> draw;
    };
    std::vector<Pass> passes_;
    std::vector<Pass> passesRun_;  ///< what DrawOverlays runs: passes_ as of the frame's start
    bool passesChanged_ = false;
    int nextPassId_ = 1;
    std::vector<SDL_Rect> clips_;
    int pictures_ = 0, picturesLast_ = 0;
    /// Pictures to make ahead (PrepareSprite), and the frames drawn since the scene was loaded.
    struct Ahead {
        std::weak_ptr<Sprite> sprite;
        int w, h, angle;
        bool flipX, flipY;
    };
    std::vector<Ahead> ahead_;
    int framesSinceLoad_ = 0;
    void MakeOneAhead();
    /// Frames drawn by any renderer of the process: the clock of the text and shape caches.
    static inline uint64_t drawnFrames_ = 0;
    // Reused every frame, so that a steady frame allocates nothing.
    struct Item {
        WorldRenderer* r;
        float z;
    };
    std::vector<Item> items_;
    std::vector<Camera*> cameras_;
    std::vector<std::pair<Vector2, Vector2>> views_;
    std::vector<std::pair<Ref<WorldRenderer>, bool>> changes_;
    /// Visibility checks made; while `boundsFresh_`, the world renderers' bounds of the last one
    /// stand for this frame's drawing (nothing has run since).
    uint64_t visibilityPass_ = 0;
    bool boundsFresh_ = false;
    std::vector<SDL_FPoint> outer_, inner_;
    std::vector<SDL_Vertex> verts_;
    std::vector<SDL_Vertex> lineEdges_;  ///< a polyline's two edge points per point
    std::vector<float> radialStops_;     ///< a radial fill's turns, 0..1
    std::vector<int> indices_;
    std::string textKey_;
    /// Filled shapes of a software frame, by their exact geometry (see DrawShape).
    struct Shape {
        FilledShape pixels;
        uint64_t lastUse;
    };
    std::unordered_map<uint64_t, Shape> shapes_;
    size_t shapeBytes_ = 0;
    /// New shapes of frames up to this one (of drawnFrames_) are kept on disk: those of the first
    /// kKeptShapeFrames frames after a scene loads (see DrawShape).
    static constexpr uint64_t kKeptShapeFrames = 2;
    uint64_t keepShapesUntil_ = 0;
    std::string shapeSource_;
    SurfaceHandle fillSurface_;    ///< where new shapes are filled (declared first: outlives its renderer)
    RendererHandle fillRenderer_;  ///< the one software renderer that fills them
};

}  // namespace engine
