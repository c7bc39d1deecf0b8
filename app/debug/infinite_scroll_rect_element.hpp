#pragma once
// Base of the heavy row objects an InfiniteScrollRect lends to its visible slots.
#include "platform/core/component.hpp"

namespace kvo::zeph {

template <typename TData>
class InfiniteScrollRectElement : public platform::Component {
public:
    using Component::Component;

    // Shows the item of the slot that took this element.
    virtual void SetData(const TData& /*data*/) {}
    // The slot's height when the list follows its elements' heights.
    virtual float GetHeight() { return 0.0f; }
};

}  // namespace kvo::zeph
