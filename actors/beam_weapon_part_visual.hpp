#pragma once
// A pooled piece of a boss's beam; the pool sets its definition while it is handed out.
#include <memory>

#include "framework/core/v_behaviour.hpp"

namespace kvo::zeph {

class BeamWeaponPartDefinition;

class BeamWeaponPartVisual : public velmo::VBehaviour {
public:
    const std::shared_ptr<BeamWeaponPartDefinition>& Definition() const { return m_Definition; }
    void SetDefinition(std::shared_ptr<BeamWeaponPartDefinition> definition) {
        m_Definition = std::move(definition);
    }

private:
    std::shared_ptr<BeamWeaponPartDefinition> m_Definition;
};

}  // namespace kvo::zeph
