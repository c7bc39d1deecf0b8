#pragma once
// A scroll view for long lists of heavy rows: every item gets a light slot under the content (placed
// by the content's layout), and only the slots inside the viewport hold an element from a pool.
// Elements that leave the viewport go back to the pool and are hidden at the end of the late update
// unless a slot takes them again in the same pass. Slots and elements are never destroyed.
#include <algorithm>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "app/debug/infinite_scroll_rect_element.hpp"
#include "app/debug/rect_transform_extensions.hpp"
#include "platform/base/format.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/templates.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_rect.hpp"

namespace kvo::zeph {

template <typename TElement, typename TData>
class InfiniteScrollRect : public platform::ui::ScrollRect {
    static_assert(std::is_base_of_v<InfiniteScrollRectElement<TData>, TElement>,
                  "elements derive from InfiniteScrollRectElement of the data type");

public:
    using DataList = std::vector<TData>;

    class ElementSlot {
    public:
        explicit ElementSlot(platform::ui::RectTransform* slot) : spawnedSlot(slot) {}

        void SetData(const TData& item) { data = item; }
        // Outside when entirely beyond one edge of the rect; touching edges count as inside. A slot
        // destroyed from outside counts as outside.
        bool IsOutsideRect(const platform::Rect& worldRect) const {
            if (!spawnedSlot) return true;
            return IsOutside(RectTransformExtensions::GetWorldRect(*spawnedSlot), worldRect);
        }
        // The same with the world matrix of the slot's parent already known.
        bool IsOutsideRect(const platform::Rect& worldRect, const platform::Mat4& parentToWorld) const {
            if (!spawnedSlot) return true;
            return IsOutside(RectTransformExtensions::GetWorldRect(*spawnedSlot, parentToWorld), worldRect);
        }

        platform::Ref<platform::ui::RectTransform> spawnedSlot;
        TData data{};
        int referencedElementIndex = -1;

    private:
        static bool IsOutside(const platform::Rect& s, const platform::Rect& v) {
            return s.xMax() < v.xMin() || s.yMax() < v.yMin() || s.xMin() > v.xMax() || s.yMin() > v.yMax();
        }
    };

    // Set by the template.
    platform::Ref<TElement> elementTemplate;
    int prewarmElements = 0;
    int numElementsPerSpawn = 1;
    platform::Ref<platform::ui::RectTransform> overrideSlotTemplate;
    bool useDynamicSlotHeights = false;

    // Copies the items.
    void SetData(const DataList& data) {
        listData = std::make_shared<DataList>(data);
        RefreshSlots();
    }
    // Shares the caller's list; its later changes show at the next refresh.
    void SetData(std::shared_ptr<DataList> data) {
        listData = data ? std::move(data) : std::make_shared<DataList>();
        RefreshSlots();
    }

    void onStart() override {
        ScrollRect::onStart();
        SpawnElements(prewarmElements);
    }

    void onLateUpdate() override {
        ScrollRect::onLateUpdate();
        if (isDestroyed()) return;
        platform::ui::RectTransform* view = viewport();
        if (!view) {
            if (!m_WarnedNoViewport)
                platform::log::error(LogText(":InfiniteScrollRect] No viewport is set!"));
            m_WarnedNoViewport = true;
        } else {
            const platform::Rect viewRect = RectTransformExtensions::GetWorldRect(*view);
            // Slots normally share one parent: its world matrix is worked out once per pass.
            platform::Transform* sharedParent = nullptr;
            platform::Mat4 sharedParentToWorld(1.0f);
            const size_t count = std::min(elementSlots.size(), listData->size());
            for (size_t i = 0; i < count; ++i) {
                platform::ui::RectTransform* slot = elementSlots[i].spawnedSlot.get();
                platform::Transform* parent = slot ? slot->parent() : nullptr;
                bool outside = false;
                if (!parent) {
                    outside = elementSlots[i].IsOutsideRect(viewRect);
                } else {
                    if (parent != sharedParent) {
                        sharedParent = parent;
                        sharedParentToWorld = parent->localToWorld();
                    }
                    outside = elementSlots[i].IsOutsideRect(viewRect, sharedParentToWorld);
                }
                if (outside) {
                    if (elementSlots[i].referencedElementIndex >= 0) ReleaseSlot(i);
                } else if (elementSlots[i].referencedElementIndex < 0) {
                    PopulateSlot(i);
                }
            }
        }
        if (!elementsToDeactivate.empty()) {
            for (int index : elementsToDeactivate) {
                if (TElement* element = spawnedElements[size_t(index)].get())
                    element->object().setActive(false);
            }
            elementsToDeactivate.clear();
        }
    }

    // Read access for the lists that host this component.
    const std::vector<ElementSlot>& ElementSlots() const { return elementSlots; }
    const std::vector<platform::Ref<TElement>>& SpawnedElements() const { return spawnedElements; }
    size_t AvailableElementCount() const { return availableElements.size(); }

protected:
    std::shared_ptr<DataList> listData = std::make_shared<DataList>();
    std::vector<platform::Ref<TElement>> spawnedElements;
    std::deque<int> availableElements;
    std::vector<ElementSlot> elementSlots;
    std::set<int> elementsToDeactivate;

private:
    std::string LogText(const char* text) const { return "[" + object().name() + text; }

    void SpawnElements(int count) {
        if (!elementTemplate) {
            if (count > 0) {
                platform::log::error(LogText(
                    ":InfiniteScrollRect] Failed to find expected component on spawned elementTemplate!"));
            }
            return;
        }
        for (int n = 0; n < count; ++n) {
            platform::Object* copy =
                platform::templates().instantiate(elementTemplate->object(), &transform());
            TElement* element = copy->get<TElement>();
            copy->setActive(false);
            if (!element) {
                platform::log::error(LogText(
                    ":InfiniteScrollRect] Failed to find expected component on spawned elementTemplate!"));
                continue;
            }
            availableElements.push_back(int(spawnedElements.size()));
            spawnedElements.emplace_back(element);
        }
    }

    void RefreshSlots() {
        platform::ui::RectTransform* parent = content();
        while (elementSlots.size() < listData->size()) {
            const std::string name =
                platform::base::format("{0}_Slot{1}", object().name(), elementSlots.size());
            platform::ui::RectTransform* slot = nullptr;
            if (overrideSlotTemplate) {
                platform::Object* copy =
                    platform::templates().instantiate(overrideSlotTemplate->object(), parent);
                copy->setName(name);
                copy->setActive(true);
                slot = platform::ui::rectOf(*copy);
            } else {
                slot = platform::ui::rectOf(*platform::ui::createUIObject(name, parent));
            }
            elementSlots.emplace_back(slot);
        }
        for (size_t i = 0; i < elementSlots.size(); ++i) {
            ElementSlot& slot = elementSlots[i];
            const bool hasItem = i < listData->size();
            if (slot.spawnedSlot) slot.spawnedSlot->object().setActive(hasItem);
            if (hasItem) {
                slot.SetData((*listData)[i]);
                if (slot.referencedElementIndex >= 0) {
                    TElement* element = spawnedElements[size_t(slot.referencedElementIndex)].get();
                    if (!element) continue;
                    element->SetData(slot.data);
                    if (useDynamicSlotHeights && slot.spawnedSlot) {
                        slot.spawnedSlot->setSizeKeepingAnchors(platform::ui::Axis::Vertical,
                                                                element->GetHeight());
                    }
                }
            } else {
                slot.SetData(TData{});
                if (slot.referencedElementIndex >= 0) ReleaseSlot(i);
            }
        }
    }

    void PopulateSlot(size_t i) {
        ElementSlot& slot = elementSlots[i];
        if (slot.referencedElementIndex >= 0) {
            platform::log::error(
                LogText(":InfiniteScrollRect] Attempted to assign an element to a slot that wasn't empty!"));
            return;
        }
        if (!slot.spawnedSlot) return;
        if (availableElements.empty()) SpawnElements(numElementsPerSpawn);
        if (availableElements.empty()) {
            // Nothing to lend: the slot stays empty until a refill yields an element.
            if (!m_WarnedNoElement) {
                platform::log::error(
                    LogText(":InfiniteScrollRect] No element could be spawned for a visible slot!"));
            }
            m_WarnedNoElement = true;
            return;
        }
        const int index = availableElements.front();
        availableElements.pop_front();
        slot.referencedElementIndex = index;
        TElement* element = spawnedElements[size_t(index)].get();
        // An element destroyed from outside is never lent again.
        if (!element) {
            slot.referencedElementIndex = -1;
            return;
        }
        element->transform().setParent(slot.spawnedSlot.get(), false);
        element->SetData(slot.data);
        element->transform().setLocalPosition(platform::Vec3(0.0f));
        if (useDynamicSlotHeights) {
            slot.spawnedSlot->setSizeKeepingAnchors(platform::ui::Axis::Vertical, element->GetHeight());
        }
        elementsToDeactivate.erase(index);
        if (!element->object().activeSelf()) element->object().setActive(true);
    }

    void ReleaseSlot(size_t i) {
        ElementSlot& slot = elementSlots[i];
        if (slot.referencedElementIndex < 0) {
            platform::log::error(LogText(":InfiniteScrollRect] Attempted to release an empty slot!"));
            return;
        }
        availableElements.push_back(slot.referencedElementIndex);
        elementsToDeactivate.insert(slot.referencedElementIndex);
        slot.referencedElementIndex = -1;
    }

    bool m_WarnedNoViewport = false;
    bool m_WarnedNoElement = false;
};

}  // namespace kvo::zeph
