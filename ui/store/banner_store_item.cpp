/*
 * Builds a store banner from a template, fills it from its record and counts its sale window down.
 * Create stores the update handle before it calls Init, because Init subscribes HandleUpdate to
 * that handle. Init works out the window and the seconds left; HandleUpdate then lowers them by
 * the frame time and unsubscribes at zero. DisposeSelf unsubscribes before it drops the handle, as
 * the removal goes through it. Taps leave through one static event shared by the banners.
 */
#include "ui/store/banner_store_item.hpp"

#include <exception>

#include "app/debug/time_span_extensions.hpp"
#include "app/zeph_application.hpp"
#include "framework/assets/asset_manager.hpp"
#include "framework/delayed/update_handle.hpp"
#include "platform/core/clock.hpp"
#include "platform/core/log.hpp"
#include "platform/core/reset.hpp"
#include "platform/core/time.hpp"
#include "ui/store/banner_action.hpp"
#include "ui/store/banner_data.hpp"
#include "ui/store/banner_store_item_vo.hpp"
#include "ui/store/timer_data.hpp"
#include "util/date_time_util.hpp"

namespace kvo::zeph {

namespace {

platform::Event<BannerStoreItem*>& BannerPressedEvent() {
    static platform::Event<BannerStoreItem*> event;
    return event;
}

}  // namespace

// Drops the listeners on a reset; the static event would otherwise keep them for the life of the
// process.
PLATFORM_RESET_HOOK(banner_store_item) {
    BannerPressedEvent().clear();
}

platform::Event<BannerStoreItem*>& BannerStoreItem::OnBannerPressed() {
    return BannerPressedEvent();
}

BannerStoreItem* BannerStoreItem::Create(std::shared_ptr<BannerStoreItemVO> record,
                                         platform::Transform* parent,
                                         std::shared_ptr<velmo::UpdateHandle> updateHandle) {
    auto* item = Instantiate<BannerStoreItem>(TEMPLATE_ID, "BannerStoreItem");
    if (!item) return nullptr;
    platform::Transform& transform = item->sceneObject().transform();
    if (parent) transform.setParent(parent, true);
    transform.setLocalScale(platform::Vec3(1.0f, 1.0f, 1.0f));
    transform.setLocalPosition(platform::Vec3(0.0f, 0.0f, 0.0f));
    item->m_UpdateHandle = std::move(updateHandle);
    item->Init(record);
    return item;
}

void BannerStoreItem::Init(std::shared_ptr<AbstractStoreItemVO> record) {
    AbstractStoreItem::Init(record);
    m_BannerStoreItemVO = std::dynamic_pointer_cast<BannerStoreItemVO>(record);
    // A record of another type, or one without timer or banner, gets the base setup alone: no
    // texts, no window and no subscription.
    if (!m_BannerStoreItemVO || !m_BannerStoreItemVO->TimerData || !m_BannerStoreItemVO->BannerData) return;
    const TimerData& timer = *m_BannerStoreItemVO->TimerData;
    const BannerData& banner = *m_BannerStoreItemVO->BannerData;
    m_StartTime = timer.StartTime;
    m_EndTime = timer.EndTime;
    m_Duration = timer.Duration;
    m_Interval = timer.Interval;
    if (m_TitleText) m_TitleText->setText(banner.Header);
    if (m_SubHeaderLbl) m_SubHeaderLbl->setText(banner.SubHeader);
    if (m_MessageLbl) m_MessageLbl->setText(banner.Message);
    UpdatePreviewImage(banner.SpriteAtlasID, banner.SpriteId);

    ZEPHApplication* app = ZEPHApplication::Instance();
    const int64_t now =
        DateTimeUtil::ToUnixTimestamp(app ? app->ServerTimeUTC() : platform::clock().utcNow());
    if (timer.Timer == TimerType::Timer2) {
        // Moves a recurring sale to its current window. With start 100, duration 50, interval 30
        // and now 300, the cycle is 80 and the starts tried are 100, 180 and 260; 300 is before
        // 310, so 260 stays and 10 seconds are left. At 240, in the pause after 230, the next
        // start, 260, is taken. A cycle of zero or less would never pass now, hence the test.
        const int64_t cycle = int64_t(m_Duration) + int64_t(m_Interval);
        if (int64_t(m_StartTime) + m_Duration < now && cycle > 0) {
            int64_t start = m_StartTime;
            while (now >= start) {
                if (now < start + m_Duration) break;
                start += cycle;
            }
            m_StartTime = int32_t(start);
        }
        m_EndTime = m_StartTime + m_Duration;
    }
    // A window that is already over gives zero or less here, and the banner then never subscribes.
    m_SaleDuration = double(int64_t(m_EndTime) - now);
    if (m_SaleDuration > 0.0 && m_UpdateHandle)
        m_UpdateHandle->OnUpdate.add(this, &BannerStoreItem::HandleUpdate);
}

bool BannerStoreItem::DetermineRecurringInterval(int32_t epoch, int32_t startTime, int32_t endTime) {
    int64_t start = startTime;
    int64_t end = endTime;
    const int64_t step = int64_t(m_Duration) + int64_t(m_Interval);
    // Needs the duration and interval that Init stored. The given endTime counts for the first
    // test alone; later ends are start plus duration. With 50 and 30, a window of 100 to 150 and
    // epoch 200 gives 180 to 230, while epoch 240 steps to 260 and returns false with the members
    // unchanged.
    while (end < epoch && step > 0) {
        start += step;
        end = start + m_Duration;
    }
    if (epoch < start) return false;
    m_StartTime = int32_t(start);
    m_EndTime = int32_t(end);
    return true;
}

void BannerStoreItem::HandleUpdate() {
    if (IsDisposed()) return;
    if (m_SaleDuration <= 0.0) {
        Unsubscribe();
        return;
    }
    m_SaleDuration -= platform::Time::delta();
    // The last frame usually overshoots, so the label and slider get zero instead of a negative
    // time.
    const double left = m_SaleDuration > 0.0 ? m_SaleDuration : 0.0;
    if (m_TimerLabel)
        m_TimerLabel->setText(
            TimeSpanExtensions::GetFormattedString(platform::base::TimeSpan::fromSeconds(left)));
    const double window = double(int64_t(m_EndTime) - m_StartTime);
    if (m_Slider && window > 0.0) m_Slider->setValue(float(left / window));
    if (m_SaleDuration <= 0.0) Unsubscribe();
}

void BannerStoreItem::HandleOnEngageButtonClicked() {
    if (!m_BannerStoreItemVO || !m_BannerStoreItemVO->BannerData) return;
    const std::shared_ptr<BannerAction>& action = m_BannerStoreItemVO->BannerData->Action;
    // Taps with another action type, or with no action, are ignored.
    if (action && action->Type == BannerActionType::Action3) OnBannerPressed().raise(this);
}

void BannerStoreItem::Unsubscribe() {
    if (m_UpdateHandle) m_UpdateHandle->OnUpdate.remove(this, &BannerStoreItem::HandleUpdate);
}

void BannerStoreItem::DisposeSelf() {
    Unsubscribe();
    m_UpdateHandle = nullptr;
    m_BannerStoreItemVO = nullptr;
    AbstractStoreItem::DisposeSelf();
}

}  // namespace kvo::zeph
