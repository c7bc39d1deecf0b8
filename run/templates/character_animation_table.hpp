#pragma once
// The character model's animator controllers: the body (movement, weapons, deaths, with an
// upper-body layer for the weapon moves) and the flip-book face, with the clip lengths and event
// times of our own models.
#include <memory>
#include <utility>
#include <vector>

#include "platform/anim/animator_controller.hpp"
#include "platform/anim/animator_controller_builder.hpp"
#include "platform/anim/timing_table.hpp"

namespace kvo::zeph {

class CharacterAnimationTable {
public:
    CharacterAnimationTable() = delete;

    static constexpr const char* BODY_CONTROLLER = "Character_Body";
    static constexpr const char* FACE_CONTROLLER = "Character_Face";
    // The face sheet: 4 × 4 cells, blinking on cell 1.
    static constexpr int FACE_SHEET_COLS = 4;
    static constexpr int FACE_SHEET_ROWS = 4;
    static constexpr float FACE_BLINKING_FRAME = 1.0f;

    static const platform::anim::TimingTable& BodyTimings();
    static const platform::anim::TimingTable& FaceTimings();
    static std::shared_ptr<const platform::anim::AnimatorController> BodyController();
    static std::shared_ptr<const platform::anim::AnimatorController> FaceController();
    // A flip-book face state per trigger of the same name, showing its sheet cell; "Blink" goes
    // back to "Normal_Face".
    static void AddFaceStates(platform::anim::AnimatorControllerBuilder& builder,
                              const std::vector<std::pair<const char*, float>>& faceCells);
};

}  // namespace kvo::zeph
