#pragma once
// SkillInfoPopupBehaviour: the popup over a card with one skill's slot, the next level's text,
// the cool-down, the Vorn cost pips and a use button. A battle card's skill button opens it during
// a match (the use button then uses the skill), a specialization slot's tap elsewhere. While shown
// it stands on the back-key stack.
#include <cstdint>
#include <optional>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace zunda
{
class UILabel;
class UISprite;
} // namespace zunda

namespace game
{
class Skill;
class SpecializeSlotBehaviour;

class SkillInfoPopupBehaviour : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(SkillInfoPopupBehaviour, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<SpecializeSlotBehaviour> m_Slot;
    // The background, whose height places the popup above a bottom edge.
    brask::Ref<zunda::UISprite> m_Bg;
    brask::Ref<zunda::UILabel> m_NextDescLabel;
    brask::Ref<zunda::UILabel> m_CooltimeLabel;
    brask::Ref<zunda::UILabel> m_ManagerCooltimeLabel;
    brask::Ref<Skill> SkillInfo;
    bool IsManager;
    brask::Ref<System::Action> m_OnClickUseBtnFunc;
    // The match's card the popup was opened for (none outside a match).
    brask::Ref<brask::Object> m_CardInfo;

    // Without a skill the popup closes. `CardInfo` is the match's card during a match, else null.
    void Open(Skill* skInfo, uint8_t skLv, uint16_t cardLv, std::optional<float> bottomY,
              System::Action* onClickUseBtnFunc, bool bFlickerVorns, bool isManager,
              std::optional<uint8_t> skLvForDisplay, Skill* nextSkInfo, brask::Object* CardInfo);
    void Close();
    void RenderCoolTime(bool isActive, bool isManager, int32_t sec);
    void SetSkillVorns(brask::Object* CardInfo, bool bFlicker);
    // Runs the use action, when there is one, then closes.
    void OnClickUseBtn();
    void OnClickCacelBtn() { Close(); }
    void AppBackButtonClick() { Close(); }
    void OnEnable();
    void OnDisable();
};
} // namespace game
