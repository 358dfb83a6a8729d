#pragma once
// BattleSkillManager: the match's skill manager, one component of the match scene, present only
// while a match runs. Built so far: its instance and the condition test over a skill row, which
// the skill rows ask through their condition slot once a manager has woken.
#include "game/tables/SkillTables.h"
#include "scripting-api/behaviours/Behaviours.h"

namespace game
{
class BattleSkillManager : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(BattleSkillManager, KestoEngine::ZedaDurerurod)
public:
    // The manager set by its Awake; compares equal to null once its object is destroyed.
    static BattleSkillManager* get_Instance() { return s_Instance.Get(); }
    // Whether a live manager exists (the engine's object comparison).
    static bool HasInstance() { return !(s_Instance == nullptr); }
    static void ResetForTests() { s_Instance = nullptr; }

    // Becomes the instance and fills the skill rows' condition slot.
    void Awake();
    // True when one of the skill's condition entries is of the given kind.
    bool IsHaveConditionSkill(Skill* SkillData, eSKCONDITION condition);

private:
    static inline brask::Ref<BattleSkillManager> s_Instance;
};
} // namespace game
