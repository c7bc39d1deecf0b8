// A character portrait's texture, 512 pixels a side (asset mode x2), encoded as the PNG file the
// portrait cache stores: as the headless renderer delivers it (one colour, the camera's clear
// colour) and with drawn pixels (a disc of colour gradients on the clear background).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "platform/render/texture.hpp"

namespace {

using platform::render::Texture;

constexpr int kSide = 512;

std::shared_ptr<Texture> PortraitTexture(bool drawn) {
    auto texture = std::make_shared<Texture>(kSide, kSide);
    if (!drawn) return texture;
    uint32_t noise = 1;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const int dx = x - kSide / 2, dy = y - kSide / 2;
            if (dx * dx + dy * dy > (kSide * 2 / 5) * (kSide * 2 / 5)) continue;
            noise = noise * 1664525u + 1013904223u;
            texture->setPixel(
                x, y, platform::Color32(uint8_t(x / 2 + (noise >> 28)), uint8_t(y / 2), uint8_t(x ^ y), 255));
        }
    }
    return texture;
}

void BM_PortraitToPng(benchmark::State& state) {
    const std::shared_ptr<Texture> texture = PortraitTexture(state.range(0) != 0);
    size_t bytes = 0;
    for (auto _ : state) {
        const platform::codec::Bytes png = texture->encodePng();
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["png_bytes"] = double(bytes);
}
BENCHMARK(BM_PortraitToPng)
    ->ArgName("drawn")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

}  // namespace
