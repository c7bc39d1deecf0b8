#include "framework/collections/serializable_string_sprite_dictionary.hpp"

#include <algorithm>
#include <cctype>

namespace velmo::data {

namespace {
int Sign(int value) {
    return (value > 0) - (value < 0);
}
}  // namespace

int SerializableStringSpriteDictionary::SortSprites(const platform::render::Sprite* left,
                                                    const platform::render::Sprite* right) {
    if (!left || !right) return 0;
    const std::string& a = left->name();
    const std::string& b = right->name();
    const size_t shared = std::min(a.size(), b.size());
    for (size_t i = 0; i < shared; ++i) {
        const int la = std::tolower(static_cast<unsigned char>(a[i]));
        const int lb = std::tolower(static_cast<unsigned char>(b[i]));
        if (la != lb) return Sign(la - lb);
    }
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    for (size_t i = 0; i < shared; ++i) {
        if (a[i] == b[i]) continue;
        // Same letter in another case: lower case first.
        return std::islower(static_cast<unsigned char>(a[i])) ? -1 : 1;
    }
    return 0;
}

}  // namespace velmo::data
