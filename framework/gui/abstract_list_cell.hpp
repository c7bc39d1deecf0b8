#pragma once
// Base of a list view cell that shows one data item.
#include "framework/core/v_behaviour.hpp"
#include "framework/gui/detail/list_data_traits.hpp"

namespace velmo::gui::controls {

template <typename TData>
class AbstractListCell : public VBehaviour {
public:
    using DataType = TData;

    ~AbstractListCell() override = default;

    const TData& Data() const { return m_Data; }
    // An item that is not nothing and equals the current one changes nothing; otherwise the item is
    // stored and shown. A cell that has never shown an item always shows the first one, even when
    // it equals the type's default value.
    void SetData(const TData& data) {
        if (m_HasShownData && !detail::IsNothing(m_Data) && detail::AreEqual(m_Data, data)) return;
        m_Data = data;
        m_HasShownData = true;
        UpdateDisplay();
    }

protected:
    AbstractListCell() = default;
    // Shows the current Data.
    virtual void UpdateDisplay() = 0;

private:
    TData m_Data{};
    bool m_HasShownData = false;
};

}  // namespace velmo::gui::controls
