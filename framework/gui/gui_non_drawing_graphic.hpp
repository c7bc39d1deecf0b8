#pragma once
// A UI graphic that draws nothing and is never rebuilt, while the pointer hit test still treats
// its rectangle as a target. Base of full-screen touch surfaces.
#include <vector>

#include "platform/ui/graphic.hpp"

namespace velmo::gui::controls {

class GuiNonDrawingGraphic : public platform::ui::Graphic {
public:
    void markVerticesDirty() override {}
    void markMaterialDirty() override {}
    void onFillMesh(std::vector<platform::ui::UIVertex>& vertices) override { vertices.clear(); }
};

}  // namespace velmo::gui::controls
