#pragma once
// MsgBoxLodgeLimitOver: the card-inventory limit box. Open shows it while the player holds more
// cards than the inventory's limit (and closes a shown box once the count fits again), with the
// count against the limit and three buttons: buy more slots (the shop confirmation, or a notice at
// the absolute maximum; the box stays), and upgrade or sell, which leave a message for the card
// management screen and open it. An optional object of the screen is brought in front of the box
// while it shows. The back key leaves the box shown.
#include "game/ui-widgets/boxes/MsgBoxMultiBtnBahviour.h"
#include "scripting-api/math/Shapes.h" // Color, Vector3
#include "stand-ins/brask/Brask.h"

namespace zunda
{
class UIRoot;
}

namespace game
{
class MsgBoxYNBehaviour;
class MsgBoxYN_ShopBehaviour;

class MsgBoxLodgeLimitOver : public MsgBoxMultiBtnBahviour
{
    BRASK_CLASS(MsgBoxLodgeLimitOver, MsgBoxMultiBtnBahviour)
public:
    // Below it more slots can be bought.
    static constexpr int32_t c_AbsoluteMaxCardCnt = 510;
    static KestoEngine::Color LimitOverColor()
    {
        return KestoEngine::Color(254 / 255.0f, 122 / 255.0f, 42 / 255.0f, 1);
    }
    static KestoEngine::Color LimitNotOverColor() { return KestoEngine::Color(197 / 255.0f, 254 / 255.0f, 0, 1); }

    brask::Ref<zunda::UILabel> m_CurLimitLabel;
    brask::Ref<KestoEngine::GameObject> m_TopObj;
    brask::Ref<KestoEngine::GameObject> m_CloseBtnObj;
    brask::Ref<MsgBoxYNBehaviour> MsgBoxNotice;
    brask::Ref<MsgBoxYNBehaviour> MsgBoxYN;
    brask::Ref<MsgBoxYN_ShopBehaviour> MsgBoxYN_Shop;

private:
    KestoEngine::Vector3 m_TopObjOriginPos;
    brask::Ref<zunda::UIRoot> m_Root;
    bool m_IsInit;

public:
    static MsgBoxLodgeLimitOver* get_Instance() { return s_Instance.Get(); }
    static void set_Instance(MsgBoxLodgeLimitOver* value) { s_Instance = value; }

    void Init();
    // True when the inventory is over its limit and the box shows.
    bool Open();
    void OnClose();
    void OnClickExpansionBtn();
    void OnClickEnchantBtn();
    void OnClickSellBtn();
    static void MoveToCardManage();
    void CloseBtnClick();
    void AppBackButtonClick();
    void OnEnable();
    void OnDisable();
    void OnDestroy();

private:
    static inline brask::StaticRef<MsgBoxLodgeLimitOver> s_Instance;
};
} // namespace game
