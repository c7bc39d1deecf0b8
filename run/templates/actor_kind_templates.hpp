#pragma once
// The root templates of the pooled actor kinds and the camera rig: each actor with its modules,
// and the transforms it drives below its root.
namespace platform {
class Templates;
}  // namespace platform

namespace kvo::zeph {

class ActorKindTemplates {
public:
    // Defines the root template of every actor kind, the camera rig and the boss collision rig.
    static void Define(platform::Templates& templates);

    ActorKindTemplates() = delete;
};

}  // namespace kvo::zeph
