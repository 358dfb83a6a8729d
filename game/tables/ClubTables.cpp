// The hand-written members of the club building row: the skill value and bubble offset of each
// building level, held in Club_Skill_List (6 floats) and Club_speech_pos (6 x 2 integers, row-major).
#include "game/tables/ClubsRows.gen.h"

namespace game
{
// The array is made on first use, so every accessor must go through this getter and not the field,
// which may still be null.
brask::Array<float>* ClubSkill::get_Club_Skill_List()
{
    if (m_Club_Skill_List == nullptr)
        m_Club_Skill_List = brask::Array<float>::New(LevelCount);
    return m_Club_Skill_List;
}

brask::Array<int32_t>* ClubSkill::get_Club_speech_pos()
{
    if (m_Club_speech_pos == nullptr)
        m_Club_speech_pos = brask::Array<int32_t>::New(LevelCount * 2);
    return m_Club_speech_pos;
}

int32_t ClubSkill::GetSpeechPos(int32_t level, int32_t axis)
{
    // Both parts are checked because a wrong axis could still hit a valid element: level 1 with
    // axis 2 would read level 2's x. Level 3, axis 1 reads index 5.
    if (level < 1 || level > LevelCount || axis < 0 || axis > 1)
        brask::Throw<System::IndexOutOfRangeException>("Index was outside the bounds of the array.");
    return (*get_Club_speech_pos())[(level - 1) * 2 + axis];
}

// Writes one level's six accessors. N counts from 1 and is pasted into the names, so it must be a
// plain number; level 2 uses skill index 1 and offset indexes 2 and 3.
#define KESTO_CLUB_LEVEL(N) \
    float ClubSkill::get_Club_skill_lv_##N() \
    { \
        return (*get_Club_Skill_List())[N - 1]; \
    } \
    void ClubSkill::set_Club_skill_lv_##N(float value) \
    { \
        (*get_Club_Skill_List())[N - 1] = value; \
    } \
    int32_t ClubSkill::get_Club_speech_x_##N() \
    { \
        return (*get_Club_speech_pos())[(N - 1) * 2]; \
    } \
    void ClubSkill::set_Club_speech_x_##N(int32_t value) \
    { \
        (*get_Club_speech_pos())[(N - 1) * 2] = value; \
    } \
    int32_t ClubSkill::get_Club_speech_y_##N() \
    { \
        return (*get_Club_speech_pos())[(N - 1) * 2 + 1]; \
    } \
    void ClubSkill::set_Club_speech_y_##N(int32_t value) \
    { \
        (*get_Club_speech_pos())[(N - 1) * 2 + 1] = value; \
    }
// These levels must stay within LevelCount, which sizes both arrays.
KESTO_CLUB_LEVEL(1)
KESTO_CLUB_LEVEL(2)
KESTO_CLUB_LEVEL(3)
KESTO_CLUB_LEVEL(4)
KESTO_CLUB_LEVEL(5)
KESTO_CLUB_LEVEL(6)
#undef KESTO_CLUB_LEVEL
} // namespace game
