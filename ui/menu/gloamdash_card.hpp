#pragma once
// A card with neither title nor background.
#include "ui/menu/abstract_episode_card.hpp"

namespace kvo::zeph {

class GloamdashCard : public AbstractEpisodeCard {
public:
    bool ShouldShowEpisodeTitle() const override { return false; }
    bool ShouldLoadParallaxBackground() const override { return false; }
};

}  // namespace kvo::zeph
