#pragma once
// The stats prompt: global rows, then one collapsible section per episode. Its values are
// placeholders drawn from the engine's generator each time it loads, not the player's records.
// It pauses the game's input while shown and resumes it on close.
#include <memory>
#include <string>
#include <vector>

#include "app/screens/abstract_zeph_controller.hpp"
#include "platform/core/event.hpp"
#include "platform/core/ref.hpp"
#include "platform/tween/sequence.hpp"

namespace kvo::zeph {

class EpisodeDefinition;
class PromptStatsContent;
class StatsCell;
class StatsCellVO;
class StatsDropdown;

class PromptStatsController : public AbstractZEPHController {
public:
    static constexpr const char* CONTENT_GROUP_ID = "Gui PROMPT";
    static constexpr const char* CONTENT_TEMPLATE_ID = "PromptStats_VProc.template";
    static constexpr float ANIMATION_INSERT = 0.12f;
    static constexpr float ANIMATION_DURATION = 0.2f;
    static constexpr float POP_SCALE = 0.9f;
    static constexpr float BACKGROUND_TRANSPARENCY = 0.8f;

    PromptStatsController();
    ~PromptStatsController() override;

    platform::Event<> OnModalDismissed;

    void InitAfterTemplateLoadComplete() override;

    std::string GetEpisodeTitleForDropdown(const std::string& key) const;
    const std::vector<std::shared_ptr<StatsCellVO>>& DataSource() const { return m_DataSource; }

protected:
    void DisposeSelf() override;
    void PlayIn() override;
    void InitAfterPlayInComplete() override;
    void PlayOut() override;

private:
    void PopulateStatsCellVO(const std::vector<std::shared_ptr<EpisodeDefinition>>& episodes);
    void HandleMenuBtnOnClick();
    void UnbindCloseButton();
    void KillSequence();

    platform::Ref<PromptStatsContent> m_Content;
    platform::tween::Sequence m_PlayInOutSequence;
    std::vector<platform::Ref<StatsCell>> m_StatsCells;
    std::vector<platform::Ref<StatsDropdown>> m_StatsDropdowns;
    std::vector<std::shared_ptr<StatsCellVO>> m_DataSource;
};

}  // namespace kvo::zeph
