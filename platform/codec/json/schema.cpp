#include "platform/codec/json/schema.hpp"

namespace platform::codec::json {

namespace {

// FNV-1a; the table is only probed, never iterated.
size_t hashKey(std::string_view key) {
    uint64_t h = 14695981039346656037ull;
    for (const char c : key) h = (h ^ uint8_t(c)) * 1099511628211ull;
    return size_t(h ^ (h >> 29));
}

}  // namespace

MemberSpec::MemberSpec(std::string_view name, bool property, bool holdsEnum, bool holdsDate)
    : name_(name), key_(name), property_(property), holdsEnum_(holdsEnum), holdsDate_(holdsDate) {}
MemberSpec::MemberSpec(const MemberSpec&) = default;
MemberSpec::~MemberSpec() = default;

SchemaBase::SchemaBase() = default;
SchemaBase::~SchemaBase() = default;

const MemberSpec* SchemaBase::find(std::string_view key) const {
    if (slots_.empty()) return nullptr;
    const size_t mask = slots_.size() - 1;
    for (size_t i = hashKey(key) & mask;; i = (i + 1) & mask) {
        const Slot& slot = slots_[i];
        if (!slot.member) return nullptr;
        if (slot.text == key) return slot.member;
    }
}

MemberSpec& SchemaBase::add(std::unique_ptr<MemberSpec> member) {
    MemberSpec& spec = *member;
    members_.push_back(std::move(member));
    return spec;
}

void SchemaBase::finish() {
    // The first member describe() adds binds the codec; without one there is nothing to call.
    if (!codec_.write) throw std::logic_error("json: a record that describes no members");
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& m : members_) {
            if (!m->excluded_ && m->property_ == (pass == 1)) order_.push_back(m.get());
        }
    }
    for (const auto& m : members_) m->prefix_ = quotedText(m->key_) + ":";
    for (size_t i = 0; i < order_.size(); ++i) {
        for (size_t j = 0; j < i; ++j) {
            if (order_[i]->key_ == order_[j]->key_) {
                throw std::logic_error("json: two members write the key " + order_[i]->key_);
            }
        }
    }
    // Names first, then keys, then aliases: the first entry of a text wins.
    std::vector<std::pair<std::string_view, const MemberSpec*>> all;
    for (const MemberSpec* m : order_) all.emplace_back(m->name_, m);
    for (const MemberSpec* m : order_) all.emplace_back(m->key_, m);
    for (const MemberSpec* m : order_) {
        for (const auto& a : m->aliases_) all.emplace_back(a, m);
    }
    size_t size = 8;
    while (size < all.size() * 2) size *= 2;
    slots_.assign(size, Slot{});
    for (const auto& [text, member] : all) {
        if (find(text)) continue;
        for (size_t i = hashKey(text) & (size - 1);; i = (i + 1) & (size - 1)) {
            if (!slots_[i].member) {
                slots_[i] = Slot{std::string(text), member};
                break;
            }
        }
    }
}

}  // namespace platform::codec::json
