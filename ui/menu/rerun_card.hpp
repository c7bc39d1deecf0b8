#pragma once
// The card after the worlds in the episode select: locked until every world's final act is won;
// pressed when a rerun is possible, it opens the rerun modal.
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/text.hpp"
#include "ui/menu/abstract_episode_card.hpp"

namespace platform {
class Templates;
}

namespace kvo::zeph {

class ModalRerunController;
class SFXButton;

class RerunCard : public AbstractEpisodeCard {
public:
    static constexpr const char* TEMPLATE_ID = "RerunCard_VProc.template";

    // Set in the template; one tier label per rerun level from 0.
    platform::Ref<SFXButton> m_CardButton;
    std::vector<platform::Ref<platform::Object>> tierLabels;
    platform::Ref<platform::Object> lockedRoot;
    platform::Ref<platform::ui::Text> lockedLabel;

    // Shows the lock and the current level's label and listens to the card button. The card keeps
    // the callback without calling it.
    void Init(std::function<void()> onRerunSelected);

    bool ShouldShowEpisodeTitle() const override { return false; }
    bool ShouldLoadParallaxBackground() const override { return false; }

    // The modal the card opened, while it is open.
    const std::shared_ptr<ModalRerunController>& RerunModal() const { return m_RerunModal; }

protected:
    void DisposeSelf() override;

private:
    void HandleCardClick();
    void HandleModalDismissed();
    void ForgetModal();

    std::shared_ptr<ModalRerunController> m_RerunModal;
    std::function<void()> OnRerunSelected;
};

void RegisterRerunCardTemplate(platform::Templates& templates);

}  // namespace kvo::zeph
