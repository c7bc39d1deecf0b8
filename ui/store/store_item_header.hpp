#pragma once
// A section header of the store modal: one label, culled like the items.
#include <string>

#include "framework/core/v_behaviour.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/text.hpp"

namespace platform {
class Transform;
}

namespace kvo::zeph {

class CanvasCull;

class StoreItemHeader : public velmo::VBehaviour {
public:
    // Set in the header's template.
    platform::Ref<platform::ui::Text> m_HeaderText;

    // Creates the template under parent (local placement) and sets its text; null when the
    // template cannot be created.
    static StoreItemHeader* Create(const std::string& templateID, const std::string& headerText,
                                   platform::Transform* parent);

    void SetHeaderText(const std::string& text);
    void ApplyCurvesToHeader();
    void HandleOnCanvasCull();

    CanvasCull* Culling() const { return m_CanvasCull.get(); }

protected:
    void DisposeSelf() override;

private:
    platform::Ref<CanvasCull> m_CanvasCull;
};

}  // namespace kvo::zeph
