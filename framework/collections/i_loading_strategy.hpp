#pragma once
// Decides how an acquire finds or makes an item.
namespace velmo::core::collection {

template <typename T>
class ILoadingStrategy {
public:
    virtual ~ILoadingStrategy() = default;
    virtual T Acquire() = 0;
};

}  // namespace velmo::core::collection
