#include "run/definitions/json_vector3.hpp"

namespace kvo::zeph {

void JsonVector3::describe(platform::codec::json::Schema<JsonVector3>& s) {
    s.field("x", &platform::Vec3::x);
    s.field("y", &platform::Vec3::y);
    s.field("z", &platform::Vec3::z);
}

}  // namespace kvo::zeph
