#include "platform/render/render_texture.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/render/material.hpp"
#include "platform/render/render_system.hpp"

namespace platform::render {

RenderTexture::RenderTexture(int width, int height, int depth) : Texture(width, height), depth_(depth) {
    setWrapMode(WrapMode::Clamp);
}

namespace {

void resetTemporary(RenderTexture& texture, const std::string& name) {
    // A reused temporary usually still has its name; copying it again would allocate every frame.
    if (texture.name() != name) texture.setName(name);
    texture.setFilterMode(FilterMode::Bilinear);
    texture.setWrapMode(WrapMode::Clamp);
}

}  // namespace

RenderTexture* RenderTexture::acquireTemporary(int width, int height, int depth) {
    return acquireTemporary(system(), width, height, depth);
}

RenderTexture* RenderTexture::acquireTemporary(RenderSystem& s, int width, int height, int depth) {
    for (auto& t : s.temporaries_) {
        if (!t.inUse && t.texture->width() == width && t.texture->height() == height &&
            t.texture->depth_ == depth) {
            t.inUse = true;
            t.texture->release();
            resetTemporary(*t.texture, t.name);
            return t.texture.get();
        }
    }
    auto rt = std::make_shared<RenderTexture>(width, height, depth);
    rt->temporary_ = true;
    std::string name = "TempBuffer " + std::to_string(++s.temporaryCounter_) + " " + std::to_string(width) +
                       "x" + std::to_string(height);
    resetTemporary(*rt, name);
    s.temporaries_.push_back({rt, true, std::move(name)});
    return rt.get();
}

void RenderTexture::releaseTemporary(RenderTexture* texture) {
    releaseTemporary(system(), texture);
}

void RenderTexture::releaseTemporary(RenderSystem& s, RenderTexture* texture) {
    for (auto& t : s.temporaries_) {
        if (t.texture.get() == texture && t.inUse) {
            t.inUse = false;
            texture->release();
            return;
        }
    }
    log::warning(
        "[Platform Render] - releaseTemporary: " +
        (texture ? "\"" + texture->name() + "\" is not a held temporary" : std::string("null texture")));
}

void blit(const Texture* source, RenderTexture* destination, const Material* material, int pass) {
    if (!source) {
        log::warning("[Platform Render] - blit without a source");
        return;
    }
    if (destination && destination != source) {
        int w = destination->width(), h = destination->height();
        if (source->isUniform()) {
            destination->fill(source->uniformColor());
        } else if (source->width() == w && source->height() == h) {
            destination->setPixels(source->getPixels());
        } else if (w > 0 && h > 0) {
            std::vector<Color32> px(size_t(w) * size_t(h));
            for (int y = 0; y < h; ++y) {
                int fy = int((int64_t(y) * source->height()) / h);
                for (int x = 0; x < w; ++x) {
                    int fx = int((int64_t(x) * source->width()) / w);
                    px[size_t(y) * size_t(w) + size_t(x)] = source->getPixel(fx, fy);
                }
            }
            destination->setPixels(px);
        }
    }
    RenderLogEntry e;
    e.kind = RenderLogEntry::Kind::Blit;
    e.subject = source->name() + " -> " + (destination ? destination->name() : std::string("screen"));
    e.material = material ? material->name() : std::string();
    e.pass = pass;
    system().record(std::move(e));
}

}  // namespace platform::render
