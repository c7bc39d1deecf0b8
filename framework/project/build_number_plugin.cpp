#include "framework/project/build_number_plugin.hpp"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "platform/base/parse.hpp"
#include "platform/base/text.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/services/services_system.hpp"

namespace velmo::plugins {

namespace {

// Part i as a number: 0 when the text has fewer parts.
std::optional<int32_t> PartAt(const std::vector<std::string>& parts, size_t i, std::string_view& badPart,
                              platform::base::ParseError& error) {
    if (i >= parts.size()) return 0;
    std::optional<int32_t> value = platform::base::parseInt32(parts[i], &error);
    if (!value) badPart = parts[i];
    return value;
}

}  // namespace

std::string BuildNumberPlugin::GetBuildNumber() {
    platform::Engine* engine = platform::Engine::currentOrNull();
    auto* services = engine ? engine->findSystem<platform::services::ServicesSystem>() : nullptr;
    return services ? services->device().info().buildNumber : std::string(DEFAULT_BUILD_NUMBER);
}

int32_t BuildNumberPlugin::CompareBuildNumbers(std::string_view currentBuild,
                                               std::string_view referenceBuild) {
    if (currentBuild == referenceBuild) return 0;
    const std::vector<std::string> current = platform::base::split(currentBuild, '.');
    const std::vector<std::string> reference = platform::base::split(referenceBuild, '.');
    const size_t count = std::max(current.size(), reference.size());
    for (size_t i = 0; i < count; ++i) {
        std::string_view badPart;
        platform::base::ParseError error = platform::base::ParseError::None;
        std::optional<int32_t> a = PartAt(current, i, badPart, error);
        std::optional<int32_t> b = a ? PartAt(reference, i, badPart, error) : std::nullopt;
        if (!a || !b) {
            const char* reason = error == platform::base::ParseError::Overflow ? "is out of the 32-bit range"
                                                                               : "is not a decimal integer";
            platform::log::warning("[BuildNumberPlugin] - Cannot compare \"" + std::string(currentBuild) +
                                   "\" with \"" + std::string(referenceBuild) + "\": the part \"" +
                                   std::string(badPart) + "\" " + reason + "; treated as not older");
            return 1;
        }
        if (*a < *b) return -1;
        if (*a > *b) return 1;
    }
    return 1;
}

}  // namespace velmo::plugins
