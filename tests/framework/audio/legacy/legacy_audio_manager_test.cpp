#include "framework/audio/legacy/legacy_audio_manager.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../audio_test_fixture.hpp"
#include "framework/app/v_application.hpp"
#include "framework/assets/asset_manager.hpp"
#include "framework/assets/asset_mode_vo.hpp"
#include "framework/assets/built_in_libraries.hpp"
#include "framework/assets/library_handle.hpp"
#include "framework/audio/audio_manager.hpp"
#include "platform/core/object.hpp"
#include "platform/core/resources.hpp"

#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace velmo::audio::testing {
namespace {

// Clips of 0.5 s (two frames) in a built-in library, under the asset keys "A", "B" and "C".
class LegacyAudioTest : public AudioTest {
protected:
    LegacyAudioManager* manager = nullptr;
    std::vector<std::string> log;

    void registerContent() override {
        platform::Resources& resources = engine().resources();
        registerBuiltIns(resources);
        auto package = std::make_shared<PackageVO>();
        package->Key = "Package1X";
        package->PackageLookupID = "LibraryAudio_Package1X";
        package->Type = AssetPackageTypeEnum::INTERNAL;
        for (const char* key : {"A", "B", "C"}) {
            auto asset = std::make_shared<AssetVO>();
            asset->Key = key;
            asset->RelativePath = std::string("Audio/") + key;
            package->Assets.set(key, asset);
            const std::string clipName = key;
            resources.defineAsset<platform::audio::AudioClip>(asset->RelativePath, [clipName] {
                return std::make_shared<platform::audio::AudioClip>(clipName, 0.5f);
            });
        }
        LibraryVO library;
        library.Key = "LibraryAudio";
        library.Packages.set(package->Key, package);
        registerBuiltInLibrary(resources, "InitialAssetLibraries/ANDROID/LibraryAudio", library);
    }

    void SetUp() override {
        AudioTest::SetUp();
        auto mode = std::make_shared<AssetModeVO>();
        mode->PackageFallbackOrder = AssetModeVO::DEFAULT_PACKAGE_FALLBACK_ORDER_1X;
        AssetManager::Instance()->InitAssetMode(mode);
        LibraryHandle::Create("Audio", {"LibraryAudio"})->LoadIntoMemory();
        step();
        manager = LegacyAudioManager::Create();
    }

    int clipCount = 0;

    std::shared_ptr<const platform::audio::AudioClip> clip(float length = 0.5f) {
        const std::string key = "Direct" + std::to_string(clipCount++);
        platform::audio::defineClip(key, length);
        return platform::resources().load<platform::audio::AudioClip>(key);
    }

    void recordEnd(AudioElement* element, const std::string& name) {
        element->OnAudioComplete.add([this, name](void*, const AudioElementEventArgs& e) {
            log.push_back(name + (e.Element ? " complete" : " complete without element"));
        });
        element->OnTimePlayedIncreased.add(
            [this, name](void*, const AudioElementEventArgs&) { log.push_back(name + " pass"); });
    }
};

TEST_F(LegacyAudioTest, CreationBuildsTheHolderAndThePlaceholderElement) {
    EXPECT_EQ(manager->sceneObject().name(), "[LegacyAudioManager]");
    EXPECT_TRUE(manager->sceneObject().survivesSceneSwitch());
    EXPECT_NE(find("[LegacyAudioManager]/Active Audio Instance Holder"), nullptr);
    AudioElement* fake = LegacyAudioManager::FakeAudioElement();
    ASSERT_NE(fake, nullptr);
    EXPECT_EQ(fake->SourceAdapter(), nullptr);
    ASSERT_NE(fake->sceneObject().get<EngineAudioSourceAdapter>(), nullptr);
    EXPECT_EQ(fake->sceneObject().get<EngineAudioSourceAdapter>()->AudioGroupID(),
              AudioGroup::UNGROUPED_GROUP_ID);
    // A second manager shares the placeholder.
    LegacyAudioManager::Create();
    EXPECT_EQ(LegacyAudioManager::FakeAudioElement(), fake);
}

TEST_F(LegacyAudioTest, PlayPutsTheClipOnAPooledAdapterInItsGroupAndLogsTheDeprecation) {
    AudioElement* element = manager->Play("A", SFX);
    ASSERT_NE(element, nullptr);
    EXPECT_TRUE(logs().contains(
        "Play A. This method has been deprecated. Update to use AudioManager Update all Play calls to use "
        "the new "
        "Cue system.\nSee: AudioTest.scene for example usages\nCreating generic AudioCue and Source to play "
        "from..."));
    EXPECT_EQ(element->ClipKey(), "A");
    EXPECT_EQ(element->Clip()->name(), "A");
    EXPECT_TRUE(element->IsPlaying());
    EXPECT_EQ(element->sceneObject().name(), AudioElement::DEFAULT_NAME);
    EXPECT_EQ(element->Parent(), &find("[LegacyAudioManager]/Active Audio Instance Holder")->transform());
    EXPECT_EQ(element->Manager(), manager);
    ASSERT_NE(element->Group(), nullptr);
    EXPECT_EQ(element->Group()->ID(), SFX);
    const auto& cue = *element->SourceAdapter()->Cue();
    ASSERT_EQ(cue.Tracks.size(), 1u);
    EXPECT_EQ(cue.Loop, LoopStrategy::MaintainTrack);
    EXPECT_FLOAT_EQ(cue.Tracks[0].Volume, 1.0f);
    EXPECT_FLOAT_EQ(cue.Tracks[0].Weight, 0.0f);

    // A parent given is used; the group can be changed through the element.
    platform::Object* parent = platform::createObject("Parent");
    AudioElement* second = manager->Play(clip(), MUSIC, 0, 0.0f, &parent->transform());
    EXPECT_EQ(second->Parent(), &parent->transform());
    EXPECT_EQ(second->ClipKey(), "");
    second->SetGroup(AudioManager::Instance()->GetGroup(SFX));
    EXPECT_EQ(second->SourceAdapter()->AudioGroupID(), SFX);
    EXPECT_NE(second->SourceAdapter(), element->SourceAdapter());
}

TEST_F(LegacyAudioTest, LoopsGiveThatManyExtraPassesAndNegativeIsEndless) {
    struct Case {
        int32_t loops;
        int32_t storedLoops;
        int passes;
        bool ends;
    };
    for (const Case& c : {Case{0, 0, 1, true}, Case{2, 2, 3, true}, Case{-5, -2, 10, false}}) {
        SCOPED_TRACE(c.loops);
        log.clear();
        AudioElement* element = manager->Play(clip(), SFX, c.loops);
        EXPECT_EQ(element->Loops(), c.storedLoops);
        recordEnd(element, "e");
        step(20);  // 5 s, ten passes of the clip
        std::vector<std::string> expected(static_cast<size_t>(c.passes), "e pass");
        if (c.ends) expected.push_back("e complete");
        EXPECT_EQ(log, expected);
        EXPECT_EQ(element->IsPlaying(), !c.ends);
        element->Stop();
    }
}

TEST_F(LegacyAudioTest, StopEndsTheSoundAndReportsOnceAndPlayRestartsIt) {
    AudioElement* element = manager->Play(clip(10.0f), SFX);
    recordEnd(element, "e");
    element->Stop();
    EXPECT_FALSE(element->IsPlaying());
    EXPECT_EQ(log, (std::vector<std::string>{"e complete"}));
    step(4);
    EXPECT_EQ(log.size(), 1u);

    element->Play();
    EXPECT_TRUE(element->IsPlaying());
    element->Pause();
    EXPECT_FALSE(element->IsPlaying());
    EXPECT_TRUE(element->SourceAdapter()->IsPaused());
    element->Resume();
    EXPECT_TRUE(element->IsPlaying());
    // Stopping the whole group ends the sound as well.
    manager->StopAllAudioInGroup(SFX);
    EXPECT_TRUE(
        logs().contains("StopAllAudioInGroup 1. This method has been deprecated. Update to use AudioManager "
                        "and update all StopAllAudioInGroup calls to use GetGroup(groupID).StopAll()"));
    EXPECT_FALSE(element->IsPlaying());
    EXPECT_EQ(log, (std::vector<std::string>{"e complete", "e complete"}));
}

TEST_F(LegacyAudioTest, ApplicationPauseOnlySwapsTheSubscriptionAndDisposalDropsIt) {
    const size_t paused = VApplication::OnAppPaused.count();
    const size_t resumed = VApplication::OnAppResumed.count();
    AudioElement* element = manager->Play(clip(10.0f), SFX);
    EXPECT_EQ(VApplication::OnAppPaused.count(), paused + 1);
    VApplication::OnAppPaused.raise(nullptr, EventArgs::Empty());
    EXPECT_TRUE(element->IsPlaying());
    EXPECT_EQ(VApplication::OnAppPaused.count(), paused);
    EXPECT_EQ(VApplication::OnAppResumed.count(), resumed + 1);
    VApplication::OnAppResumed.raise(nullptr, EventArgs::Empty());
    EXPECT_EQ(VApplication::OnAppPaused.count(), paused + 1);
    EXPECT_EQ(VApplication::OnAppResumed.count(), resumed);
    // A replay keeps a single subscription.
    element->Play();
    EXPECT_EQ(VApplication::OnAppPaused.count(), paused + 1);
    element->Dispose();
    EXPECT_EQ(VApplication::OnAppPaused.count(), paused);
    EXPECT_EQ(VApplication::OnAppResumed.count(), resumed);
}

TEST_F(LegacyAudioTest, VolumeAndMuteMultiplyThroughElementGroupAndMaster) {
    AudioElement* element = manager->Play(clip(10.0f), SFX);
    AudioTransform& node = element->SourceAdapter()->AudioTransform();
    element->SetVolume(0.5f);
    manager->SetGroupVolume(SFX, 0.5f);
    manager->SetMasterVolume(0.5f);
    EXPECT_FLOAT_EQ(element->Volume(), 0.5f);
    EXPECT_FLOAT_EQ(manager->MasterVolume(), 0.5f);
    EXPECT_FLOAT_EQ(node.Volume(), 0.125f);
    EXPECT_TRUE(logs().contains(
        "SetGroupVolume 1. This method has been deprecated. Update to use AudioManager and "
        "update all SetGroupVolume calls to use GetGroup(groupID).AudioTransform.LocalVolume"));

    struct Case {
        bool element, group, master, muted;
    };
    for (const Case& c : {Case{true, false, false, true}, Case{false, true, false, true},
                          Case{false, false, true, true}, Case{false, false, false, false}}) {
        element->SetIsMuted(c.element);
        manager->SetGroupIsMuted(SFX, c.group);
        manager->SetIsMuted(c.master);
        EXPECT_EQ(node.IsMuted(), c.muted);
        EXPECT_EQ(element->IsMuted(), c.element);
        EXPECT_EQ(manager->IsMuted(), c.master);
    }
    EXPECT_TRUE(logs().contains(
        "SetGroupIsMuted 1. This method has been deprecated. Update to use AudioManager and "
        "update all SetGroupIsMuted calls to use GetGroup(groupID).AudioTransform.LocalIsMuted"));
    // Another group is not affected.
    AudioElement* music = manager->Play(clip(10.0f), MUSIC);
    manager->SetGroupIsMuted(SFX, true);
    EXPECT_FALSE(music->SourceAdapter()->AudioTransform().IsMuted());
}

TEST_F(LegacyAudioTest, UnknownKeysGiveNoElementAndADisposedManagerThePlaceholder) {
    EXPECT_EQ(manager->Play("Missing", SFX), nullptr);
    EXPECT_EQ(manager->PlayUnique("Missing", SFX), nullptr);
    EXPECT_EQ(manager->PlayUnique("Missing", SFX), nullptr);
    EXPECT_EQ(manager->Play(std::shared_ptr<const platform::audio::AudioClip>(), SFX), nullptr);

    AudioElement* fake = LegacyAudioManager::FakeAudioElement();
    manager->Dispose();
    EXPECT_EQ(manager->Play("A", SFX), fake);
    EXPECT_EQ(manager->Play(clip(), SFX), fake);
    EXPECT_EQ(manager->PlayUnique("A", SFX), fake);
    // The placeholder has no manager: it does not play.
    fake->Play();
    EXPECT_FALSE(fake->IsPlaying());
}

TEST_F(LegacyAudioTest, PlayUniqueRefusesAKeyAlreadyPlayingUntilItEnds) {
    AudioElement* first = manager->PlayUnique("A", SFX);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(manager->PlayUnique("A", SFX), nullptr);
    // Another key plays alongside.
    EXPECT_NE(manager->PlayUnique("B", SFX), nullptr);
    step(4);
    EXPECT_FALSE(first->IsPlaying());
    AudioElement* again = manager->PlayUnique("A", SFX);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, first);

    // A stop through the group, or the element's destruction, frees the key too.
    manager->StopAllAudioInGroup(SFX);
    ASSERT_NE(manager->PlayUnique("A", SFX), nullptr);
    manager->PlayUnique("B", SFX)->Dispose();
    step();
    EXPECT_NE(manager->PlayUnique("B", SFX), nullptr);
}

TEST_F(LegacyAudioTest, PriorityOverridesLetLaterKeysWin) {
    const std::vector<std::string> overrides{"A", "B"};
    AudioElement* a = manager->PlayUnique("A", SFX, -1, 0.0f, nullptr, &overrides);
    recordEnd(a, "A");
    AudioElement* b = manager->PlayUnique("B", SFX, -1, 0.0f, nullptr, &overrides);
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(a->IsPlaying());
    EXPECT_EQ(log, (std::vector<std::string>{"A complete"}));
    EXPECT_EQ(manager->PlayUnique("A", SFX, -1, 0.0f, nullptr, &overrides), nullptr);
    EXPECT_TRUE(b->IsPlaying());

    // A key not in the list stops every listed key that plays.
    a = manager->PlayUnique("A", SFX, -1);
    ASSERT_NE(a, nullptr);
    AudioElement* c = manager->PlayUnique("C", SFX, -1, 0.0f, nullptr, &overrides);
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(a->IsPlaying());
    EXPECT_FALSE(b->IsPlaying());
    EXPECT_TRUE(c->IsPlaying());

    // A refusal keeps the stops already made: with A and C playing, B's list {A, B, C} stops A
    // and then refuses at C.
    a = manager->PlayUnique("A", SFX, -1);
    const std::vector<std::string> order{"A", "B", "C"};
    EXPECT_EQ(manager->PlayUnique("B", SFX, -1, 0.0f, nullptr, &order), nullptr);
    EXPECT_FALSE(a->IsPlaying());
    EXPECT_TRUE(c->IsPlaying());
}

}  // namespace
}  // namespace velmo::audio::testing
