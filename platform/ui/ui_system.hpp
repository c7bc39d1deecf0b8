#pragma once
// The engine's UI state: canvases, layout controllers, graphic rebuilds and the current event system.
#include <array>
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "platform/core/engine_system.hpp"
#include "platform/core/ref.hpp"

namespace platform::ui {

class Canvas;
class EventSystem;
class LayoutController;
class Graphic;
class RectTransform;

class UISystem : public EngineSystem {
public:
    // 8.2: dirty layouts, then dirty graphics.
    void onPhase(Phase phase) override;
    PhaseSet phases() const override { return phaseSet(Phase::Layout); }

    EventSystem* currentEventSystem() const { return eventSystem_.get(); }

    // Bumped whenever a graphic, canvas group, mask, canvas or canvas scaler is made or freed.
    uint64_t partsGeneration() const { return partsGeneration_; }
    void partsChanged() { ++partsGeneration_; }

private:
    friend class Canvas;
    friend class EventSystem;
    friend class Graphic;
    friend class LayoutController;
    friend void rebuildLayouts();
    friend void rebuildLayoutNow(RectTransform&);
    friend void markLayoutDirty(RectTransform&);
    friend std::vector<Canvas*> screenCanvases();

    void rebuildGraphics();

    uint64_t partsGeneration_ = 1;
    std::vector<Canvas*> canvases_;  // construction order
    // The passes' copies, reused so a frame allocates nothing for them.
    std::vector<Canvas*> canvasPass_;
    std::vector<Ref<Graphic>> rebuildPass_;
    std::vector<LayoutController*> controllers_;  // construction order
    // Per dynamic component type met by markLayoutDirty: whether it is a layout controller. Fixed
    // storage, so that learning a type allocates nothing; types past it are cast every time.
    struct ControllerType {
        const std::type_info* type = nullptr;
        bool controller = false;
    };
    std::array<ControllerType, 48> controllerTypes_{};
    size_t controllerTypeCount_ = 0;
    bool rebuildingLayout_ = false;
    std::vector<Ref<Graphic>> graphicsToRebuild_;
    Ref<EventSystem> eventSystem_;
};

// Throws std::logic_error when the engine has no UI system.
UISystem& system();
// Null without an engine or a UI system (while objects are torn down).
UISystem* findSystem();

}  // namespace platform::ui
