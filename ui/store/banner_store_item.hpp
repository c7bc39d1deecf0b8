#pragma once
// A timed banner of the store's Ink section: header, sub-header, message, picture and a countdown
// with a slider that runs on the modal's update handle until its window ends. A tap on a banner
// whose action is Action3 raises OnBannerPressed.
#include <cstdint>
#include <memory>

#include "platform/core/event.hpp"
#include "platform/ui/slider.hpp"
#include "ui/store/abstract_store_item.hpp"

namespace platform {
class Transform;
}
namespace velmo {
class UpdateHandle;
}

namespace kvo::zeph {

class BannerStoreItemVO;

class BannerStoreItem : public AbstractStoreItem {
public:
    static constexpr const char* TEMPLATE_ID = "BannerStoreItem_VProc.template";

    // Raised with the pressed banner.
    static platform::Event<BannerStoreItem*>& OnBannerPressed();

    platform::Ref<platform::ui::Text> m_TimerLabel;
    platform::Ref<platform::ui::Text> m_SubHeaderLbl;
    platform::Ref<platform::ui::Text> m_MessageLbl;
    platform::Ref<platform::ui::Slider> m_Slider;

    // Placed in the parent keeping its world placement, then at local scale 1 and position 0;
    // null when the template cannot be created.
    static BannerStoreItem* Create(std::shared_ptr<BannerStoreItemVO> record, platform::Transform* parent,
                                   std::shared_ptr<velmo::UpdateHandle> updateHandle);

    void Init(std::shared_ptr<AbstractStoreItemVO> record) override;
    void HandleOnEngageButtonClicked() override;

    // Steps the recurring window forward to the one that holds epoch; false when epoch falls
    // before a stepped start.
    bool DetermineRecurringInterval(int32_t epoch, int32_t startTime, int32_t endTime);
    double SecondsLeft() const { return m_SaleDuration; }

protected:
    void DisposeSelf() override;

private:
    void HandleUpdate();
    void Unsubscribe();

    std::shared_ptr<BannerStoreItemVO> m_BannerStoreItemVO;
    std::shared_ptr<velmo::UpdateHandle> m_UpdateHandle;
    double m_SaleDuration = 0.0;
    int32_t m_StartTime = 0;
    int32_t m_EndTime = 0;
    int32_t m_Duration = 0;
    int32_t m_Interval = 0;
};

}  // namespace kvo::zeph
