#pragma once
// The in-run interface in "Gui VIEW". So far it shows itself, switches the world bend on when it
// has loaded, completes its play-in at once and then ends the episode intro by resuming the run
// once through the input hub.
#include <memory>
#include <string>
#include <vector>

#include "app/screens/abstract_zeph_content.hpp"
#include "app/screens/abstract_zeph_controller.hpp"
#include "platform/core/ref.hpp"

namespace platform {
class Templates;
}

namespace kvo::zeph {

class CharacterInputControl;
class GameSession;

class ViewGameContent : public AbstractZEPHContent {
public:
    // The full-screen touch surface that steers the character.
    platform::Ref<CharacterInputControl> InputControl;
};

class ViewGameController : public AbstractZEPHController {
public:
    static constexpr const char* CONTENT_GROUP_ID = "Gui VIEW";
    static constexpr const char* CONTENT_TEMPLATE_ID = "ViewGame_VProc.template";

    explicit ViewGameController(std::shared_ptr<GameSession> gameSession);
    ~ViewGameController() override;

    static std::vector<std::string> RequiredLibrariesForGameSessionVO(const GameSession& gameSession);

    const std::shared_ptr<GameSession>& Session() const { return m_GameSession; }
    bool HasEndedIntro() const { return m_HasEndedIntro; }

    void InitAfterTemplateLoadComplete() override;

protected:
    void PlayIn() override { PlayInComplete(); }
    void InitAfterPlayInComplete() override;
    void PlayOut() override { PlayOutComplete(); }
    void DisposeSelf() override;

private:
    std::shared_ptr<GameSession> m_GameSession;
    bool m_HasEndedIntro = false;
};

void RegisterViewGameTemplates(platform::Templates& templates);

}  // namespace kvo::zeph
