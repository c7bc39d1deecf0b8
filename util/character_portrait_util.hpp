#pragma once
// A disk cache of character portraits: each character's portraits in its active skin, rendered
// once by the portrait renderer and kept as PNG files in the persistent data folder with a JSON
// record of the skin each shows. Every answer comes later than the call.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/data/v_abstract_data_vo.hpp"
#include "platform/base/ordered_map.hpp"
#include "run/constants/character_type.hpp"
#include "util/character_portrait_type.hpp"

namespace platform::render {
class Sprite;
class Texture;
}  // namespace platform::render
namespace platform::ui {
class Image;
}

namespace kvo::zeph {

class CharacterPortraitUtil {
public:
    CharacterPortraitUtil() = delete;

    static constexpr const char* PORTRAIT_ROOT = "CharacterPortraits/";
    static constexpr const char* PORTRAIT_EXT = ".png";
    static constexpr const char* DATA_FILE_NAME = "SkinData.txt";
    // Unscaled seconds a renderer may take before its creation ends without files.
    static constexpr float RENDER_TIMEOUT_SECONDS = 10.0f;

    // The skins the stored portraits show: character id to skin id (null: no skin).
    class SkinData : public velmo::VAbstractDataVO {
    public:
        platform::base::OrderedMap<std::string, std::optional<std::string>> SkinMap;
        static void describe(platform::codec::json::Schema<SkinData>& s);
    };

    using Callback = std::function<void()>;

    // Loads the skin record, then makes the portraits of every character whose portraits are
    // missing or show another skin (requested VESKA, GRUMO, NUBBO); calls back once all are
    // stored, on the next frame at the earliest.
    static void CreateAllMissingPortraits(Callback onCompleteCallback);
    // Makes and stores one character's portraits in the skin (empty: none). While that character
    // is in creation the request is logged and runs, with the latest skin asked for, once the
    // running creation has ended.
    static void CreatePortraits(CharacterType characterType, const std::string& skinID,
                                Callback onCompleteCallback);
    // The DEFAULT file exists and the record says it shows the active skin.
    static bool HasPortraits(CharacterType characterType);
    // The stored portrait; the white texture (logged) when there is none or it does not decode.
    static void GetPortrait(CharacterType characterType, CharacterPortraitType portraitType,
                            std::function<void(std::shared_ptr<platform::render::Texture>)> callback);
    static void GetPortraitSprite(CharacterType characterType, CharacterPortraitType portraitType,
                                  std::function<void(std::shared_ptr<platform::render::Sprite>)> callback);
    // Hides the image and shows the portrait in it once it has arrived; a destroyed image is left
    // alone.
    static void AssignPortraitSprite(platform::ui::Image* image, CharacterType characterType,
                                     CharacterPortraitType portraitType);

    // Persistent data folder + "/CharacterPortraits/" + environment folder + ...
    static std::string GetPortraitPath(CharacterType characterType, CharacterPortraitType portraitType);
    static std::string GetDataFilePath();
    // Whether a creation for the character is in flight.
    static bool IsCreating(CharacterType characterType);

private:
    static void LoadSkinData(Callback onCompleteCallback);
    static void SaveSkinData(Callback onCompleteCallback);
    static void WriteNextSkinData();
    static std::string GetEnvironmentPath();
    static std::optional<std::string> GetCurrentPortraitSkinID(CharacterType characterType);
    static void GetPortraitInternal(CharacterType characterType, CharacterPortraitType portraitType,
                                    std::function<void(std::shared_ptr<platform::render::Texture>)> callback);
    static void HandleOnPortraitCreated(CharacterType characterType, CharacterPortraitType portraitType,
                                        std::shared_ptr<platform::render::Texture> portrait);
    static void HandleOnAllPortraitsCreated(CharacterType characterType);
    static void HandleRenderTimeout(CharacterType characterType);
    static void Finish(CharacterType characterType);
};

}  // namespace kvo::zeph
