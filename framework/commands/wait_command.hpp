#pragma once
// Completes after a number of frames or of seconds of scaled game time.
#include <memory>

#include "framework/commands/abstract_command.hpp"

namespace velmo {

class UpdateHandle;

enum class WaitType : int32_t { Frames = 0, Seconds = 1 };

class WaitCommand : public AbstractCommand {
public:
    static constexpr const char* UPDATE_HANDLE_ID = "WaitOnCommand";

    // Frames drop the fraction (2.7 frames wait 2). A negative amount throws std::invalid_argument.
    WaitCommand(float amount, WaitType amountType);
    ~WaitCommand() override;

protected:
    void ExecuteActual() override;
    void DisposeSelf() override;

private:
    float m_Amount;
    WaitType m_AmountType;
    std::shared_ptr<UpdateHandle> m_UpdateHandle;
};

}  // namespace velmo
