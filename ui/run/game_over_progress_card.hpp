#pragma once
// The character's experience bar before the run, rolled up to the new total: a whole level's bar
// fills in XP_BAR_FILL_TIME, the level text jumps through every level gained, and the next unlock
// is shown below. Queued only while the level before the run is below the maximum.
#include <cstdint>
#include <memory>

#include "platform/core/ref.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "ui/run/abstract_game_over_card.hpp"

namespace kvo::zeph {

class XPDefinition;

class GameOverProgressCard : public AbstractGameOverCard {
public:
    static constexpr const char* TEMPLATE_ID = "GameOverProgressCard_VProc.template";
    static constexpr float XP_BAR_FILL_TIME = 2.0f;

    // Set in the card's template.
    platform::Ref<platform::ui::CanvasGroup> m_XPHeaderRoot;
    platform::Ref<platform::ui::Image> m_CharacterPortrait;
    platform::Ref<platform::ui::Text> m_XPText;
    platform::Ref<platform::ui::CanvasGroup> m_XPBarRoot;
    // Its horizontal maximum anchor is the fill fraction.
    platform::Ref<platform::ui::RectTransform> m_XPBarFill;
    platform::Ref<platform::ui::Text> m_NextLevelXPText;
    platform::Ref<platform::ui::CanvasGroup> m_LevelRoot;
    platform::Ref<platform::ui::Text> m_LevelText;
    platform::Ref<platform::ui::Text> m_NextUnlockLevelText;
    platform::Ref<platform::ui::Text> m_NextUnlockNameText;

    void Init(std::shared_ptr<kvo::zeph::GameOverData> gameOverData) override;

    float FillFraction() const;

protected:
    void onCreate() override;
    platform::tween::Sequence BuildPopulateSequence() override;
    void HandleSkipPopulate() override;

private:
    // The bar from start to end of max, with the XP text rolling along.
    platform::tween::Sequence XPRoll(int32_t start, int32_t end, int32_t max);
    platform::tween::Sequence LevelJump(int32_t level);
    void SetFillFraction(float fraction);
    void SetNextLevelXP(int32_t xp);
    // The character's level and total XP now.
    bool CurrentProgress(int32_t& level, int32_t& xp) const;

    std::shared_ptr<XPDefinition> m_XPDefinition;
};

}  // namespace kvo::zeph
