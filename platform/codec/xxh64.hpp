#pragma once
// XXH64 digests, one-shot and streaming, and their decimal text.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/codec/bytes.hpp"

namespace platform::codec {

uint64_t xxh64(ByteView data, uint64_t seed = 0);

// Digest of data given in pieces; equals xxh64 of the concatenation.
class Xxh64Stream {
public:
    explicit Xxh64Stream(uint64_t seed = 0);
    ~Xxh64Stream();
    Xxh64Stream(Xxh64Stream&&) noexcept;
    Xxh64Stream& operator=(Xxh64Stream&&) noexcept;
    Xxh64Stream(const Xxh64Stream&) = delete;
    Xxh64Stream& operator=(const Xxh64Stream&) = delete;

    void update(ByteView data);
    // The digest of everything so far; more updates may follow.
    uint64_t digest() const;
    void reset(uint64_t seed = 0);

private:
    struct State;
    std::unique_ptr<State> state_;
};

// Decimal digits without sign, leading zeros or separators (1 to 20 digits).
std::string toDecimal(uint64_t value);

}  // namespace platform::codec
