/*
 * Turns the empty, selected and locked flags into one state, a background sprite and a tint. Each
 * setter stores its flag and runs UpdateState, which finishes with the subclass hook.
 */
#include "ui/widgets/abstract_round_button_control.hpp"

#include "framework/assets/asset_manager.hpp"
#include "framework/assets/sprite_atlas_lookup.hpp"
#include "ui/widgets/sfx_button.hpp"

namespace kvo::zeph {

namespace {
constexpr platform::Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};
}  // namespace

void AbstractRoundButtonControl::onCreate() {
    VBehaviour::onCreate();
    if (SFXButton* button = object().get<SFXButton>()) button->onClick.add([this] { HandleOnPress(); }, this);
    // Buttons that paint their own background stop here: m_Background stays null and no first
    // state update runs.
    if (!ShouldUpdateBackground()) return;
    m_Background = object().get<platform::ui::Image>();
    m_BackgroundLookup =
        velmo::AssetManager::Instance()->GetManagedComponent<velmo::SpriteAtlasLookup>(BACKGROUND_LOOKUP);
    UpdateState();
}

void AbstractRoundButtonControl::SetIsEmpty(bool value) {
    m_IsEmpty = value;
    UpdateState();
}

void AbstractRoundButtonControl::SetIsSelected(bool value) {
    m_IsSelected = value;
    UpdateState();
}

void AbstractRoundButtonControl::SetIsLocked(bool value) {
    // An unchanged value still repaints; AbilitySelectionControl relies on this to show its
    // equipped and selected marks.
    m_IsLocked = value;
    UpdateState();
}

void AbstractRoundButtonControl::UpdateState() {
    State state = State::DEFAULT;
    const char* sprite = BACKGROUND_SPRITE_DEFAULT;
    platform::Color tint = WHITE;
    // Selected wins over locked, and locked over empty, but the tint looks at the other flags too:
    // a selected, locked and empty button gets the selected sprite in grey, while a locked one
    // with content keeps the default sprite in white.
    if (m_IsSelected) {
        state = State::SELECTED;
        sprite = BACKGROUND_SPRITE_SELECTED;
        if (m_IsLocked && m_IsEmpty) tint = BACKGROUND_COLOR_LOCKED;
    } else if (m_IsLocked) {
        state = State::LOCKED;
        if (m_IsEmpty) tint = BACKGROUND_COLOR_LOCKED;
    } else if (m_IsEmpty) {
        state = State::EMPTY;
        sprite = BACKGROUND_SPRITE_EMPTY;
    }
    m_CurrentState = state;
    if (ShouldUpdateBackground()) {
        if (m_BackgroundLookup && m_Background) {
            m_Background->setSprite(m_BackgroundLookup->GetSpriteByName(sprite));
            m_Background->setColor(tint);
        }
    }
    HandleOnStateUpdated();
}

}  // namespace kvo::zeph
