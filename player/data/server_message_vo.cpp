/*
 * Maps a message's members to short JSON keys, which must stay distinct within the record.
 */
#include "player/data/server_message_vo.hpp"

namespace kvo::zeph {

void ServerMessageVO::describe(platform::codec::json::Schema<ServerMessageVO>& s) {
    s.field("ID", &ServerMessageVO::ID).key("i");
    s.field("Type", &ServerMessageVO::Type).key("t");
    s.field("Header", &ServerMessageVO::Header).key("h");
    // Uses "h2" because Header already takes "h".
    s.field("Title", &ServerMessageVO::Title).key("h2");
    s.field("Message", &ServerMessageVO::Message).key("m");
    s.field("OKBtn", &ServerMessageVO::OKBtn).key("o");
    s.field("VuzezEdirAwarded", &ServerMessageVO::VuzezEdirAwarded).key("b");
    // Excluded because ServerMessagesManager sets this flag itself after decoding the app queue.
    s.field("IsAppMessage", &ServerMessageVO::IsAppMessage).exclude();
}

}  // namespace kvo::zeph
