#pragma once
// The device identifiers seen by this installation, oldest first.
#include <string>
#include <vector>

#include "framework/data/v_abstract_data_vo.hpp"

namespace kvo::zeph {

class DeviceIDData : public velmo::VAbstractDataVO {
public:
    std::vector<std::string> DeviceIDs;

    static void describe(platform::codec::json::Schema<DeviceIDData>& s);
};

}  // namespace kvo::zeph
