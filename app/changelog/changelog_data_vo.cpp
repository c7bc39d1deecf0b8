/*
 * Collects what a changelog dialog shows through chained calls that each return the record itself.
 * The key builders resolve their text with GetCopy and pass it to the raw builders, which do the
 * storing. Text is looked up at the moment of the call, so a later change in the copy store does
 * not reach a record already filled. The chain relies on shared_from_this, so the record must be
 * owned by a shared_ptr, as Create provides.
 */
#include "app/changelog/changelog_data_vo.hpp"

#include "app/zeph_application.hpp"
#include "framework/locale/locale_manager.hpp"
#include "platform/render/sprite.hpp"

namespace kvo::zeph {

// Without an application the copy store stays null, and GetCopy then treats each key as missing.
ChangelogDataVO::ChangelogDataVO() {
    if (ZEPHApplication* app = ZEPHApplication::Instance()) m_LocaleManager = app->m_LocaleManager;
}

std::shared_ptr<ChangelogDataVO> ChangelogDataVO::Create() {
    return std::make_shared<ChangelogDataVO>();
}

// A result equal to the key counts as missing, so copy that happens to read the same as its key is
// marked too. With no copy store, "A_KEY" becomes " !!! NO COPY !!! A_KEY !!! NO COPY !!! ".
std::string ChangelogDataVO::GetCopy(const std::string& copyKey) const {
    std::string text = m_LocaleManager ? m_LocaleManager->GetCopy(copyKey) : copyKey;
    if (text == copyKey) return std::string(NO_COPY_ERROR) + copyKey + NO_COPY_ERROR;
    return text;
}

std::shared_ptr<ChangelogDataVO> ChangelogDataVO::AddHeaderKey(const std::string& copyKey) {
    return AddHeaderRaw(GetCopy(copyKey));
}
std::shared_ptr<ChangelogDataVO> ChangelogDataVO::AddVersionKey(const std::string& copyKey) {
    return AddVersionRaw(GetCopy(copyKey));
}
std::shared_ptr<ChangelogDataVO> ChangelogDataVO::AddBodyKey(const std::string& copyKey) {
    return AddBodyRaw(GetCopy(copyKey));
}
// A second call replaces the text, unlike the button builders, which append.
std::shared_ptr<ChangelogDataVO> ChangelogDataVO::AddHeaderRaw(const std::string& header) {
    Header = header;
    return shared_from_this();
}
std::shared_ptr<ChangelogDataVO> ChangelogDataVO::AddVersionRaw(const std::string& version) {
    VersionLabel = version;
    return shared_from_this();
}
std::shared_ptr<ChangelogDataVO> ChangelogDataVO::AddBodyRaw(const std::string& body) {
    Body = body;
    return shared_from_this();
}
std::shared_ptr<ChangelogDataVO> ChangelogDataVO::AddDisplayedSprite(
    std::shared_ptr<platform::render::Sprite> sprite) {
    DisplayedSprite = std::move(sprite);
    return shared_from_this();
}
std::shared_ptr<ChangelogDataVO> ChangelogDataVO::AddWhiteButtonWithCopy(const std::string& copyKey,
                                                                         std::function<void()> callback) {
    return AddWhiteButtonRaw(GetCopy(copyKey), std::move(callback));
}
std::shared_ptr<ChangelogDataVO> ChangelogDataVO::AddBlackButtonWithCopy(const std::string& copyKey,
                                                                         std::function<void()> callback) {
    return AddBlackButtonRaw(GetCopy(copyKey), std::move(callback));
}
std::shared_ptr<ChangelogDataVO> ChangelogDataVO::AddWhiteButtonRaw(const std::string& text,
                                                                    std::function<void()> callback) {
    Buttons.push_back(
        std::make_shared<ErrorGenericButtonDataVO>(text, std::move(callback), ErrorGenericButtonType::WHITE));
    return shared_from_this();
}
std::shared_ptr<ChangelogDataVO> ChangelogDataVO::AddBlackButtonRaw(const std::string& text,
                                                                    std::function<void()> callback) {
    Buttons.push_back(
        std::make_shared<ErrorGenericButtonDataVO>(text, std::move(callback), ErrorGenericButtonType::BLACK));
    return shared_from_this();
}

// Drops this record's hold on its buttons and the copy store; the texts and the picture stay
// readable.
void ChangelogDataVO::DisposeSelf() {
    Buttons.clear();
    m_LocaleManager = nullptr;
    VAbstractDataVO::DisposeSelf();
}

}  // namespace kvo::zeph
