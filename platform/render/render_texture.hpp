#pragma once
// Render targets: a size, a depth buffer size and a pixel buffer; a pool of temporaries.
#include "platform/render/texture.hpp"

namespace platform::render {

class Material;
class RenderSystem;

class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, int depth = 0);

    int depth() const { return depth_; }
    bool isTemporary() const { return temporary_; }
    // Drops the pixel contents (transparent black again); the size stays.
    void release() { fill(Color32(0, 0, 0, 0)); }

    // From the engine's pool; contents start transparent black, the name is the pool's own
    // ("TempBuffer <n> <w>x<h>"), the filter bilinear and the wrap clamped; callers may set all
    // three. Hand it back with releaseTemporary.
    static RenderTexture* acquireTemporary(int width, int height, int depth = 0);
    // Logs a warning for a texture that is not a held temporary.
    static void releaseTemporary(RenderTexture* texture);

private:
    friend class RenderSystem;
    // The same against a system already looked up.
    static RenderTexture* acquireTemporary(RenderSystem& s, int width, int height, int depth);
    static void releaseTemporary(RenderSystem& s, RenderTexture* texture);
    int depth_ = 0;
    bool temporary_ = false;
};

// Copies the source's pixels into the destination (nearest sample when the sizes differ) and logs the
// call. A null destination is the screen: only logged. A null source logs a warning and does nothing.
void blit(const Texture* source, RenderTexture* destination, const Material* material = nullptr,
          int pass = -1);

}  // namespace platform::render
