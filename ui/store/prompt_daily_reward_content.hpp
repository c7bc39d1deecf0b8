#pragma once
// The daily reward prompt's template references.
#include "app/screens/abstract_zeph_content.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/text.hpp"
#include "ui/widgets/sfx_button.hpp"

namespace kvo::zeph {

class PromptDailyRewardContent : public AbstractZEPHContent {
public:
    platform::Ref<platform::ui::Text> HeaderText;
    platform::Ref<SFXButton> CloseButton;
};

}  // namespace kvo::zeph
