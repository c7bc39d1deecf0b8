#pragma once
// The content of the earlier game's cross-promotion prompt.
#include "ui/store/abstract_prompt_cross_promo_content.hpp"

namespace kvo::zeph {

class PromptCrossPromoKRELLContent : public AbstractPromptCrossPromoContent {};

}  // namespace kvo::zeph
