#pragma once
// Asks the offer wall to grant the currency the player earned there; a positive grant is shown
// in a dialog whose button completes the command. Ends after 30 s of scaled time at the latest.
#include <cstdint>
#include <memory>

#include "framework/commands/abstract_command.hpp"

namespace velmo {
class UpdateHandle;
}

namespace kvo::zeph {

class TapjoyOfferwallManager;

class CheckForOfferWallCurrencyCommand : public velmo::AbstractCommand {
public:
    static constexpr float AUTOMATIC_TIMEOUT_COMMAND_COMPLETION_DELAY = 30.0f;
    static constexpr const char* TIMEOUT_HANDLE_ID = "TapjoyOfferwallCommandTimeoutHandler";
    static constexpr const char* REWARD_HEADER_KEY = "CP_MODAL_OFFERWALL_CHECK_REWARD_HEADER";
    static constexpr const char* REWARD_TITLE_KEY = "CP_MODAL_OFFERWALL_CHECK_REWARD_TITLE";
    static constexpr const char* REWARD_BODY_KEY = "CP_MODAL_OFFERWALL_CHECK_REWARD_BODY";
    static constexpr const char* REWARD_BUTTON_KEY = "CP_MODAL_BUTTON_OK";

    CheckForOfferWallCurrencyCommand() = default;

protected:
    void ExecuteActual() override;
    // Cleans up first; a second completion does nothing.
    void CompleteCommand() override;
    void DisposeSelf() override;

private:
    void HandleCurrencyRewardSuccess(int32_t amount);
    void HandleCurrencyRewardFailed();
    void CleanUp();

    std::shared_ptr<TapjoyOfferwallManager> m_OfferwallManager;
    std::shared_ptr<velmo::UpdateHandle> m_TimeoutHandler;
};

}  // namespace kvo::zeph
