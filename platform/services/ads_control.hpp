#pragma once
// Tests: fill, display failures, the order of the closing events, the ad's length and whether
// showing an ad pauses the app.
#include "platform/services/ads_service.hpp"
#include "platform/services/service_control.hpp"

namespace platform::services {

class AdsControl : public ServiceControl {
public:
    AdsControl();
    explicit AdsControl(AdsService& ads) : ServiceControl(ads.core_), ads_(&ads) {}

    // Outcomes of the next loads, in order; a fill when none is queued.
    void queueFill(bool fill) { ads_->fills_.push_back(fill); }
    void failNextShow(AdError error = {2, "the ad could not be displayed"}) {
        ads_->failNextShow_ = true;
        ads_->showError_ = std::move(error);
    }
    void setCloseOrder(AdCloseOrder order) { ads_->order_ = order; }
    void setAdLengthFrames(int frames) { ads_->adLengthFrames_ = frames < 1 ? 1 : frames; }
    // Showing pauses the app (focus lost, then pause) and closing resumes it first.
    void setPausesApp(bool pauses) { ads_->pausesApp_ = pauses; }
    void setReward(AdReward reward) { ads_->reward_ = std::move(reward); }

private:
    AdsService* ads_;
};

}  // namespace platform::services
