/*
 * Fills the record behind a generic dialog through chained calls. The constructor picks up the
 * running application's copy store, the key builders turn keys into finished text through GetCopy,
 * and the raw builders store text as given. Each Add method returns the same shared record, so one
 * expression can describe a whole dialog. Disposal drops the buttons and the copy store, so key
 * builders belong before it.
 */
#include "app/dialogs/error_generic_data_vo.hpp"

#include "framework/locale/locale_manager.hpp"
#include "player/player_host.hpp"

namespace kvo::zeph {

ErrorGenericDataVO::ErrorGenericDataVO() {
    // With no application running the store stays null and GetCopy still works, but marks each key
    // as missing.
    if (PlayerHost* app = PlayerHost::Current()) m_LocaleManager = app->m_LocaleManager;
}

std::shared_ptr<ErrorGenericDataVO> ErrorGenericDataVO::Create() {
    // The record must be owned by a shared_ptr from the start, because the builders hand out
    // further owners of it.
    return std::make_shared<ErrorGenericDataVO>();
}

std::shared_ptr<ErrorGenericDataVO> ErrorGenericDataVO::self() {
    // Throws std::bad_weak_ptr when the record is not held by a shared_ptr, for example one placed
    // on the stack.
    return shared_from_this();
}

std::string ErrorGenericDataVO::GetCopy(const std::string& copyKey) const {
    std::string text = m_LocaleManager ? m_LocaleManager->GetCopy(copyKey) : copyKey;
    // A result equal to the key counts as missing, which covers both a null store and a store that
    // hands the key back. The key stays readable between the markers: "TITLE" becomes " !!! NO
    // COPY !!! TITLE !!! NO COPY !!! ".
    if (text == copyKey) return std::string(NO_COPY_ERROR) + copyKey + NO_COPY_ERROR;
    return text;
}

std::shared_ptr<ErrorGenericDataVO> ErrorGenericDataVO::AddHeaderKey(const std::string& copyKey) {
    Header = GetCopy(copyKey);
    return self();
}
std::shared_ptr<ErrorGenericDataVO> ErrorGenericDataVO::AddMessageTitleKey(const std::string& copyKey) {
    MessageTitle = GetCopy(copyKey);
    return self();
}
std::shared_ptr<ErrorGenericDataVO> ErrorGenericDataVO::AddMessageBodyKey(const std::string& copyKey) {
    MessageBody = GetCopy(copyKey);
    return self();
}
std::shared_ptr<ErrorGenericDataVO> ErrorGenericDataVO::AddHeaderRaw(const std::string& header) {
    Header = header;
    return self();
}
std::shared_ptr<ErrorGenericDataVO> ErrorGenericDataVO::AddMessageTitleRaw(const std::string& title) {
    MessageTitle = title;
    return self();
}
std::shared_ptr<ErrorGenericDataVO> ErrorGenericDataVO::AddMessageBodyRaw(const std::string& body) {
    MessageBody = body;
    return self();
}
std::shared_ptr<ErrorGenericDataVO> ErrorGenericDataVO::AddWhiteButtonWithCopy(
    const std::string& copyKey, std::function<void()> callback) {
    // The text is resolved now and the raw builder does the rest, so both ways of adding a button
    // share one path.
    return AddWhiteButtonRaw(GetCopy(copyKey), std::move(callback));
}
std::shared_ptr<ErrorGenericDataVO> ErrorGenericDataVO::AddBlackButtonWithCopy(
    const std::string& copyKey, std::function<void()> callback) {
    return AddBlackButtonRaw(GetCopy(copyKey), std::move(callback));
}
std::shared_ptr<ErrorGenericDataVO> ErrorGenericDataVO::AddWhiteButtonRaw(const std::string& text,
                                                                          std::function<void()> callback) {
    // Appending gives the button the next index; the callback is moved into its record and is not
    // run here.
    Buttons.push_back(
        std::make_shared<ErrorGenericButtonDataVO>(text, std::move(callback), ErrorGenericButtonType::WHITE));
    return self();
}
std::shared_ptr<ErrorGenericDataVO> ErrorGenericDataVO::AddBlackButtonRaw(const std::string& text,
                                                                          std::function<void()> callback) {
    Buttons.push_back(
        std::make_shared<ErrorGenericButtonDataVO>(text, std::move(callback), ErrorGenericButtonType::BLACK));
    return self();
}
std::shared_ptr<ErrorGenericDataVO> ErrorGenericDataVO::AddVuzezEdir(int64_t amount) {
    VuzezEdirAmount = amount;
    // The flag is set whatever the amount, so a row showing 0 differs from no row.
    ShouldShowVuzezEdir = true;
    return self();
}
std::shared_ptr<ErrorGenericDataVO> ErrorGenericDataVO::AddInk(int64_t amount) {
    InkAmount = amount;
    ShouldShowInk = true;
    return self();
}
std::shared_ptr<ErrorGenericDataVO> ErrorGenericDataVO::AddEnergy(int64_t inkCost) {
    EnergyRefillInkCost = inkCost;
    ShouldShowEnergy = true;
    return self();
}
std::shared_ptr<ErrorGenericDataVO> ErrorGenericDataVO::AddDisplayedSprite(
    const std::string& spriteLibrary, const std::string& spriteLibraryLookUp, const std::string& spriteName) {
    SpriteLibrary = spriteLibrary;
    SpriteLibraryLookUp = spriteLibraryLookUp;
    SpriteName = spriteName;
    return self();
}
std::shared_ptr<ErrorGenericDataVO> ErrorGenericDataVO::AddOfferCard(const std::string& iapID,
                                                                     const std::string& header) {
    OfferCardIAPID = iapID;
    OfferCardHeader = header;
    return self();
}
std::shared_ptr<ErrorGenericDataVO> ErrorGenericDataVO::AddPrestige(int64_t) {
    return self();
}

void ErrorGenericDataVO::DisposeSelf() {
    // Dropping the button records releases this record's hold on their callbacks and whatever
    // those captured. The base class disposes last, after this class has let go of its own
    // members.
    Buttons.clear();
    m_LocaleManager.reset();
    VAbstractDataVO::DisposeSelf();
}

}  // namespace kvo::zeph
