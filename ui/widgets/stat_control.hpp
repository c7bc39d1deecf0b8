#pragma once
// One row of a statistics card: a title and a value, filled once by its owner.
#include <string>

#include "framework/core/v_behaviour.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/text.hpp"

namespace kvo::zeph {

class StatControl : public velmo::VBehaviour {
public:
    // Set in the template.
    platform::Ref<platform::ui::Text> m_TitleText;
    platform::Ref<platform::ui::Text> m_ValueText;

    void Init(const std::string& statName, const std::string& statValue);
};

}  // namespace kvo::zeph
