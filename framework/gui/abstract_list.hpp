#pragma once
// A list view: a list of data items and one cell per item under a container. Subclasses decide
// where cells come from (AcquireCell, ReleaseCell, typically a pool) and how a cell shows its item.
// After every data change there are at least as many cells as items and cell i shows item i; with
// auto-cull on there are exactly as many cells as items, otherwise surplus cells show the default.
#include <algorithm>
#include <concepts>
#include <ranges>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/v_behaviour.hpp"
#include "framework/gui/abstract_list_cell.hpp"
#include "platform/core/ref.hpp"
#include "platform/math/vector.hpp"
#include "platform/ui/rect_transform.hpp"

namespace velmo::gui::controls {

template <typename TData, typename TCell>
requires std::derived_from<TCell, AbstractListCell<TData>>
class AbstractList : public VBehaviour {
public:
    ~AbstractList() override = default;

    // In display order.
    const std::vector<TData>& Data() const { return m_Data; }

    void AddData(const TData& data) {
        m_Data.push_back(data);
        UpdateCells();
    }
    // All items in order, then one update of the cells.
    template <std::ranges::input_range R>
    requires(std::convertible_to<std::ranges::range_reference_t<const R&>, TData> &&
             !std::convertible_to<const R&, TData>) void AddData(const R& data) {
        for (auto&& item : data) m_Data.push_back(TData(item));
        UpdateCells();
    }
    // The first equal item only; none: no change to the data.
    void RemoveData(const TData& data) {
        auto it = std::find_if(m_Data.begin(), m_Data.end(),
                               [&data](const TData& item) { return detail::AreEqual(item, data); });
        if (it != m_Data.end()) m_Data.erase(it);
        UpdateCells();
    }
    void ClearData() {
        m_Data.clear();
        UpdateCells();
    }

    bool AutoCullUnusedCells() const { return m_AutoCullUnusedCells; }
    // Turning it on culls at once.
    void SetAutoCullUnusedCells(bool autoCull) {
        m_AutoCullUnusedCells = autoCull;
        if (autoCull) CullUnusedCells();
    }

    // Un-places and releases every cell beyond the number of items, in ascending order.
    void CullUnusedCells() {
        DropDestroyedCells();
        size_t first = m_Data.size();
        if (m_Cells.size() <= first) return;
        std::vector<platform::Ref<TCell>> surplus(m_Cells.begin() + std::ptrdiff_t(first), m_Cells.end());
        for (size_t i = 0; i < surplus.size(); ++i) {
            TCell* cell = surplus[i].get();
            if (!cell) continue;
            UnPlaceCell(cell, int(first + i));
            ReleaseCell(cell);
        }
        auto isSurplus = [&surplus](const platform::Ref<TCell>& c) {
            return std::find(surplus.begin(), surplus.end(), c) != surplus.end();
        };
        std::erase_if(m_Cells, isSurplus);
    }

    // Editor setting: the rect transform that holds the cells; null means the list's own.
    platform::ui::RectTransform* CellContainer() const { return m_CellContainer.get(); }
    void SetCellContainer(platform::ui::RectTransform* container) {
        m_CellContainer = platform::Ref<platform::ui::RectTransform>(container);
    }

    // Parents the cell under the container (local placement kept) with a local scale of one.
    virtual void PlaceNewCell(TCell* cell, int index) {
        (void)index;
        platform::ui::RectTransform* container = m_CellContainer.get();
        if (!container) container = platform::ui::rectOf(object());
        cell->transform().setParent(container, false);
        cell->transform().setLocalScale(platform::Vec3(1.0f));
    }
    // Takes the cell out of any parent (local placement kept).
    virtual void UnPlaceCell(TCell* cell, int index) {
        (void)index;
        cell->transform().setParent(nullptr, false);
    }

    void onCreate() override {
        VBehaviour::onCreate();
        if (!m_CellContainer)
            m_CellContainer = platform::Ref<platform::ui::RectTransform>(platform::ui::rectOf(object()));
    }

protected:
    AbstractList() = default;

    // The cell at that position; std::out_of_range outside the cell list.
    TCell* GetCellAt(int index) const {
        if (index < 0 || size_t(index) >= m_Cells.size())
            throw std::out_of_range("[AbstractList] - No cell at index " + std::to_string(index));
        return m_Cells[size_t(index)].get();
    }

    // A new or reused cell.
    virtual TCell* AcquireCell() = 0;
    // Takes back a cell the list no longer uses.
    virtual void ReleaseCell(TCell* cell) = 0;

    void DisposeSelf() override {
        ClearData();
        CullUnusedCells();
        VBehaviour::DisposeSelf();
    }

private:
    void UpdateCells() {
        DropDestroyedCells();
        while (m_Cells.size() < m_Data.size()) {
            TCell* cell = AcquireCell();
            if (!cell) throw std::logic_error("[AbstractList] - AcquireCell gave no cell");
            PlaceNewCell(cell, int(m_Cells.size()));
            m_Cells.push_back(platform::Ref<TCell>(cell));
        }
        size_t count = m_Cells.size();
        // A cell's display may change the list: read both lists afresh on every step.
        for (size_t i = 0; i < count && i < m_Cells.size(); ++i) {
            TCell* cell = m_Cells[i].get();
            if (!cell) continue;
            cell->SetData(i < m_Data.size() ? m_Data[i] : TData{});
        }
        if (m_AutoCullUnusedCells) CullUnusedCells();
    }
    // A cell destroyed from outside can show nothing; it leaves the list.
    void DropDestroyedCells() {
        std::erase_if(m_Cells, [](const platform::Ref<TCell>& c) { return !c; });
    }

    platform::Ref<platform::ui::RectTransform> m_CellContainer;
    std::vector<TData> m_Data;
    std::vector<platform::Ref<TCell>> m_Cells;
    bool m_AutoCullUnusedCells = true;
};

}  // namespace velmo::gui::controls
