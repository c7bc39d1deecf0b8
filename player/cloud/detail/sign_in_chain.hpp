#pragma once
// What follows every completed sign-in: reload the local and the cloud copy, resolve them, check
// the gifts, then mark a linked player's record as upgraded. Only one resolution runs at a time:
// the chain waits while another one holds the gate, and leaves the resolution to the start-up
// when the start-up has not installed a record yet.
#include <memory>

#include "framework/commands/abstract_command.hpp"

namespace kvo::zeph::detail {

class SignInChain : public velmo::AbstractCommand {
public:
    SignInChain() = default;

    // False when the start-up resolution was still to come, so the chain did not resolve.
    bool RanResolution() const { return m_RanResolution; }

protected:
    void ExecuteActual() override;
    void DisposeSelf() override;

private:
    void Then(std::shared_ptr<velmo::ICommand> command, void (SignInChain::*next)());
    void LoadLocalUserData();
    void LoadServerUserData();
    void WaitForResolutionGate();
    void ResolveUserData();
    void WaitForStartUpRecord();
    void CheckServerUserGifts();
    void CheckAnonymity();

    std::shared_ptr<velmo::ICommand> m_Current;
    bool m_RanResolution = false;
};

}  // namespace kvo::zeph::detail
