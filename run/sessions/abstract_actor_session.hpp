#pragma once
// Base of every actor's run-state record: a run-unique id, the content record the actor was
// made from, and its speed along the track.
#include <cstdint>
#include <memory>

#include "framework/data/v_abstract_data_vo.hpp"
#include "run/definitions/abstract_actor_definition.hpp"

namespace kvo::zeph {

class AbstractActorSession : public velmo::VAbstractDataVO {
public:
    static constexpr uint32_t FIRST_ID = 1;

    // The next session id: 1, 2, 3 …, and 1 again after the largest unsigned 32-bit value.
    static uint32_t GetSessionUniqueID();
    // Starts the ids over, so every run hands out the same ones; called when a run's state is made.
    static void ResetSessionUniqueID();

    ~AbstractActorSession() override = default;

    uint32_t UID() const { return m_UID; }
    void SetUID(uint32_t uid) { m_UID = uid; }

    const std::shared_ptr<AbstractActorDefinition>& Definition() const { return m_Definition; }
    void SetDefinition(std::shared_ptr<AbstractActorDefinition> definition) {
        m_Definition = std::move(definition);
    }

    // Track units per second, added to the actor's virtual Z every frame.
    float Speed = 0.0f;

protected:
    explicit AbstractActorSession(std::shared_ptr<AbstractActorDefinition> definition);

    // The stored definition as a kind, or null when absent or of another kind.
    template <typename T>
    std::shared_ptr<T> DefinitionAs() const {
        return std::dynamic_pointer_cast<T>(m_Definition);
    }

private:
    uint32_t m_UID = 0;
    std::shared_ptr<AbstractActorDefinition> m_Definition;
};

}  // namespace kvo::zeph
