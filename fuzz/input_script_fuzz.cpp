// Input scripts: parsing either gives commands or a ScriptError, nothing else.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/host/input_script.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        (void)platform::host::parseInputScript(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const platform::host::ScriptError&) {
    }
    return 0;
}
