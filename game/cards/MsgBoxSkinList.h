#pragma once
// MsgBoxSkinList: the skin list box of one character, as the card screens use it until the skin
// shop builds it out: opening asks the server for the character's skins (CS_SkinInfo) and the
// reply fills its entries, the three basic skins (the evolution steps) and then the three special
// skins; a purchase reply redraws the bought entry. Opened from the card detail, the detail's
// voice button returns behind the box when the box goes.
//
// The skin replies reach the waiting box through the skin store's SkinListBox, a native
// interface: a collected script object cannot carry its table, so the box hands out a native
// adapter that forwards to it (made on first use, freed with the box).
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace game
{
class CardInfoPopup;
class MsgBoxSkinStoreNotice;
class MsgBoxYN_SkinStoreBuy;
class SC_BuySkin;
class SC_SkinInfo;
class SkinListBox;
class SkinListContent;

class MsgBoxSkinList : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MsgBoxSkinList, KestoEngine::ZedaDurerurod)
public:
    static constexpr int32_t kBasicSkinCnt = 3;
    static constexpr int32_t kSpecialSkinCnt = 3;

    // The basic entries (index 0-2), then the special ones (index 0-2).
    brask::Ref<brask::Array<brask::Ref<SkinListContent>>> m_ContentList;
    brask::Ref<MsgBoxYN_SkinStoreBuy> m_MsgBoxBuy;
    brask::Ref<MsgBoxSkinStoreNotice> m_MsgBoxNotice;
    brask::Ref<CardInfoPopup> m_CardInfoPopup;
    int32_t m_CharBaseID;

    // Shows the box and asks for the character's skins; null cardInfoPopup when not opened from
    // the card detail.
    void Open(int32_t charBaseID, CardInfoPopup* cardInfoPopup);
    void OnClickCloseBtn();
    void OnDisable();
    void OnDestroy();

    // What the skin replies do with the waiting box.
    void ConfirmOpen(const SC_SkinInfo& msg);
    void OnBuy(const SC_BuySkin& msg);
    void OnEquip() {}
    // The box as the skin store waits with it.
    SkinListBox* get_WaitBox();

private:
    // Owned by this box unless the adapter names another box (a copied box never frees it).
    SkinListBox* m_WaitBox;
};
} // namespace game
