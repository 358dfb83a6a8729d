#pragma once
// MsgBoxBuff: the box explaining a running buff event (an experience or gold bonus): its multiplier,
// its total length in days and the time left. A tap anywhere on it or the back key closes it.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace KestoEngine
{
class Transform;
}
namespace zunda
{
class UILabel;
}

namespace game
{
class BasicBuffInfo;

class MsgBoxBuff : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MsgBoxBuff, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<zunda::UILabel> LabelDay;
    brask::Ref<zunda::UILabel> LabelDouble;
    brask::Ref<zunda::UILabel> LabelHourMin;
    brask::Ref<zunda::UILabel> LabelTopDay;
    // One child per buff type, named by the type number ("1", "2", ...).
    brask::Ref<KestoEngine::Transform> ParentTopType;

    // Shows the box; a buff missing from the buff table leaves the texts as they were.
    void SetMsgBoxBuff(const BasicBuffInfo& _BuffInfo);
    void ScreenClick();
    void AppBackButtonClick() { ScreenClick(); }
    void OnEnable();
    void OnDisable();
};
} // namespace game
