#pragma once
// The content of the merchandise cross-promotion prompt.
#include "ui/store/abstract_prompt_cross_promo_content.hpp"

namespace kvo::zeph {

class PromptCrossPromoMerchContent : public AbstractPromptCrossPromoContent {};

}  // namespace kvo::zeph
