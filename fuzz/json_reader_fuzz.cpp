// The record mapping's JSON reader: strict and tolerant decoding of a record with every value form.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/date_time.hpp"
#include "platform/base/ordered_map.hpp"
#include "platform/codec/json/json.hpp"
#include "platform/codec/json/tolerant.hpp"

namespace {

struct Inner {
    int32_t Count = 0;
    std::string Name;
    static void describe(platform::codec::json::Schema<Inner>& s) {
        s.field("Count", &Inner::Count);
        s.field("Name", &Inner::Name);
    }
};

struct Everything {
    bool Flag = false;
    int64_t Big = 0;
    uint8_t Small = 0;
    double Real = 0;
    std::string Text;
    std::optional<int32_t> Maybe;
    std::vector<Inner> List;
    std::shared_ptr<Inner> Shared;
    platform::base::OrderedMap<std::string, int32_t> Table;
    platform::base::DateTime When;
    static void describe(platform::codec::json::Schema<Everything>& s) {
        s.field("Flag", &Everything::Flag);
        s.field("Big", &Everything::Big);
        s.field("Small", &Everything::Small);
        s.field("Real", &Everything::Real);
        s.field("Text", &Everything::Text);
        s.field("Maybe", &Everything::Maybe);
        s.field("List", &Everything::List);
        s.field("Shared", &Everything::Shared);
        s.field("Table", &Everything::Table);
        s.field("When", &Everything::When);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace json = platform::codec::json;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto strict = json::decode<Everything>(text);
    std::vector<std::string> wrongTyped;
    auto tolerant = json::decodeTolerant<Everything>(text, wrongTyped);
    // What decodes strictly decodes tolerantly too, with nothing skipped.
    if (strict.ok() && (!tolerant.ok() || !wrongTyped.empty())) __builtin_trap();
    if (tolerant.ok()) (void)json::encode(tolerant.value());
    return 0;
}
