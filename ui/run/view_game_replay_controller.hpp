#pragma once
// The transit view between two runs: once it has played in it starts the same episode, stage and
// character again through ZEPHApplication::GoToGame, which checks, loads and spends as for a
// first run.
#include "app/screens/abstract_zeph_content.hpp"
#include "app/screens/abstract_zeph_controller.hpp"
#include "run/constants/character_type.hpp"
#include "run/constants/episode_stage_type.hpp"
#include "run/constants/episode_type.hpp"

namespace platform {
class Templates;
}

namespace kvo::zeph {

class ViewGameReplayContent : public AbstractZEPHContent {};

class ViewGameReplayController : public AbstractZEPHController {
public:
    static constexpr const char* CONTENT_GROUP_ID = "Gui VIEW";
    static constexpr const char* CONTENT_TEMPLATE_ID = "ViewGameReplay_VProc.template";

    ViewGameReplayController(EpisodeType episode, EpisodeStageType stage, CharacterType character);

    EpisodeType Episode() const { return m_EpisodeType; }
    EpisodeStageType Stage() const { return m_StageType; }
    CharacterType Character() const { return m_CharacterType; }

protected:
    void PlayIn() override { PlayInComplete(); }
    void InitAfterPlayInComplete() override;
    void PlayOut() override { PlayOutComplete(); }

private:
    EpisodeType m_EpisodeType;
    EpisodeStageType m_StageType;
    CharacterType m_CharacterType;
};

void RegisterReplayTemplates(platform::Templates& templates);

}  // namespace kvo::zeph
