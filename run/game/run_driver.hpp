#pragma once
// Plays one stage headless: starts it through ZEPHApplication::GoToGame with a seed (or follows
// the next run the player starts from the menu), follows the run frame by frame and keeps an event log
// (frame, kind, subject, values) of spawns, contacts, hit-point changes, sounds and endings, with a hash of
// it. The caller steps the engine and calls AfterFrame once per frame. While the run plays, the arrow keys
// and the space bar steer the character through the input hub (left, right, jump, stomp, fire).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/audio_group.hpp"
#include "platform/core/event.hpp"
#include "platform/core/trackable.hpp"
#include "run/constants/character_type.hpp"
#include "run/constants/episode_stage_type.hpp"
#include "run/constants/episode_type.hpp"

namespace kvo::zeph {

class AbstractActor;
class Environment;

struct RunEvent {
    // Frames of the run so far: 0 while it is built, 1 for its first simulated frame.
    int64_t Frame = 0;
    std::string Kind;
    std::string Subject;
    std::string Values;

    // "frame kind subject values", the form the hash reads.
    std::string ToString() const;
};

class RunDriver : public platform::Trackable {
public:
    enum class Outcome { UNFINISHED, WIN, LOSS };

    RunDriver(EpisodeType episode, EpisodeStageType stage, CharacterType character = CharacterType::NUBBO);
    ~RunDriver();

    // Asks the application for the run; the engine's gameplay generator is reseeded with seed
    // when the run's world begins to build. False (logged) without an application.
    bool Begin(uint32_t seed);
    // Follows the next run started by anyone else (the main menu's play path), with the same
    // reseeding; its world and stage are read from the run once it is built. False (logged)
    // without an application.
    bool Follow(uint32_t seed);
    // Follows the run after an engine frame.
    void AfterFrame();

    // Whether the run's world exists and its simulation was started.
    bool IsRunning() const { return m_RunStarted && !m_RunGone; }
    // Whether a run's simulation has started since Begin or Follow.
    bool HasRunStarted() const { return m_RunStarted; }
    // Whether the world was built and has gone again, or never came.
    bool IsRunGone() const { return m_RunGone; }
    // A win when the boss's hit points run out (not on a nightmare stage, whose boss comes back),
    // a loss when the character's do; a revive after the loss makes the run go on.
    Outcome RunOutcome() const { return m_Outcome; }
    bool IsEnded() const { return m_Outcome != Outcome::UNFINISHED; }
    // Frames since the simulation started, up to the ending.
    int64_t Frames() const { return m_Frames; }

    int32_t CharacterHitPoints() const { return m_CharacterHP; }
    int32_t CharacterTotalHitPoints() const { return m_CharacterTotalHP; }
    int32_t BossHitPoints() const { return m_BossHP; }
    int32_t BossTotalHitPoints() const { return m_BossTotalHP; }
    int64_t Meters() const { return m_Meters; }

    // The events up to the ending, which is the last.
    const std::vector<RunEvent>& Log() const { return m_Log; }
    uint64_t LogHash() const;
    // "run <EPISODE> <STAGE> <WIN|LOSS|UNFINISHED> boss_hp=<n>/<total> hp=<n>/<total> meters=<n>
    // frames=<n> log=<16 hex digits>".
    std::string Summary() const;
    // "counts spawns=<n> pickups=<n> contacts=<n>": the actors made live, the pickups collected and
    // the contacts passed to a rule so far.
    std::string Counts() const;

    // "objects=<n> actors=<n> pooled=<n> pool_made=<n> update_handles=<n> timer_calls=<n>
    // delta_time_subscribers=<n> dtm_animators=<n> dtm_tweens=<n> dtm_sequences=<n> tweens=<n>": the
    // live scene objects, the world's actors, the instances stored in and made by the run's pools,
    // the update handles, the run clock's pending calls and subscribers, the DeltaTimeManager's
    // lists and the playing tweens, to watch a long run for growth.
    static std::string Census();
    // "<asset key>=<stored>/<made> ...": every pool of the run by its key, the instances it holds and
    // has made, to tell a pool that grows from one that only keeps its peak.
    static std::string PoolCensus();

    static const char* OutcomeName(Outcome outcome);

private:
    bool Listen(uint32_t seed);
    void Attach(Environment& environment);
    void Detach();
    void Record(std::string kind, std::string subject, std::string values);
    void HandleActorAdded(AbstractActor* actor);
    void HandleContact(const char* rule, AbstractActor* reporter, AbstractActor* other);
    void HandleCuePlayed(const std::string& cue, AudioGroup group);
    void HandleEnvironmentBuilding();
    void ReadHitPoints();
    void ForwardKeys();

    EpisodeType m_Episode;
    EpisodeStageType m_Stage;
    CharacterType m_Character;
    Environment* m_Environment = nullptr;
    std::weak_ptr<Environment> m_EnvironmentOwner;
    std::vector<RunEvent> m_Log;
    int64_t m_Frames = 0;
    int32_t m_CharacterHP = 0;
    int32_t m_CharacterTotalHP = 0;
    int32_t m_BossHP = 0;
    int32_t m_BossTotalHP = 0;
    int64_t m_Meters = 0;
    Outcome m_Outcome = Outcome::UNFINISHED;
    bool m_Begun = false;
    bool m_Follows = false;
    bool m_RunStarted = false;
    bool m_RunGone = false;
    bool m_ListensToCues = false;
    bool m_WaitsForWorld = false;
    uint32_t m_Seed = 0;
};

}  // namespace kvo::zeph
