#pragma once
// The actor templates of the thrown weapon and the projectiles: their modules and the transforms
// their classes turn and tilt. Their contact volumes come with their visuals.

namespace platform {
class Templates;
}

namespace kvo::zeph {

class ProjectileTemplates {
public:
    // Defines (or replaces) the two actor templates.
    static void Define(platform::Templates& templates);

    ProjectileTemplates() = delete;
};

}  // namespace kvo::zeph
