#pragma once
// The button row of the generic dialog and the dialogs built like it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/ref.hpp"

namespace platform {
class Transform;
}

namespace kvo::zeph {

class ErrorGenericButton;
class ErrorGenericButtonDataVO;

namespace detail {

// Appends one button widget per record to buttons, in order, under container: WHITE and BLACK
// records take their own template, each object is named "Button<index>", and a press calls
// onPressed with the record's callback. A record of any other type throws
// std::invalid_argument; a template without the widget is logged under logPrefix and skipped.
void CreateDialogButtons(platform::Transform* container,
                         const std::vector<std::shared_ptr<ErrorGenericButtonDataVO>>& records,
                         const std::string& logPrefix,
                         const std::function<void(std::function<void()>)>& onPressed,
                         std::vector<platform::Ref<ErrorGenericButton>>& buttons);

// Adds (true) or removes (false) every button's click listener; freed buttons are skipped.
void SetDialogButtonsInteraction(const std::vector<platform::Ref<ErrorGenericButton>>& buttons, bool enabled);

}  // namespace detail
}  // namespace kvo::zeph
