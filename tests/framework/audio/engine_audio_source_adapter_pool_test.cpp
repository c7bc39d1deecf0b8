#include "framework/audio/engine_audio_source_adapter_pool.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "audio_test_fixture.hpp"
#include "framework/audio/audio_group.hpp"
#include "framework/audio/audio_manager.hpp"
#include "platform/core/component.hpp"

namespace velmo::audio::testing {
namespace {

using engine_audio::EngineAudioSourceAdapterPool;

class PoolTest : public AudioTest {
protected:
    std::shared_ptr<EngineAudioSourceAdapterPool> pool;

    void SetUp() override {
        AudioTest::SetUp();
        pool = std::make_shared<EngineAudioSourceAdapterPool>();
    }
    void TearDown() override {
        pool->Dispose();
        AudioTest::TearDown();
    }
};

class Extra : public platform::Component {};

TEST_F(PoolTest, AcquireTakesAnAdapterOutOfTheContainerAndReleaseResetsItAndPutsItBack) {
    auto cue = makeCue({10.0f});
    cue->onEnable();
    EngineAudioSourceAdapter* adapter = pool->AcquirePermanent(cue, MUSIC);
    EXPECT_EQ(adapter->object().name(), "Pooled EngineAudioSource 0");
    EXPECT_EQ(adapter->object().transform().parent(), nullptr);
    EXPECT_EQ(adapter->Cue(), cue);
    EXPECT_EQ(adapter->AudioGroupID(), MUSIC);

    adapter->AudioTransform().SetLocalVolume(0.3f);
    adapter->object().add<Extra>();
    adapter->Play(1, 0.0f);
    pool->Release(adapter);
    EXPECT_FALSE(adapter->IsPlaying());
    EXPECT_EQ(adapter->AudioGroupID(), AudioGroup::UNGROUPED_GROUP_ID);
    EXPECT_EQ(adapter->Cue(), CueDefinition::NULL_CUE());
    EXPECT_FLOAT_EQ(adapter->AudioTransform().LocalVolume(), 1.0f);
    EXPECT_EQ(adapter->object().transform().parent(), &find("[EngineAudioSourceAdapterPool]")->transform());
    EXPECT_EQ(adapter->object().get<Extra>(), nullptr);
    EXPECT_NE(adapter->object().get<platform::audio::AudioSource>(), nullptr);

    // Last in, first out; a second adapter is made only when the store is empty.
    EXPECT_EQ(pool->AcquirePermanent(SFX), adapter);
    EngineAudioSourceAdapter* second = pool->AcquirePermanent(SFX);
    EXPECT_NE(second, adapter);
    EXPECT_EQ(second->object().name(), "Pooled EngineAudioSource 1");
}

TEST_F(PoolTest, AOneShotReturnsWhenItStopsAlsoWhenItsPlayIsRefused) {
    auto cue = makeCue({0.5f});
    cue->MaxInstanceCount = 1;
    cue->onEnable();
    EngineAudioSourceAdapter* playing = pool->AcquireOneShot(cue, SFX);
    playing->Play(1, 0.0f);

    EngineAudioSourceAdapter* refused = pool->AcquireOneShot(cue, SFX);
    refused->Play(1, 0.0f);
    EXPECT_FALSE(refused->IsPlaying());
    EXPECT_EQ(refused->AudioGroupID(), AudioGroup::UNGROUPED_GROUP_ID);
    EXPECT_EQ(refused->Cue(), CueDefinition::NULL_CUE());
    EXPECT_EQ(pool->AcquirePermanent(SFX), refused);

    step(2);  // the pass ends
    EXPECT_EQ(playing->AudioGroupID(), AudioGroup::UNGROUPED_GROUP_ID);
    EXPECT_TRUE(AudioManager::Instance()->GetActiveInstancesOf(cue.get()).empty());
    EXPECT_EQ(pool->AcquireOneShot(SFX), playing);
}

TEST_F(PoolTest, AOneShotWithAFadeOutReturnsWhenTheFadeEnds) {
    auto cue = makeCue({10.0f});
    cue->FadeOutDuration = 0.5f;
    cue->onEnable();
    EngineAudioSourceAdapter* adapter = pool->AcquireOneShot(cue, SFX);
    adapter->Play(1, 0.0f);
    adapter->Stop();
    step();
    EXPECT_EQ(adapter->AudioGroupID(), SFX);
    step();
    EXPECT_EQ(adapter->AudioGroupID(), AudioGroup::UNGROUPED_GROUP_ID);
    EXPECT_FALSE(sourceOf(adapter).isPlaying());
}

TEST_F(PoolTest, DisposingThePoolDestroysTheContainerAndItsAdapters) {
    EngineAudioSourceAdapter* stored = pool->AcquirePermanent(SFX);
    pool->Release(stored);
    pool->Dispose();
    EXPECT_TRUE(stored->isDestroyed());
    EXPECT_EQ(find("[EngineAudioSourceAdapterPool]"), nullptr);
    pool->Release(stored);  // ignored
    step();
}

}  // namespace
}  // namespace velmo::audio::testing
