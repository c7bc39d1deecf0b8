#pragma once
// The horizontal carousel: a scroll view whose content holds a row of evenly spaced elements and
// which always comes to rest with one of them centred. After a drag it projects where the content's
// momentum would carry it, picks the nearest element and glides there; screens can move it to an
// element with the same animation or at once. Element i is centred at content x = −spacing × i.
#include <memory>

#include "platform/core/event.hpp"
#include "platform/tween/sequence.hpp"
#include "platform/ui/scroll_rect.hpp"

namespace velmo {
class UpdateHandle;
}

namespace kvo::zeph {

class ElementSnapScrollRect : public platform::ui::ScrollRect {
public:
    // Seconds by which the release velocity is multiplied to estimate the remaining travel.
    static constexpr float VELOCITY_TO_DISTANCE = 0.4889f;
    static constexpr const char* SCROLL_SFX = "UIScroll.asset";

    platform::Event<int> OnFocusedIndexChanged;
    platform::Event<float> OnRelativeContentOffsetChanged;
    platform::Event<> OnUserInput;
    platform::Event<int> OnElementCentered;
    platform::Event<> OnScrollDrag;

    // 0 until the start hook has read the content layout's spacing.
    float ElementSpacing() const { return m_ElementSpacing; }
    int FocusedIndex() const { return m_FocusedIndex; }
    bool IsAnElementCurrentlyCentered() const;
    const std::shared_ptr<velmo::UpdateHandle>& UpdateHandle() const { return m_UpdateHandle; }

    // Centres the element with the snap animation.
    void FocusOnIndex(int index);
    // Centres the element at once; before the start it only remembers the index.
    void FocusOnIndexImmediate(int index);

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;
    void onBeginDrag(platform::ui::PointerEventData& e) override;
    void onEndDrag(platform::ui::PointerEventData& e) override;

private:
    int ClampIndex(int index) const;
    // −x / spacing to the nearest whole number, halves to even, clamped; the current index without
    // a spacing.
    int NearestIndex(float position) const;
    void UpdateFocusedIndex();
    void FocusedElementUpdate();
    void StartTracking();
    void StopTracking();
    void StopSnap();
    void SnapToElement();
    float ContentX() const;

    float m_ElementSpacing = 0.0f;
    platform::tween::Sequence m_SnapSequence;
    std::shared_ptr<velmo::UpdateHandle> m_UpdateHandle;
    bool m_IsTracking = false;
    bool m_IsWaitingForZeroVelocity = false;
    int m_FocusedIndex = 0;
    int m_PrevFocusedIndex = 0;
    int m_InitialIndex = 0;
};

}  // namespace kvo::zeph
