/*
 * Builds the credits list from the application's data and scrolls it in a loop until the prompt is
 * closed. Loading creates the rows and counts the sub-sections; that count sets the speed of the
 * roll, which starts when the opening animation ends. The opening and closing animations share one
 * sequence, while the roll has its own tween that restarts itself on completion. Rows are created
 * unmanaged, so the controller keeps them and disposes them itself.
 */
#include "ui/menu/prompt_credits_controller.hpp"

#include <cmath>

#include "app/app_data.hpp"
#include "app/dialogs/detail/dialog_transitions.hpp"
#include "app/zeph_application.hpp"
#include "framework/assets/asset_manager.hpp"
#include "framework/core/action_extensions.hpp"
#include "framework/locale/locale_manager.hpp"
#include "platform/tween/ease.hpp"
#include "platform/ui/tweens.hpp"
#include "ui/menu/credits_data.hpp"
#include "ui/menu/credits_header_cell.hpp"
#include "ui/menu/credits_sub_header_cell.hpp"
#include "ui/menu/prompt_credits_content.hpp"

namespace kvo::zeph {

namespace {

// Filled by position: insert, duration, pop scale, then background opacity.
constexpr detail::DialogTransitionTiming CREDITS_TIMING{
    PromptCreditsController::ANIMATION_INSERT, PromptCreditsController::ANIMATION_DURATION,
    PromptCreditsController::POP_SCALE, PromptCreditsController::BACKGROUND_TRANSPARENCY};

}  // namespace

PromptCreditsController::PromptCreditsController()
    : AbstractZEPHController(CONTENT_GROUP_ID, CONTENT_TEMPLATE_ID, {"LibraryCoreUIAssets"}) {}

PromptCreditsController::~PromptCreditsController() = default;

void PromptCreditsController::InitAfterTemplateLoadComplete() {
    AbstractZEPHController::InitAfterTemplateLoadComplete();
    m_Content = GetContent<PromptCreditsContent>();
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (m_Content && m_Content->HeaderText && app && app->m_LocaleManager)
        m_Content->HeaderText->setText(app->m_LocaleManager->GetCopy("CP_CREDITS_HEADER"));

    // Count and lists start afresh so that the roll's duration matches the rows created below.
    m_CreditEntries = 0;
    CreditsHeaders.clear();
    CreditsSubHeaders.clear();
    // Without credits data the prompt still opens, with no rows.
    m_DataSource = app && app->AppData() ? app->AppData()->Credits : nullptr;
    if (!m_Content) return;
    PromptCreditsContent& c = *m_Content;
    if (m_DataSource) {
        std::shared_ptr<velmo::AssetManager> assets = velmo::AssetManager::Instance();
        // A section's row is created before those of its sub-sections, so the rows are added in
        // reading order. Null entries are skipped and not counted.
        for (const auto& header : m_DataSource->CreditsHeaders) {
            if (!header) continue;
            auto* headerCell =
                assets->CreateUnmanagedComponent<CreditsHeaderCell>(CreditsHeaderCell::TEMPLATE_ID);
            headerCell->InitValues(header->Header, c.CreditsContent.get());
            CreditsHeaders.emplace_back(headerCell);
            for (const auto& subHeader : header->CreditsSubHeaders) {
                if (!subHeader) continue;
                auto* subCell =
                    assets->CreateUnmanagedComponent<CreditsSubHeaderCell>(CreditsSubHeaderCell::TEMPLATE_ID);
                subCell->InitValues(subHeader, c.CreditsContent.get());
                CreditsSubHeaders.emplace_back(subCell);
                // Section rows do not count: 3 sections with 5 sub-sections apiece give 15.
                ++m_CreditEntries;
            }
        }
    }

    // Keeps the prompt invisible until PlayIn fades it in.
    if (c.BGGroup) c.BGGroup->setAlpha(0.0f);
    if (c.ContentGroup) c.ContentGroup->setAlpha(0.0f);
    // Room of one view's height before the first row and after the last.
    if (c.CreditsLayout && c.CreditsContent) {
        // Rounded up and added to the template's own padding: a height of 812.4 adds 813 at the
        // top and 813 at the bottom.
        const float extra = std::ceil(c.CreditsContent->rect().height);
        platform::ui::Padding padding = c.CreditsLayout->padding();
        padding.top += extra;
        padding.bottom += extra;
        c.CreditsLayout->setPadding(padding);
    }
}

void PromptCreditsController::PlayIn() {
    KillSequence();
    m_PlayInOutSequence = detail::BuildDialogPlayIn(this, m_Content ? m_Content->BGGroup.get() : nullptr,
                                                    m_Content ? m_Content->ContentGroup.get() : nullptr,
                                                    CREDITS_TIMING, [this] {
                                                        m_PlayInOutSequence = platform::tween::Sequence();
                                                        PlayInComplete();
                                                        // PlayInComplete may lead to disposal, and a roll
                                                        // started after that would have nobody left to stop
                                                        // it.
                                                        if (!IsDisposed()) PlayCreditsRoll();
                                                    });
}

// Starts one pass from the current position to the bottom at constant speed. With 15 sub-sections
// a pass takes 15 * 4 = 60 seconds, after the start delay, which applies to later passes too.
void PromptCreditsController::PlayCreditsRoll() {
    if (!m_Content || !m_Content->CreditsScroll) return;
    platform::ui::ScrollRect* scroll = m_Content->CreditsScroll.get();
    // Remembered so that RestartScroll can return to the same place, wherever the template put it.
    m_StartPos = scroll->verticalNormalizedPosition();
    m_CreditsTweener = platform::ui::tweenVerticalNormalizedPosition(
                           scroll, 0.0f, static_cast<float>(m_CreditEntries) * SCROLL_BASE_DURATION)
                           .ease(platform::tween::Ease::Linear)
                           .delay(SCROLL_START_DELAY)
                           .onComplete([this] { RestartScroll(); });
}

// Called when a pass completes. It jumps back to the start and begins the next pass, which reads
// the same start position again.
void PromptCreditsController::RestartScroll() {
    m_CreditsTweener.kill();
    m_CreditsTweener = platform::tween::Tween();
    if (!m_Content || !m_Content->CreditsScroll) return;
    m_Content->CreditsScroll->setVerticalNormalizedPosition(m_StartPos);
    PlayCreditsRoll();
}

void PromptCreditsController::InitAfterPlayInComplete() {
    AbstractZEPHController::InitAfterPlayInComplete();
    if (m_Content && m_Content->CloseButton)
        m_Content->CloseButton->onClick.add(this, &PromptCreditsController::HandleCloseBtnOnClick);
}

void PromptCreditsController::HandleCloseBtnOnClick() {
    // Keeps the controller alive while listeners run, since one of them may drop the last
    // reference to it.
    auto self = shared_from_this();
    // Done before the dispatch so that another click cannot raise the event twice.
    UnbindCloseButton();
    velmo::ActionExtensions::Dispatch(OnModalDismissed);
    if (!IsDisposed()) ClearSelf();
}

void PromptCreditsController::PlayOut() {
    KillSequence();
    // With nothing to animate, completion is reported at once so that closing does not wait for a
    // sequence that never starts.
    if (!m_Content) {
        PlayOutComplete();
        return;
    }
    m_PlayInOutSequence = detail::BuildDialogPlayOut(this, m_Content->BGGroup.get(),
                                                     m_Content->ContentGroup.get(), CREDITS_TIMING, [this] {
                                                         m_PlayInOutSequence = platform::tween::Sequence();
                                                         PlayOutComplete();
                                                     });
}

void PromptCreditsController::UnbindCloseButton() {
    if (m_Content && m_Content->CloseButton)
        m_Content->CloseButton->onClick.remove(this, &PromptCreditsController::HandleCloseBtnOnClick);
}

// Stops the opening or closing animation but not the roll, which therefore carries on during the
// play-out until DisposeSelf kills it.
void PromptCreditsController::KillSequence() {
    m_PlayInOutSequence.kill();
    m_PlayInOutSequence = platform::tween::Sequence();
}

void PromptCreditsController::DisposeSelf() {
    m_DataSource = nullptr;
    OnModalDismissed.clear();
    KillSequence();
    // The roll's callback captures a raw this and would otherwise restart the loop on a disposed
    // controller.
    m_CreditsTweener.kill();
    m_CreditsTweener = platform::tween::Tween();
    for (auto& row : CreditsHeaders)
        if (row) row->Dispose();
    for (auto& row : CreditsSubHeaders)
        if (row) row->Dispose();
    CreditsHeaders.clear();
    CreditsSubHeaders.clear();
    // Has to come before m_Content is cleared, because the button is reached through it.
    UnbindCloseButton();
    m_Content = nullptr;
    AbstractZEPHController::DisposeSelf();
}

}  // namespace kvo::zeph
