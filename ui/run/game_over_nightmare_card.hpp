#pragma once
// The first card of a nightmare run: the best run, this run's boss kills and the bonus they pay;
// a run above the record rolls the best run up to it and shows the new-record badge.
#include <string>

#include "platform/core/object.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "ui/run/abstract_game_over_card.hpp"

namespace kvo::zeph {

class GameOverNightmareCard : public AbstractGameOverCard {
public:
    static constexpr const char* TEMPLATE_ID = "GameOverNightmareCard_VProc.template";

    // Set in the card's template.
    platform::Ref<platform::ui::Text> m_PreTitleText;
    platform::Ref<platform::ui::Image> m_NightmareTitle;
    platform::Ref<platform::ui::Text> m_PostTitleText;
    platform::Ref<platform::ui::Image> m_NightmareImage;
    platform::Ref<platform::ui::Text> m_BestRunText;
    platform::Ref<platform::ui::Image> m_NewRecordBadge;
    platform::Ref<platform::ui::Text> m_BossKillsLabel;
    platform::Ref<platform::ui::Text> m_BossKillsText;
    platform::Ref<platform::ui::CanvasGroup> m_FooterRoot;
    platform::Ref<platform::ui::Text> m_BonusText;

    void Init(std::shared_ptr<kvo::zeph::GameOverData> gameOverData) override;

protected:
    platform::tween::Sequence BuildPopulateSequence() override;

private:
    int32_t BossKills() const;

    std::string m_BestRunFormat;
};

}  // namespace kvo::zeph
