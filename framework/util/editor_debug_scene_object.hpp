#pragma once
// An editor-only debugging marker; none exists at run time.
#include <string>

#include "framework/core/v_behaviour.hpp"

namespace velmo::util {

class EditorDebugSceneObject : public VBehaviour {
public:
    // Returns no object: the marker is made only inside the editor.
    static EditorDebugSceneObject* Create(platform::Transform* root, const std::string& id) {
        (void)root;
        (void)id;
        return nullptr;
    }
};

}  // namespace velmo::util
