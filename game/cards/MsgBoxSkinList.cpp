#include "game/cards/MsgBoxSkinList.h"

#include "game/cards/CardInfoPopup.h"
#include "game/cards/MsgBoxYN_SkinStoreBuy.h"
#include "game/cards/SkinListContent.h"
#include "game/messages/Messages.gen.h"
#include "game/player/CharSkinManager.h"
#include "game/player/ServerLink.h"
#include "game/shop/CardCollectionReplies.h" // BuildSkinInfo, IsBasicSkinOwned
#include "scripting-api/gameobjects/GameObject.h"

namespace game
{
namespace
{
// Forwards the skin replies to its box while the box lives; a weak handle, so the wait never
// keeps a destroyed box.
class WaitingSkinList final : public SkinListBox
{
public:
    explicit WaitingSkinList(MsgBoxSkinList* box) : m_Box(box, true) {}
    MsgBoxSkinList* Box() const { return static_cast<MsgBoxSkinList*>(m_Box.Target()); }
    void ConfirmOpen(const SC_SkinInfo& msg) override
    {
        if (MsgBoxSkinList* box = Box(); brask::IsAlive(box))
            box->ConfirmOpen(msg);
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
    brask::GCHandle m_Box;
};

SkinListContent* EntryAt(brask::Array<brask::Ref<SkinListContent>>* list, int32_t i)
{
    if (list == nullptr || i < 0 || static_cast<uintptr_t>(i) >= list->Length())
        return nullptr;
    SkinListContent* entry = (*list)[static_cast<uintptr_t>(i)].Get();
    return brask::IsAlive(entry) ? entry : nullptr;
}
} // namespace

SkinListBox* MsgBoxSkinList::get_WaitBox()
{
    auto* wait = static_cast<WaitingSkinList*>(m_WaitBox);
    if (wait == nullptr || wait->Box() != this)
        m_WaitBox = wait = new WaitingSkinList(this);
    wait->FromCardInfoPopup = m_CardInfoPopup != nullptr;
    return wait;
}

void MsgBoxSkinList::Open(int32_t charBaseID, CardInfoPopup* cardInfoPopup)
{
    m_CharBaseID = charBaseID;
    m_CardInfoPopup = cardInfoPopup;
    brask::Ref<KestoEngine::GameObject>(get_gameObject())->SetActive(true);
    for (int32_t i = 0; i < kBasicSkinCnt + kSpecialSkinCnt; ++i)
        if (SkinListContent* entry = EntryAt(m_ContentList.Get(), i))
        {
            entry->m_Index = i % kBasicSkinCnt;
            entry->SetParent(this);
        }
    ServerLink::ReqSendMsg(BuildSkinInfo(charBaseID, get_WaitBox(), *CharSkinManager::get_Instance()), false);
}

void MsgBoxSkinList::ConfirmOpen(const SC_SkinInfo& msg)
{
    if (msg.card_base_id != m_CharBaseID)
        return;
    for (int32_t i = 0; i < kBasicSkinCnt; ++i)
        if (SkinListContent* entry = EntryAt(m_ContentList.Get(), i))
            entry->SetBasicSkin(m_CharBaseID, IsBasicSkinOwned(msg, i), IsBasicSkinEquipped(msg, i),
                                m_CardInfoPopup.Get());
    for (int32_t i = 0; i < kSpecialSkinCnt; ++i)
        if (SkinListContent* entry = EntryAt(m_ContentList.Get(), kBasicSkinCnt + i))
            entry->SetSpecialSkin(m_CharBaseID, msg.special_skin_info[i], m_CardInfoPopup.Get());
}

void MsgBoxSkinList::OnBuy(const SC_BuySkin& msg)
{
    if (msg.error_code != 0 || msg.card_base_id != m_CharBaseID)
        return;
    if (SkinListContent* entry = EntryAt(m_ContentList.Get(), kBasicSkinCnt + msg.new_skin_index))
        entry->SetSpecialSkin(m_CharBaseID, msg.cur_skin_info, m_CardInfoPopup.Get());
    // A bought skin adds its clovers.
    if (brask::IsAlive(m_CardInfoPopup.Get()))
        m_CardInfoPopup->RenderClover();
}

void MsgBoxSkinList::OnClickCloseBtn()
{
    brask::Ref<KestoEngine::GameObject>(get_gameObject())->SetActive(false);
}

void MsgBoxSkinList::OnDisable()
{
    if (brask::IsAlive(m_CardInfoPopup.Get()))
        m_CardInfoPopup->SetPlayVoiceBtnColliderUp(false);
}

void MsgBoxSkinList::OnDestroy()
{
    auto* wait = static_cast<WaitingSkinList*>(m_WaitBox);
    m_WaitBox = nullptr;
    if (wait == nullptr || wait->Box() != this)
        return;
    CharSkinManager* skins = CharSkinManager::get_Instance();
    if (skins->WaitMsgBox() == wait)
        skins->RegWaitMsgBox(nullptr);
    delete wait;
}

void MsgBoxSkinList::Register(brask::ClassBuilder<MsgBoxSkinList>& c)
{
    using Self = MsgBoxSkinList;
    c.Name("", "MsgBoxSkinList")
        .Field("m_ContentList", &Self::m_ContentList)
        .Field("m_MsgBoxBuy", &Self::m_MsgBoxBuy)
        .Field("m_MsgBoxNotice", &Self::m_MsgBoxNotice)
        .Field("m_CardInfoPopup", &Self::m_CardInfoPopup, BRASK_FIELD_PRIVATE)
        .Field("m_CharBaseID", &Self::m_CharBaseID, BRASK_FIELD_PRIVATE)
        .Method("OnClickCloseBtn", &Self::OnClickCloseBtn)
        .Method("OnDisable", &Self::OnDisable)
        .Method("OnDestroy", &Self::OnDestroy);
}
BRASK_REGISTER_AT_STARTUP(MsgBoxSkinList)
} // namespace game
