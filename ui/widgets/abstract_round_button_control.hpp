#pragma once
// Base of the circular buttons. Three flags (empty, selected, locked) give one display state, which
// paints the background with its sprite and tint; a click of the SFXButton on the same object
// becomes a call of HandleOnPress. Subclasses hang their own looks on HandleOnStateUpdated.
#include <string>

#include "framework/core/v_behaviour.hpp"
#include "platform/core/ref.hpp"
#include "platform/math/color.hpp"
#include "platform/ui/image.hpp"

namespace velmo {
class SpriteAtlasLookup;
}

namespace kvo::zeph {

class AbstractRoundButtonControl : public velmo::VBehaviour {
public:
    enum class State : int32_t { DEFAULT = 0, EMPTY = 1, SELECTED = 2, LOCKED = 3 };

    static constexpr const char* BACKGROUND_SPRITE_DEFAULT = "ButtonRound";
    static constexpr const char* BACKGROUND_SPRITE_EMPTY = "ButtonRoundEmpty";
    static constexpr const char* BACKGROUND_SPRITE_SELECTED = "ButtonRoundSelected";
    static constexpr const char* BACKGROUND_LOOKUP = "LibraryMetaGameUIAssets_VUSpriteLookup.template";
    static constexpr platform::Color BACKGROUND_COLOR_LOCKED{0.5f, 0.5f, 0.5f, 1.0f};

    bool IsEmpty() const { return m_IsEmpty; }
    bool IsSelected() const { return m_IsSelected; }
    // Re-derives the state on every call, also when the value does not change.
    void SetIsSelected(bool value);
    bool IsLocked() const { return m_IsLocked; }
    State CurrentState() const { return m_CurrentState; }

    void onCreate() override;

protected:
    void SetIsEmpty(bool value);
    void SetIsLocked(bool value);

    // Whether this button paints m_Background from its state.
    virtual bool ShouldUpdateBackground() const { return true; }
    // Runs at the end of every state update.
    virtual void HandleOnStateUpdated() {}
    // Every click of the button, whatever its state.
    virtual void HandleOnPress() = 0;

    platform::Ref<platform::ui::Image> m_Background;
    velmo::SpriteAtlasLookup* m_BackgroundLookup = nullptr;

private:
    void UpdateState();

    State m_CurrentState = State::DEFAULT;
    bool m_IsEmpty = false;
    bool m_IsSelected = false;
    bool m_IsLocked = false;
};

}  // namespace kvo::zeph
