/*
 * Requests the earned offer-wall currency and waits for whichever comes first: a failure, a zero
 * grant, the dialog button or the timeout. All of these end in the overridden CompleteCommand,
 * which lets one completion through and takes down the timer and both subscriptions. The manager
 * itself is held until DisposeSelf, because CleanUp needs it to unsubscribe.
 */
#include "app/commands/check_for_offer_wall_currency_command.hpp"

#include "app/dialogs/error_generic_data_vo.hpp"
#include "app/zeph_application.hpp"
#include "framework/delayed/update_handle.hpp"
#include "platform/base/format.hpp"
#include "player/offerwall/tapjoy_offerwall_manager.hpp"

namespace kvo::zeph {

void CheckForOfferWallCurrencyCommand::ExecuteActual() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    m_OfferwallManager = app ? app->TapjoyOfferwallManager : nullptr;
    // A reward transaction already under way is not waited for; the command completes without
    // subscribing or starting a timer.
    if (!m_OfferwallManager || !m_OfferwallManager->IsAvailable() ||
        m_OfferwallManager->IsProcessingCurrencyRewardTransaction()) {
        CompleteCommand();
        return;
    }
    m_TimeoutHandler = velmo::UpdateHandle::Create(TIMEOUT_HANDLE_ID);
    // The timer holds only a weak reference, so it neither keeps the command alive nor touches it
    // after destruction.
    std::weak_ptr<velmo::AbstractCommand> weak = weak_from_this();
    m_TimeoutHandler->CallLaterSeconds(AUTOMATIC_TIMEOUT_COMMAND_COMPLETION_DELAY, [weak] {
        if (auto self = weak.lock())
            std::static_pointer_cast<CheckForOfferWallCurrencyCommand>(self)->CompleteCommand();
    });
    // Timer and handlers are in place before the request, so an answer raised inside
    // RewardEarnedCurrency is still handled and cleaned up.
    m_OfferwallManager->OnCurrencyRewardSuccess.add(
        this, &CheckForOfferWallCurrencyCommand::HandleCurrencyRewardSuccess);
    m_OfferwallManager->OnCurrencyRewardFailed.add(
        this, &CheckForOfferWallCurrencyCommand::HandleCurrencyRewardFailed);
    m_OfferwallManager->RewardEarnedCurrency();
}

void CheckForOfferWallCurrencyCommand::HandleCurrencyRewardSuccess(int32_t amount) {
    if (amount <= 0) {
        CompleteCommand();
        return;
    }
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (!app) {
        CompleteCommand();
        return;
    }
    std::shared_ptr<ErrorGenericDataVO> vo = ErrorGenericDataVO::Create();
    // The amount is formatted into the text here, which is why the body goes in raw while header
    // and title go in as keys.
    const std::string body = platform::base::format(vo->GetCopy(REWARD_BODY_KEY), amount);
    std::weak_ptr<velmo::AbstractCommand> weak = weak_from_this();
    vo->AddHeaderKey(REWARD_HEADER_KEY)
        ->AddMessageTitleKey(REWARD_TITLE_KEY)
        ->AddMessageBodyRaw(body)
        ->AddWhiteButtonWithCopy(REWARD_BUTTON_KEY, [weak] {
            if (auto self = weak.lock())
                std::static_pointer_cast<CheckForOfferWallCurrencyCommand>(self)->CompleteCommand();
        });
    // The command keeps executing while the dialog is open and the timer keeps running, so the
    // timeout can complete it before the button is pressed.
    app->ShowGenericError(vo);
}

void CheckForOfferWallCurrencyCommand::HandleCurrencyRewardFailed() {
    CompleteCommand();
}

void CheckForOfferWallCurrencyCommand::CompleteCommand() {
    // The state check comes first, so a button press after the timeout stops here.
    if (State() != velmo::CommandStateEnum::EXECUTING) return;
    CleanUp();
    velmo::AbstractCommand::CompleteCommand();
}

void CheckForOfferWallCurrencyCommand::CleanUp() {
    // Moving the handle out empties the member before Dispose runs, so a nested or second CleanUp
    // finds no timer to dispose.
    if (std::shared_ptr<velmo::UpdateHandle> handle = std::move(m_TimeoutHandler)) handle->Dispose();
    m_TimeoutHandler = nullptr;
    if (m_OfferwallManager) {
        m_OfferwallManager->OnCurrencyRewardSuccess.remove(
            this, &CheckForOfferWallCurrencyCommand::HandleCurrencyRewardSuccess);
        m_OfferwallManager->OnCurrencyRewardFailed.remove(
            this, &CheckForOfferWallCurrencyCommand::HandleCurrencyRewardFailed);
    }
}

void CheckForOfferWallCurrencyCommand::DisposeSelf() {
    CleanUp();
    m_OfferwallManager = nullptr;
    velmo::AbstractCommand::DisposeSelf();
}

}  // namespace kvo::zeph
