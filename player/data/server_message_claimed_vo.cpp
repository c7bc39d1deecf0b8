/*
 * Maps the claimed messages to the single short JSON key "m".
 */
#include "player/data/server_message_claimed_vo.hpp"

namespace kvo::zeph {

void ServerMessageClaimedVO::describe(platform::codec::json::Schema<ServerMessageClaimedVO>& s) {
    s.field("Messages", &ServerMessageClaimedVO::Messages).key("m");
}

}  // namespace kvo::zeph
