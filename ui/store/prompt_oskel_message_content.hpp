/*
 * Holds the references that BuildOskelMessage fills when it builds the template and that
 * PromptOskelMessageController then reads and animates.
 */
#pragma once
// The letter prompt's template references.
#include "app/screens/abstract_zeph_content.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "ui/widgets/sfx_button.hpp"

namespace kvo::zeph {

class PromptOskelMessageContent : public AbstractZEPHContent {
public:
    // Sits on the template's root, so fading it at play-out takes the background, letter and
    // button along together.
    platform::Ref<platform::ui::CanvasGroup> PromptCanvas;
    platform::Ref<platform::ui::Image> NubboStamp;
    platform::Ref<platform::ui::Image> FadeBlocker;
    platform::Ref<platform::ui::Text> OskelMessageText;
    platform::Ref<platform::ui::Text> FromMessageText;
    platform::Ref<platform::ui::Text> OskelFennText;
    platform::Ref<SFXButton> ContinueButton;
    platform::Ref<platform::ui::Text> ContinueText;
};

}  // namespace kvo::zeph
