#pragma once
// SkillSlotBehaviour: the compact slot of one skill (its icon, the active or passive frame, the
// duration mark and the level) on the card screens and in the match's skill popup. A slot without
// a skill or at level 0 shows its lock cover. IsActivated lights the icon with its alpha tween.
#include <cstdint>
#include <optional>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace KestoEngine
{
class GameObject;
}

namespace zunda
{
class UILabel;
class UISprite;
} // namespace zunda

namespace game
{
class SkillSlotBehaviour : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(SkillSlotBehaviour, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<KestoEngine::GameObject> m_LockObj;
    brask::Ref<KestoEngine::GameObject> m_ActiveObj;
    brask::Ref<KestoEngine::GameObject> m_PassiveObj;
    brask::Ref<KestoEngine::GameObject> m_TimeObj;
    brask::Ref<zunda::UISprite> m_SkillIconTexture;
    brask::Ref<zunda::UILabel> m_LvLabel;
    bool m_IsCallPopup;
    // The last values given to SetSkill.
    int32_t SkillID;
    int32_t CardLv;
    int32_t SkillLv;

    void SetSkill(int32_t skID, int32_t cardLv, int32_t skLv);
    std::optional<bool> get_IsActivated() const { return m_IsActivated; }
    // The same state again leaves the icon's tween as it is.
    void set_IsActivated(std::optional<bool> value);

private:
    std::optional<bool> m_IsActivated;
};
} // namespace game
