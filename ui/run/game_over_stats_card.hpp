#pragma once
// The run's statistics as rows that fade in one after another; always the last card.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/canvas_group.hpp"
#include "ui/run/abstract_game_over_card.hpp"

namespace kvo::zeph {

class GameSession;

class GameOverStatsCard : public AbstractGameOverCard {
public:
    static constexpr const char* TEMPLATE_ID = "GameOverStatsCard_VProc.template";
    static constexpr float FADE_IN_RATE = 10.0f;
    static constexpr const char* STAT_TEMPLATE_ID = "StatControl_VProc.template";
    static constexpr const char* ABILITY_STAT_TEMPLATE_ID = "AbilityStatControl_VProc.template";

    // Set in the card's template.
    platform::Ref<platform::Object> m_StatsListRoot;

    void Init(std::shared_ptr<kvo::zeph::GameOverData> gameOverData) override;

    // The lane's percentage of the total: rounded down above 50, up otherwise; 0 without a total.
    static int32_t GetLaneShare(int32_t seconds, int32_t total);
    size_t RowCount() const { return m_StatCanvasGroups.size(); }

protected:
    void DisposeSelf() override;
    platform::tween::Sequence BuildPopulateSequence() override;

private:
    void AddStat(const std::string& nameKey, const std::string& formatKey, int64_t value);
    void AddStatRow(const std::string& name, const std::string& value);
    void AddRow(platform::Object& row);
    void AddAbilityRow();
    void AddLaneRows();

    std::vector<platform::Ref<platform::ui::CanvasGroup>> m_StatCanvasGroups;
    std::shared_ptr<kvo::zeph::GameSession> m_Game;
};

}  // namespace kvo::zeph
