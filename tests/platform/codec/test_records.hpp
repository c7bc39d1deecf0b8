#pragma once
// Records shared by the JSON mapping tests.
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/date_time.hpp"
#include "platform/base/ordered_map.hpp"
#include "platform/codec/json/json.hpp"

namespace codec_test {

namespace json = platform::codec::json;
using platform::base::DateTime;
using platform::base::OrderedMap;

enum class Colour { Red = 0, Green = 1, Blue = 2 };
enum class Size : uint8_t { Small = 1, Large = 200 };

}  // namespace codec_test

template <>
struct platform::codec::json::EnumNames<codec_test::Colour> {
    static constexpr EnumName<codec_test::Colour> entries[] = {{codec_test::Colour::Red, "RED"},
                                                               {codec_test::Colour::Green, "GREEN"},
                                                               {codec_test::Colour::Blue, "BLUE"}};
};
template <>
struct platform::codec::json::EnumNames<codec_test::Size> {
    static constexpr EnumName<codec_test::Size> entries[] = {{codec_test::Size::Small, "SMALL"},
                                                             {codec_test::Size::Large, "LARGE"}};
};

namespace codec_test {

struct Item {
    std::string id;
    std::optional<std::string> hash;
    int64_t bytes = 0;
    DateTime expiry = DateTime::maxValue();

    static void describe(json::Schema<Item>& s) {
        s.field("ID", &Item::id);
        s.field("VerificationHash", &Item::hash);
        s.field("BytesTotal", &Item::bytes);
        s.field("UTCExpiryDate", &Item::expiry).dateKind(platform::base::DateTimeKind::Utc);
    }
};

// Most value forms in one record, with a property block at the end.
struct Profile {
    int version = 2;
    bool forced = false;  // read, never written
    std::optional<std::string> deviceId;
    int64_t m_Coins = 0;
    uint32_t serverVersion = 7;
    int64_t lowest = std::numeric_limits<int64_t>::min();
    uint64_t highest = std::numeric_limits<uint64_t>::max();
    float ratio = 0.1f;
    float half = 0.5f;
    float none = 0.0f;
    double huge = 1e20;
    double negativeZero = -0.0;
    float missing = std::nanf("");
    Colour colour = Colour::Green;
    Colour colourCode = Colour::Blue;
    Size size = Size::Large;
    std::vector<Colour> loadout = {Colour::Red, Colour::Blue};
    OrderedMap<std::string, int> levels = {{"zeta", 1}, {"alpha", 2}};
    OrderedMap<std::string, Item> items;
    std::shared_ptr<Item> absent;
    std::shared_ptr<Item> present = std::make_shared<Item>(Item{"a1", "123", 10, DateTime(5)});
    Item inline_;
    std::vector<std::string> tags = {"t\xc3\xa9", "\t"};
    std::string secret = "hidden";
    nlohmann::ordered_json extra = {{"b", 1}, {"a", {true, nullptr}}};
    int64_t ink_ = 5;
    bool valid_ = false;

    int64_t ink() const { return ink_; }
    void setInk(int64_t v) { ink_ = v; }

    bool canEncode(std::string_view member) const { return member != "forced"; }

    static void describe(json::Schema<Profile>& s) {
        s.field("Version", &Profile::version);
        s.property("Ink", &Profile::ink, &Profile::setInk);  // declared early, written after the fields
        s.field("forced", &Profile::forced);
        s.field("LastSyncedDeviceID", &Profile::deviceId);
        s.field("m_Coins", &Profile::m_Coins).key("Coins").alias("Gold");
        s.field("ServerDataVersion", &Profile::serverVersion);
        s.field("Lowest", &Profile::lowest);
        s.field("Highest", &Profile::highest);
        s.field("Ratio", &Profile::ratio);
        s.field("Half", &Profile::half);
        s.field("None", &Profile::none);
        s.field("Huge", &Profile::huge);
        s.field("NegativeZero", &Profile::negativeZero);
        s.field("Missing", &Profile::missing);
        s.field("Colour", &Profile::colour);
        s.field("ColourCode", &Profile::colourCode).enumAsInt();
        s.field("Size", &Profile::size).enumAsInt();
        s.field("Loadout", &Profile::loadout);
        s.field("Levels", &Profile::levels);
        s.field("Items", &Profile::items);
        s.field("Absent", &Profile::absent);
        s.field("Present", &Profile::present);
        s.field("Inline", &Profile::inline_);
        s.field("Tags", &Profile::tags);
        s.field("secret", &Profile::secret).exclude();
        s.field("Extra", &Profile::extra);
        s.property(
            "IsValid", [](const Profile& p) { return p.valid_; }, [](Profile& p, bool v) { p.valid_ = v; });
    }
};

}  // namespace codec_test
