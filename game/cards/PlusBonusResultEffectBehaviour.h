#pragma once
// PlusBonusResultEffectBehaviour: the popup telling, after an enchantment that took a plus-bonus
// chance, whether it succeeded and which stat plus counts rose ("POW +2 SPD +1"). The background
// comes in, then the success or failure picture, then the rises flicker; when they end the popup
// plays out and calls its close action. PlusBonusResultInfo: the chance's outcome.
#include <cstdint>
#include <string>

#include "scripting-api/behaviours/Behaviours.h"

namespace KestoEngine
{
class GameObject;
}

namespace zunda
{
class UILabel;
class UITweener;
} // namespace zunda

namespace game
{
// Whether a plus-bonus chance was taken and how much each stat plus count rose.
struct PlusBonusResultInfo
{
    bool IsTried = false;
    int32_t POWPlusCnt = 0;
    int32_t TECPlusCnt = 0;
    int32_t PHYPlusCnt = 0;
    int32_t SPDPlusCnt = 0;

    void Clear() { *this = PlusBonusResultInfo(); }
    bool get_IsTrySuccess() const { return IsTried && POWPlusCnt + TECPlusCnt + PHYPlusCnt + SPDPlusCnt > 0; }
};

class PlusBonusResultEffectBehaviour : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(PlusBonusResultEffectBehaviour, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<zunda::UITweener> m_BgTw;
    // Each carries a TweenAlphaGroup.
    brask::Ref<KestoEngine::GameObject> m_SuccessObj;
    brask::Ref<KestoEngine::GameObject> m_FailObj;
    // Carries a TweenAlpha.
    brask::Ref<zunda::UILabel> m_ValueLabel;
    bool m_IsInit;
    brask::Ref<KestoEngine::GameObject> m_MainObj;
    brask::Ref<System::Action> m_OnCloseFunc;

    void Ctor();
    void Init();
    // Nothing when no chance was taken.
    void Open(const PlusBonusResultInfo& info, System::Action* onCloseFunc);
    void Close();
    void StartMainObjFadeIn();
    void StartValueLabelFlicker();
    void SetValueLabel(const PlusBonusResultInfo& info);
    // Appends "{text} +{val}" (after a space when `sb` is not empty); nothing for val 0 or less.
    static void BuildValueText(std::string& sb, const char* titleTxtID, int32_t val);

    // Tween end handlers.
    void OnBgFinished(zunda::UITweener* tween) { StartMainObjFadeIn(); }
    void OnMainFinished(zunda::UITweener* tween) { StartValueLabelFlicker(); }
    void OnValueFinished(zunda::UITweener* tween) { Close(); }
    void OnHidden(zunda::UITweener* tween);
};
} // namespace game
