#pragma once
// The rewarded-ads SDK stand-in: initialise, then one rewarded ad object per unit that loads (fill
// or no fill) and shows: displayed (or display failed), then rewarded and closed in the order the
// control sets, after the ad's length in frames. Events arrive in phase 1 of later frames.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/event.hpp"
#include "platform/core/task.hpp"
#include "platform/core/trackable.hpp"
#include "platform/services/detail/service_core.hpp"

namespace platform::services {

struct AdError {
    int code = 0;
    std::string message;
};

struct AdReward {
    std::string name = "reward";
    int amount = 1;
};

enum class AdCloseOrder { RewardThenClose, CloseThenReward, CloseOnly };

class AdsService;

class RewardedAd : public Trackable {
public:
    RewardedAd(AdsService& service, std::string unitId) : service_(&service), unitId_(std::move(unitId)) {}

    const std::string& unitId() const { return unitId_; }
    void load();
    void show();
    bool isReady() const { return ready_; }

    Event<> loaded;
    Event<const AdError&> loadFailed;
    Event<> displayed;
    Event<const AdError&> displayFailed;
    Event<const AdReward&> rewarded;
    Event<> closed;

private:
    friend class AdsService;
    void clearEvents();

    AdsService* service_;
    std::string unitId_;
    bool ready_ = false;
    bool showing_ = false;
};

class AdsService : public Trackable {
public:
    static constexpr int kNoFill = 509;
    static constexpr int kNotReady = 1001;
    static constexpr int kNotInitialized = 1002;

    explicit AdsService(ServicesSystem& system);

    Task<void> init(const std::string& appKey);
    // Initialised in this process (kept by an in-app restart).
    bool isInitialized() const { return initialized_; }
    std::shared_ptr<RewardedAd> createRewardedAd(const std::string& unitId);

private:
    friend class RewardedAd;
    friend class AdsControl;
    friend class ServicesSystem;

    void onApplicationRestart();
    void load(const std::shared_ptr<RewardedAd>& ad);
    void show(const std::shared_ptr<RewardedAd>& ad);
    void finishShow(const std::weak_ptr<RewardedAd>& weak);

    detail::ServiceCore core_;
    bool initialized_ = false;
    std::vector<std::weak_ptr<RewardedAd>> ads_;
    // Controls.
    std::vector<bool> fills_;
    bool failNextShow_ = false;
    AdError showError_{2, "the ad could not be displayed"};
    AdCloseOrder order_ = AdCloseOrder::RewardThenClose;
    int adLengthFrames_ = 30;
    bool pausesApp_ = false;
    AdReward reward_;
};

}  // namespace platform::services
