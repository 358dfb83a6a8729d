#pragma once
// MsgBoxVornStoneLimitOver: the box the lobby shows while the player holds more than 100 stones that
// no card wears (exactly 100 is not over). It leads into the combine or the sell tab of the stone
// management screen; in the lobby's battle and management pages it has no close button, so the
// player must choose one, and the device back key never closes it.
#include "game/ui-widgets/boxes/MsgBoxMultiBtnBahviour.h"
#include "scripting-api/math/Vector.h"
#include "stand-ins/brask/Brask.h"

namespace KestoEngine
{
class GameObject;
}
namespace zunda
{
class UILabel;
class UIRoot;
} // namespace zunda

namespace game
{
class MsgBoxVornStoneLimitOver : public MsgBoxMultiBtnBahviour
{
    BRASK_CLASS(MsgBoxVornStoneLimitOver, MsgBoxMultiBtnBahviour)
public:
    brask::Ref<zunda::UILabel> m_CurLimitLabel;
    brask::Ref<KestoEngine::GameObject> m_TopObj;
    brask::Ref<KestoEngine::GameObject> m_CloseBtnObj;
    KestoEngine::Vector3 m_TopObjOriginPos;
    brask::Ref<zunda::UIRoot> m_Root;
    bool m_IsInit;

    void Ctor() { MsgBoxMultiBtnBahviour::Ctor(); }
    void Init();
    // True when the stones are over their limit and the box shows; within it a shown box closes.
    bool Open();
    void OnClose();
    void OnClickCombineBtn();
    void OnClickSellBtn();
    void CloseBtnClick();
    void AppBackButtonClick();
    void OnEnable();
    void OnDisable();

private:
    // In the lobby's battle page the lobby moves one page right; elsewhere the box closes.
    void LeaveForStones();
};
} // namespace game
