#pragma once
// Base of the framework's and the game's data records: a change announcer made on demand, and
// conversion to JSON through the record mapping of platform/codec/json.
//
// A record lists its written members in `static void describe(json::Schema<T>&)`, declared in its
// header and defined in its own .cpp: its public fields, plus the non-public fields and properties
// it includes; `.exclude()` keeps a member out, `.key("x")` names its JSON key and `.alias("y")`
// adds a key accepted when reading. A record marks its hooks by forwarding the codec's hook names
// to them:
//
//     void beforeEncode() { HandleBeforeJSONEncode(); }
//     void afterDecode() { HandleAfterJSONDecode(); }
//     bool canEncode(std::string_view member) { ... }   // encode condition
//     bool canDecode(std::string_view member) { ... }   // decode condition
//
// The base's own state (the binding object, the disposed flag) is never written.
#include <memory>
#include <string>
#include <type_traits>

#include "framework/core/v_abstract_disposable.hpp"
#include "framework/data/binding_helper.hpp"
#include "platform/codec/json/json.hpp"

namespace velmo {

class VAbstractDataVO : public VAbstractDisposable {
public:
    ~VAbstractDataVO() override = default;

    // The record's binding object, made on the first read with the record as sender. Empty once
    // the record is disposed. Keep the returned pointer while dispatching through it.
    std::shared_ptr<BindingHelper> Bindings() const;

    // The record as compact JSON text (members as its describe() lists them; hooks run on it).
    template <typename T>
    static std::string ToJSON(T& record) {
        static_assert(std::is_base_of_v<VAbstractDataVO, T>, "ToJSON takes a data record");
        static_assert(platform::codec::json::Record<T>, "the record needs a describe(json::Schema<T>&)");
        return platform::codec::json::encode(record);
    }

protected:
    VAbstractDataVO() = default;
    // A copy is a fresh record: no binding object, not disposed.
    VAbstractDataVO(const VAbstractDataVO& other) : VAbstractDisposable() { (void)other; }
    // Assigning members keeps the record's own binding object and state.
    VAbstractDataVO& operator=(const VAbstractDataVO&) { return *this; }

    void DisposeSelf() override;

private:
    mutable std::shared_ptr<BindingHelper> m_Bindings;
    bool m_BindingsReleased = false;
};

}  // namespace velmo
