#include "game/cards/MsgBoxSkinList.h"

#include "game/cards/CardInfoPopup.h"
#include "game/cards/MsgBoxYN_SkinStoreBuy.h"
#include "game/cards/SkinListContent.h"
#include "game/core/ScreenBasics.h"
#include "game/messages/Messages.gen.h"
#include "game/player/CharSkinManager.h"
#include "game/player/ServerLink.h"
#include "game/shop/CardCollectionReplies.h"      // BuildSkinInfo, IsBasicSkinOwned
#include "game/ui-widgets/boxes/BoxConventions.h" // back key
#include "game/ui-widgets/controls/UIGridExt.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/physics/Collider.h"
#include "zunda/UICheckbox.h"
#include "zunda/UIGrid.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
// Forwards the skin replies to the box that registered last while that box lives; a weak handle,
// so the wait never keeps a destroyed box. One serves every box: one box waits at a time, and a
// box asks for it only to register, which replaces the wait. It is never freed, so a box that goes
// without ever having been shown (and so gets no OnDestroy) leaves nothing behind.
class WaitingSkinList final : public SkinListBox
{
public:
    static WaitingSkinList& Shared()
    {
        static auto* const s_Wait = new WaitingSkinList();
        return *s_Wait;
    }
    // The shared wait, now forwarding to `box`.
    static WaitingSkinList& For(MsgBoxSkinList* box)
    {
        WaitingSkinList& wait = Shared();
        if (wait.Box() != box)
            wait.m_Box = brask::GCHandle(box, true);
        return wait;
    }
    MsgBoxSkinList* Box() const { return static_cast<MsgBoxSkinList*>(m_Box.Target()); }
    void ConfirmOpen(const SC_SkinInfo& msg) override
    {
        if (MsgBoxSkinList* box = Box(); brask::IsAlive(box))
            box->ConfirmOpen(Copy(msg));
    }
    void OnBuy(const SC_BuySkin& msg) override
    {
        if (MsgBoxSkinList* box = Box(); brask::IsAlive(box))
            box->OnBuy(msg);
    }
    void OnEquip() override
    {
        if (MsgBoxSkinList* box = Box(); brask::IsAlive(box))
            box->OnEquip();
    }

private:
    // The box patches its skin info in place: it keeps a copy of its own, not the reply.
    static SC_SkinInfo* Copy(const SC_SkinInfo& msg)
    {
        SC_SkinInfo* copy = SC_SkinInfo::New();
        copy->card_base_id = msg.card_base_id;
        copy->basic_skin_open = msg.basic_skin_open;
        copy->basic_skin_equip = msg.basic_skin_equip;
        for (int32_t i = 0; i < MsgBoxSkinList::kSkinSlotCnt; ++i)
            copy->special_skin_info[i] = msg.special_skin_info[i];
        return copy;
    }
    brask::GCHandle m_Box;
};

SkinListContent* EntryAt(brask::Array<brask::Ref<SkinListContent>>* list, int32_t i)
{
    if (list == nullptr || i < 0 || static_cast<uintptr_t>(i) >= list->Length())
        return nullptr;
    SkinListContent* entry = (*list)[static_cast<uintptr_t>(i)].Get();
    return brask::IsAlive(entry) ? entry : nullptr;
}

// A tab button that does not react: no collider, no component, no check mark.
void MakeInert(zunda::UICheckbox* tab)
{
    if (!brask::IsAlive(tab))
        return;
    if (KestoEngine::Collider* collider =
            brask::Ref<KestoEngine::GameObject>(ObjectOf(tab))->GetComponent<KestoEngine::Collider>();
        brask::IsAlive(collider))
        collider->set_enabled(false);
    tab->set_enabled(false);
    if (brask::IsAlive(tab->checkSprite.Get()))
        tab->checkSprite->set_spriteName(brask::String::Empty());
}

// Shows a tab through its button: directly when the button has started and is checked (checking
// it again would not call back), otherwise by checking it, whose callback shows the tab.
template <class Render> void ShowThrough(zunda::UICheckbox* tab, Render render)
{
    if (!brask::IsAlive(tab))
        return;
    if (tab->get_isStarted() && tab->get_isChecked())
        render();
    else
        tab->set_isChecked(true);
}
} // namespace

SkinListBox* MsgBoxSkinList::get_WaitBox()
{
    WaitingSkinList& wait = WaitingSkinList::For(this);
    wait.FromCardInfoPopup = m_CardInfoPopup != nullptr;
    return &wait;
}

void MsgBoxSkinList::Open(int32_t base_id, CardInfoPopup* infoPopup)
{
    if (!m_IsInit)
    {
        for (int32_t i = 0; i < kSkinSlotCnt; ++i)
            if (SkinListContent* entry = EntryAt(m_ContentList.Get(), i))
            {
                entry->m_Index = i;
                entry->SetParent(this);
            }
        m_IsInit = true;
    }
    m_CardInfoPopup = infoPopup;
    if (infoPopup == nullptr)
    {
        // The skin store sells special skins only.
        SetShown(m_BackBg.Get(), true);
        SetShown(ObjectOf(m_BasicSkinRadioBtn.Get()), false);
        MakeInert(m_SpecialSkinRadioBtn.Get());
        SetShown(m_SpecialSkinRadioBtnActiveObj.Get(), true);
    }
    else
    {
        SetShown(m_BackBg.Get(), false);
        SetShown(ObjectOf(m_BasicSkinRadioBtn.Get()), true);
    }
    if (brask::IsAlive(m_RadioBtnGrid.Get()))
        UIGridExt::SetPosCenter(m_RadioBtnGrid.Get());
    SetShown(m_ContentsObj.Get(), false);
    ServerLink::ReqSendMsg(BuildSkinInfo(base_id, get_WaitBox(), *CharSkinManager::get_Instance()), false);
}

void MsgBoxSkinList::ConfirmOpen(SC_SkinInfo* msg)
{
    m_SkinInfo = msg;
    brask::Ref<KestoEngine::GameObject>(get_gameObject())->SetActive(true);
    if (m_CardInfoPopup == nullptr)
    {
        RenderSpecialSkins();
        return;
    }
    const BasicSkinDetailInfo& first = msg->special_skin_info[0];
    const bool special = first.skin_id != 0 && first.is_open != 0 && first.is_sale != 0;
    SelectType(special ? eSkinType::SPECIAL : eSkinType::BASIC);
}

void MsgBoxSkinList::SelectType(eSkinType skinType)
{
    if (skinType == eSkinType::BASIC)
        ShowThrough(m_BasicSkinRadioBtn.Get(), [this] { RenderBasicSkins(); });
    else
        ShowThrough(m_SpecialSkinRadioBtn.Get(), [this] { RenderSpecialSkins(); });
}

void MsgBoxSkinList::OnActivateBasicSkin(bool isChecked)
{
    SetShown(m_BasicSkinRadioBtnActiveObj.Get(), isChecked);
    if (isChecked)
        RenderBasicSkins();
}

void MsgBoxSkinList::OnActivateSpecialSkin(bool isChecked)
{
    SetShown(m_SpecialSkinRadioBtnActiveObj.Get(), isChecked);
    if (isChecked)
        RenderSpecialSkins();
}

void MsgBoxSkinList::RenderBasicSkins()
{
    if (m_SkinInfo == nullptr)
        return;
    SetShown(m_ContentsObj.Get(), true);
    const SC_SkinInfo& info = *m_SkinInfo;
    for (int32_t i = 0; i < kSkinSlotCnt; ++i)
        if (SkinListContent* entry = EntryAt(m_ContentList.Get(), i))
            entry->SetBasicSkin(info.card_base_id, IsBasicSkinOwned(info, i), IsBasicSkinEquipped(info, i),
                                m_CardInfoPopup.Get());
}

void MsgBoxSkinList::RenderSpecialSkins()
{
    if (m_SkinInfo == nullptr)
        return;
    SetShown(m_ContentsObj.Get(), true);
    for (int32_t i = 0; i < kSkinSlotCnt; ++i)
        if (SkinListContent* entry = EntryAt(m_ContentList.Get(), i))
            entry->SetSpecialSkin(m_SkinInfo->card_base_id, m_SkinInfo->special_skin_info[i], m_CardInfoPopup.Get());
}

void MsgBoxSkinList::OnBuy(const SC_BuySkin& msg)
{
    // A refusal: CharSkinManager has already shown the shared notice; the list stays as it was.
    if (msg.error_code != 0)
        return;
    const bool specialShown =
        brask::IsAlive(m_SpecialSkinRadioBtnActiveObj.Get()) && m_SpecialSkinRadioBtnActiveObj->get_activeSelf();
    if (!specialShown || m_SkinInfo == nullptr || m_SkinInfo->card_base_id != msg.card_base_id)
        return;
    if (msg.new_skin_index >= kSkinSlotCnt)
        return;
    m_SkinInfo->special_skin_info[msg.new_skin_index] = msg.cur_skin_info;
    if (SkinListContent* entry = EntryAt(m_ContentList.Get(), msg.new_skin_index))
        entry->SetSpecialSkin(msg.card_base_id, msg.cur_skin_info, m_CardInfoPopup.Get());
    // A bought skin adds its clovers.
    if (brask::IsAlive(m_CardInfoPopup.Get()))
        m_CardInfoPopup->RenderClover();
}

void MsgBoxSkinList::OnEquip()
{
    if (m_SkinInfo == nullptr)
        return;
    EquipedSkinInfo* worn = CharSkinManager::get_Instance()->GetInfo(m_SkinInfo->card_base_id);
    if (worn == nullptr)
        return;
    // The touched entry changed its own look when it sent the request; only the kept info follows.
    m_SkinInfo->basic_skin_equip = worn->basic_skin;
    for (int32_t i = 0; i < kSkinSlotCnt; ++i)
        m_SkinInfo->special_skin_info[i].is_equip = worn->special_skin == i + 1 ? 1 : 0;
}

void MsgBoxSkinList::OnClickCloseBtn()
{
    brask::Ref<KestoEngine::GameObject>(get_gameObject())->SetActive(false);
}

void MsgBoxSkinList::OnEnable()
{
    boxes::RegisterBackKey(this);
}

void MsgBoxSkinList::OnDisable()
{
    boxes::UnregisterBackKey(this);
    if (brask::IsAlive(m_CardInfoPopup.Get()))
        m_CardInfoPopup->SetPlayVoiceBtnColliderUp(false);
}

void MsgBoxSkinList::OnDestroy()
{
    CharSkinManager* skins = CharSkinManager::get_Instance();
    WaitingSkinList& wait = WaitingSkinList::Shared();
    if (skins->WaitMsgBox() == &wait && wait.Box() == this)
        skins->RegWaitMsgBox(nullptr);
}

void MsgBoxSkinList::Register(brask::ClassBuilder<MsgBoxSkinList>& c)
{
    using Self = MsgBoxSkinList;
    c.Name("", "MsgBoxSkinList")
        .Field("m_BackBg", &Self::m_BackBg)
        .Field("m_RadioBtnGrid", &Self::m_RadioBtnGrid)
        .Field("m_BasicSkinRadioBtn", &Self::m_BasicSkinRadioBtn)
        .Field("m_BasicSkinRadioBtnActiveObj", &Self::m_BasicSkinRadioBtnActiveObj)
        .Field("m_SpecialSkinRadioBtn", &Self::m_SpecialSkinRadioBtn)
        .Field("m_SpecialSkinRadioBtnActiveObj", &Self::m_SpecialSkinRadioBtnActiveObj)
        .Field("m_ContentsObj", &Self::m_ContentsObj)
        .Field("m_ContentList", &Self::m_ContentList)
        .Field("m_MsgBoxBuy", &Self::m_MsgBoxBuy)
        .Field("m_MsgBoxNotice", &Self::m_MsgBoxNotice)
        .Field("m_IsInit", &Self::m_IsInit, BRASK_FIELD_PRIVATE)
        .Field("m_CardInfoPopup", &Self::m_CardInfoPopup, BRASK_FIELD_PRIVATE)
        .Field("m_SkinInfo", &Self::m_SkinInfo, BRASK_FIELD_PRIVATE)
        .Method("OnClickCloseBtn", &Self::OnClickCloseBtn)
        .Method("OnActivateBasicSkin", &Self::OnActivateBasicSkin)
        .Method("OnActivateSpecialSkin", &Self::OnActivateSpecialSkin)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("OnDestroy", &Self::OnDestroy)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterMsgBoxSkinListClasses()
{
    brask::ClassOf<MsgBoxSkinList>();
}
} // namespace game
