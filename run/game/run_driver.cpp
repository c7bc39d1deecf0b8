/*
 * Drives or follows one run and logs it as text events, whose hash tells whether two runs went
 * alike. Begin launches the run itself and Follow waits for one launched elsewhere; both subscribe
 * through Listen, and the random generator is reseeded when the world is being built. AfterFrame,
 * called after each frame, attaches to the world, polls hit points and distance and settles the
 * outcome, while event handlers add spawns, contacts and sounds. The summary and counts are read
 * from that state; the census functions read the live engine and pools instead.
 */
#include "run/game/run_driver.hpp"

#include <cmath>
#include <cstdio>

#include "actors/abstract_actor.hpp"
#include "app/zeph_application.hpp"
#include "framework/delayed/update_handle_event_pump.hpp"
#include "platform/codec/xxh64.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/core/random.hpp"
#include "platform/input/input.hpp"
#include "platform/io/file_system.hpp"
#include "platform/tween/tween_system.hpp"
#include "player/data/user_data.hpp"
#include "player/persistence/file_path_constants.hpp"
#include "run/constants/enum_member_name.hpp"
#include "run/constants/stage_constants.hpp"
#include "run/definitions/episode_definition.hpp"
#include "run/definitions/stage_definition.hpp"
#include "run/environment/environment.hpp"
#include "run/game/fixed_decimal.hpp"
#include "run/input/input_manager.hpp"
#include "run/pools/game_asset_manager.hpp"
#include "run/sessions/boss_session.hpp"
#include "run/sessions/character_session.hpp"
#include "run/sessions/episode_session.hpp"
#include "run/sessions/game_session.hpp"
#include "run/timing/delta_time_manager.hpp"
#include "run/timing/game_timer.hpp"

namespace kvo::zeph {

namespace {
// The dash stands in for a missing actor, so a contact record keeps its two descriptions.
std::string Describe(const AbstractActor* actor) {
    if (!actor) return "-";
    return EnumMemberName(actor->Type()) + ":" + actor->object().name();
}

// The player record saved in the data folder (or its backup); a new player's when there is none.
// The run saves its result over the stored file, so a stored player is never replaced by a new one.
std::shared_ptr<UserData> StoredOrNewPlayer() {
    const std::string path = FilePathConstants::FILE_PATH_LOCAL_USER_DATA();
    // The main file is tried before the backup. A file that cannot be read is passed over
    // silently; one that reads but does not decode is logged, and the search goes on.
    for (const std::string& candidate : {path, path + FilePathConstants::BACKUP_FILE_SUFFIX}) {
        auto bytes = platform::io::files().readAllBytes(candidate);
        if (!bytes) continue;
        if (auto stored = UserData::DecryptFromLocalPayload(bytes.value(), false)) return stored;
        platform::log::warning("[RunDriver] - " + candidate + " does not hold a player record.");
    }
    return std::make_shared<UserData>();
}

}  // namespace

// LogHash digests exactly this text, so a change to the format changes the hashes. A boss hit in
// frame 12 reads "12 hp BOSS 300->280".
std::string RunEvent::ToString() const {
    return std::to_string(Frame) + " " + Kind + " " + Subject + " " + Values;
}

RunDriver::RunDriver(EpisodeType episode, EpisodeStageType stage, CharacterType character)
    : m_Episode(episode), m_Stage(stage), m_Character(character) {}

// Handlers are registered with this object's address, so each must be removed before it goes. The
// two flags tell which subscriptions are still open.
RunDriver::~RunDriver() {
    Detach();
    if (m_WaitsForWorld)
        Environment::OnEnvironmentBuilding.remove(this, &RunDriver::HandleEnvironmentBuilding);
    if (m_ListensToCues) {
        if (ZEPHApplication* app = ZEPHApplication::Instance())
            app->OnAudioCuePlayed.remove(this, &RunDriver::HandleCuePlayed);
    }
}

// Listen comes first: the world-building handler has to be in place before GoToGame leads to a
// world. Its success also means that the application exists.
bool RunDriver::Begin(uint32_t seed) {
    if (!Listen(seed)) return false;
    ZEPHApplication* app = ZEPHApplication::Instance();
    // A stage played at once, without the start-up flow, plays as the stored player or a new one.
    if (!app->UserDataIsInitialized()) app->SetUserData(StoredOrNewPlayer());
    // The first of two seedings. It covers draws made while the run is being set up;
    // HandleEnvironmentBuilding seeds again for the world itself.
    platform::random().reseed(seed);
    app->GoToGame(m_Episode, m_Stage, m_Character);
    return true;
}

bool RunDriver::Follow(uint32_t seed) {
    if (!Listen(seed)) return false;
    // Makes Attach take the episode and stage from the running session instead of the
    // constructor's arguments.
    m_Follows = true;
    return true;
}

// Fails before changing any state, so a driver without an application stays idle and AfterFrame
// returns at once. Nothing here clears an earlier log or outcome: use one driver per run.
bool RunDriver::Listen(uint32_t seed) {
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (!app) {
        platform::log::error("[RunDriver] - No application to start the run in.");
        return false;
    }
    m_Begun = true;
    m_Seed = seed;
    m_WaitsForWorld = true;
    Environment::OnEnvironmentBuilding.add(this, &RunDriver::HandleEnvironmentBuilding);
    app->OnAudioCuePlayed.add(this, &RunDriver::HandleCuePlayed);
    m_ListensToCues = true;
    return true;
}

void RunDriver::HandleEnvironmentBuilding() {
    // Seeded again at the world: draws made while the run loaded (the menu's and the last run's
    // sounds) leave the run as it is.
    platform::random().reseed(m_Seed);
    // The handler works once. It takes itself off the event so that a later world does not reseed
    // the generator, and clears the flag so that the destructor does not remove it again.
    m_WaitsForWorld = false;
    Environment::OnEnvironmentBuilding.remove(this, &RunDriver::HandleEnvironmentBuilding);
}

// Steps through the run's phases by early returns: no world yet, world built but not simulating,
// playing, lost and perhaps revived, ended. Frames count just while playing, so waiting and
// loading do not shift the log's frame numbers.
void RunDriver::AfterFrame() {
    if (!m_Begun || m_RunGone) return;
    Environment* current = Environment::Instance();
    // The pointers are only compared, as the old world may already be destroyed. The m_RunGone
    // flag then stays set, so the driver does not attach to the next world.
    if (m_Environment && current != m_Environment) {
        // The world went (the player left the run): nothing of it is followed any more.
        m_Environment = nullptr;
        m_RunGone = true;
        return;
    }
    if (!m_Environment) {
        if (!current) return;
        Attach(*current);
    }
    // Actors present before the simulation starts are logged with frame 0, ahead of the "start"
    // record.
    if (!m_RunStarted) {
        if (!m_Environment->IsSimulationStarted()) return;
        m_RunStarted = true;
        Record("start", EnumMemberName(m_Episode), EnumMemberName(m_Stage));
    }
    if (m_Outcome == Outcome::LOSS) {
        // A revive taken on the game-over prompt gives the character its hit points back: the run
        // goes on.
        ReadHitPoints();
        // A loss is watched for a revive on every call, whereas a win falls through to the IsEnded
        // check below and stays final.
        if (m_CharacterHP <= 0) return;
        // Reset before recording, because Record drops everything but "end" once the run has
        // ended. That is also why the rise from zero appears as "revive" and not as an "hp"
        // record.
        m_Outcome = Outcome::UNFINISHED;
        Record("revive", "CHARACTER", "hp=" + std::to_string(m_CharacterHP));
    }
    if (IsEnded()) return;
    // Raised before the polling below, so the first played frame is 1. Spawns and contacts raised
    // before the next call carry this number too.
    ++m_Frames;
    ForwardKeys();
    ReadHitPoints();
    if (m_Environment->Session()) m_Meters = int64_t(std::floor(m_Environment->Session()->MetersTravelled()));
    // A nightmare boss comes back to life: only the character's death ends the run.
    if (m_BossTotalHP > 0 && m_BossHP <= 0 && !StageConstants::IsNightmareStage(m_Stage)) {
        m_Outcome = Outcome::WIN;
    } else if (m_CharacterTotalHP > 0 && m_CharacterHP <= 0) {
        m_Outcome = Outcome::LOSS;
    }
    // The outcome is already set at this point; the record gets through because Record exempts the
    // kind "end".
    if (IsEnded()) Record("end", OutcomeName(m_Outcome), "meters=" + std::to_string(m_Meters));
}

// Subscribes first and then runs the actors already in the world through the same handler, so
// early spawns are logged like later ones. The closing ReadHitPoints sets the starting values;
// with the totals still 0 it logs no change.
void RunDriver::Attach(Environment& environment) {
    m_Environment = &environment;
    if (const GameSession* session = m_Follows ? environment.Session().get() : nullptr) {
        if (const EpisodeSession* episode = session->EpisodeSession.get()) {
            if (episode->Definition) m_Episode = episode->Definition->Type;
            if (episode->StageDefinition) m_Stage = episode->StageDefinition->Stage;
        }
    }
    environment.OnActorAdded.add(this, &RunDriver::HandleActorAdded);
    environment.OnContactDispatched.add(this, &RunDriver::HandleContact);
    for (AbstractActor* actor : environment.Actors()) HandleActorAdded(actor);
    ReadHitPoints();
}

void RunDriver::Detach() {
    // The stored pointer is used only if it is still the current world; otherwise that world may
    // be gone, and its events with it.
    if (!m_Environment || Environment::Instance() != m_Environment) return;
    m_Environment->OnActorAdded.remove(this, &RunDriver::HandleActorAdded);
    m_Environment->OnContactDispatched.remove(this, &RunDriver::HandleContact);
    m_Environment = nullptr;
}

void RunDriver::Record(std::string kind, std::string subject, std::string values) {
    // The log ends with the ending: what the game-over prompt and the way back to the menu do
    // leaves the run's hash as it is.
    if (IsEnded() && kind != "end") return;
    m_Log.push_back({m_Frames, std::move(kind), std::move(subject), std::move(values)});
}

void RunDriver::HandleActorAdded(AbstractActor* actor) {
    if (!actor) return;
    const float z = actor->VirtualPositionZ();
    char values[48] = "z=";
    // The number starts over the terminator of "z=", leaving 46 bytes. The longest finite float
    // needs 44 characters plus a terminator, so it fits. A position of 12.5 gives "z=12.500".
    FixedDecimal::WriteThreeDecimals(values + 2, sizeof values - 2, z);
    Record("spawn", Describe(actor), values);
}

void RunDriver::HandleContact(const char* rule, AbstractActor* reporter, AbstractActor* other) {
    Record("contact", rule, Describe(reporter) + " " + Describe(other));
}

void RunDriver::HandleCuePlayed(const std::string& cue, AudioGroup group) {
    // The cue subscription lasts until the destructor, so sounds from before the world or after it
    // went are dropped here and stay out of the hash.
    if (!m_Environment) return;
    Record("sound", cue, "group=" + std::to_string(int(group)));
}

// Compares with the previous reading and logs a difference such as "100->80". Several changes
// between two calls therefore show as one, and a hit healed in full in between does not show.
void RunDriver::ReadHitPoints() {
    const GameSession* session = m_Environment ? m_Environment->Session().get() : nullptr;
    if (!session) return;
    if (const CharacterSession* character = session->CharacterSession.get()) {
        const int32_t hp = character->CurrentHitPoints();
        // A total of 0 means there has been no reading yet, so the first value is taken over
        // without a record.
        if (m_CharacterTotalHP != 0 && hp != m_CharacterHP)
            Record("hp", "CHARACTER", std::to_string(m_CharacterHP) + "->" + std::to_string(hp));
        m_CharacterHP = hp;
        m_CharacterTotalHP = character->TotalHitPoints();
    }
    // Without a boss session the boss total keeps its value; at 0 it stops AfterFrame from taking
    // the missing boss for a defeated one.
    if (const BossSession* boss = session->BossSession.get()) {
        const int32_t hp = boss->CurrentHitPoints();
        if (m_BossTotalHP != 0 && hp != m_BossHP)
            Record("hp", "BOSS", std::to_string(m_BossHP) + "->" + std::to_string(hp));
        m_BossHP = hp;
        m_BossTotalHP = boss->TotalHitPoints();
    }
}

void RunDriver::ForwardKeys() {
    using platform::input::Key;
    const platform::input::InputSystem& keys = platform::input::state();
    // Keys are dropped while there is no input manager to receive them.
    if (!InputManager::HasInstance()) return;
    std::shared_ptr<InputManager> hub = InputManager::Instance();
    // As the swipes: toward the right edge of the screen is the lane named left.
    if (keys.keyDown(Key::RightArrow)) hub->DispatchCharacterChangeLaneLeft();
    // The checks are independent, so several keys in one frame are all dispatched, in this order.
    if (keys.keyDown(Key::LeftArrow)) hub->DispatchCharacterChangeLaneRight();
    if (keys.keyDown(Key::UpArrow)) hub->DispatchCharacterJump();
    if (keys.keyDown(Key::DownArrow)) hub->DispatchCharacterStomp();
    if (keys.keyDown(Key::Space)) hub->DispatchCharacterFireWeapon();
}

// The order, frame and text of every event count: the same contact one frame later gives another
// hash. An empty log yields the hash of empty input.
uint64_t RunDriver::LogHash() const {
    platform::codec::Xxh64Stream stream;
    for (const RunEvent& event : m_Log) {
        // The newline marks where one event ends, so text cannot move between neighbouring events
        // without changing the digest.
        const std::string line = event.ToString() + "\n";
        stream.update(platform::codec::asBytes(line));
    }
    return stream.digest();
}

// These names go into the "end" record and thus into the hash.
const char* RunDriver::OutcomeName(Outcome outcome) {
    switch (outcome) {
        case Outcome::WIN:
            return "WIN";
        case Outcome::LOSS:
            return "LOSS";
        default:
            return "UNFINISHED";
    }
}

std::string RunDriver::Summary() const {
    // Sixteen hex digits and the terminator. The zero padding keeps leading zeros, so the hash has
    // the same width in every summary.
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(LogHash()));
    return "run " + EnumMemberName(m_Episode) + " " + EnumMemberName(m_Stage) + " " + OutcomeName(m_Outcome) +
           " boss_hp=" + std::to_string(m_BossHP) + "/" + std::to_string(m_BossTotalHP) +
           " hp=" + std::to_string(m_CharacterHP) + "/" + std::to_string(m_CharacterTotalHP) +
           " meters=" + std::to_string(m_Meters) + " frames=" + std::to_string(m_Frames) + " log=" + hash;
}

// Works from the log, so nothing after the ending is counted.
std::string RunDriver::Counts() const {
    int64_t spawns = 0;
    int64_t pickups = 0;
    int64_t contacts = 0;
    for (const RunEvent& event : m_Log) {
        if (event.Kind == "spawn") ++spawns;
        if (event.Kind != "contact") continue;
        ++contacts;
        // For contacts the subject is the rule's name. A pickup is counted in both totals: three
        // contacts, one of them a pickup, give pickups=1 contacts=3.
        if (event.Subject == "CharacterPickup") ++pickups;
    }
    return "counts spawns=" + std::to_string(spawns) + " pickups=" + std::to_string(pickups) +
           " contacts=" + std::to_string(contacts);
}

// Needs no driver or log, so it can be taken before, during or after a run and the values
// compared.
std::string RunDriver::Census() {
    size_t handles = 0;
    // The pump is found by object name; if it or its component is missing, the handle count stays
    // 0.
    if (platform::Object* pump = platform::findObject(velmo::UpdateHandleEventPump::EVENT_PUMP_NAME)) {
        if (auto* events = pump->get<velmo::UpdateHandleEventPump>()) handles = events->OnUpdate.count();
    }
    const Environment* world = Environment::Instance();
    const GameAssetManager* pools = GameAssetManager::Instance();
    const std::shared_ptr<GameTimer> timer = GameTimer::Instance();
    const std::shared_ptr<DeltaTimeManager> manager = DeltaTimeManager::Instance();
    auto field = [](const char* name, size_t value) {
        return std::string(name) + "=" + std::to_string(value);
    };
    // A missing world, pool manager or timer is written as 0 and not left out, so the fields keep
    // their number and order and two lines can be compared directly.
    return field("objects", platform::Engine::current().graph().liveObjectCount()) + " " +
           field("actors", world ? world->Actors().size() : 0) + " " +
           field("pooled", pools ? pools->StoredCount() : 0) + " " +
           field("pool_made", pools ? pools->MadeCount() : 0) + " " + field("update_handles", handles) + " " +
           field("timer_calls", timer ? timer->PendingCallCount() : 0) + " " +
           field("delta_time_subscribers", timer ? timer->OnDeltaTime.count() : 0) + " " +
           field("dtm_animators", manager->AnimatorCount()) + " " +
           field("dtm_tweens", manager->TweenerCount()) + " " +
           field("dtm_sequences", manager->SequenceCount()) + " " +
           field("tweens", size_t(platform::tween::playingCount()));
}

// Lists each pool as stored/made: "key=3/5" means three stored out of five made. The text is empty
// when there is no asset manager or it has no pools.
std::string RunDriver::PoolCensus() {
    std::string census;
    if (const GameAssetManager* pools = GameAssetManager::Instance()) {
        for (const GameAssetManager::PoolCount& pool : pools->PoolCounts()) {
            if (!census.empty()) census += ' ';
            census += pool.Key + "=" + std::to_string(pool.Stored) + "/" + std::to_string(pool.Made);
        }
    }
    return census;
}

}  // namespace kvo::zeph
