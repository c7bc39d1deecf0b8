#pragma once
// Base of the boss's deaths. It listens to the boss's death animation from its construction on,
// and its execution gives the boss the character's speed; each world's death stages the rest in
// the four hooks and completes itself (the base never does).
#include "bosses/common/boss_base_command.hpp"
#include "platform/core/ref.hpp"

namespace kvo::zeph {

class BossEventActions;
class GameDataManager;

class BossBaseDeathCommand : public BossBaseCommand {
public:
    BossBaseDeathCommand();
    ~BossBaseDeathCommand() override;

    kvo::zeph::GameDataManager* GameDataManager() const { return m_GameDataManager; }

protected:
    void ExecuteActual() override;
    void DisposeSelf() override;

    virtual void HandleOnDeathStart() {}
    virtual void HandleOnDeathEyes() {}
    virtual void HandleOnDeathSlowDown() {}
    virtual void HandleOnDeathComplete() {}

private:
    void OnDeathStart() { HandleOnDeathStart(); }
    void OnDeathEyes();
    void OnDeathSlowDown() { HandleOnDeathSlowDown(); }
    void OnDeathComplete() { HandleOnDeathComplete(); }

    kvo::zeph::GameDataManager* m_GameDataManager = nullptr;
    platform::Ref<BossEventActions> m_Relay;
};

}  // namespace kvo::zeph
