/*
 * Drives one generic dialog from its record: it requests the libraries the content needs, fills
 * the loaded template, creates the picture, offer card and buttons, and releases them at the end.
 * The base class supplies the hooks, first the preload and then the set-up after the template has
 * loaded, and also the button list and the transitions. The record is shared by all the steps and
 * is disposed together with the controller. Button presses from code go through the same click
 * event as a tap.
 */
#include "app/dialogs/error_generic_controller.hpp"

#include <exception>
#include <stdexcept>

#include "app/app_data.hpp"
#include "app/dialogs/error_generic_content.hpp"
#include "app/zeph_application.hpp"
#include "framework/assets/asset_manager.hpp"
#include "framework/assets/library_handle.hpp"
#include "framework/assets/sprite_atlas_lookup.hpp"
#include "platform/base/text.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/layout_element.hpp"
#include "ui/run/game_over_iap_card.hpp"
#include "ui/store/bundle_util.hpp"
#include "ui/store/store_data.hpp"
#include "ui/widgets/error_generic_button.hpp"
#include "util/quantity_util.hpp"

namespace kvo::zeph {

namespace {

constexpr const char* LOG_PREFIX = "[Error Generic] - ";
const char* const OFFER_CARD_LIBRARIES[] = {"LibraryGameOverUIAssets", "LibraryStoreIconsUIAssets",
                                            "LibraryGenericDialogSpritesAssets"};

// All four fields are floats filled by position, so the order must match the struct: insert time,
// duration, pop scale, background alpha. A swapped pair would still compile.
constexpr detail::DialogTransitionTiming TIMING{
    ErrorGenericController::ANIMATION_INSERT, ErrorGenericController::ANIMATION_DURATION,
    ErrorGenericController::POP_SCALE, ErrorGenericController::BACKGROUND_TRANSPARENCY};

// An empty reference is ignored, so a template that lacks an optional part still gets the rest of
// its set-up.
void SetActive(const platform::Ref<platform::Object>& object, bool active) {
    if (object) object->setActive(active);
}

// Switches the whole object that carries the component. References to plain objects take the
// overload above, because a non-template function wins over an equally good template.
template <typename T>
void SetActive(const platform::Ref<T>& component, bool active) {
    if (component) component->object().setActive(active);
}

void SetText(const platform::Ref<platform::ui::Text>& text, const std::string& value) {
    if (text) text->setText(value);
}

// Libraries the asset manager does not know are logged and left out, so the dialog still opens.
void AddLibrary(velmo::LibraryHandle* handle, const std::string& key) {
    if (!handle || key.empty()) return;
    if (!velmo::AssetManager::Instance()->HasLibraryVO(key)) {
        platform::log::error(std::string(LOG_PREFIX) + "No library " + key + " for the dialog");
        return;
    }
    handle->AddLibraries(std::vector<std::string>{key});
}

// Called from the initialiser list so that a null record raises invalid_argument before the button
// count is read from it. That relies on m_DataVO being declared ahead of m_ButtonCount, since
// members are initialised in declaration order.
std::shared_ptr<ErrorGenericDataVO> Checked(std::shared_ptr<ErrorGenericDataVO> vo) {
    if (!vo) throw std::invalid_argument("ErrorGenericController needs a dialog record");
    return vo;
}

}  // namespace

ErrorGenericController::ErrorGenericController(std::shared_ptr<ErrorGenericDataVO> vo)
    : ErrorGenericController(std::move(vo), CONTENT_GROUP_ID) {}

ErrorGenericController::ErrorGenericController(std::shared_ptr<ErrorGenericDataVO> vo, std::string layer)
    : AbstractDialogController(std::move(layer), CONTENT_TEMPLATE_ID,
                               {"LibraryCoreUIAssets", "LibraryAudioInitial"}, TIMING),
      m_DataVO(Checked(std::move(vo))),
      m_ButtonCount(m_DataVO->Buttons.size()) {}

ErrorGenericController::~ErrorGenericController() = default;

ErrorGenericContent* ErrorGenericController::Content() const {
    return GetContent<ErrorGenericContent>();
}

// An index past the known count throws, but a valid one that can't be pressed yet is ignored. With
// two records and no widgets built, PressButton(1) does nothing and PressButton(2) throws. Once
// the widgets exist, the count is the number actually made.
void ErrorGenericController::PressButton(size_t index) {
    if (index >= m_ButtonCount)
        throw std::out_of_range("ErrorGenericController: no button " + std::to_string(index) + " of " +
                                std::to_string(m_ButtonCount));
    if (!IsInteractive() || index >= Buttons().size()) return;
    ErrorGenericButton* button = Buttons()[index].get();
    // A freed widget, a missing click component or a disabled button ends the call quietly, so
    // code can't press what a player couldn't.
    if (!button || !button->Btn || !button->Btn->isInteractable()) return;
    button->Btn->onClick.invoke();
}

// Compares the exact text of each button's record and presses the first match, so a second button
// with the same text can't be reached this way. True means that a match was found, even if
// PressButton then ignored it because the button was disabled.
bool ErrorGenericController::PressButtonWithText(const std::string& text) {
    if (!IsInteractive()) return false;
    for (size_t i = 0; i < Buttons().size(); ++i) {
        ErrorGenericButton* button = Buttons()[i].get();
        if (button && button->DataVO() && button->DataVO()->Text == text) {
            PressButton(i);
            return true;
        }
    }
    return false;
}

// Puts the libraries that only this record needs on the handle before the base hook runs. A plain
// text dialog adds none.
void ErrorGenericController::PreloadContentHook(velmo::SequentialCommand& sequence,
                                                velmo::LibraryHandle* libraryHandle) {
    if (m_DataVO->ContainsSprite()) AddLibrary(libraryHandle, m_DataVO->SpriteLibrary);
    if (m_DataVO->ContainsOfferCard()) {
        for (const char* key : OFFER_CARD_LIBRARIES) AddLibrary(libraryHandle, key);
        ZEPHApplication* app = ZEPHApplication::Instance();
        std::shared_ptr<kvo::zeph::AppData> appData = app ? app->AppData() : nullptr;
        // The application, its data or the store may be absent, and the item then stays null. Only
        // the badge libraries are left out in that case, as the fixed offer card libraries have
        // already been requested.
        std::shared_ptr<IAPStoreItemVO> item =
            appData && appData->Store ? appData->Store->GetIAPStoreItemByID(m_DataVO->OfferCardIAPID)
                                      : nullptr;
        if (item) {
            for (const std::string& key : BundleUtil::GetBadgeLibraries({item}))
                AddLibrary(libraryHandle, key);
        }
    }
    AbstractDialogController::PreloadContentHook(sequence, libraryHandle);
}

void ErrorGenericController::InitAfterTemplateLoadComplete() {
    AbstractDialogController::InitAfterTemplateLoadComplete();
    ErrorGenericContent* content = Content();
    // Without the content component nothing is filled in and no buttons are made, so m_ButtonCount
    // keeps the number of records.
    if (!content) {
        platform::log::error(std::string(LOG_PREFIX) + CONTENT_TEMPLATE_ID + " has no ErrorGenericContent");
        return;
    }
    const ErrorGenericDataVO& vo = *m_DataVO;
    SetText(content->HeaderText, platform::base::toUpperInvariant(vo.Header));
    SetText(content->MessageTitleText, vo.MessageTitle);
    SetText(content->MessageBodyText, vo.MessageBody);
    SetText(content->VuzezEdirAmountText, QuantityUtil::FormatQuantityLongForm(vo.VuzezEdirAmount));
    SetText(content->InkAmountText, QuantityUtil::FormatQuantityLongForm(vo.InkAmount));

    // The picture starts hidden whatever the template says. ShowPicture turns it on only for a
    // record with a sprite, and off again if the sprite can't be fetched.
    SetActive(content->DisplayedImage, false);
    SetActive(content->VuzezEdirGO, vo.ShouldShowVuzezEdir);
    SetActive(content->InkGO, vo.ShouldShowInk);
    SetActive(content->UserVuzezEdirDisplay, vo.ShouldShowUserVuzezEdirDisplay);
    SetActive(content->UserInkDisplay, vo.ShouldShowUserInkDisplay);
    SetActive(content->UserEnergyDisplay, vo.ShouldShowEnergy);
    SetText(content->EnergyInkCost, QuantityUtil::FormatQuantityLongForm(vo.EnergyRefillInkCost));

    if (vo.ContainsSprite()) ShowPicture(*content);
    if (vo.ContainsOfferCard()) CreateOfferCard();

    // Empty texts are hidden so that they leave no blank row. These calls come after
    // CreateOfferCard, so for these three objects the record's text has the last word, even if
    // that step hid one of them by name.
    SetActive(content->HeaderText, !vo.Header.empty());
    SetActive(content->MessageTitleText, !vo.MessageTitle.empty());
    SetActive(content->MessageBodyText, !vo.MessageBody.empty());

    CreateRecordButtons(content->ButtonContainer.get(), vo.Buttons, LOG_PREFIX);
    // Null records and templates without the widget are skipped, so the count may shrink: three
    // records with one null leave 2, and PressButton(2) then throws.
    m_ButtonCount = Buttons().size();
    HideForPlayIn();
}

void ErrorGenericController::ShowPicture(ErrorGenericContent& content) {
    platform::ui::Image* image = content.DisplayedImage.get();
    if (!image) return;
    image->object().setActive(true);
    try {
        auto* lookup = velmo::AssetManager::Instance()->GetManagedComponent<velmo::SpriteAtlasLookup>(
            m_DataVO->SpriteLibraryLookUp);
        // Thrown only to reach the handler below, so that a missing lookup and an exception from
        // the asset calls end the same way, with a log entry and a hidden picture.
        if (!lookup) throw std::runtime_error("no sprite lookup under " + m_DataVO->SpriteLibraryLookUp);
        image->setSprite(lookup->GetSpriteByName(m_DataVO->SpriteName));
        image->setPreserveAspect(true);
    } catch (const std::exception& e) {
        // The dialog still opens, without its picture.
        platform::log::error(std::string(LOG_PREFIX) + "No picture " + m_DataVO->SpriteName + ": " +
                             e.what());
        image->object().setActive(false);
    }
}

// Makes room for the card by moving the panel and hiding the listed parts, then puts a holder in
// the column and the card inside it. The panel is reached through the picture, so a template
// without a picture gets no card.
void ErrorGenericController::CreateOfferCard() {
    ErrorGenericContent* content = Content();
    platform::ui::Image* image = content ? content->DisplayedImage.get() : nullptr;
    platform::Transform* panelTransform = image ? image->object().transform().parent() : nullptr;
    auto* panel = dynamic_cast<platform::ui::RectTransform*>(panelTransform);
    if (!panel) {
        platform::log::error(std::string(LOG_PREFIX) + "The picture has no panel to hold the offer card");
        return;
    }
    platform::Vec2 position = panel->anchoredPosition();
    // The offset is added to the current position, so a second call on the same dialog would move
    // the panel again.
    position.y += OFFER_CARD_VERTICAL_OFFSET;
    panel->setAnchoredPosition(position);
    // Looks at direct children only and matches them by object name, so renaming a panel part in
    // the template changes what is hidden here.
    for (int i = 0; i < panel->childCount(); ++i) {
        platform::Object& child = panel->child(i)->object();
        for (const char* part : OFFER_CARD_HIDDEN_PANEL_PARTS) {
            if (child.name() == part) child.setActive(false);
        }
    }

    platform::Object* holder = platform::ui::createUIObject(OFFER_CARD_HOLDER_NAME);
    platform::ui::LayoutElement* layout = holder->add<platform::ui::LayoutElement>();
    holder->transform().setParent(panel, false);
    // Gives the holder the picture's slot in the column. It has to follow setParent, because a
    // sibling index counts within the current parent.
    holder->transform().setSiblingIndex(image->object().transform().siblingIndex());
    // The column needs the size as seen on screen, while the card keeps its full size and is
    // shrunk by its local scale. A card 600 wide at scale 0.5, for example, would reserve 300.
    layout->setPreferredWidth(OFFER_CARD_WIDTH * OFFER_CARD_SCALE);
    layout->setPreferredHeight(OFFER_CARD_HEIGHT * OFFER_CARD_SCALE);

    GameOverIAPCard* card = velmo::AssetManager::Instance()->CreateUnmanagedComponent<GameOverIAPCard>(
        GameOverIAPCard::TEMPLATE_ID);
    if (!card) {
        platform::log::error(std::string(LOG_PREFIX) + GameOverIAPCard::TEMPLATE_ID +
                             " has no GameOverIAPCard");
        return;
    }
    platform::Object& cardObject = card->sceneObject();
    cardObject.transform().setParent(&holder->transform(), false);
    if (platform::ui::RectTransform* rect = platform::ui::rectOf(cardObject)) {
        rect->setPivot(platform::Vec2(0.5f, 0.5f));
        // With both anchors on the same point, the size delta set below is the card's full size
        // and doesn't depend on the holder.
        rect->setAnchorMin(platform::Vec2(0.5f, 0.5f));
        rect->setAnchorMax(platform::Vec2(0.5f, 0.5f));
        rect->setAnchoredPosition(platform::Vec2(0.0f, 0.0f));
        rect->setSizeDelta(platform::Vec2(OFFER_CARD_WIDTH, OFFER_CARD_HEIGHT));
    }
    cardObject.transform().setLocalScale(platform::Vec3(OFFER_CARD_SCALE));
    cardObject.setActive(true);
    // Kept before the listener is added, so that DisposeSelf can find the card and take the
    // listener off again.
    m_OfferCard = card;
    card->ShowStandalone(m_DataVO->OfferCardHeader, m_DataVO->OfferCardIAPID);
    card->OnOfferPurchased.add(this, &ErrorGenericController::HandleOnOfferPurchased);
}

// A purchase takes the same path as a press on a button that has no callback.
void ErrorGenericController::HandleOnOfferPurchased() {
    HandleOnButtonPressed(nullptr);
}

// The listener comes off before the card is disposed, so the card can't call back into a
// controller that is being torn down. The card may already be gone, and the reference then yields
// null. The record is disposed here too, so a caller that still holds it shouldn't use it for
// another dialog.
void ErrorGenericController::DisposeSelf() {
    if (GameOverIAPCard* card = m_OfferCard.get()) {
        card->OnOfferPurchased.remove(this, &ErrorGenericController::HandleOnOfferPurchased);
        card->Dispose();
    }
    m_OfferCard = nullptr;
    m_DataVO->Dispose();
    AbstractDialogController::DisposeSelf();
}

}  // namespace kvo::zeph
