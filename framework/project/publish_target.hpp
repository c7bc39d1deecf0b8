#pragma once
// The stores and desktop builds the editor tooling can publish to.
#include <cstdint>

namespace velmo::project {

enum class PublishTarget : int32_t {
    None = 0,
    GooglePlay = 1,
    iOSAppStore = 2,
    StandAloneMacOS = 3,
    StandAloneWindows32 = 4,
    StandAloneWindows64 = 5,
};

}  // namespace velmo::project
