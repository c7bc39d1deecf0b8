#include "framework/locale/locale_manager.hpp"

#include <stdexcept>
#include <utility>

namespace velmo {

LocaleManager::LocaleManager() : m_DefaultLocale(std::make_shared<LocaleVO>()) {
    m_DefaultLocale->ID = DEFAULT_LOCALE;
    AddLocale(m_DefaultLocale);
}

void LocaleManager::AddLocale(std::shared_ptr<LocaleVO> locale) {
    if (!locale) throw std::invalid_argument("[LocaleManager] - AddLocale needs a locale");
    const std::string id = locale->ID;
    m_Locales.set(id, std::move(locale));
}

LocaleVO& LocaleManager::Locale(const std::optional<std::string>& localeId) const {
    if (!localeId) {
        if (!m_DefaultLocale)
            throw std::logic_error("[LocaleManager] - The locale manager has been disposed");
        return *m_DefaultLocale;
    }
    const std::shared_ptr<LocaleVO>* locale = m_Locales.find(*localeId);
    if (!locale) throw std::out_of_range("[LocaleManager] - No locale exists with the ID " + *localeId);
    return **locale;
}

std::string LocaleManager::GetCopy(const std::string& key, const std::optional<std::string>& localeId) const {
    return Locale(localeId).GetCopy(key);
}

void LocaleManager::SetCopy(const std::string& key, const std::string& text,
                            const std::optional<std::string>& localeId) {
    Locale(localeId).SetCopy(key, text);
}

void LocaleManager::DisposeSelf() {
    for (auto& [id, locale] : m_Locales) locale->Dispose();
    m_Locales.clear();
    m_DefaultLocale.reset();
    VAbstractDisposable::DisposeSelf();
}

}  // namespace velmo
