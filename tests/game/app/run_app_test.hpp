#pragma once
// The running application with a new player online and the built-in CITY run's libraries on the
// device (or, with contentLibrariesOnDevice off, to be downloaded). The interface camera sits in
// front of the content groups, so a group with a higher order takes the pointer first, as on the
// device.
#include <memory>
#include <string>
#include <vector>

#include "framework/assets/built_in_libraries.hpp"
#include "framework/content/content_group.hpp"
#include "framework/content/content_state.hpp"
#include "platform/render/camera.hpp"
#include "player/data/user_data.hpp"
#include "run/game/game_main_controller.hpp"
#include "tests/framework/assets/asset_test_fixture.hpp"
#include "tests/game/app/zeph_app_test.hpp"

namespace kvo::zeph::test {

// The libraries the built-in content names for a new player's CITY run with NUBBO: character,
// boss, world, game-over art, default weapons and the seasonal drop.
inline const std::vector<std::string>& RunContentLibraries() {
    static const std::vector<std::string> keys = {"LibraryGPCharacterNubbo",
                                                  "LibraryGPCharacterNubboUIAssets",
                                                  "LibraryGPBossCityTaxiCab",
                                                  "LibraryGPBossCityTaxiCabUIAssets",
                                                  "LibraryGPEpisodeCityEnvironment",
                                                  "LibraryGPEpisodeCityGameOverWinNubboUIAssets",
                                                  "LibraryGPWeaponBrick",
                                                  "LibraryGPWeaponAxe",
                                                  "LibraryGPWeaponAnvil",
                                                  "LibraryGPWeaponPumpkin"};
    return keys;
}

class RunAppTest : public ZephAppTest {
protected:
    bool contentLibrariesOnDevice = true;

    void registerContent() override {
        ZephAppTest::registerContent();
        // The game ships them inside the application, with their sprite lookups; off the device
        // they are replaced by external packages of nothing.
        if (contentLibrariesOnDevice) return;
        for (const std::string& key : RunContentLibraries()) {
            velmo::registerBuiltInLibrary(
                engine().resources(), "InitialAssetLibraries/ANDROID/" + key,
                *velmo::test::MakeLibrary(key,
                                          {velmo::test::MakePackage(key, "PackageCommon", {},
                                                                    velmo::AssetPackageTypeEnum::EXTERNAL)}));
        }
    }

    void SetUp() override {
        ZephAppTest::SetUp();
        if (HasFatalFailure()) return;
        app().SetUserData(std::make_shared<UserData>());
        app().IsConnectedToNetwork = true;
        app().GuiCamera2D()->object().transform().setPosition(platform::Vec3(0.0f, 0.0f, -1000.0f));
    }

    std::shared_ptr<velmo::AbstractContentController> Active(const std::string& group) {
        velmo::ContentGroup* contentGroup = app().GetContentGroup(group);
        return contentGroup ? contentGroup->ActiveController() : nullptr;
    }
    template <typename T>
    std::shared_ptr<T> ActiveAs(const std::string& group) {
        return std::dynamic_pointer_cast<T>(Active(group));
    }
    bool PlayedIn(const std::string& group) {
        auto active = Active(group);
        return active && active->State() == velmo::ContentState::PlayedIn;
    }

    // Starts the built-in CITY run at the stage and waits until it has played in and its HUD has
    // started it.
    std::shared_ptr<GameMainController> StartRun(EpisodeStageType stage = EpisodeStageType::STAGE_1) {
        app().GoToGame(EpisodeType::CITY, stage, CharacterType::NUBBO);
        EXPECT_TRUE(stepUntil([&] { return RunStarted(); }, 600, "run started"));
        return ActiveAs<GameMainController>("GAME VIEW");
    }
    bool RunStarted() {
        auto run = ActiveAs<GameMainController>("GAME VIEW");
        return PlayedIn("GAME VIEW") && run && run->IsRunStarted();
    }
};

}  // namespace kvo::zeph::test
