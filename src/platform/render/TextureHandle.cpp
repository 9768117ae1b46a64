/*
 * Move assignment first releases the texture it holds, then takes over the other handle's texture
 * and empties that handle, so the two never both destroy it.
 */
#include "platform/render/TextureHandle.h"

#include "platform/render/RenderTarget.h"

namespace engine {

TextureHandle& TextureHandle::operator=(TextureHandle&& o) noexcept {
    if (this != &o) {
        reset();
        texture_ = o.texture_;
        target_ = o.target_;
        o.texture_ = nullptr;
    }
    return *this;
}

bool TextureHandle::live() const { return texture_ && RenderTarget::IsLive(target_); }

void TextureHandle::reset() noexcept {
    if (texture_ && RenderTarget::IsLive(target_)) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
}

}  // namespace engine
