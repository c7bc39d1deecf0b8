/*
 * Builds one cell per record once the template has loaded, filters the cells as the search text
 * changes, and fades the panel in and out. The game is paused during setup and resumed at the end
 * of the close handler. That handler is reached from the close button or from the cheat utility's
 * static event, both bound only after the fade-in. Play-in and play-out share one sequence handle,
 * so each kills the previous sequence first. Disposal unbinds everything while the content
 * reference is still set.
 */
#include "ui/menu/modal_cheat_controller.hpp"

#include <algorithm>
#include <cctype>

#include "framework/assets/asset_manager.hpp"
#include "framework/core/action_extensions.hpp"
#include "run/input/input_manager.hpp"
#include "ui/menu/cheat_cell.hpp"
#include "ui/menu/cheat_cell_vo.hpp"
#include "ui/menu/modal_cheat_content.hpp"
#include "util/cheats_util.hpp"
#include "util/sequence_extensions.hpp"

namespace kvo::zeph {

namespace {

std::string Upper(std::string text) {
    // The lambda takes unsigned char because toupper is undefined for negative values, which a
    // plain char may hold for non-ASCII text.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

std::string Trim(const std::string& text) {
    const auto first =
        std::find_if_not(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
    const auto last =
        std::find_if_not(text.rbegin(), text.rend(), [](unsigned char c) { return std::isspace(c); });
    // For "  god " first is at index 2 and last.base() at 5, giving "god". For blank text first
    // reaches the end while last.base() is the beginning, so the comparison fails and the result
    // is empty instead of an inverted range.
    return first < last.base() ? std::string(first, last.base()) : std::string();
}

// Does nothing when there is no input manager, so the panel can also be used without one.
void DispatchGame(bool paused) {
    if (std::shared_ptr<InputManager> input = InputManager::Instance()) {
        if (paused)
            input->DispatchGamePaused();
        else
            input->DispatchGameResumed();
    }
}

}  // namespace

ModalCheatController::ModalCheatController(std::vector<std::shared_ptr<CheatCellVO>> dataSource)
    : AbstractZEPHController(CONTENT_GROUP_ID, CONTENT_TEMPLATE_ID, {"LibraryCoreUIAssets"}),
      m_DataSource(std::move(dataSource)) {}

ModalCheatController::~ModalCheatController() = default;

void ModalCheatController::InitAfterTemplateLoadComplete() {
    AbstractZEPHController::InitAfterTemplateLoadComplete();
    // HandleCloseBtnOnClick sends the matching resume.
    DispatchGame(true);
    m_Content = GetContent<ModalCheatContent>();
    if (!m_Content) return;
    ModalCheatContent& c = *m_Content;
    std::shared_ptr<velmo::AssetManager> assets = velmo::AssetManager::Instance();
    for (const std::shared_ptr<CheatCellVO>& row : m_DataSource) {
        if (!row) continue;
        auto* cell = assets->CreateUnmanagedComponent<CheatCell>(CheatCell::TEMPLATE_ID);
        if (!cell) continue;
        // The cell receives a bare pointer to the record; shared ownership stays in m_DataSource.
        cell->InitValues(row.get(), c.CheatContent.get());
        m_CheatCells.emplace_back(cell);
    }
    if (c.SearchField) {
        // Typed characters are upper-cased one at a time, so the field shows the same case that
        // the filter compares in.
        c.SearchField->onValidateInput = [](const std::string&, int, char added) {
            return static_cast<char>(std::toupper(static_cast<unsigned char>(added)));
        };
        c.SearchField->onValueChanged.add(this, &ModalCheatController::HandleSearchChanged);
    }
    // Starts the panel invisible so that it does not flash at full opacity before PlayIn fades it
    // in.
    if (c.ContentGroup) c.ContentGroup->setAlpha(0.0f);
}

// Hides the cells whose name does not contain the trimmed query, ignoring case. An empty or blank
// query shows every live cell again.
void ModalCheatController::HandleSearchChanged(const std::string& text) {
    const std::string query = Upper(Trim(text));
    for (size_t i = 0; i < m_CheatCells.size(); ++i) {
        CheatCell* cell = m_CheatCells[i].get();
        if (!cell) continue;
        std::string name =
            i < m_DataSource.size() && m_DataSource[i] ? m_DataSource[i]->CheatName : std::string();
        // Names may be broken over lines for display. "God\nMode" becomes "GOD MODE" for the
        // comparison, so typing "god m" finds it.
        std::replace(name.begin(), name.end(), '\n', ' ');
        cell->object().setActive(query.empty() || Upper(name).find(query) != std::string::npos);
    }
    // The visible rows may have shrunk, so the old scroll offset may no longer suit the list.
    if (m_Content && m_Content->CheatScroll) m_Content->CheatScroll->setVerticalNormalizedPosition(1.0f);
}

// Asks the cells, not the records, so the answer is false before the rows are built and after
// disposal.
bool ModalCheatController::CheatsAreEnabled() const {
    return std::any_of(m_CheatCells.begin(), m_CheatCells.end(),
                       [](const platform::Ref<CheatCell>& cell) { return cell && cell->IsCheatEnabled(); });
}

void ModalCheatController::PlayIn() {
    KillSequence();
    platform::tween::Sequence sequence = platform::tween::sequence();
    if (m_Content && m_Content->ContentGroup)
        SequenceExtensions::InsertFadeIn(sequence, 0.0f, m_Content->ContentGroup.get(), true,
                                         ANIMATION_DURATION, POP_SCALE);
    sequence.target(this).onComplete([this] {
        // The handle is reset before PlayInComplete so that a sequence started from inside that
        // call is not overwritten here.
        m_PlayInOutSequence = platform::tween::Sequence();
        PlayInComplete();
    });
    m_PlayInOutSequence = sequence;
}

// Binding waits until the fade-in is over, so neither close path can start while the panel is
// still appearing. Each remove before an add keeps a repeated call from binding the handler twice.
void ModalCheatController::InitAfterPlayInComplete() {
    AbstractZEPHController::InitAfterPlayInComplete();
    if (m_Content && m_Content->CloseBtn) {
        m_Content->CloseBtn->onClick.remove(this, &ModalCheatController::HandleCloseBtnOnClick);
        m_Content->CloseBtn->onClick.add(this, &ModalCheatController::HandleCloseBtnOnClick);
    }
    CheatsUtil::OnCheatButtonsHidden().remove(this, &ModalCheatController::HandleCloseBtnOnClick);
    CheatsUtil::OnCheatButtonsHidden().add(this, &ModalCheatController::HandleCloseBtnOnClick);
}

void ModalCheatController::PlayOut() {
    KillSequence();
    platform::tween::Sequence sequence = platform::tween::sequence();
    if (m_Content && m_Content->ContentGroup)
        SequenceExtensions::InsertFadeOut(sequence, 0.0f, m_Content->ContentGroup.get(), true,
                                          ANIMATION_DURATION, POP_SCALE);
    sequence.target(this).onComplete([this] {
        m_PlayInOutSequence = platform::tween::Sequence();
        PlayOutComplete();
    });
    m_PlayInOutSequence = sequence;
}

void ModalCheatController::HandleCloseBtnOnClick() {
    // Two events lead here and a dismissal listener may trigger either again; the flag lets the
    // first call through and drops the rest.
    if (m_IsClosing || IsDisposed()) return;
    m_IsClosing = true;
    // Keeps the controller alive to the end of the method, even if a dismissal listener releases
    // the last outside reference.
    auto self = shared_from_this();
    if (m_Content && m_Content->CloseBtn)
        m_Content->CloseBtn->onClick.remove(this, &ModalCheatController::HandleCloseBtnOnClick);
    CheatsUtil::OnCheatButtonsHidden().remove(this, &ModalCheatController::HandleCloseBtnOnClick);
    velmo::ActionExtensions::Dispatch(OnModalDismissed);
    // A listener may already have disposed the modal during the dispatch, in which case it must
    // not be cleared again.
    if (!IsDisposed()) ClearSelf();
    DispatchGame(false);
}

void ModalCheatController::UnbindSearchField() {
    if (!m_Content || !m_Content->SearchField) return;
    m_Content->SearchField->onValueChanged.remove(this, &ModalCheatController::HandleSearchChanged);
    m_Content->SearchField->onValidateInput = nullptr;
}

// Also replaces the handle with an empty one, so a killed sequence is not kept.
void ModalCheatController::KillSequence() {
    m_PlayInOutSequence.kill();
    m_PlayInOutSequence = platform::tween::Sequence();
}

void ModalCheatController::DisposeSelf() {
    m_DataSource.clear();
    OnModalDismissed.clear();
    if (m_Content && m_Content->CloseBtn)
        m_Content->CloseBtn->onClick.remove(this, &ModalCheatController::HandleCloseBtnOnClick);
    // This event is static and outlives the controller; a binding left behind would call into a
    // destroyed object.
    CheatsUtil::OnCheatButtonsHidden().remove(this, &ModalCheatController::HandleCloseBtnOnClick);
    // Needs m_Content, so it has to run before the reference is dropped below.
    UnbindSearchField();
    KillSequence();
    // The cells were created as unmanaged components, so the controller disposes of them itself.
    for (auto& cell : m_CheatCells)
        if (cell) cell->Dispose();
    m_CheatCells.clear();
    m_Content = nullptr;
    AbstractZEPHController::DisposeSelf();
}

}  // namespace kvo::zeph
