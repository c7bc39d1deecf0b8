#pragma once
// The visual pools an actor pool draws on: the visual of an actor kind by asset key.
#include <string>

#include "run/constants/actor_type.hpp"

namespace kvo::zeph {

class ActorVisual;

class IGameAssetVisuals {
public:
    virtual ~IGameAssetVisuals() = default;
    virtual ActorVisual* GetVisualTemplate(ActorType type, const std::string& assetKey) = 0;
    virtual void ReturnVisualTemplate(const std::string& assetKey, ActorVisual* visual) = 0;
};

}  // namespace kvo::zeph
