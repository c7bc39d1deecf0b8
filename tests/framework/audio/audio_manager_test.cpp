#include "framework/audio/audio_manager.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "audio_test_fixture.hpp"
#include "framework/audio/engine_audio_source_adapter_pool.hpp"

namespace velmo::audio::testing {
namespace {

using engine_audio::EngineAudioSourceAdapterPool;

class AudioManagerTest : public AudioTest {
protected:
    size_t activeCount(const std::shared_ptr<CueDefinition>& cue) {
        return AudioManager::Instance()->GetActiveInstancesOf(cue.get()).size();
    }
    std::shared_ptr<CueDefinition> limitedCue(MaxInstanceStrategy strategy, float fadeOut = 0.0f) {
        auto cue = makeCue({10.0f}, "Limited");
        cue->MaxInstanceCount = 1;
        cue->MaxInstance = strategy;
        cue->FadeOutDuration = fadeOut;
        return cue;
    }
};

TEST_F(AudioManagerTest, TheSingletonLivesOnItsOwnObjectAndIsReplacedOnlyWhenDestroyed) {
    EXPECT_FALSE(AudioManager::HasInstance());
    AudioManager* manager = AudioManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(AudioManager::Instance(), manager);
    platform::Object* object = find("[AUDIO MANAGER]");
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->survivesSceneSwitch());
    EXPECT_EQ(manager->AudioTransform().Parent(), nullptr);

    manager->Dispose();
    EXPECT_FALSE(AudioManager::HasInstance());
    AudioManager* next = AudioManager::Instance();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, manager);
    step();
    EXPECT_EQ(AudioManager::Instance(), next);
}

TEST_F(AudioManagerTest, GroupsAreMadeOnceUnderTheRootNode) {
    AudioManager* manager = AudioManager::Instance();
    AudioGroup& group = manager->GetGroup(7);
    EXPECT_EQ(&manager->GetOrCreateGroup(7), &group);
    EXPECT_EQ(group.ID(), 7);
    EXPECT_EQ(group.AudioTransform().Parent(), &manager->AudioTransform());
}

TEST_F(AudioManagerTest, GroupMuteAndVolumeReachEveryAdapterOfTheGroupAlsoLaterOnes) {
    auto cue = makeCue({10.0f});
    auto* music = makeAdapter(cue, MUSIC, "Music");
    auto* sfx = makeAdapter(cue, SFX, "Sfx");
    AudioManager* manager = AudioManager::Instance();
    manager->GetGroup(MUSIC).AudioTransform().SetLocalIsMuted(true);
    manager->GetGroup(MUSIC).AudioTransform().SetLocalVolume(0.5f);
    EXPECT_TRUE(sourceOf(music).mute());
    EXPECT_FLOAT_EQ(sourceOf(music).volume(), 0.5f);
    EXPECT_FALSE(sourceOf(sfx).mute());

    auto* later = makeAdapter(cue, MUSIC, "Later");
    EXPECT_TRUE(sourceOf(later).mute());

    sfx->AudioTransform().SetLocalVolume(0.5f);
    sfx->SetAudioGroupID(MUSIC);
    EXPECT_TRUE(sourceOf(sfx).mute());
    EXPECT_FLOAT_EQ(sourceOf(sfx).volume(), 0.25f);

    manager->AudioTransform().SetLocalIsMuted(false);
    manager->GetGroup(MUSIC).AudioTransform().SetLocalIsMuted(false);
    manager->AudioTransform().SetLocalVolume(0.5f);
    EXPECT_FALSE(sourceOf(sfx).mute());
    EXPECT_FLOAT_EQ(sourceOf(sfx).volume(), 0.125f);
}

TEST_F(AudioManagerTest, FailToPlayRefusesThePlayBeyondTheLimit) {
    auto cue = limitedCue(MaxInstanceStrategy::FailToPlay);
    auto* first = makeAdapter(cue, SFX, "First");
    auto* second = makeAdapter(cue, SFX, "Second");
    second->OnPlaybackStopped.add([this] { events.push_back("refused"); });
    first->Play(1, 0.0f);
    second->Play(1, 0.0f);
    EXPECT_TRUE(first->IsPlaying());
    EXPECT_FALSE(second->IsPlaying());
    EXPECT_EQ(events, std::vector<std::string>{"refused"});
    EXPECT_TRUE(
        logs().contains("[AudioManager] Audio Source: Second, Cue: Limited - Maximum Cue instances "
                        "reached. Request to play dismissed."));
    EXPECT_EQ(activeCount(cue), 1u);
}

TEST_F(AudioManagerTest, ReplaceOldestWithoutFadeOutStopsTheFirstAtOnce) {
    auto cue = limitedCue(MaxInstanceStrategy::ReplaceOldest);
    auto* first = makeAdapter(cue, SFX, "First");
    auto* second = makeAdapter(cue, SFX, "Second");
    first->Play(1, 0.0f);
    second->Play(1, 0.0f);
    EXPECT_FALSE(first->IsPlaying());
    EXPECT_TRUE(second->IsPlaying());
    EXPECT_TRUE(
        logs().contains("[AudioManager] Audio Source: First, Cue: Limited - Maximum Cue instances reached. "
                        "Stopping this instance."));
    EXPECT_EQ(activeCount(cue), 1u);
}

TEST_F(AudioManagerTest, ReplaceOldestWithAFadeOutCountsTheFadingInstanceUntilItsFadeEnds) {
    auto cue = limitedCue(MaxInstanceStrategy::ReplaceOldest, 1.0f);
    auto* first = makeAdapter(cue, SFX, "First");
    auto* second = makeAdapter(cue, SFX, "Second");
    auto* third = makeAdapter(cue, SFX, "Third");
    first->Play(1, 0.0f);
    second->Play(1, 0.0f);
    EXPECT_TRUE(first->IsPlaying());
    EXPECT_EQ(activeCount(cue), 2u);
    step(2);
    EXPECT_FLOAT_EQ(sourceOf(first).volume(), 0.5f);

    third->Play(1, 0.0f);  // culls the first again: its fade restarts from 0.5
    EXPECT_EQ(activeCount(cue), 3u);
    step(2);
    EXPECT_FLOAT_EQ(sourceOf(first).volume(), 0.25f);
    step(2);
    EXPECT_FALSE(first->IsPlaying());
    EXPECT_TRUE(second->IsPlaying());
    EXPECT_TRUE(third->IsPlaying());
    EXPECT_EQ(activeCount(cue), 2u);
}

TEST_F(AudioManagerTest, ReplaceNewestCullsTheLatestInstance) {
    auto cue = limitedCue(MaxInstanceStrategy::ReplaceNewest);
    cue->MaxInstanceCount = 2;
    auto* a = makeAdapter(cue, SFX, "A");
    auto* b = makeAdapter(cue, SFX, "B");
    auto* c = makeAdapter(cue, SFX, "C");
    a->Play(1, 0.0f);
    b->Play(1, 0.0f);
    c->Play(1, 0.0f);
    EXPECT_TRUE(a->IsPlaying());
    EXPECT_FALSE(b->IsPlaying());
    EXPECT_TRUE(c->IsPlaying());
    const auto& active = AudioManager::Instance()->GetActiveInstancesOf(cue.get());
    EXPECT_EQ(active, (std::vector<AbstractAudioSourceAdapter*>{a, c}));
}

TEST_F(AudioManagerTest, StopAllStopsEveryOneShotOfTheGroupAndResumeAllWarnsPerAdapter) {
    auto pool = std::make_shared<EngineAudioSourceAdapterPool>();
    auto cue = makeCue({10.0f});
    cue->onEnable();
    std::vector<EngineAudioSourceAdapter*> adapters;
    for (int i = 0; i < 5; ++i) {
        adapters.push_back(pool->AcquireOneShot(cue, SFX));
        adapters.back()->Play(1, 0.0f);
    }
    auto* music = makeAdapter(cue, MUSIC, "Music");
    music->Play(1, 0.0f);
    AudioManager::Instance()->GetGroup(SFX).StopAll();
    for (auto* adapter : adapters) {
        EXPECT_FALSE(adapter->IsPlaying());
        EXPECT_EQ(adapter->AudioGroupID(), AudioGroup::UNGROUPED_GROUP_ID);  // back in the pool
    }
    EXPECT_TRUE(music->IsPlaying());

    auto* other = makeAdapter(cue, MUSIC, "Other");
    other->Play(1, 0.0f);
    AudioManager::Instance()->GetGroup(MUSIC).PauseAll();
    EXPECT_TRUE(music->IsPaused());
    EXPECT_TRUE(other->IsPaused());
    AudioManager::Instance()->GetGroup(MUSIC).ResumeAll();
    EXPECT_TRUE(music->IsPlaying());
    logs().clear();
    AudioManager::Instance()->GetGroup(MUSIC).ResumeAll();
    EXPECT_EQ(logs().count("Isn't paused. Ignoring request."), 2u);
    pool->Dispose();
}

}  // namespace
}  // namespace velmo::audio::testing
