/*
 * Renders bloom in one call of onPostProcess: a half-size prefiltered copy is halved repeatedly,
 * the levels are blended back upwards, and the result is combined with the untouched source. The
 * screen height decides how many levels there are. Acquire records each temporary texture in
 * m_TemporaryRTs and Release takes it out again, so the set is empty between frames and
 * DisposeSelf can return whatever is still held.
 */
#include "effects/bloom_post_process.hpp"

#include <algorithm>
#include <cmath>

#include "platform/render/screen.hpp"
#include "platform/render/shader.hpp"

namespace kvo::zeph {

using platform::render::RenderTexture;

int BloomPostProcess::BASE_TEX_PROP_ID() {
    static const int id = platform::render::Shader::propertyToId("_BaseTex");
    return id;
}

int BloomPostProcess::THRESHOLD_PROP_ID() {
    static const int id = platform::render::Shader::propertyToId("_Threshold");
    return id;
}

int BloomPostProcess::INTENSITY_PROP_ID() {
    static const int id = platform::render::Shader::propertyToId("_Intensity");
    return id;
}

int BloomPostProcess::SAMPLE_SCALE_PROP_ID() {
    static const int id = platform::render::Shader::propertyToId("_SampleScale");
    return id;
}

namespace {

float LogHeight(int screenHeight) {
    // A height of 1080 gives log2(540) - 7, about 2.08: the whole part sets the chain length, the
    // fraction the sample scale.
    return std::log2(float(screenHeight) / 2.0f) - 7.0f;
}

}  // namespace

int BloomPostProcess::Iterations(int screenHeight) {
    // 1080 gives 2 levels; 256 gives 0 and is raised to 1, so the final pass has a down-sampled
    // level to read.
    return std::clamp(int(std::floor(LogHeight(screenHeight))), 1, MAX_ITERATIONS);
}

platform::render::Material& BloomPostProcess::Material() {
    // The material is made on first use and kept until DisposeSelf; the shader is defined here
    // only when the lookup finds none.
    if (!m_BloomMaterial) {
        auto shader = platform::render::Shader::find(SHADER_NAME);
        if (!shader)
            shader = platform::render::Shader::define(
                SHADER_NAME, {"_MainTex", "_BaseTex", "_Threshold", "_Intensity", "_SampleScale"});
        m_BloomMaterial = std::make_shared<platform::render::Material>(shader, "BloomMaterial");
    }
    return *m_BloomMaterial;
}

RenderTexture* BloomPostProcess::Acquire(int width, int height) {
    RenderTexture* texture = RenderTexture::acquireTemporary(width, height, 0);
    texture->setName(TEMPORARY_NAME);
    texture->setFilterMode(platform::render::FilterMode::Bilinear);
    texture->setWrapMode(platform::render::WrapMode::Clamp);
    m_TemporaryRTs.insert(texture);
    return texture;
}

void BloomPostProcess::Release(RenderTexture* texture) {
    // Erasing from the set doubles as the ownership test: null or a texture already given back is
    // ignored, so nothing is returned twice.
    if (!texture || !m_TemporaryRTs.erase(texture)) return;
    RenderTexture::releaseTemporary(texture);
}

void BloomPostProcess::onPostProcess(RenderTexture* source, RenderTexture* destination) {
    platform::render::Material& material = Material();
    const int width = platform::render::Screen::width();
    const int height = platform::render::Screen::height();
    const float logH = LogHeight(height);
    const int iterations = Iterations(height);
    // The threshold is set in gamma space but the shader gets it linear; the three channels are
    // equal, so red alone is enough.
    material.setFloat(THRESHOLD_PROP_ID(), platform::Color(m_Threshold, m_Threshold, m_Threshold).linear().r);
    material.setFloat(INTENSITY_PROP_ID(), m_Intensity);
    // The fraction moves the scale smoothly from 0.25 to just under 0.75 between two chain
    // lengths; at height 1080 it is about 0.29.
    material.setFloat(SAMPLE_SCALE_PROP_ID(), (logH - std::floor(logH) + 0.5f) * 0.5f);

    RenderTexture* prefiltered = Acquire(width / 2, height / 2);
    platform::render::blit(source, prefiltered, &material, PASS_PREFILTER);
    RenderTexture* last = prefiltered;
    for (int j = 0; j < iterations; ++j) {
        RenderTexture* next = Acquire(last->width() / 2, last->height() / 2);
        platform::render::blit(last, next, &material, PASS_DOWNSAMPLE);
        m_DownsampleBuffer[size_t(j)] = next;
        last = next;
    }
    // Starts one level above the smallest, which is already in last. With two levels only level 0
    // is blended; with one the loop is skipped and last stays the single down-sampled level.
    for (int i = iterations - 2; i >= 0; --i) {
        RenderTexture* base = m_DownsampleBuffer[size_t(i)];
        material.setTexture(BASE_TEX_PROP_ID(), base);
        RenderTexture* next = Acquire(base->width(), base->height());
        platform::render::blit(last, next, &material, PASS_UPSAMPLE);
        m_UpsampleBuffer[size_t(i)] = next;
        last = next;
    }
    material.setTexture(BASE_TEX_PROP_ID(), last);
    platform::render::blit(source, destination, &material, PASS_BLOOM);

    // Clears all slots, not just those used this frame; the unused ones are null and Release skips
    // them.
    for (int i = 0; i < MAX_ITERATIONS; ++i) {
        Release(m_DownsampleBuffer[size_t(i)]);
        Release(m_UpsampleBuffer[size_t(i)]);
        m_DownsampleBuffer[size_t(i)] = nullptr;
        m_UpsampleBuffer[size_t(i)] = nullptr;
    }
    Release(prefiltered);
}

void BloomPostProcess::DisposeSelf() {
    velmo::VBehaviour::DisposeSelf();
    // Calls releaseTemporary directly because Release would erase from the set while this loop
    // walks it.
    for (RenderTexture* texture : m_TemporaryRTs) RenderTexture::releaseTemporary(texture);
    m_TemporaryRTs.clear();
    m_DownsampleBuffer.fill(nullptr);
    m_UpsampleBuffer.fill(nullptr);
    m_BloomMaterial.reset();
}

}  // namespace kvo::zeph
