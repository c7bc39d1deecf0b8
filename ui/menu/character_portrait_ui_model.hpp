#pragma once
// The portrait renderer: made from "CharacterPortraitUIModel_VProc.template", it captures one
// square RGBA texture per portrait type a frame after it is asked, hands each over, reports the
// end and disposes itself. This build renders no model: the textures are blank.
#include <memory>
#include <string>

#include "framework/core/v_behaviour.hpp"
#include "platform/core/event.hpp"
#include "run/constants/character_type.hpp"
#include "util/character_portrait_type.hpp"

namespace platform {
class Templates;
}
namespace platform::render {
class Texture;
}

namespace kvo::zeph {

class CharacterPortraitUIModel : public velmo::VBehaviour {
public:
    static constexpr const char* TEMPLATE_ID = "CharacterPortraitUIModel_VProc.template";
    static constexpr int BASE_PORTRAIT_SIZE = 256;

    // A new texture per portrait; the handler keeps it.
    platform::Event<CharacterType, CharacterPortraitType, std::shared_ptr<platform::render::Texture>>
        OnPortraitCreated;
    // After the last portrait; the renderer then disposes itself.
    platform::Event<CharacterType> OnComplete;

    // Captures every portrait type of the character in the skin (empty: its own look), from the
    // next frame on.
    virtual void CreatePortraits(CharacterType characterType, const std::string& skinID);

    // round(256 × the asset mode's multiplier).
    static int PortraitSize();

protected:
    void Capture(CharacterType characterType);
};

void RegisterCharacterPortraitUIModelTemplate(platform::Templates& templates);

}  // namespace kvo::zeph
