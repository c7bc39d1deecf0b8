#pragma once
// The copy-text store: locales of key-to-text tables. The default locale always exists and is
// the one used when no locale id is given. A key without a text reads as the key itself.
#include <memory>
#include <optional>
#include <string>

#include "framework/core/v_abstract_disposable.hpp"
#include "framework/locale/locale_vo.hpp"
#include "platform/base/ordered_map.hpp"

namespace velmo {

class LocaleManager : public VAbstractDisposable {
public:
    static constexpr const char* DEFAULT_LOCALE = "DEFAULT_LOCALE";

    // Makes the map and the default locale, and adds it.
    LocaleManager();

    // Stores the locale under its ID, replacing one with the same id in the map. Replacing
    // "DEFAULT_LOCALE" changes the map only: lookups without an id keep the constructor's locale.
    void AddLocale(std::shared_ptr<LocaleVO> locale);

    // The key's text in the given locale (the default one without an id), or the key itself.
    // An id that names no locale throws std::out_of_range.
    std::string GetCopy(const std::string& key,
                        const std::optional<std::string>& localeId = std::nullopt) const;
    void SetCopy(const std::string& key, const std::string& text,
                 const std::optional<std::string>& localeId = std::nullopt);

protected:
    void DisposeSelf() override;

private:
    LocaleVO& Locale(const std::optional<std::string>& localeId) const;

    platform::base::OrderedMap<std::string, std::shared_ptr<LocaleVO>> m_Locales;
    std::shared_ptr<LocaleVO> m_DefaultLocale;
};

}  // namespace velmo
