// The local player save: any bytes decode to a record or to none, never to a crash.
#include <cstddef>
#include <cstdint>
#include <span>

#include "player/data/user_data.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto record = kvo::zeph::UserData::DecryptFromLocalPayload(std::span<const uint8_t>(data, size), false);
    if (record) (void)record->ToJSON();
    return 0;
}
