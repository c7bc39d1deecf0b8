/*
 * Plays the sounds that animation clips ask for by name, using the table a derived class returns
 * from OneShots. Invoke finds the row, weighs its guard against the run's boss state and sends the
 * cues to the run host. Separately, the class manages one looping source borrowed from the host:
 * StartPausedLoop takes it, InvokeHeldLoop resumes or pauses it, and ReleaseHeldSource gives it
 * back. m_HeldSource is null whenever nothing is borrowed.
 */
#include "bosses/common/boss_event_sfx.hpp"

#include <algorithm>

#include "actors/boss.hpp"
#include "actors/run_host.hpp"
#include "bosses/common/city_boss_event_sfx.hpp"
#include "bosses/common/junkyard_boss_event_sfx.hpp"
#include "bosses/common/library_boss_event_sfx.hpp"
#include "bosses/common/pirate_boss_event_sfx.hpp"
#include "framework/audio/engine_audio_source_adapter.hpp"
#include "platform/anim/animation_event.hpp"
#include "run/sessions/boss_session.hpp"
#include "run/sessions/game_data_manager.hpp"

namespace kvo::zeph {

const std::vector<std::string>& BossEventSFX::AudioCueKeys() {
    // Collected once, on the first call, and kept in the order first seen: loops, then the four
    // tables. A cue used by several rows or worlds is added only the first time.
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> all;
        auto add = [&all](const std::string& cue) {
            if (std::find(all.begin(), all.end(), cue) == all.end()) all.push_back(cue);
        };
        for (const char* loop : {CityBossEventSFX::ENGINE_LOOP_SFX, JunkyardBossEventSFX::ROLL_LOOP_SFX,
                                 LibraryBossEventSFX::PRESSURE_LOOP_SFX, LibraryBossEventSFX::FIRE_SFX,
                                 PirateBossEventSFX::RUN_LOOP_SFX})
            add(loop);
        for (const auto* table : {&CityBossEventSFX::Table(), &JunkyardBossEventSFX::Table(),
                                  &LibraryBossEventSFX::Table(), &PirateBossEventSFX::Table()})
            for (const OneShot& row : *table)
                for (const char* cue : row.Cues) add(cue);
        return all;
    }();
    return keys;
}

void BossEventSFX::onAnimationEvent(const platform::anim::AnimationEvent& event) {
    Invoke(event.name);
}

bool BossEventSFX::Invoke(const std::string& method) {
    const std::vector<OneShot>& table = OneShots();
    // The first row with the name wins, so a second row for the same method would never play;
    // several cues for one method belong in one row.
    auto row =
        std::find_if(table.begin(), table.end(), [&method](const OneShot& r) { return method == r.Method; });
    if (row == table.end()) return false;
    const std::optional<BossState> state = RunBossState();
    // A guarded row still counts as handled, hence true without a sound. A JUMP row is silent in
    // TRANSITION_INTO_PLAY but plays in TRANSITION_OUT_OF_PLAY, and a LAND row the other way
    // round. Outside a run the state is empty and equals neither, so the cues play.
    if (row->When == Guard::JUMP && state == BossState::TRANSITION_INTO_PLAY) return true;
    if (row->When == Guard::LAND && state == BossState::TRANSITION_OUT_OF_PLAY) return true;
    for (const char* cue : row->Cues) PlayCue(cue, row->Group);
    return true;
}

void BossEventSFX::PlayCue(const std::string& cue, AudioGroup group) {
    if (RunHost* host = RunHost::Current()) host->PlayAudioCueOneShot(cue, group, 1.0f);
}

std::optional<BossState> BossEventSFX::RunBossState() {
    const GameDataManager* registry = GameDataManager::Instance();
    const Boss* boss = registry ? registry->Boss.get() : nullptr;
    const BossSession* session = boss ? boss->BossSession() : nullptr;
    if (!session) return std::nullopt;
    return session->State();
}

void BossEventSFX::StartPausedLoop(const char* cue, bool silent) {
    RunHost* host = RunHost::Current();
    if (!host) return;
    // The member can hold one source; taking another without giving back the first would lose the
    // only pointer to it.
    ReleaseHeldSource();
    m_HeldSource = host->AcquireAudioAdapter(cue, AudioGroup::Boss);
    if (!m_HeldSource) return;
    // Muted before Play, so that nothing is heard in the moment before the pause.
    if (silent) m_HeldSource->AudioTransform().SetLocalVolume(0.0f);
    m_HeldSource->Play(-1, 0.0f);
    m_HeldSource->Pause();
}

// The result tells whether the method was one of the two, not whether the source changed: with no
// source held, or with mayPause false on a pause event, it is still true. A caller can therefore
// go on to its own table only on false.
bool BossEventSFX::InvokeHeldLoop(const std::string& method, const char* resumeMethod,
                                  const char* pauseMethod, bool mayPause) {
    if (method == resumeMethod) {
        if (m_HeldSource && !m_HeldSource->IsPlaying()) m_HeldSource->Resume();
        return true;
    }
    if (method != pauseMethod) return false;
    if (m_HeldSource && mayPause) m_HeldSource->Pause();
    return true;
}

void BossEventSFX::ReleaseHeldSource() {
    if (!m_HeldSource) return;
    if (RunHost* host = RunHost::Current()) host->ReleaseAudioAdapter(m_HeldSource);
    // Cleared even when there is no host to take the source back, so a second release does
    // nothing.
    m_HeldSource = nullptr;
}

void BossEventSFX::DisposeSelf() {
    ReleaseHeldSource();
    velmo::VBehaviour::DisposeSelf();
}

}  // namespace kvo::zeph
