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
#include "app/dialogs/abstract_dialog_controller.hpp"

namespace kvo::zeph {

class ChangelogContent;
class ChangelogController : public AbstractDialogController {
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

    void InitAfterTemplateLoadComplete() override;

protected:
    void DisposeSelf() override;
    // Opens the body at its top once the buttons answer.
    void InitAfterPlayInComplete() override;

private:
    ChangelogContent* Content() const;
    void ScrollBodyToTop(ChangelogContent& content);

    std::shared_ptr<ChangelogDataVO> m_DataVO;
};

}  // namespace kvo::zeph
