#pragma once
// The messages the player has claimed, by message id.
#include <memory>
#include <string>

#include "framework/data/v_abstract_data_vo.hpp"
#include "platform/base/ordered_map.hpp"
#include "player/data/server_message_vo.hpp"

namespace kvo::zeph {

class ServerMessageClaimedVO : public velmo::VAbstractDataVO {
public:
    platform::base::OrderedMap<std::string, std::shared_ptr<ServerMessageVO>> Messages;

    static void describe(platform::codec::json::Schema<ServerMessageClaimedVO>& s);
};

}  // namespace kvo::zeph
