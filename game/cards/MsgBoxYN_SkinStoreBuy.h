#pragma once
// MsgBoxYN_SkinStoreBuy: the purchase confirmation of a special skin, as a special skin entry of the
// skin list opens it: the character in that skin, the skin's name and its two prices (crystals and
// dimension stones, paid together). Yes checks both currencies, the crystals first, and tells a
// shortage through the skin list's notice; otherwise it registers the skin list as waiting and
// sends the purchase.
//
// MsgBoxSkinStoreNotice: the skin list's shortage notice, with the icon of the missing currency;
// the crystal notice leads on to the crystal shop.
#include <cstdint>

#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"

namespace KestoEngine
{
class GameObject;
}
namespace zunda
{
class UISprite;
}

namespace game
{
class MsgBoxSkinList;

class MsgBoxSkinStoreNotice : public MsgBoxYNBehaviour
{
    BRASK_CLASS(MsgBoxSkinStoreNotice, MsgBoxYNBehaviour)
public:
    brask::Ref<KestoEngine::GameObject> m_CrystalIconObj;
    brask::Ref<KestoEngine::GameObject> m_DimensionStoneObj;

    void Ctor();
    void OpenShortageCrystal();
    void OpenShortageDimensionStone();
};

class MsgBoxYN_SkinStoreBuy : public MsgBoxYNBehaviour
{
    BRASK_CLASS(MsgBoxYN_SkinStoreBuy, MsgBoxYNBehaviour)
public:
    brask::Ref<zunda::UISprite> m_SkinImg;
    int32_t m_CharBaseID;
    int32_t m_SkinID;
    brask::Ref<MsgBoxSkinList> m_ParentMsgBox;
    int32_t m_NeedCrystal;
    int32_t m_NeedDimensionStone;

    void Ctor();
    // `idx`: the skin's place among the character's three special skins.
    void OpenBuy(int32_t charBaseID, int32_t skinID, int32_t idx, MsgBoxSkinList* parentMsgBox);
    void OnBuy();
};
} // namespace game
