#pragma once
// Layout queries and rebuilds.
namespace platform::ui {

class RectTransform;

// An object's layout sizes: a LayoutElement's values where set, otherwise the largest of what its
// content asks for (layout group, text, image); 0 (min, preferred) and 0 (flexible) without content.
// preferred is never below min.
float minSize(const RectTransform& rt, int axis);
float preferredSize(const RectTransform& rt, int axis);
float flexibleSize(const RectTransform& rt, int axis);

// Asks the layout controllers of the object and of its parent to rebuild in phase 8.2.
void markLayoutDirty(RectTransform& rt);
// Rebuilds the controllers of the object and everything below it now, horizontal then vertical.
void rebuildLayoutNow(RectTransform& rt);
// Phase 8.2: rebuilds every layout whose controllers are dirty or whose inputs changed.
void rebuildLayouts();

}  // namespace platform::ui
