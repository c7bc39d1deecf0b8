/*
 * Maps the ordered message list to the JSON key "m".
 */
#include "player/data/server_message_queue_vo.hpp"

namespace kvo::zeph {

void ServerMessageQueueVO::describe(platform::codec::json::Schema<ServerMessageQueueVO>& s) {
    s.field("Messages", &ServerMessageQueueVO::Messages).key("m");
}

}  // namespace kvo::zeph
