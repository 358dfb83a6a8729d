#pragma once
// MsgBoxSkinList: the skin list box of one character. Three entries serve two tabs: on the basic
// tab entry i shows the character's basic skin i (its look at evolution step i), on the special
// tab special record i of the server's skin info. Opening asks the server for the skin info
// (CS_SkinInfo) and keeps the box hidden until the reply arrives; the reply is kept and patched in
// place by purchases and equips, so that a tab change redraws what the account now holds.
//
// Two uses, each with its own instance: over the card detail (both tabs, equipping; the tab that
// opens is the special one when the first special skin is owned and on sale), and in the skin
// store (no detail: the backdrop shown, only the special tab, inert, for buying).
//
// The skin replies reach the waiting box through CharSkinManager's SkinListBox, a native
// interface: a collected script object cannot carry its table, so the box hands out a native
// adapter that forwards to it.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class GameObject;
}
namespace zunda
{
class UICheckbox;
class UIGrid;
} // namespace zunda

namespace game
{
class CardInfoPopup;
class MsgBoxSkinStoreNotice;
class MsgBoxYN_SkinStoreBuy;
class SC_BuySkin;
class SC_SkinInfo;
class SkinListBox;
class SkinListContent;
enum class eSkinType : uint8_t;

class MsgBoxSkinList : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MsgBoxSkinList, KestoEngine::ZedaDurerurod)
public:
    // One entry per skin slot: three basic skins, three special records.
    static constexpr int32_t kSkinSlotCnt = 3;

    brask::Ref<KestoEngine::GameObject> m_BackBg;
    brask::Ref<zunda::UIGrid> m_RadioBtnGrid;
    brask::Ref<zunda::UICheckbox> m_BasicSkinRadioBtn;
    brask::Ref<KestoEngine::GameObject> m_BasicSkinRadioBtnActiveObj;
    brask::Ref<zunda::UICheckbox> m_SpecialSkinRadioBtn;
    brask::Ref<KestoEngine::GameObject> m_SpecialSkinRadioBtnActiveObj;
    brask::Ref<KestoEngine::GameObject> m_ContentsObj;
    brask::Ref<brask::Array<brask::Ref<SkinListContent>>> m_ContentList;
    brask::Ref<MsgBoxYN_SkinStoreBuy> m_MsgBoxBuy;
    brask::Ref<MsgBoxSkinStoreNotice> m_MsgBoxNotice;
    bool m_IsInit;
    brask::Ref<CardInfoPopup> m_CardInfoPopup;
    brask::Ref<SC_SkinInfo> m_SkinInfo;

    // Asks for the character's skins; null infoPopup in the skin store. The box shows once the
    // skin info arrives (ConfirmOpen).
    void Open(int32_t base_id, CardInfoPopup* infoPopup);
    CardInfoPopup* get_CardInfoPopup() { return m_CardInfoPopup.Get(); }
    void OnClickCloseBtn();
    void OnActivateBasicSkin(bool isChecked);
    void OnActivateSpecialSkin(bool isChecked);
    void OnEnable();
    void OnDisable();
    void OnDestroy();
    void AppBackButtonClick() { OnClickCloseBtn(); }

    // What the skin replies do with the waiting box.
    void ConfirmOpen(SC_SkinInfo* msg);
    void OnBuy(const SC_BuySkin& msg);
    void OnEquip();
    void SelectType(eSkinType skinType);
    // The box as CharSkinManager waits with it.
    SkinListBox* get_WaitBox();

private:
    void RenderBasicSkins();
    void RenderSpecialSkins();
};
} // namespace game
