/*
 * Names, finds and decodes the route list of an episode. GetFileName is the shared root:
 * GetFilePath adds folder and extension to it, while LoadDataJSON passes the bare name to the
 * engine's resources. GetData decodes that text and returns an empty list whenever it gets no
 * usable one.
 */
#include "util/stage_editor_util.hpp"

#include "platform/base/format.hpp"
#include "platform/base/text.hpp"
#include "platform/codec/json/json.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/resources.hpp"
#include "run/constants/enum_member_name.hpp"
#include "run/definitions/route_definition.hpp"

namespace kvo::zeph {

namespace json = platform::codec::json;

std::string StageEditorUtil::GetFileName(EpisodeType episode) {
    return EnumMemberName(episode) + "StageData";
}

std::string StageEditorUtil::GetFilePath(EpisodeType episode) {
    return std::string(OUTPUT_PATH) + GetFileName(episode) + FILE_EXT;
}

std::optional<std::string> StageEditorUtil::LoadDataJSON(EpisodeType episode) {
    platform::Engine* engine = platform::Engine::currentOrNull();
    // Without a running engine the result is the empty optional, which GetData turns into an empty
    // list without logging.
    if (!engine) return std::nullopt;
    return engine->resources().text(GetFileName(episode));
}

std::vector<std::shared_ptr<RouteDefinition>> StageEditorUtil::GetData(EpisodeType episode) {
    const std::optional<std::string> text = LoadDataJSON(episode);
    if (!text) return {};
    // JSON null: no list, and no error either.
    std::string_view trimmed(*text);
    // The cast matters: isspace is undefined for negative char values, which UTF-8 bytes can be.
    while (!trimmed.empty() && std::isspace(static_cast<unsigned char>(trimmed.front())))
        trimmed.remove_prefix(1);
    while (!trimmed.empty() && std::isspace(static_cast<unsigned char>(trimmed.back())))
        trimmed.remove_suffix(1);
    if (trimmed == "null") return {};
    auto decoded = json::decode<std::vector<std::shared_ptr<RouteDefinition>>>(*text);
    // Callers get the same empty list as for absent data; only the log tells the two apart.
    if (!decoded) {
        platform::log::error(
            platform::base::format("Failed to load {0} data, JSON may be invalid or corrupt.\n{1}",
                                   EnumMemberName(episode), decoded.error().message));
        return {};
    }
    std::vector<std::shared_ptr<RouteDefinition>> routes = decoded.value();
    // Null array elements decode to null pointers; dropping them lets callers dereference each
    // route, but shifts later indexes.
    std::erase(routes, nullptr);
    return routes;
}

}  // namespace kvo::zeph
