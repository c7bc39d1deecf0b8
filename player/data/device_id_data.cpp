/*
 * Maps the identifier list to one JSON field for reading and writing.
 */
#include "player/data/device_id_data.hpp"

namespace kvo::zeph {

void DeviceIDData::describe(platform::codec::json::Schema<DeviceIDData>& s) {
    s.field("DeviceIDs", &DeviceIDData::DeviceIDs).key("DeviceIDs");
}

}  // namespace kvo::zeph
