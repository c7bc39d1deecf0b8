#pragma once
// A 3-vector member of a content record, written to JSON as {"x":…,"y":…,"z":…}. It is a
// platform::Vec3 in every other respect.
#include "platform/codec/json/schema.hpp"
#include "platform/math/vector.hpp"

namespace kvo::zeph {

class JsonVector3 : public platform::Vec3 {
public:
    JsonVector3() : platform::Vec3(0.0f) {}
    JsonVector3(const platform::Vec3& v) : platform::Vec3(v) {}  // NOLINT: implicit by design
    JsonVector3(float x, float y, float z) : platform::Vec3(x, y, z) {}

    static void describe(platform::codec::json::Schema<JsonVector3>& s);
};

}  // namespace kvo::zeph
