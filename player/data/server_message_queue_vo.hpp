#pragma once
// The messages waiting in one queue, in order.
#include <memory>
#include <vector>

#include "framework/data/v_abstract_data_vo.hpp"
#include "player/data/server_message_vo.hpp"

namespace kvo::zeph {

class ServerMessageQueueVO : public velmo::VAbstractDataVO {
public:
    std::vector<std::shared_ptr<ServerMessageVO>> Messages;

    static void describe(platform::codec::json::Schema<ServerMessageQueueVO>& s);
};

}  // namespace kvo::zeph
