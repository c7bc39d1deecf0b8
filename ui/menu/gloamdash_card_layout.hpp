#pragma once
// The Gloam Dash card's illustration: tilt parallax only, no idle animation.
#include "ui/menu/parallax_card_layout.hpp"

namespace kvo::zeph {

class GloamdashCardLayout : public ParallaxCardLayout {
protected:
    void BuildSequences() override {}
};

}  // namespace kvo::zeph
