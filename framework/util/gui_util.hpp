#pragma once
// Immediate-mode GUI helpers for development screens.
#include <string>
#include <vector>

namespace velmo::util {

// One item of an immediate-mode GUI (a label or a button text).
struct GUIContent {
    std::string text;
};

class GUIUtil {
public:
    GUIUtil() = delete;

    // One content item per string, in order.
    static std::vector<GUIContent> StringsToGUIContent(const std::vector<std::string>& strings) {
        std::vector<GUIContent> contents;
        contents.reserve(strings.size());
        for (const std::string& text : strings) contents.push_back(GUIContent{text});
        return contents;
    }
};

}  // namespace velmo::util
