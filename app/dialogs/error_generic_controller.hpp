#pragma once
// The game-wide message box: a dimmed background and a card with header, title, body, optional
// currency rows, a picture or an in-app offer card, and its buttons in the order added. The
// buttons answer once the dialog has played in; a press closes the dialog, and the pressed
// button's callback runs after the dialog has played out and been disposed, so the callback may
// open a new dialog in the same group. A dialog replaced by a forced show, or whose group is
// cleared, plays out without running any callback.
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/dialogs/abstract_dialog_controller.hpp"
#include "app/dialogs/error_generic_data_vo.hpp"
#include "platform/core/ref.hpp"

namespace kvo::zeph {

class ErrorGenericContent;
class GameOverIAPCard;

class ErrorGenericController : public AbstractDialogController {
public:
    static constexpr const char* CONTENT_GROUP_ID = "Gui ERROR";
    static constexpr const char* CONTENT_TEMPLATE_ID = "ErrorGeneric_VProc.template";
    static constexpr const char* BUTTON_WHITE_TEMPLATE_ID = "ErrorGenericButtonWhite_VProc.template";
    static constexpr const char* BUTTON_BLACK_TEMPLATE_ID = "ErrorGenericButtonBlack_VProc.template";
    static constexpr const char* OFFER_CARD_HOLDER_NAME = "OfferCardHolder";
    // Each created button object is named this plus its index.
    static constexpr const char* BUTTON_OBJECT_PREFIX = "Button";
    static constexpr float ANIMATION_INSERT = 0.12f;
    static constexpr float ANIMATION_DURATION = 0.2f;
    static constexpr float BACKGROUND_TRANSPARENCY = 0.95f;
    static constexpr float POP_SCALE = 0.9f;
    static constexpr float OFFER_CARD_WIDTH = 627.5f;
    static constexpr float OFFER_CARD_HEIGHT = 962.0f;
    static constexpr float OFFER_CARD_SCALE = 0.9f;
    static constexpr float OFFER_CARD_VERTICAL_OFFSET = -100.0f;
    static constexpr std::array<const char*, 3> OFFER_CARD_HIDDEN_PANEL_PARTS = {"Mask", "Frames", "Spacer"};

    // In "Gui ERROR", or in the given group. A null record throws std::invalid_argument.
    explicit ErrorGenericController(std::shared_ptr<ErrorGenericDataVO> vo);
    ErrorGenericController(std::shared_ptr<ErrorGenericDataVO> vo, std::string layer);
    ~ErrorGenericController() override;

    // Still set after disposal (the record itself is disposed with the dialog).
    const std::shared_ptr<ErrorGenericDataVO>& DataVO() const { return m_DataVO; }
    // Shown and not yet disposed.
    bool IsOpen() const { return !IsDisposed(); }

    // Does what a click on the button widget at the index does: ignored unless interactive. An
    // index outside the button list throws std::out_of_range.
    void PressButton(size_t index);
    // Presses the first button whose record's Text equals the text; false when there is none or
    // the dialog is not interactive.
    bool PressButtonWithText(const std::string& text);

    // The embedded offer card, once built.
    GameOverIAPCard* OfferCard() const { return m_OfferCard.get(); }

    void InitAfterTemplateLoadComplete() override;

protected:
    void DisposeSelf() override;
    void PreloadContentHook(velmo::SequentialCommand& sequence, velmo::LibraryHandle* libraryHandle) override;

private:
    ErrorGenericContent* Content() const;
    void ShowPicture(ErrorGenericContent& content);
    void CreateOfferCard();
    void HandleOnOfferPurchased();

    std::shared_ptr<ErrorGenericDataVO> m_DataVO;
    platform::Ref<GameOverIAPCard> m_OfferCard;
    size_t m_ButtonCount = 0;
};

}  // namespace kvo::zeph
