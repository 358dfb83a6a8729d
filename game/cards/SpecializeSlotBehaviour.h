#pragma once
// SpecializeSlotBehaviour: one specialized skill of a card (frame and cap by the skill type,
// icon, name, type, level "n / max", one dot per level, description) with a highlight effect that
// its users start. The slot of the card detail's skill list, the chat card popup, the evolution
// popup, the skill popup and the specialization popup. A tap runs OnClickFunc with the slot, or
// opens the skill popup when no tap action is set.
#include <cstdint>
#include <optional>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"
#include "scripting-api/math/Shapes.h" // Color
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class GameObject;
}

namespace zunda
{
class TweenScale;
class UILabel;
class UISprite;
} // namespace zunda

namespace game
{
class Skill;
class SkillInfoPopupBehaviour;
class UISpriteAnimationInstant;

class SpecializeSlotBehaviour : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(SpecializeSlotBehaviour, KestoEngine::ZedaDurerurod)
public:
    using ObjectList = System::Collections::Generic::List<brask::Ref<KestoEngine::GameObject>>;

    brask::Ref<zunda::UISprite> m_Bg;
    brask::Ref<zunda::UISprite> m_Cap;
    brask::Ref<KestoEngine::GameObject> m_MasterIconObj;
    brask::Ref<zunda::UISprite> m_Icon;
    brask::Ref<zunda::UILabel> m_NameLabel;
    brask::Ref<zunda::UILabel> m_TypeLabel;
    brask::Ref<zunda::UILabel> m_LvLabel;
    brask::Ref<KestoEngine::GameObject> m_LockObj;
    // One dot per level; their grandparent is the group holding them.
    brask::Ref<ObjectList> m_LvPoints;
    brask::Ref<zunda::UILabel> m_DescLabel;
    brask::Ref<zunda::TweenScale> m_Eff0;
    brask::Ref<UISpriteAnimationInstant> m_Eff1;
    brask::Ref<SkillInfoPopupBehaviour> m_SkillInfoPopup;
    // The tap action, called with the slot as its one argument; none opens the skill popup.
    brask::Ref<System::MulticastDelegate> OnClickFunc;

    static KestoEngine::Color ActiveColor();
    static KestoEngine::Color PassiveColor();

    // Shows a skill, or the empty slot for none.
    void SetData(Skill* skillInfo, uint8_t skLv, uint16_t cardLv, bool isManager, std::optional<uint8_t> skLvForDisplay,
                 Skill* nextSkillInfo);
    uint8_t get_SkLv() const { return m_SkLv; }
    void set_SkLv(uint8_t value);
    // 5 for a card; for a manager 2 for its active skill, 6 for another, 255 without a skill.
    uint8_t get_MaxLv();
    // A manager's active skill is at its maximum only through its display level.
    bool get_IsMaxLv();
    // One level more; false at the maximum level.
    bool LvUp();
    Skill* get_SkillInfo() { return m_SkillInfo.Get(); }
    Skill* get_NextSkillInfo() { return m_NextSkillInfo.Get(); }
    brask::String* get_SkillTypeStr() { return m_SkillTypeStr.Get(); }
    uint16_t get_CardLv() const { return m_CardLv; }
    bool get_IsManager() const { return m_IsManager; }
    std::optional<uint8_t> get_SkLvForDisplay() const { return m_SkLvForDisplay; }

    void RenderLvPoints();
    void RenderDesc();
    void OnClick();
    void StartEff();
    void StopEff();
    void Start();
    void OnDisable();

private:
    // The highlight's flip-book ended: it starts again a second later.
    void OnEff1Finished();

    uint8_t m_SkLv;
    brask::Ref<Skill> m_SkillInfo;
    brask::Ref<Skill> m_NextSkillInfo;
    brask::Ref<brask::String> m_SkillTypeStr;
    uint16_t m_CardLv;
    bool m_IsManager;
    std::optional<uint8_t> m_SkLvForDisplay;
};
} // namespace game
