#pragma once
// Minion ids, portraits, animator names and display order.
#include <array>
#include <string>

#include "run/constants/minion_type.hpp"

namespace kvo::zeph {

class MinionConstants {
public:
    MinionConstants() = delete;

    static constexpr const char* ID_WALKER = "minion_goomba";
    static constexpr const char* ID_FLYER = "minion_flyer";
    static constexpr const char* ID_JUMPER = "minion_jumper";

    static constexpr const char* PORTRAIT_GOOMBA = "MinionPortrait1";
    static constexpr const char* PORTRAIT_FLYER = "MinionPortrait2";
    static constexpr const char* PORTRAIT_JUMPER = "MinionPortrait3";

    static constexpr const char* TRIGGER_ATTACK_SWIPE = "Attack_Swipe";
    static constexpr const char* TRIGGER_ATTACK_SHOOTING_INTRO = "Attack_Shooting_Intro";
    static constexpr const char* TRIGGER_ATTACK_SHOOTING_ATTACK = "Attack_Shooting_Attack";
    static constexpr const char* TRIGGER_ATTACK_JUMP_INTRO = "Attack_Jump_Intro";
    static constexpr const char* TRIGGER_ENTER_DAZE = "Enter_Daze";
    static constexpr const char* TRIGGER_END_LOOP = "End_Loop";
    static constexpr const char* TRIGGER_JUMP = "Jump";
    static constexpr const char* TRIGGER_GET_HIT = "Get_Hit";
    static constexpr const char* TRIGGER_GET_HIT_JUMP = "Get_Hit_Jump";
    static constexpr const char* TRIGGER_GET_HIT_WEAPON = "Get_Hit_Weapon";
    static constexpr const char* TRIGGER_DEATH = "Death";

    static constexpr const char* TRIGGER_FACE_NORMAL_FACE = "Normal_Face";
    static constexpr const char* TRIGGER_FACE_HURT_FACE = "Hurt_Face";
    static constexpr const char* TRIGGER_FACE_ATTACK_FACE = "Attack_Face";
    static constexpr const char* TRIGGER_FACE_DAZE_FACE = "Dazed_Face";
    static constexpr const char* TRIGGER_FACE_DEAD_FACE = "Dead_Face";
    static constexpr const char* BOOL_FACE_CHARGE_FACE = "Charge_Face";

    static constexpr std::array<MinionType, 3> MINION_ORDER = {MinionType::WALKER, MinionType::FLYER,
                                                               MinionType::JUMPER};

    // The minion definition id of the kind; the table is built on the first conversion.
    // A value that is not in the table fails.
    static std::string ConvertMinionEnumToConstant(MinionType type);

private:
    // Fills the type-to-id table (kept in the .cpp as m_MinionEnumToStringConst).
    static void InitConverter();
};

}  // namespace kvo::zeph
