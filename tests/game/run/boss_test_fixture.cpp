/*
 * Builds the boss that the tests drive by hand and records what it does. StartWithBoss starts a
 * run, registers a store factory for the boss definition's id and then takes a pooled boss with a
 * session of its own. The store's factories make commands that write to the fixture's journal, so
 * it shows the order in which the boss ran and disposed them. The recording run host is separate:
 * it takes the current host's place for as long as it lives and keeps its own logs.
 */
#include "tests/game/run/boss_test.hpp"

namespace kvo::zeph::test {

// Matches the extern template declarations in the header; dropping one leaves the tests that use
// that command with unresolved symbols.
template class Recording<BossBaseAttackCommand>;
template class Recording<BossBaseCommand>;
template class Recording<BossExitCommand>;
template class Recording<BossObstacleModeCommand>;

void RecordingStore::RegisterAttacks() {
    m_Journal->push_back("register attacks");
    // The factory takes id by value because it can be called after the loop has ended. It holds
    // the store by plain pointer, so it must not be called once the store is gone.
    for (const std::string& id : m_Ids.Attacks)
        RegisterAttack(id, [this, id](AttackIntensity intensity) {
            auto attack = std::make_shared<RecordingAttack>(
                m_Journal, "attack " + id + " " + std::to_string(int(intensity)), intensity);
            // Copied when the command is made: setting OnAttack later affects the next attack, not
            // this one.
            attack->OnExecute = OnAttack;
            return attack;
        });
}

void RecordingStore::RegisterEntrances() {
    m_Journal->push_back("register entrances");
    for (const std::string& id : m_Ids.Entrances)
        RegisterEntrance(id, [this, id] {
            auto entrance = std::make_shared<RecordingCommand>(m_Journal, "entrance " + id);
            entrance->OnExecute = OnEntrance;
            return entrance;
        });
}

void RecordingStore::RegisterExits() {
    m_Journal->push_back("register exits");
    for (const std::string& id : m_Ids.Exits)
        RegisterExit(id, [this, id] { return std::make_shared<RecordingExit>(m_Journal, "exit " + id); });
}

void RecordingStore::RegisterRunaway() {
    m_Journal->push_back("register runaway");
}

void RecordingStore::RegisterObstacleMode() {
    m_Journal->push_back("register obstacle mode");
    // Without the flag no factory is registered. The base overload has to be named with its class,
    // since the override here hides it.
    if (m_Ids.HasObstacleMode)
        AbstractBossBehaviourStore::RegisterObstacleMode(
            [this] { return std::make_shared<RecordingObstacleMode>(m_Journal, "obstacle mode"); });
}

void RecordingStore::RegisterDeath() {
    m_Journal->push_back("register death");
}

void RecordingStore::RegisterResurrection() {
    m_Journal->push_back("register resurrection");
    AbstractBossBehaviourStore::RegisterResurrection(
        [this] { return std::make_shared<RecordingCommand>(m_Journal, "resurrection"); });
}

void RecordingStore::RegisterVictoryFromKill() {
    m_Journal->push_back("register victory from kill");
}

RecordingRunHost::RecordingRunHost() : m_Previous(RunHost::Current()) {
    RunHost::SetCurrent(this);
}

// Nested hosts must be destroyed in reverse order, or a host that is gone becomes current again.
RecordingRunHost::~RecordingRunHost() {
    RunHost::SetCurrent(m_Previous);
}

void RecordingRunHost::PlayAudioCueOneShot(const std::string& cueKey, AudioGroup group, float) {
    Played.push_back(cueKey + " " + std::to_string(int(group)));
}

velmo::engine_audio::EngineAudioSourceAdapter* RecordingRunHost::AcquireAudioAdapter(
    const std::string& cueKey, AudioGroup group) {
    Held.push_back("acquire " + cueKey + " " + std::to_string(int(group)));
    return m_Previous ? m_Previous->AcquireAudioAdapter(cueKey, group) : nullptr;
}

void RecordingRunHost::ReleaseAudioAdapter(velmo::engine_audio::EngineAudioSourceAdapter* adapter) {
    Held.push_back("release");
    if (m_Previous) m_Previous->ReleaseAudioAdapter(adapter);
}

// Runs done before returning, so the caller is not left waiting for a skin; done must hold a
// callable, here and in the two methods below.
void RecordingRunHost::ApplySkin(ActorVisual*, const std::string&, std::function<void()> done) {
    done();
}

void RecordingRunHost::ApplyEquippedHat(ActorVisual*, CharacterType, bool, std::function<void()> done) {
    done();
}

void RecordingRunHost::ApplyEquippedEffect(ActorVisual*, CharacterType, std::function<void()> done) {
    done();
}

void RecordingRunHost::PlayMusicLoopTrack(const std::string&, float) {}

std::shared_ptr<IGameOverPrompt> RecordingRunHost::ShowGameOverPrompt(const GameOverPromptData&) {
    return nullptr;
}

void BossTest::StartWithBoss(EpisodeStageType stage) {
    ASSERT_TRUE(StartRun(EpisodeType::CITY, stage));
    const BossDefinition& definition = *RunBossSession().Definition();
    const std::set<std::string> attacks = BasicBossBehaviourStore::AttackIDsOf(definition);
    ids = {std::vector<std::string>(attacks.begin(), attacks.end()),
           {definition.Entrance->ID},
           {definition.Exit->ID},
           true};
    Boss::RegisterBehaviourStore(definition.ID, [this](const BossDefinition&) {
        auto made = std::make_shared<RecordingStore>(&journal, ids);
        made->Create();
        // Keeps the first store only; bosses made later get their own, and store goes on pointing
        // at the first.
        if (!store) store = made;
        return made;
    });
    boss = registry().GameSession ? MakeBoss() : nullptr;
    ASSERT_NE(boss, nullptr);
    // Drops what was logged while the boss was made, so entry 0 is the first command the test
    // causes.
    journal.clear();
}

Boss* BossTest::MakeBoss() {
    return GameAssetManager::Instance()->GetBoss(NewSession());
}

std::shared_ptr<BossSession> BossTest::NewSession() {
    return std::make_shared<BossSession>(RunBossSession().Definition(),
                                         registry().GameSession->EpisodeSession->StageDefinition);
}

void BossTest::PlayOutAndFinishExit() {
    RecordingExit& exit = Running<RecordingExit>(boss->ExitPattern());
    // Must come before Finish: this event benches the boss, and the check below wants that to have
    // happened before the command completes.
    exit.OnBossPlayOutComplete.raise();
    EXPECT_EQ(State(), BossState::BENCHED);
    exit.Finish();
}

std::shared_ptr<BossSession> BossTest::EditedSession(
    const std::function<void(BossBehaviourPatternStageDefinition&)>& edit, BossType type) {
    const BossDefinition& run = *RunBossSession().Definition();
    auto copy = std::make_shared<BossDefinition>();
    copy->ID = run.ID;
    copy->Type = type;
    copy->TotalHitPoints = run.TotalHitPoints;
    copy->Entrance = run.Entrance;
    copy->Exit = run.Exit;
    const auto& stage = registry().GameSession->EpisodeSession->StageDefinition;
    for (const auto& pattern : run.BossBehaviourPatternStageDefinitions) {
        // Copies the record before the edit, as the run's definition shares it by pointer. Records
        // of other stages are copied too but left as they are.
        auto edited = std::make_shared<BossBehaviourPatternStageDefinition>(*pattern);
        if (edited->Stage == stage->Stage) edit(*edited);
        copy->BossBehaviourPatternStageDefinitions.push_back(edited);
    }
    copy->HandleAfterJSONDecode();
    return std::make_shared<BossSession>(copy, stage);
}

BossDefinition::PatternList BossTest::Patterns(const std::vector<std::string>& ids) {
    BossDefinition::PatternList list;
    for (const std::string& id : ids)
        list.push_back(std::make_shared<BossBehaviourPatternDefinition>(id, AttackIntensity::MEDIUM));
    return list;
}

Weapon* WeaponOfSize(BossTest& t, WeaponSize size) {
    for (const auto& definition : t.registry().GameSession->Definition->WeaponDefinitions)
        if (definition->Size == size)
            return GameAssetManager::Instance()->GetWeapon(std::make_shared<WeaponSession>(definition));
    return nullptr;
}

// Returns the definition's damage, not the hit points lost: a hit of 5 on a boss with 2 left still
// returns 5. The content must hold a weapon of this size, as WeaponOfSize otherwise gives null.
int32_t HitWith(BossTest& t, WeaponSize size) {
    Weapon* weapon = WeaponOfSize(t, size);
    const int32_t damage =
        std::dynamic_pointer_cast<WeaponSession>(weapon->Session())->Definition()->GetDamage();
    t.boss->TakeHit(weapon);
    EXPECT_TRUE(weapon->HasBeenFlaggedForCulling());
    return damage;
}

}  // namespace kvo::zeph::test
