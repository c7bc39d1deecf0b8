/*
 * Shows a list of statistics whose values are drawn at random from fixed ranges, so they differ
 * each time the prompt loads. Loading pauses the game, fills m_DataSource with general rows and
 * rows tagged with an episode id, then turns the former into cells and the latter into one
 * dropdown per episode. The opening and closing animations share one sequence. The close button
 * raises OnModalDismissed, clears the prompt and resumes the game.
 */
#include "ui/menu/prompt_stats_controller.hpp"

#include "app/app_data.hpp"
#include "app/dialogs/detail/dialog_transitions.hpp"
#include "app/zeph_application.hpp"
#include "framework/assets/asset_manager.hpp"
#include "framework/core/action_extensions.hpp"
#include "framework/locale/locale_manager.hpp"
#include "platform/core/random.hpp"
#include "run/definitions/episode_definition.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/input/input_manager.hpp"
#include "ui/menu/prompt_stats_content.hpp"
#include "ui/menu/stats_cell.hpp"
#include "ui/menu/stats_cell_vo.hpp"
#include "ui/menu/stats_dropdown.hpp"
#include "util/quantity_util.hpp"

namespace kvo::zeph {

namespace {

// Filled by position: insert, duration, pop scale, then background opacity.
constexpr detail::DialogTransitionTiming STATS_TIMING{
    PromptStatsController::ANIMATION_INSERT, PromptStatsController::ANIMATION_DURATION,
    PromptStatsController::POP_SCALE, PromptStatsController::BACKGROUND_TRANSPARENCY};

// A row's label and the range its value is drawn from.
struct Placeholder {
    const char* Name;
    int Min;
    // Excluded.
    int Max;
};

constexpr Placeholder GLOBAL_STATS[] = {
    {"Games Played", 50, 4000}, {"Meters Run", 10000, 100000}, {"Weapons Used", 200, 8000}};
// Kept out of GLOBAL_STATS because it is shown with a percent sign instead of the long quantity
// format. The excluded upper bound of 101 makes 100 the highest value.
constexpr Placeholder WIN_PERCENTAGE = {"Win Percentage", 10, 101};
constexpr Placeholder EPISODE_STATS[] = {{"Difficulty Achieved", 2, 100},
                                         {"Best Score Yet", 1000, 4000},
                                         {"Games Played", 50, 1000},
                                         {"Total Meters Run", 8000, 80000},
                                         {"Soup Collected", 500, 10000}};

// Builds one row. hasParent tells whether it belongs in an episode's dropdown; general rows pass
// false and an empty id.
std::shared_ptr<StatsCellVO> Row(bool hasParent, const std::string& episodeID, const char* name,
                                 std::string value) {
    auto vo = std::make_shared<StatsCellVO>(hasParent, episodeID);
    vo->StatisticName = name;
    vo->StatisticValue = std::move(value);
    return vo;
}

int Draw(const Placeholder& stat) {
    return platform::random().range(stat.Min, stat.Max);
}

}  // namespace

PromptStatsController::PromptStatsController()
    : AbstractZEPHController(CONTENT_GROUP_ID, CONTENT_TEMPLATE_ID, {}) {}

PromptStatsController::~PromptStatsController() = default;

// Falls back to the key itself when no locale manager is available, so a label is never left blank
// for that reason. The prompt's header text goes through here as well.
std::string PromptStatsController::GetEpisodeTitleForDropdown(const std::string& key) const {
    ZEPHApplication* app = ZEPHApplication::Instance();
    return app && app->m_LocaleManager ? app->m_LocaleManager->GetCopy(key) : key;
}

// Rebuilds the whole list: four general rows, then five for each episode that is not null, so
// three episodes give 4 + 15 = 19 rows. The values are drawn here once and stay the same while the
// prompt is open.
void PromptStatsController::PopulateStatsCellVO(
    const std::vector<std::shared_ptr<EpisodeDefinition>>& episodes) {
    m_DataSource.clear();
    for (const Placeholder& stat : GLOBAL_STATS)
        m_DataSource.push_back(Row(false, "", stat.Name, QuantityUtil::FormatQuantityLongForm(Draw(stat))));
    m_DataSource.push_back(Row(false, "", WIN_PERCENTAGE.Name, std::to_string(Draw(WIN_PERCENTAGE)) + "%"));
    for (const auto& episode : episodes) {
        if (!episode) continue;
        const std::string id = episode->ID();
        for (const Placeholder& stat : EPISODE_STATS)
            m_DataSource.push_back(
                Row(true, id, stat.Name, QuantityUtil::FormatQuantityLongForm(Draw(stat))));
    }
}

void PromptStatsController::InitAfterTemplateLoadComplete() {
    AbstractZEPHController::InitAfterTemplateLoadComplete();
    // Paired with DispatchGameResumed in HandleMenuBtnOnClick.
    InputManager::Instance()->DispatchGamePaused();
    m_Content = GetContent<PromptStatsContent>();
    if (m_Content && m_Content->HeaderText)
        m_Content->HeaderText->setText(GetEpisodeTitleForDropdown("CP_SETTINGS_STATS"));

    ZEPHApplication* app = ZEPHApplication::Instance();
    std::shared_ptr<AppData> appData = app ? app->AppData() : nullptr;
    // Static, so the reference below stays valid when there is no game definition. In the other
    // case the local appData keeps the owner of the list alive.
    static const std::vector<std::shared_ptr<EpisodeDefinition>> NO_EPISODES;
    const auto& episodes =
        appData && appData->GameDefinition ? appData->GameDefinition->EpisodeDefinitions : NO_EPISODES;
    PopulateStatsCellVO(episodes);
    // The rows exist by now, but without content there is nowhere to show them.
    if (!m_Content) return;
    PromptStatsContent& c = *m_Content;
    platform::Transform* parent = c.StatsContent.get();
    std::shared_ptr<velmo::AssetManager> assets = velmo::AssetManager::Instance();
    for (const auto& vo : m_DataSource) {
        // Episode rows are left for the dropdowns below.
        if (vo->HasParent) continue;
        auto* cell = assets->CreateUnmanagedComponent<StatsCell>(StatsCell::TEMPLATE_ID);
        cell->InitValues(vo);
        cell->SetParent(parent);
        m_StatsCells.emplace_back(cell);
    }
    // Sections follow the order of the episode definitions and are created after the general
    // cells.
    for (const auto& episode : episodes) {
        if (!episode) continue;
        const std::string id = episode->ID();
        std::vector<std::shared_ptr<StatsCellVO>> rows;
        // Rows are matched by id alone, so ids have to be unique: two episodes sharing one would
        // each collect ten rows instead of five.
        for (const auto& vo : m_DataSource)
            if (vo->HasParent && vo->EpisodeID == id) rows.push_back(vo);
        auto* section = assets->CreateUnmanagedComponent<StatsDropdown>(StatsDropdown::TEMPLATE_ID);
        section->InitDropdown(GetEpisodeTitleForDropdown(episode->ShortTitleKey), parent, rows);
        m_StatsDropdowns.emplace_back(section);
    }
    // Keeps the prompt invisible until PlayIn fades it in.
    if (c.BGGroup) c.BGGroup->setAlpha(0.0f);
    if (c.ContentGroup) c.ContentGroup->setAlpha(0.0f);
}

void PromptStatsController::PlayIn() {
    KillSequence();
    m_PlayInOutSequence =
        detail::BuildDialogPlayIn(this, m_Content ? m_Content->BGGroup.get() : nullptr,
                                  m_Content ? m_Content->ContentGroup.get() : nullptr, STATS_TIMING, [this] {
                                      // Dropped before PlayInComplete so that code run from there
                                      // does not meet the finished sequence.
                                      m_PlayInOutSequence = platform::tween::Sequence();
                                      PlayInComplete();
                                  });
}

void PromptStatsController::InitAfterPlayInComplete() {
    AbstractZEPHController::InitAfterPlayInComplete();
    if (m_Content && m_Content->CloseButton)
        m_Content->CloseButton->onClick.add(this, &PromptStatsController::HandleMenuBtnOnClick);
}

// Closes the prompt. The local shared pointer keeps the controller alive through the dispatch and
// the clearing, unbinding first prevents a second click from repeating them, and the disposed
// check allows for a listener that has already cleared the prompt.
void PromptStatsController::HandleMenuBtnOnClick() {
    auto self = shared_from_this();
    UnbindCloseButton();
    velmo::ActionExtensions::Dispatch(OnModalDismissed);
    if (!IsDisposed()) ClearSelf();
    // Sent last, so listeners have dealt with the dismissal before the game resumes.
    InputManager::Instance()->DispatchGameResumed();
}

void PromptStatsController::PlayOut() {
    KillSequence();
    // Reports completion directly, because without content no sequence would run to do it.
    if (!m_Content) {
        PlayOutComplete();
        return;
    }
    m_PlayInOutSequence = detail::BuildDialogPlayOut(this, m_Content->BGGroup.get(),
                                                     m_Content->ContentGroup.get(), STATS_TIMING, [this] {
                                                         m_PlayInOutSequence = platform::tween::Sequence();
                                                         PlayOutComplete();
                                                     });
}

void PromptStatsController::UnbindCloseButton() {
    if (m_Content && m_Content->CloseButton)
        m_Content->CloseButton->onClick.remove(this, &PromptStatsController::HandleMenuBtnOnClick);
}

// Leaves an empty sequence behind, so calling it again, as DisposeSelf may after PlayOut, does no
// harm.
void PromptStatsController::KillSequence() {
    m_PlayInOutSequence.kill();
    m_PlayInOutSequence = platform::tween::Sequence();
}

void PromptStatsController::DisposeSelf() {
    m_DataSource.clear();
    OnModalDismissed.clear();
    // The completion callbacks capture a raw this, so no sequence may be left running after
    // disposal.
    KillSequence();
    // Needs m_Content to find the button, so it runs before that is cleared.
    UnbindCloseButton();
    for (auto& cell : m_StatsCells)
        if (cell) cell->Dispose();
    m_StatsCells.clear();
    m_StatsDropdowns.clear();
    m_Content = nullptr;
    AbstractZEPHController::DisposeSelf();
}

}  // namespace kvo::zeph
