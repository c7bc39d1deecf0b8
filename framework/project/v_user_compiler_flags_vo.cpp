#include "framework/project/v_user_compiler_flags_vo.hpp"

namespace velmo::project {

void VUserCompilerFlagsVO::describe(platform::codec::json::Schema<VUserCompilerFlagsVO>& s) {
    s.field("Flags", &VUserCompilerFlagsVO::Flags);
}

}  // namespace velmo::project
