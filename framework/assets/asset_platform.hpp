#pragma once
// The platform names of asset archives. The running system is always ANDROID.
namespace velmo {

class AssetPlatform {
public:
    static constexpr const char* iOS = "iOS";
    static constexpr const char* ANDROID = "ANDROID";
    static constexpr const char* WEBGL = "WEBGL";
    static constexpr const char* DESKTOP = "DESKTOP";
    static constexpr const char* NOT_IMPLEMENTED = "NOT_IMPLEMENTED";

    AssetPlatform() = delete;
};

}  // namespace velmo
