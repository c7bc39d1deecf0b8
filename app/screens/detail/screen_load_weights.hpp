#pragma once
// How much each step of a screen's load counts towards its progress.

namespace kvo::zeph::detail {

constexpr float TEMPLATE_LOAD_WEIGHT = 0.1f;
constexpr float LIBRARY_DOWNLOAD_WEIGHT = 0.8f;
constexpr float LIBRARY_LOAD_WEIGHT = 0.1f;

constexpr float WeightedLoadProgress(float templateLoad, float libraryDownload, float libraryLoad) {
    return templateLoad * TEMPLATE_LOAD_WEIGHT + libraryDownload * LIBRARY_DOWNLOAD_WEIGHT +
           libraryLoad * LIBRARY_LOAD_WEIGHT;
}

}  // namespace kvo::zeph::detail
