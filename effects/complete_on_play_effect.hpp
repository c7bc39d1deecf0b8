#pragma once
// The effect of a visual that only has to be shown: it is done as soon as it plays.
#include "effects/abstract_effect.hpp"

namespace kvo::zeph {

class CompleteOnPlayEffect : public AbstractEffect {
public:
    void Play() override { OnComplete.raise(); }
};

}  // namespace kvo::zeph
