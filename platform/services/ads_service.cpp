#include "platform/services/ads_service.hpp"

#include "platform/core/engine.hpp"
#include "platform/services/services_system.hpp"

namespace platform::services {

using detail::raiseGuarded;

void RewardedAd::load() {
    for (auto& w : service_->ads_) {
        if (auto a = w.lock(); a.get() == this) return service_->load(a);
    }
}

void RewardedAd::show() {
    for (auto& w : service_->ads_) {
        if (auto a = w.lock(); a.get() == this) return service_->show(a);
    }
}

void RewardedAd::clearEvents() {
    loaded.clear();
    loadFailed.clear();
    displayed.clear();
    displayFailed.clear();
    rewarded.clear();
    closed.clear();
}

AdsService::AdsService(ServicesSystem& system) : core_(system, {"init", "load", "show"}) {}

Task<void> AdsService::init(const std::string& appKey) {
    return detail::deliver<void>(core_, "init", appKey, true, [this]() -> Result<void> {
        initialized_ = true;
        return {};
    });
}

std::shared_ptr<RewardedAd> AdsService::createRewardedAd(const std::string& unitId) {
    core_.log().add("createRewardedAd " + unitId);
    auto ad = std::make_shared<RewardedAd>(*this, unitId);
    std::erase_if(ads_, [](const std::weak_ptr<RewardedAd>& w) { return w.expired(); });
    ads_.push_back(ad);
    return ad;
}

void AdsService::load(const std::shared_ptr<RewardedAd>& ad) {
    auto plan = core_.plan("load", ad->unitId(), true);
    if (plan.hang) return;
    bool fill = true;
    if (!fills_.empty()) {
        fill = fills_.front();
        fills_.erase(fills_.begin());
    }
    std::weak_ptr<RewardedAd> weak = ad;
    core_.later(plan.latency, [this, weak, plan, fill] {
        auto a = weak.lock();
        if (!a) return;
        if (plan.error) {
            a->ready_ = false;
            raiseGuarded(a->loadFailed, AdError{plan.error->code, plan.error->message});
        } else if (!initialized_) {
            a->ready_ = false;
            raiseGuarded(a->loadFailed, AdError{kNotInitialized, "the ads SDK is not initialized"});
        } else if (!fill) {
            a->ready_ = false;
            raiseGuarded(a->loadFailed, AdError{kNoFill, "No Fill"});
        } else {
            a->ready_ = true;
            raiseGuarded(a->loaded);
        }
    });
}

void AdsService::show(const std::shared_ptr<RewardedAd>& ad) {
    auto plan = core_.plan("show", ad->unitId(), false);
    if (plan.hang) return;
    bool ready = ad->ready_ && !ad->showing_;
    bool failDisplay = failNextShow_;
    failNextShow_ = false;
    if (ready) {
        ad->ready_ = false;
        ad->showing_ = true;
    }
    std::weak_ptr<RewardedAd> weak = ad;
    core_.later(plan.latency, [this, weak, plan, ready, failDisplay] {
        auto a = weak.lock();
        if (!a) return;
        if (!ready || plan.error || failDisplay) {
            a->showing_ = false;
            AdError e = !ready       ? AdError{kNotReady, "no ad is ready to show"}
                        : plan.error ? AdError{plan.error->code, plan.error->message}
                                     : showError_;
            raiseGuarded(a->displayFailed, e);
            return;
        }
        if (pausesApp_) {
            Engine& engine = core_.system().engine();
            engine.deliverFocus(false);
            engine.deliverPause(true);
        }
        raiseGuarded(a->displayed);
        core_.later(adLengthFrames_, [this, weak] { finishShow(weak); });
    });
}

void AdsService::finishShow(const std::weak_ptr<RewardedAd>& weak) {
    auto a = weak.lock();
    if (!a) return;
    a->showing_ = false;
    if (pausesApp_) {
        Engine& engine = core_.system().engine();
        engine.deliverPause(false);
        engine.deliverFocus(true);
    }
    switch (order_) {
        case AdCloseOrder::RewardThenClose:
            raiseGuarded(a->rewarded, reward_);
            raiseGuarded(a->closed);
            break;
        case AdCloseOrder::CloseThenReward:
            raiseGuarded(a->closed);
            raiseGuarded(a->rewarded, reward_);
            break;
        case AdCloseOrder::CloseOnly:
            raiseGuarded(a->closed);
            break;
    }
}

void AdsService::onApplicationRestart() {
    for (auto& w : ads_) {
        if (auto a = w.lock()) {
            a->clearEvents();
            a->ready_ = false;
            a->showing_ = false;
        }
    }
    ads_.clear();
}

}  // namespace platform::services
