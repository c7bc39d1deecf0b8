#pragma once
// The built-in global run tuning.
#include "run/definitions/initial_setup_definition.hpp"

namespace kvo::zeph {

class PopulateInitialSetupData {
public:
    // Writes the built-in values into a freshly constructed record and runs its decode hook; a
    // second call on the same record fails at the first lane or key already present.
    static void Populate(InitialSetupDefinition& vo);

    PopulateInitialSetupData() = delete;
};

}  // namespace kvo::zeph
