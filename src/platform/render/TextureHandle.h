#pragma once
// An owned texture of one render target. SDL frees a renderer's textures with the renderer, so
// the handle destroys its texture only while its target still exists (RenderTarget::IsLive); once
// the target is gone the texture is gone too and the handle just forgets it.
#include <SDL.h>

#include <cstdint>

namespace engine {

class TextureHandle {
public:
    TextureHandle() = default;
    /// Takes `texture`, made by the renderer of the target `targetId` (RenderTarget::IdOf).
    TextureHandle(SDL_Texture* texture, uint64_t targetId) noexcept : texture_(texture), target_(targetId) {}
    ~TextureHandle() { reset(); }
    TextureHandle(TextureHandle&& o) noexcept : texture_(o.texture_), target_(o.target_) { o.texture_ = nullptr; }
    TextureHandle& operator=(TextureHandle&& o) noexcept;
    TextureHandle(const TextureHandle&) = delete;
    TextureHandle& operator=(const TextureHandle&) = delete;

    /// The texture, or nullptr when there is none or its target has gone.
    [[nodiscard]] SDL_Texture* get() const { return live() ? texture_ : nullptr; }
    [[nodiscard]] uint64_t target() const { return target_; }
    /// Whether the texture is there and its target still exists.
    [[nodiscard]] bool live() const;
    /// Destroys the texture now (when its target still exists).
    void reset() noexcept;

private:
    SDL_Texture* texture_ = nullptr;
    uint64_t target_ = 0;
};

}  // namespace engine
