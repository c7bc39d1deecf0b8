#pragma once
// A section title row of the credits list.
#include <string>

#include "framework/core/v_behaviour.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/text.hpp"

namespace platform {
class Transform;
}

namespace kvo::zeph {

class CreditsHeaderCell : public velmo::VBehaviour {
public:
    static constexpr const char* TEMPLATE_ID = "CreditsHeaderCell_VProc.template";

    platform::Ref<platform::ui::Text> HeaderText;

    void InitValues(const std::string& header, platform::Transform* parent);
};

}  // namespace kvo::zeph
