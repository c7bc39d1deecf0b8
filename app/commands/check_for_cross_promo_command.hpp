#pragma once
// Main-menu check of the cross-promotion prompt. The configuration's kill switch turns it off;
// the very first check only clears the settings' first-time flag and saves the settings. After
// that the prompt is shown unless the player acted on it before or it was closed less than the
// configured number of days ago; its close stores the close time, its interact button the shown
// flag, and the settings are saved once it has played out.
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

#include "framework/commands/abstract_command.hpp"
#include "ui/store/abstract_prompt_cross_promo_controller.hpp"

namespace kvo::zeph {

class ConfigData;
class LocalSettings;

class CheckForCrossPromoCommand : public velmo::AbstractCommand {
public:
    CheckForCrossPromoCommand() = default;

    // The accessors of one prompt's bookkeeping in the settings; the last show time is whole
    // seconds since 1970-01-01 UTC.
    struct CrossPromoAccessors {
        std::function<bool()> GetHasBeenShown;
        std::function<int64_t()> GetLastShowTime;
        std::function<void(bool)> SetHasBeenShown;
        std::function<void(int64_t)> SetLastShowTime;
    };

    // Shows a T when it is due and calls back once the settings are saved after its play-out;
    // calls back at once when it is not due.
    template <typename T>
    void CheckCrossPromo(CrossPromoAccessors accessors, std::function<void()> onComplete) {
        static_assert(std::is_base_of_v<AbstractPromptCrossPromoController, T>,
                      "CheckCrossPromo shows cross-promotion prompts only");
        RunCrossPromoCheck([] { return std::make_shared<T>(); }, std::move(accessors), std::move(onComplete));
    }

    // There is no merchandise prompt: calls back at once.
    void CheckMerchCrossPromo(std::function<void()> onComplete);

protected:
    void ExecuteActual() override;
    void DisposeSelf() override;

private:
    using PromptFactory = std::function<std::shared_ptr<AbstractPromptCrossPromoController>()>;

    void RunCrossPromoCheck(const PromptFactory& createPrompt, CrossPromoAccessors accessors,
                            std::function<void()> onComplete);
    // Saves the settings now and calls back when the file has been written.
    static void SaveSettings(std::function<void()> onComplete);
    void CompleteOnce();

    // The app configuration and the settings record it looked at.
    std::shared_ptr<ConfigData> m_ConfigData;
    std::shared_ptr<kvo::zeph::LocalSettings> m_LocalSettings;
    std::shared_ptr<AbstractPromptCrossPromoController> m_Controller;
};

}  // namespace kvo::zeph
