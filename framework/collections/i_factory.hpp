#pragma once
// Makes a product for a key.
namespace velmo::core::collection {

template <typename T, typename U>
class IFactory {
public:
    virtual ~IFactory() = default;
    virtual U Create(const T& key) = 0;
};

}  // namespace velmo::core::collection
