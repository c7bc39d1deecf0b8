#pragma once
// The dialog that tells the player what is new in this version: a dimmed background and a card
// with header, version line, a scrollable body that opens at its top, an optional picture and
// its buttons in the order added. The buttons answer once the dialog has played in; a press
// closes the dialog, and the pressed button's callback runs after the dialog has played out and
// been disposed. A dialog replaced by a forced show plays out without running any callback.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/changelog/changelog_data_vo.hpp"
#include "app/screens/abstract_zeph_controller.hpp"
#include "platform/core/ref.hpp"
#include "platform/tween/sequence.hpp"

namespace kvo::zeph {

class ChangelogContent;
class ErrorGenericButton;

class ChangelogController : public AbstractZEPHController {
public:
    static constexpr const char* CONTENT_GROUP_ID = "Gui ERROR";
    static constexpr const char* CONTENT_TEMPLATE_ID = "Changelog_VProc.template";
    static constexpr float ANIMATION_INSERT = 0.12f;
    static constexpr float ANIMATION_DURATION = 0.2f;
    static constexpr float BACKGROUND_TRANSPARENCY = 0.95f;
    static constexpr float POP_SCALE = 0.9f;

    // In "Gui ERROR", or in the given group; owns the record. A null record throws
    // std::invalid_argument.
    explicit ChangelogController(std::shared_ptr<ChangelogDataVO> dataVO);
    ChangelogController(std::shared_ptr<ChangelogDataVO> dataVO, std::string layer);
    ~ChangelogController() override;

    const std::shared_ptr<ChangelogDataVO>& DataVO() const { return m_DataVO; }
    // Between the end of the play-in and a press (or the start of a play-out).
    bool IsInteractive() const { return m_IsInteractive; }
    // The button widgets in order, once the card is built.
    const std::vector<platform::Ref<ErrorGenericButton>>& Buttons() const { return m_Buttons; }

    void InitAfterTemplateLoadComplete() override;

protected:
    void DisposeSelf() override;
    void PlayIn() override;
    void InitAfterPlayInComplete() override;
    void PlayOut() override;
    void PlayOutComplete() override;

private:
    ChangelogContent* Content() const;
    void CreateButtons(ChangelogContent& content);
    void ScrollBodyToTop(ChangelogContent& content);
    void HandleOnButtonPressed(std::function<void()> buttonCallback);
    void SetButtonsInteraction(bool enabled);
    void KillSequence();

    platform::tween::Sequence m_PlayInOutSequence;
    std::function<void()> m_ButtonCallback;
    std::shared_ptr<ChangelogDataVO> m_DataVO;
    std::vector<platform::Ref<ErrorGenericButton>> m_Buttons;
    bool m_IsInteractive = false;
};

}  // namespace kvo::zeph
