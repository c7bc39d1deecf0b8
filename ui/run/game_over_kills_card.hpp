#pragma once
// The enemies of the run: one row per minion type the boss can bring and one for the boss, each
// with what a kill is worth and the run's kills. The run's XP and Vuzez Edir roll up row by row,
// then the Vuzez Edir picked up and, in a nightmare stage, the nightmare bonus are added.
#include <memory>
#include <vector>

#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/text.hpp"
#include "run/constants/minion_type.hpp"
#include "ui/run/abstract_game_over_card.hpp"

namespace kvo::zeph {

class AbstractEnemyDetailsControl;

class GameOverKillsCard : public AbstractGameOverCard {
public:
    static constexpr const char* TEMPLATE_ID = "GameOverKillsCard_VProc.template";

    // Set in the card's template.
    platform::Ref<platform::Object> m_DetailsTopRow;
    platform::Ref<platform::Object> m_DetailsBottomRow;
    platform::Ref<platform::ui::Text> m_EnemyVuzezEdirText;
    platform::Ref<platform::ui::Text> m_CollectedVuzezEdirText;
    platform::Ref<platform::ui::Text> m_BonusText;
    platform::Ref<platform::ui::Text> m_TotalVuzezEdirText;
    platform::Ref<platform::ui::Text> m_TotalXPText;

    void Init(std::shared_ptr<kvo::zeph::GameOverData> gameOverData) override;

    const std::vector<platform::Ref<AbstractEnemyDetailsControl>>& DetailControls() const {
        return m_DetailControls;
    }

protected:
    void DisposeSelf() override;
    platform::tween::Sequence BuildPopulateSequence() override;

private:
    // The parent of the type's row; throws std::invalid_argument for a type without one.
    platform::Object* RowFor(MinionType minionType) const;
    void AddRow(AbstractEnemyDetailsControl& row, platform::Object* parent);
    bool IsNightmare() const;

    std::vector<platform::Ref<AbstractEnemyDetailsControl>> m_DetailControls;
};

}  // namespace kvo::zeph
