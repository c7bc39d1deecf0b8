#pragma once
// One message addressed by the service side to every player or to one player: the texts of its
// dialog and the Vuzez Edir it grants.
#include <cstdint>
#include <optional>
#include <string>

#include "framework/data/v_abstract_data_vo.hpp"
#include "player/data/server_message_type.hpp"

namespace kvo::zeph {

class ServerMessageVO : public velmo::VAbstractDataVO {
public:
    std::optional<std::string> ID;
    ServerMessageType Type = ServerMessageType::AWARD_VUZEZ_EDIR;
    std::optional<std::string> Header;
    std::optional<std::string> Title;
    std::optional<std::string> Message;
    std::optional<std::string> OKBtn;
    int64_t VuzezEdirAwarded = 0;
    // Set in memory on the messages of the app queue; never written.
    bool IsAppMessage = false;

    static void describe(platform::codec::json::Schema<ServerMessageVO>& s);
};

}  // namespace kvo::zeph
