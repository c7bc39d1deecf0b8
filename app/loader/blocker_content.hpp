#pragma once
// The blocker's content: an empty full-screen canvas.
#include "app/screens/abstract_zeph_content.hpp"

namespace kvo::zeph {

class BlockerContent : public AbstractZEPHContent {};

}  // namespace kvo::zeph
