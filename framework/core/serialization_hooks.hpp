#pragma once
// The hooks a serialiser calls on an object it stores: before writing it and after reading it.
namespace velmo {

class ISerializationHooks {
public:
    virtual ~ISerializationHooks() = default;
    // Run before the serialiser writes the object.
    virtual void BeforeSerialize() = 0;
    // Run after the serialiser has read the object.
    virtual void AfterDeserialize() = 0;
};

}  // namespace velmo
