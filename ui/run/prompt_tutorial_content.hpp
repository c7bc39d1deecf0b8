#pragma once
// The tutorial prompt's template references.
#include "app/screens/abstract_zeph_content.hpp"
#include "platform/core/ref.hpp"
#include "ui/widgets/sfx_button.hpp"

namespace kvo::zeph {

class PromptTutorialContent : public AbstractZEPHContent {
public:
    // Ends the tutorial.
    platform::Ref<SFXButton> ContinueButton;
};

}  // namespace kvo::zeph
