#pragma once
// Base of every content record of a thing placed in a run as an actor.
#include <string>

#include "framework/data/v_abstract_data_vo.hpp"

namespace kvo::zeph {

class AbstractActorDefinition : public velmo::VAbstractDataVO {
public:
    // The record's id, the key of its lookup.
    std::string ID;
    // Asset key of the visual template the actor pool attaches; empty means no separate visual.
    std::string VisualTemplateID;

    static void describe(platform::codec::json::Schema<AbstractActorDefinition>& s);

protected:
    AbstractActorDefinition() = default;
};

}  // namespace kvo::zeph
