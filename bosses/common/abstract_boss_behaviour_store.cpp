/*
 * Maps behaviour ids to factories and calls a factory for each request. Create runs the derived
 * class's registration hooks, which fill the three id maps and the single-slot factories; the
 * getters then look up and call them. Attacks and entrances are mandatory, so an unknown id
 * throws, while exits and the single slots are optional and yield null. Disposal empties the id
 * maps, after which attack and entrance lookups throw.
 */
#include "bosses/common/abstract_boss_behaviour_store.hpp"

#include <stdexcept>
#include <utility>

#include "bosses/common/attack_intensity_vo.hpp"
#include "bosses/common/boss_base_attack_command.hpp"
#include "bosses/common/boss_base_death_command.hpp"
#include "bosses/common/boss_base_victory_from_kill_command.hpp"
#include "bosses/common/boss_exit_command.hpp"
#include "bosses/common/boss_obstacle_mode_command.hpp"

namespace kvo::zeph {

namespace {

// Relies on emplace leaving an existing entry untouched: on a duplicate id the first factory stays
// registered and the call throws. The kind serves only the message.
template <typename Map, typename Factory>
void AddOnce(Map& map, const std::string& id, Factory factory, const char* kind) {
    if (!map.emplace(id, std::move(factory)).second)
        throw std::invalid_argument(std::string("[AbstractBossBehaviourStore] - The ") + kind + " id '" + id +
                                    "' is registered twice.");
}

// Returns a reference into the map, valid until that entry is erased or the map is cleared.
template <typename Map>
const typename Map::mapped_type& Registered(const Map& map, const std::string& id, const char* kind) {
    auto it = map.find(id);
    if (it == map.end())
        throw std::out_of_range(std::string("[AbstractBossBehaviourStore] - No ") + kind +
                                " is registered for '" + id + "'.");
    return it->second;
}

// Calling an empty std::function throws std::bad_function_call, so an empty one gives null
// instead. The trailing return type lets nullptr convert to the factory's own pointer type.
template <typename Factory>
auto Called(const Factory& factory) -> decltype(factory()) {
    return factory ? factory() : nullptr;
}

}  // namespace

AbstractBossBehaviourStore::~AbstractBossBehaviourStore() = default;

void AbstractBossBehaviourStore::Create() {
    if (m_IsCreated) return;
    // Set before the hooks run, so a registration that throws still leaves the store marked as
    // created and a second Create does nothing.
    m_IsCreated = true;
    // These hooks are virtual and overridden in the derived store, so they can't be run from this
    // base's constructor, where the overrides aren't yet in effect.
    RegisterAttacks();
    RegisterEntrances();
    RegisterExits();
    RegisterRunaway();
    RegisterObstacleMode();
    RegisterDeath();
    RegisterResurrection();
    RegisterVictoryFromKill();
}

void AbstractBossBehaviourStore::RegisterAttack(const std::string& id, AttackFactory factory) {
    AddOnce(m_Attacks, id, std::move(factory), "attack");
}

void AbstractBossBehaviourStore::RegisterEntrance(const std::string& id, CommandFactory factory) {
    AddOnce(m_Entrances, id, std::move(factory), "entrance");
}

void AbstractBossBehaviourStore::RegisterExit(const std::string& id, ExitFactory factory) {
    AddOnce(m_Exits, id, std::move(factory), "exit");
}

std::shared_ptr<BossBaseAttackCommand> AbstractBossBehaviourStore::GetAttackByID(
    const std::string& id, AttackIntensity intensity) const {
    // The id is looked up first, so an unknown id with an invalid intensity reports the id.
    const AttackFactory& factory = Registered(m_Attacks, id, "attack");
    // Refused before the attack builds its record, which has no values for such an intensity.
    AttackIntensityVO::RequireKnownIntensity(id, intensity);
    return factory ? factory(intensity) : nullptr;
}

std::shared_ptr<BossBaseCommand> AbstractBossBehaviourStore::GetEntranceByID(const std::string& id) const {
    return Called(Registered(m_Entrances, id, "entrance"));
}

std::shared_ptr<BossExitCommand> AbstractBossBehaviourStore::GetExitByID(const std::string& id) const {
    // Uses a plain find and not Registered, because a missing exit is a normal answer and must not
    // throw.
    auto it = m_Exits.find(id);
    return it == m_Exits.end() ? nullptr : Called(it->second);
}

std::shared_ptr<BossObstacleModeCommand> AbstractBossBehaviourStore::GetObstacleMode() const {
    // A slot that was never registered holds an empty function, which Called turns into null.
    return Called(m_ObstacleMode);
}
std::shared_ptr<BossBaseCommand> AbstractBossBehaviourStore::GetRunaway() const {
    return Called(m_Runaway);
}
std::shared_ptr<BossBaseDeathCommand> AbstractBossBehaviourStore::GetDeath() const {
    return Called(m_Death);
}
std::shared_ptr<BossBaseCommand> AbstractBossBehaviourStore::GetResurrection() const {
    return Called(m_Resurrection);
}
std::shared_ptr<BossBaseVictoryFromKillCommand> AbstractBossBehaviourStore::GetVictoryFromKill() const {
    return Called(m_VictoryFromKill);
}

void AbstractBossBehaviourStore::DisposeSelf() {
    m_Attacks.clear();
    m_Entrances.clear();
    m_Exits.clear();
    m_Death = nullptr;
    m_VictoryFromKill = nullptr;
    VAbstractDisposable::DisposeSelf();
}

}  // namespace kvo::zeph
