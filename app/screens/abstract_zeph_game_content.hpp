#pragma once
// Base of the content of the 3D game screen.
#include "framework/content/abstract_content.hpp"

namespace kvo::zeph {

class AbstractZEPHGameContent : public velmo::AbstractContent {
protected:
    AbstractZEPHGameContent() = default;
};

}  // namespace kvo::zeph
