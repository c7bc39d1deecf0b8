#include "framework/assets/library_vo.hpp"

namespace velmo {

void LibraryVO::describe(platform::codec::json::Schema<LibraryVO>& s) {
    s.field("Key", &LibraryVO::Key);
    s.field("Packages", &LibraryVO::Packages);
}

}  // namespace velmo
