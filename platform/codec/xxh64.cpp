#include "platform/codec/xxh64.hpp"

#include <xxhash.h>

#include <charconv>

#include "platform/codec/codec_error.hpp"

namespace platform::codec {

struct Xxh64Stream::State {
    XXH64_state_t* state = nullptr;
    ~State() { XXH64_freeState(state); }
};

uint64_t xxh64(ByteView data, uint64_t seed) {
    return XXH64(data.data(), data.size(), seed);
}

Xxh64Stream::Xxh64Stream(uint64_t seed) : state_(std::make_unique<State>()) {
    state_->state = XXH64_createState();
    if (!state_->state) throw CodecError("xxh64: cannot allocate a hash state");
    reset(seed);
}

Xxh64Stream::~Xxh64Stream() = default;
Xxh64Stream::Xxh64Stream(Xxh64Stream&&) noexcept = default;
Xxh64Stream& Xxh64Stream::operator=(Xxh64Stream&&) noexcept = default;

void Xxh64Stream::update(ByteView data) {
    if (!data.empty()) XXH64_update(state_->state, data.data(), data.size());
}

uint64_t Xxh64Stream::digest() const {
    return XXH64_digest(state_->state);
}

void Xxh64Stream::reset(uint64_t seed) {
    XXH64_reset(state_->state, seed);
}

std::string toDecimal(uint64_t value) {
    char buf[24];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

}  // namespace platform::codec
