#include "framework/locale/locale_vo.hpp"

namespace velmo {

std::string LocaleVO::GetCopy(const std::string& key) const {
    const std::string* text = CopyLookup.find(key);
    return text ? *text : key;
}

void LocaleVO::SetCopy(const std::string& key, const std::string& text) {
    CopyLookup.set(key, text);
}

void LocaleVO::DisposeSelf() {
    CopyLookup.clear();
    VAbstractDataVO::DisposeSelf();
}

void LocaleVO::describe(platform::codec::json::Schema<LocaleVO>& s) {
    s.field("ID", &LocaleVO::ID);
    s.field("CopyLookup", &LocaleVO::CopyLookup);
}

}  // namespace velmo
