#pragma once
// A mip-chain bloom over the camera's image: prefilter at half size, down-sample, up-sample,
// combine; every intermediate is a temporary returned in the same frame.
#include <array>
#include <memory>
#include <set>

#include "framework/core/v_behaviour.hpp"
#include "platform/render/material.hpp"
#include "platform/render/render_texture.hpp"

namespace kvo::zeph {

class BloomPostProcess : public velmo::VBehaviour {
public:
    static constexpr const char* SHADER_NAME = "Hidden/ZEPH/Bloom Post-Process";
    static constexpr const char* TEMPORARY_NAME = "TemporaryRenderTexture";
    // Shader property ids of "_BaseTex", "_Threshold", "_Intensity" and "_SampleScale", looked up on
    // first use.
    static int BASE_TEX_PROP_ID();
    static int THRESHOLD_PROP_ID();
    static int INTENSITY_PROP_ID();
    static int SAMPLE_SCALE_PROP_ID();
    static constexpr int PASS_PREFILTER = 0;
    static constexpr int PASS_DOWNSAMPLE = 1;
    static constexpr int PASS_UPSAMPLE = 2;
    static constexpr int PASS_BLOOM = 3;
    static constexpr int MAX_ITERATIONS = 16;

    // Gamma space.
    float m_Threshold = 0.5f;
    float m_Intensity = 1.0f;

    // The chain length for a screen height, 1..16.
    static int Iterations(int screenHeight);
    const std::shared_ptr<platform::render::Material>& BloomMaterial() const { return m_BloomMaterial; }
    size_t HeldTemporaryCount() const { return m_TemporaryRTs.size(); }

protected:
    void onPostProcess(platform::render::RenderTexture* source,
                       platform::render::RenderTexture* destination) override;
    void DisposeSelf() override;

private:
    platform::render::Material& Material();
    platform::render::RenderTexture* Acquire(int width, int height);
    void Release(platform::render::RenderTexture* texture);

    std::shared_ptr<platform::render::Material> m_BloomMaterial;
    std::set<platform::render::RenderTexture*> m_TemporaryRTs;
    std::array<platform::render::RenderTexture*, MAX_ITERATIONS> m_DownsampleBuffer{};
    std::array<platform::render::RenderTexture*, MAX_ITERATIONS> m_UpsampleBuffer{};
};

}  // namespace kvo::zeph
