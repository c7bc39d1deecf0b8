/*
 * Turns a list of cheat records into a searchable modal whose rows it creates and disposes of
 * itself. The records arrive through the constructor, the rows appear when the template loads, and
 * closing raises OnModalDismissed before the modal clears itself.
 */
#pragma once
// The developer cheat panel: one row per given record, filtered by the search field's text, while
// the run's world is paused. Nothing in the game opens it.
#include <memory>
#include <string>
#include <vector>

#include "app/screens/abstract_zeph_controller.hpp"
#include "platform/core/event.hpp"
#include "platform/core/ref.hpp"
#include "platform/tween/sequence.hpp"

namespace kvo::zeph {

class CheatCell;
class CheatCellVO;
class ModalCheatContent;

class ModalCheatController : public AbstractZEPHController {
public:
    static constexpr const char* CONTENT_GROUP_ID = "Gui MODAL";
    static constexpr const char* CONTENT_TEMPLATE_ID = "ModalCheat_VProc.template";
    static constexpr float ANIMATION_DURATION = 0.2f;
    static constexpr float POP_SCALE = 0.9f;

    explicit ModalCheatController(std::vector<std::shared_ptr<CheatCellVO>> dataSource);
    // Defined in the .cpp, where the forward-declared cell, record and content types are complete.
    ~ModalCheatController() override;

    // Raised at most once, while the modal is not yet disposed; DisposeSelf drops its listeners.
    platform::Event<> OnModalDismissed;

    void InitAfterTemplateLoadComplete() override;

    bool CheatsAreEnabled() const;
    const std::vector<platform::Ref<CheatCell>>& CheatCells() const { return m_CheatCells; }

protected:
    void DisposeSelf() override;
    void PlayIn() override;
    void InitAfterPlayInComplete() override;
    void PlayOut() override;

private:
    void HandleCloseBtnOnClick();
    void HandleSearchChanged(const std::string& text);
    void UnbindSearchField();
    void KillSequence();

    platform::Ref<ModalCheatContent> m_Content;
    std::vector<platform::Ref<CheatCell>> m_CheatCells;
    std::vector<std::shared_ptr<CheatCellVO>> m_DataSource;
    // Holds whichever fade is running, in or out; empty when neither is.
    platform::tween::Sequence m_PlayInOutSequence;
    // Set on the first close and not reset, so an instance closes once.
    bool m_IsClosing = false;
};

}  // namespace kvo::zeph
