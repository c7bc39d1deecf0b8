#pragma once
// The game's start scene "SceneApp": the tagged objects the application looks up (the 2D and 3D
// content roots, the UI event system, the interface, game and black overlay cameras) and the
// application object itself, which starts the game.
namespace platform {
class Scenes;
}

namespace kvo::zeph {

inline constexpr const char* BOOT_SCENE = "SceneApp";

void DefineBootScene(platform::Scenes& scenes);

}  // namespace kvo::zeph
