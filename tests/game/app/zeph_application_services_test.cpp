/*
 * Checks the application's services for input, loading, sound and asset libraries against a
 * started application. The sound cases share one adapter pool: an adapter carries the id of its
 * audio group while in use and POOLED_GROUP once it is back, so the tests read AudioGroupID() to
 * learn where it is. MusicManager takes its adapters from that pool too, and its fades are
 * followed by stepping engine time to points inside and after each fade. The library case decodes
 * the registered JSON and compares it with the game's template keys.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/audio_group.hpp"
#include "app/game_libraries.hpp"
#include "app/loader/loader_generic_content.hpp"
#include "app/loader/loader_generic_controller.hpp"
#include "framework/assets/asset_manager.hpp"
#include "framework/assets/built_in_libraries.hpp"
#include "framework/assets/library_handle.hpp"
#include "framework/audio/cue_definition.hpp"
#include "framework/audio/engine_audio_source_adapter.hpp"
#include "framework/content/content_group.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_control.hpp"
#include "platform/codec/json/json.hpp"
#include "platform/core/object.hpp"
#include "platform/core/resources.hpp"
#include "platform/core/templates.hpp"
#include "platform/ui/event_system.hpp"
#include "tests/game/app/audio_test_fixture.hpp"
#include "util/music_manager.hpp"

namespace kvo::zeph::test {
namespace {

using velmo::engine_audio::EngineAudioSourceAdapter;

using ZEPHApplicationServicesTest = AudioAppTest;

// The density formula gives a fraction, but the event system must hold whole pixels:
// EXPECT_FLOAT_EQ against 15 would reject 15.02.
TEST_F(ZEPHApplicationServicesTest, DragThresholdFollowsTheScreenDensity) {
    auto* eventSystem = app().GuiContentRoot() ? platform::findWithTag("VFW_EventSystem") : nullptr;
    ASSERT_NE(eventSystem, nullptr);
    auto* component = eventSystem->get<platform::ui::EventSystem>();
    ASSERT_NE(component, nullptr);
    // 700 x 5 / 233 = 15.02
    EXPECT_FLOAT_EQ(component->dragThresholdPixels(), 15.0f);
}

TEST_F(ZEPHApplicationServicesTest, GenericLoaderSitsHiddenInItsGroupWithoutErrors) {
    ASSERT_NE(app().GenericLoader(), nullptr);
    EXPECT_EQ(app().GenericLoader(), app().m_GenericLoader);
    LoaderGenericContent* content = nullptr;
    // The loader object exists before its template does, so the content is polled for; the lambda
    // also stores the pointer that the checks below use.
    ASSERT_TRUE(stepUntil(
        [&] { return (content = app().GenericLoader()->GetContent<LoaderGenericContent>()) != nullptr; }, 120,
        "loader template"));
    EXPECT_FALSE(app().GenericLoader()->IsActive());
    EXPECT_FALSE(content->LoaderVisuals->activeSelf());
    // The parent decides which group shows and hides the loader, so it must be the loader group's
    // own scene object.
    EXPECT_EQ(content->object().transform().parent(),
              &app().GetContentGroup("Gui LOADER")->sceneObject().transform());
    // A failure while loading would have left an error dialog open.
    EXPECT_EQ(app().OpenDialog(), nullptr);
}

TEST_F(ZEPHApplicationServicesTest, AdaptersComeFromThePoolAndGoBack) {
    EngineAudioSourceAdapter* adapter = app().AcquireAudioAdapter("MusicA.asset", AudioGroup::Music);
    ASSERT_NE(adapter, nullptr);
    EXPECT_EQ(adapter->AudioGroupID(), 2);
    EXPECT_EQ(adapter->Cue()->name(), "MusicA.asset");
    app().ReleaseAudioAdapter(adapter);
    // The pointer stays usable after the release because the pool keeps the adapter; only its
    // group id changes.
    EXPECT_EQ(adapter->AudioGroupID(), POOLED_GROUP);
    // The released adapter is the next one handed out.
    EXPECT_EQ(app().AcquireAudioAdapter("Click.asset", AudioGroup::UI), adapter);
    // Releasing null must be harmless, since a failed acquire returns null.
    app().ReleaseAudioAdapter(nullptr);

    // An unknown cue plays nothing and says so.
    EXPECT_EQ(app().AcquireAudioAdapter("Nowhere.asset", AudioGroup::SFX), nullptr);
    app().PlayAudioCueOneShot("Nowhere.asset", AudioGroup::SFX, 1.0f);
    int errors = 0;
    // Counts the error lines that name the cue; two are expected, one from the direct acquire and
    // one from the one-shot.
    for (const std::string& line : logs().lines(platform::log::Level::Error))
        errors += line.find("Nowhere.asset") != std::string::npos;
    EXPECT_EQ(errors, 2);
}

TEST_F(ZEPHApplicationServicesTest, OneShotPlaysAtItsVolumeAndReturnsByItself) {
    // PlayAudioCueOneShot returns no adapter, so the test takes one and gives it back first to
    // know which one the one-shot will use.
    EngineAudioSourceAdapter* probe = app().AcquireAudioAdapter("Click.asset", AudioGroup::UI);
    app().ReleaseAudioAdapter(probe);
    // The pool hands the most recently released adapter out first.
    app().PlayAudioCueOneShot("Click.asset", AudioGroup::Boss, 0.5f);
    EXPECT_EQ(probe->AudioGroupID(), 3);
    EXPECT_FLOAT_EQ(Volume(probe), 0.5f);
    step();
    EXPECT_TRUE(probe->IsPlaying());
    // Nobody releases the adapter here: the change of group id shows that the one-shot gave it
    // back when the clip ended.
    ASSERT_TRUE(stepUntil([&] { return probe->AudioGroupID() == POOLED_GROUP; }, 60, "one-shot returned"));
}

TEST_F(ZEPHApplicationServicesTest, MusicLoopsAndSwitchesWithFades) {
    ASSERT_NE(app().MusicManager, nullptr);
    MusicManager& music = *app().MusicManager;
    EXPECT_TRUE(music.CurrentTrackKey().empty());

    music.PlayLoopTrack("MusicA.asset", MusicManager::PlayMode::IMMEDIATE, 0.0f);
    step();
    EngineAudioSourceAdapter* first = music.CurrentAdapter();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->AudioGroupID(), 2);
    EXPECT_TRUE(first->IsPlaying());
    EXPECT_TRUE(first->WillLoop());
    EXPECT_FLOAT_EQ(Volume(first), 1.0f);

    // The current track again changes nothing.
    music.PlayLoopTrack("MusicA.asset", MusicManager::PlayMode::SHORT_FADE_IN, 0.0f);
    step();
    EXPECT_EQ(music.CurrentAdapter(), first);

    // A short switch: 0.7 s down on the old track, still the current one, then 0.7 s up on the new one.
    music.PlayLoopTrack("MusicB.asset", MusicManager::PlayMode::SHORT_FADE_IN, 0.0f);
    // Halfway through the 0.7 s fade-out the volume is near 0.5; the wide bounds allow for the
    // step size.
    stepSeconds(0.35);
    EXPECT_EQ(music.CurrentTrackKey(), "MusicA.asset");
    EXPECT_EQ(music.CurrentAdapter(), first);
    EXPECT_GT(Volume(first), 0.3f);
    EXPECT_LT(Volume(first), 0.7f);
    // Now 1.05 s after the request: 0.7 s of fade-out is over and 0.35 s of fade-in has run, so
    // the new track is again near half volume.
    stepSeconds(0.7);
    EngineAudioSourceAdapter* second = music.CurrentAdapter();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(music.CurrentTrackKey(), "MusicB.asset");
    // The old track went back to the pool when it stopped, before the new one was taken.
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->Cue()->name(), "MusicB.asset");
    EXPECT_GT(Volume(second), 0.2f);
    EXPECT_LT(Volume(second), 0.8f);
    // At 1.55 s both fades, 1.4 s together, are over.
    stepSeconds(0.5);
    EXPECT_FLOAT_EQ(Volume(second), 1.0f);
    EXPECT_TRUE(second->IsPlaying());

    // A delayed switch waits; a newer request kills it before it starts.
    music.PlayLoopTrack("MusicA.asset", MusicManager::PlayMode::LONG_FADE_IN, 2.0f);
    stepSeconds(1.0);
    EXPECT_FLOAT_EQ(Volume(second), 1.0f);
    // The new request comes 1.0 s into the 2.0 s wait and brings its own wait of 1.0 s, so nothing
    // may change for the next 0.5 s.
    music.PlayLoopTrack("MusicShort.asset", MusicManager::PlayMode::IMMEDIATE, 1.0f);
    stepSeconds(0.5);
    EXPECT_EQ(music.CurrentTrackKey(), "MusicB.asset");
    // 1.1 s after the newer request its track plays at full volume. The older request would have
    // come due by now as well, 2.1 s after it was made, and would have started a fade had it
    // survived.
    stepSeconds(0.6);
    EXPECT_EQ(music.CurrentTrackKey(), "MusicShort.asset");
    ASSERT_NE(music.CurrentAdapter(), nullptr);
    EXPECT_FLOAT_EQ(Volume(music.CurrentAdapter()), 1.0f);

    EXPECT_THROW(music.PlayLoopTrack("", MusicManager::PlayMode::IMMEDIATE, 0.0f), std::invalid_argument);
    // The adapter is remembered before Dispose so that its return to the pool can be checked
    // afterwards.
    EngineAudioSourceAdapter* last = music.CurrentAdapter();
    music.Dispose();
    EXPECT_EQ(last->AudioGroupID(), POOLED_GROUP);
    EXPECT_FALSE(last->IsPlaying());
}

TEST_F(ZEPHApplicationServicesTest, GameLibraryExtendsTheFrameworkLibrary) {
    namespace json = platform::codec::json;
    auto text = engine().resources().text("InitialAssetLibraries/ANDROID/LibraryProcessedTemplates");
    ASSERT_TRUE(text);
    auto library = json::decode<velmo::LibraryVO>(*text);
    ASSERT_TRUE(library);
    for (const char* key : {"Package1X", "Package2X", "PackageCommon", "PackageVInternal"})
        EXPECT_TRUE(library->Packages.contains(key)) << key;
    const auto& common = *library->Packages.find("PackageCommon");
    EXPECT_EQ(common->PackageLookupID, "LibraryProcessedTemplates_PackageCommon");
    for (const std::string& key : GameBuiltInTemplateKeys()) {
        EXPECT_TRUE(common->Assets.contains(key)) << key;
        EXPECT_TRUE(velmo::AssetManager::Instance()->HasAssetVO(key)) << key;
    }
    // Registering twice lists each key once.
    RegisterGameLibraries(engine().resources(), engine().templates());
    // The text is read and decoded again, because the first decoded library is a copy from before
    // the second registration.
    auto again = json::decode<velmo::LibraryVO>(
        *engine().resources().text("InitialAssetLibraries/ANDROID/LibraryProcessedTemplates"));
    ASSERT_TRUE(again);
    EXPECT_EQ((*again->Packages.find("PackageCommon"))->Assets.size(), common->Assets.size());

    // The game's keys are added to a library the framework registers first; with empty resources
    // there is nothing to extend and the call must throw.
    platform::Resources bare;
    platform::Templates templates;
    EXPECT_THROW(RegisterGameLibraries(bare, templates), std::logic_error);
}

}  // namespace
}  // namespace kvo::zeph::test
