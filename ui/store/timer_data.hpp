#pragma once
// A timed store offer, by id in the app data.
#include "framework/data/v_abstract_data_vo.hpp"

namespace kvo::zeph {

class TimerData : public velmo::VAbstractDataVO {
public:
    static void describe(platform::codec::json::Schema<TimerData>&) {}
};

}  // namespace kvo::zeph
