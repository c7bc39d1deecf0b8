#pragma once
// The application's version text and the comparison of dotted version texts.
#include <cstdint>
#include <string>
#include <string_view>

namespace velmo::plugins {

class BuildNumberPlugin {
public:
    // What GetBuildNumber answers when no engine with device services runs.
    static constexpr const char* DEFAULT_BUILD_NUMBER = "1.5.0";

    // The installed application's version name as the device reports it, unchanged. Never fails.
    static std::string GetBuildNumber();

    // 0 when the texts are equal; otherwise the dotted parts compared as numbers, a missing part
    // counting as 0: -1 when currentBuild is older than referenceBuild, else 1 (also for texts
    // that are numerically equal but written differently, such as 1.0 and 1.0.0). A part that is
    // not a 32-bit decimal integer cannot be compared: that is logged and answered with 1 (not
    // older), so that a malformed version never stops the caller.
    static int32_t CompareBuildNumbers(std::string_view currentBuild, std::string_view referenceBuild);

    BuildNumberPlugin() = delete;
};

}  // namespace velmo::plugins
