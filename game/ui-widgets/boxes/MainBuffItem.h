#pragma once
// MainBuffItem: one buff icon, in the lobby's buff row (CMainBuffItemList) and on the match-result
// screens: the child of ParentType named by the buff's kind, its multiplier ("x2") and the time
// left; it blinks once, rests a second and blinks again while shown, and its tap opens the buff box.
#include "game/player/PlayerAssetManager.h" // BasicBuffInfo
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/gameobjects/Transform.h"
#include "stand-ins/brask/Brask.h"

namespace zunda
{
class UILabel;
class UITweener;
} // namespace zunda

namespace game
{
class TweenAlphaGroup;

class MainBuffItem : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MainBuffItem, KestoEngine::ZedaDurerurod)
public:
    // The rest between two blinks, in seconds.
    static constexpr float kBlinkRest = 1.0f;
    // The text of the time left when a day or more remains.
    static constexpr const char* kDayText = "ui_buffevent_day_title";

    // One child per buff kind, named by the kind's number ("1", "2", ...).
    brask::Ref<KestoEngine::Transform> ParentType;
    brask::Ref<TweenAlphaGroup> TwAlphaGroup;
    brask::Ref<zunda::UILabel> LabelDay;
    brask::Ref<zunda::UILabel> LabelDouble;
    // The buff shown (plain values, so the collector has nothing to trace in it).
    BasicBuffInfo m_BuffInfo;

    void CreateBuffItem(const BasicBuffInfo* _BuffInfo);
    void UpdateRemainTime(System::TimeSpan RemainTime);
    void BuffItemClick();
    void EndAlpha(zunda::UITweener* tween);
    brask::Enumerator ReEnableTwAlpha();

private:
    // Rewinds the blink, enables it and makes its end call EndAlpha.
    void RestartBlink();
};
} // namespace game
