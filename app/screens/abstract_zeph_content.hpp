#pragma once
// Base of the content of every 2D interface screen; its scene object carries the screen's canvas.
#include "framework/content/abstract_content.hpp"

namespace kvo::zeph {

class AbstractZEPHContent : public velmo::AbstractContent {
protected:
    AbstractZEPHContent() = default;
};

}  // namespace kvo::zeph
