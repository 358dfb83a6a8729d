/*
 * Fills the invitation page: a list of rewards by number of invited friends, and a paged list of
 * Facebook friends to invite. Open fills the reward rows once from the Vevent table and asks the
 * server for the invite count; the page becomes visible only when the answer arrives and the
 * earned rewards are ticked. Friend data comes in through OnRecvFBInvitationList, which works out
 * the page count and hands over to RefreshFacebookPage and PrintCurPage. These spread the current
 * page over a fixed set of FriendInviteContent rows, reused for every page.
 */
#include "game/lobby/InvitePageBehaviour.h"

#include <string>

#include "game/core/ScreenBasics.h"
#include "game/core/Util.h"
#include "game/dbmanager/DBManager.h"
#include "game/login/QelDovraManager.h"
#include "game/messages/Messages.gen.h"
#include "game/player/ServerLink.h"
#include "game/resources/ResourceManager.h"
#include "game/social/TypedText.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/controls/UIButtonExt.h"
#include "game/ui-widgets/controls/UILocalizeSprite.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/services/Debug.h"
#include "scripting-api/web/WWW.h"
#include "zunda/UIButtonColor.h"
#include "zunda/UIGrid.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"
#include "zunda/UITexture.h"

namespace game
{
namespace
{
using KGameObject = KestoEngine::GameObject;

// Child, Show and On all accept null, so lookups can be chained: a layout that lacks a named child
// loses that one label or icon and nothing else.
KGameObject* Child(KGameObject* parent, const char* name)
{
    KestoEngine::Transform* found = parent != nullptr ? parent->get_transform()->Find(S(name)) : nullptr;
    return found != nullptr ? found->get_gameObject() : nullptr;
}

void Show(KGameObject* go, bool shown)
{
    if (go != nullptr)
        go->SetActive(shown);
}

template <class T> T* On(KGameObject* go)
{
    return go != nullptr ? go->GetComponent<T>() : nullptr;
}
} // namespace

// ---- FriendInviteContent -----------------------------------------------------------------------
brask::String* FriendInviteContent::get_Name()
{
    return m_NameLabel != nullptr ? m_NameLabel->get_text() : nullptr;
}

void FriendInviteContent::set_Name(brask::String* value)
{
    if (m_NameLabel != nullptr)
        m_NameLabel->set_text(value);
}

// Rows are reused from page to page, so every field is overwritten, with null when there is no
// info.
void FriendInviteContent::SetData(JSONObject* info)
{
    m_UID = info != nullptr ? info->GetString("uid") : nullptr;
    set_Name(info != nullptr ? info->GetString("name") : nullptr);
    m_PicUrl = info != nullptr ? info->GetString("picture") : nullptr;
    // The picture is hidden first so that the previous friend's face does not stay beside the new
    // name; it comes back once the new one is loaded. Without an address it stays hidden.
    if (m_Picture != nullptr)
        m_Picture->get_gameObject()->SetActive(false);
    if (m_PicUrl == nullptr || m_PicUrl->Length() == 0)
        return;
    KestoEngine::Debug::Log(S("Facebook PicUrl - " + m_PicUrl->ToUTF8()));
    StartCoroutine(LoadFriendPictureRoutine(m_PicUrl.Get()));
}

brask::Enumerator FriendInviteContent::LoadFriendPictureRoutine(brask::String* url)
{
    brask::Ref<KestoEngine::WWW> www = KestoEngine::WWW::New(url);
    co_yield www.Get();
    // The download takes time, so the picture is tested after the wait and not before it.
    if (m_Picture == nullptr)
        co_return;
    m_Picture->get_gameObject()->SetActive(true);
    m_Picture->set_mainTexture(reinterpret_cast<KestoEngine::Texture*>(www->get_texture()));
}

void FriendInviteContent::OnClickInviteBtn()
{
    if (QelDovraManager* platform = QelDovraManager::get_Instance(); brask::IsAlive(platform))
        platform->RequestFBAppInvitation(m_UID.Get());
}

// ---- InvitePageBehaviour -----------------------------------------------------------------------
void InvitePageBehaviour::Ctor()
{
    m_CurAppType = static_cast<int32_t>(eINVITE_APP_TYPE::KAKAO);
    // Pages count from 1, which PrintCurPage relies on when it subtracts 1.
    m_FacebookCurPage = 1;
    m_FacebookMaxPage = 1;
}

// Fills one reward slot from one table row. It turns icons on but never turns the others off, so
// it suits a slot that is filled once, as Init does.
void InvitePageBehaviour::SetContentInfo(Vevent* info, KGameObject* obj)
{
    if (info == nullptr || obj == nullptr)
        return;
    if (zunda::UILabel* label = On<zunda::UILabel>(Child(obj, "InviteLabel")))
        label->set_text(S(FormatText(TextOf("friend_invitation_result"), {std::to_string(info->get_count())})));
    KGameObject* reward = Child(obj, "RewardInfo");
    // Only CRY uses the row's value as an amount, so a value of 50 reads "x 50". For the other
    // kinds the value says which card or box it is, and the count stays "x 1".
    int32_t amount = 1;
    switch (info->get_Content())
    {
        case eMissionRewardType::CRY:
            Show(Child(reward, "CashIcon"), true);
            amount = info->get_Value();
            break;
        case eMissionRewardType::CARD:
        {
            KGameObject* card = Child(reward, "CardImg");
            Show(card, true);
            // Here the value is a character's key in the database. If no such row is found, the
            // card object is still shown but its sprite is left as it was.
            Character* row = DBManager::get_Instance()->GetCharacter(info->get_Value());
            if (zunda::UISprite* sprite = On<zunda::UISprite>(card); sprite != nullptr && row != nullptr)
                ResourceManager::get_Instance()->SetCharThumbnailImgSpr(sprite, row, 0, false, nullptr, 0, 0);
            break;
        }
        case eMissionRewardType::CARDBOX:
        case eMissionRewardType::ITEMBOX:
        {
            const bool cards = info->get_Content() == eMissionRewardType::CARDBOX;
            KGameObject* box = Child(reward, cards ? "CARDBOX" : "ITEMBOX");
            Show(box, true);
            // The value becomes part of a text key, which is then looked up: a CARDBOX with value
            // 7 takes the text of "box_name_character_7".
            if (zunda::UILabel* label = On<zunda::UILabel>(Child(box, "Label")))
                label->set_text(S(TextOf(FormatText(cards ? "box_name_character_{0}" : "box_name_item_{0}",
                                                    {std::to_string(info->get_Value())}))));
            break;
        }
        default: break;
    }
    if (zunda::UILabel* count = On<zunda::UILabel>(Child(reward, "CntLabel")))
        count->set_text(S(FormatText("x {0}", {std::to_string(amount)})));
}

// Runs its body once per page object, as the table rows and slots are taken as fixed. Rows with a
// count above 0 go into the slots in table order, and a row with count 0 supplies the subtitle's
// number instead. A negative count is ignored.
void InvitePageBehaviour::Init()
{
    if (m_IsInit)
        return;
    m_IsInit = true;
    RowsOf<Vevent>* rows = DBManager::get_Instance()->get_VeventList();
    int32_t slot = 0;
    for (int32_t i = 0; rows != nullptr && i < rows->get_Count(); ++i)
    {
        Vevent* row = rows->get_Item(i);
        if (row->get_count() == 0)
        {
            if (m_RewardSubTitleLabel != nullptr)
                m_RewardSubTitleLabel->set_text(
                    S(FormatText(TextOf("friend_invitation_chronostone"), {std::to_string(row->get_Value())})));
        }
        else if (row->get_count() > 0)
        {
            if (m_RewardContentList != nullptr && slot < m_RewardContentList->get_Count())
                SetContentInfo(row, m_RewardContentList->get_Item(slot));
            // The slot moves on even when the list has no place for it. OnResponseInviteCount
            // counts slots the same way, so a change to either loop must be made in both or the
            // ticks land on the wrong rewards.
            ++slot;
        }
    }
}

// Prepares the page but does not activate it; that happens in OnResponseInviteCount.
void InvitePageBehaviour::Open()
{
    Init();
    Show(m_FriendBox.Get(), false);
    if (m_RewardBox != nullptr)
    {
        KestoEngine::Transform* t = m_RewardBox->get_transform();
        KestoEngine::Vector3 at = t->get_localPosition();
        at.x = 0.0f;
        t->set_localPosition(at);
    }
    // The button's parent is hidden, which takes the background and everything beside it under
    // that parent along.
    if (m_KakaoRadioBtnBg != nullptr)
        if (KestoEngine::Transform* parent = m_KakaoRadioBtnBg->get_transform()->get_parent())
            parent->get_gameObject()->SetActive(false);
    // The receiver is registered before the request goes out, so the answer cannot come while
    // nobody listens.
    ServerLink::RegMsgReceiver(static_cast<uint16_t>(MSG_COMMAND::SC_RECOMMEND_COUNT), this);
    ServerLink::ReqSendMsg(CS_RecommendCount::New(), false);
}

void InvitePageBehaviour::OnRecv_SC_RecommendCount(SC_RecommendCount* msg)
{
    // Undoes the registration made by Open, so each opening handles one answer.
    ServerLink::DeregMsgReceiver(static_cast<uint16_t>(MSG_COMMAND::SC_RECOMMEND_COUNT), this);
    OnResponseInviteCount(msg->count);
}

void InvitePageBehaviour::OnResponseInviteCount(int32_t count)
{
    get_gameObject()->SetActive(true);
    if (m_InviteCountLabel != nullptr)
        m_InviteCountLabel->set_text(S(FormatText(TextOf("friend_invitation_success"), {std::to_string(count)})));
    RowsOf<Vevent>* rows = DBManager::get_Instance()->get_VeventList();
    int32_t slot = 0;
    for (int32_t i = 0; rows != nullptr && i < rows->get_Count(); ++i)
    {
        Vevent* row = rows->get_Item(i);
        if (row->get_count() < 1)
            continue;
        // A reward is ticked once the count reaches its threshold. With thresholds 3, 5 and 10 and
        // a count of 5, the first two slots show the tick and the third does not.
        if (m_RewardContentList != nullptr && slot < m_RewardContentList->get_Count())
            Show(Child(m_RewardContentList->get_Item(slot), "GetCheck"), count >= row->get_count());
        ++slot;
    }
}

void InvitePageBehaviour::OnClickKakaoInviteBtn()
{
    // A true result means the link was sent and nothing more is needed; otherwise the notice box
    // reports the error.
    if (Util::SendKakaoAppLink())
        return;
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    if (brask::IsAlive(boxes) && brask::IsAlive(boxes->MsgBoxNotice.Get()))
        boxes->MsgBoxNotice->Open(nullptr, S("friend_invitation_main"), S("friend_invitation_kakaotalk_error"));
}

void InvitePageBehaviour::OnRecvFBInvitationList(JSONObject* json)
{
    // A reply without a "users" array counts as an empty list.
    m_FacebookFriendInfoList = json != nullptr ? json->GetObjectArray("users") : FriendList::New();
    const int32_t rows = m_FacebookFriendContentList != nullptr ? m_FacebookFriendContentList->get_Count() : 0;
    const int32_t friends = m_FacebookFriendInfoList->get_Count();
    // Division rounded up: 25 friends on 10 rows give (25 + 9) / 10 = 3 pages. No friends give 0,
    // which RefreshFacebookPage raises to 1. The test on rows avoids dividing by zero when the
    // page has no row list.
    m_FacebookMaxPage = rows > 0 ? (friends + rows - 1) / rows : (friends > 0 ? 1 : 0);
    m_FacebookCurPage = 1;
    RefreshFacebookPage(false, true);
}

// Brings the page numbers into range, then updates the buttons, the label and, with bPrintPage,
// the rows. The maximum is corrected first because the current page is held against it.
void InvitePageBehaviour::RefreshFacebookPage(bool isInit, bool bPrintPage)
{
    if (m_FacebookMaxPage < 1)
        m_FacebookMaxPage = 1;
    if (m_FacebookCurPage <= 0)
        m_FacebookCurPage = 1;
    else if (m_FacebookCurPage > m_FacebookMaxPage)
        m_FacebookCurPage = m_FacebookMaxPage;
    // Previous is off on page 1 and next is off on the last page, so with a single page both are
    // off.
    if (m_FacebookFriendPrevBtn != nullptr)
        UIButtonExt::SetEnableWithOtherWidgets(m_FacebookFriendPrevBtn.Get(), m_FacebookCurPage > 1, isInit);
    if (m_FacebookFriendNextBtn != nullptr)
        UIButtonExt::SetEnableWithOtherWidgets(m_FacebookFriendNextBtn.Get(), m_FacebookCurPage < m_FacebookMaxPage,
                                               isInit);
    if (m_FacebookFriendPageLabel != nullptr)
        m_FacebookFriendPageLabel->set_text(
            S(FormatText("{0} / {1}", {std::to_string(m_FacebookCurPage), std::to_string(m_FacebookMaxPage)})));
    if (bPrintPage)
        PrintCurPage();
}

void InvitePageBehaviour::PrintCurPage()
{
    const int32_t rows = m_FacebookFriendContentList != nullptr ? m_FacebookFriendContentList->get_Count() : 0;
    const int32_t friends = m_FacebookFriendInfoList != nullptr ? m_FacebookFriendInfoList->get_Count() : 0;
    for (int32_t i = 0; i < rows; ++i)
    {
        FriendInviteContent* row = m_FacebookFriendContentList->get_Item(i);
        if (!brask::IsAlive(row))
            continue;
        // The friend's place in the whole list. On page 3 with 10 rows, row 4 takes index 24, the
        // last of 25 friends; row 5 would take index 25 and is hidden.
        const int32_t index = i + rows * (m_FacebookCurPage - 1);
        const bool shown = index < friends;
        // The row is activated before SetData, which may start the picture coroutine, and a
        // coroutine needs an active object.
        row->get_gameObject()->SetActive(shown);
        if (shown)
            row->SetData(m_FacebookFriendInfoList->get_Item(index));
    }
}

void InvitePageBehaviour::OnClickNextBtn()
{
    // No check for the last page is needed here, as RefreshFacebookPage pulls the number back into
    // range; OnClickPrevBtn relies on the same.
    ++m_FacebookCurPage;
    RefreshFacebookPage(false, true);
}

void InvitePageBehaviour::OnClickPrevBtn()
{
    --m_FacebookCurPage;
    RefreshFacebookPage(false, true);
}

// ---- Registration -------------------------------------------------------------------------------
void FriendInviteContent::Register(brask::ClassBuilder<FriendInviteContent>& c)
{
    c.Name("", "FriendInviteContent")
        .Field("m_NameLabel", &FriendInviteContent::m_NameLabel)
        .Field("m_Picture", &FriendInviteContent::m_Picture)
        .Field("m_UID", &FriendInviteContent::m_UID, BRASK_FIELD_PRIVATE)
        .Field("m_PicUrl", &FriendInviteContent::m_PicUrl, BRASK_FIELD_PRIVATE)
        .Method("SetData", &FriendInviteContent::SetData)
        .Method("OnClickInviteBtn", &FriendInviteContent::OnClickInviteBtn);
}

void InvitePageBehaviour::Register(brask::ClassBuilder<InvitePageBehaviour>& c)
{
    using Self = InvitePageBehaviour;
    // Ctor is registered as the constructor, which supplies the page defaults. Init,
    // SetContentInfo, RefreshFacebookPage and PrintCurPage are left out, being called directly
    // from the other methods and not by name.
    c.Name("", "InvitePageBehaviour")
        .Field("m_RewardBox", &Self::m_RewardBox)
        .Field("m_FriendBox", &Self::m_FriendBox)
        .Field("m_RewardSubTitleLabel", &Self::m_RewardSubTitleLabel)
        .Field("m_InviteCountLabel", &Self::m_InviteCountLabel)
        .Field("m_RewardContentList", &Self::m_RewardContentList)
        .Field("m_FacebookRadioBtnBg", &Self::m_FacebookRadioBtnBg)
        .Field("m_KakaoRadioBtnBg", &Self::m_KakaoRadioBtnBg)
        .Field("m_FacebookObj", &Self::m_FacebookObj)
        .Field("m_KakaoObj", &Self::m_KakaoObj)
        .Field("m_FriendBoxTitleLabel", &Self::m_FriendBoxTitleLabel)
        .Field("m_FacebookFriendGrid", &Self::m_FacebookFriendGrid)
        .Field("m_FriendInviteContentPrefab", &Self::m_FriendInviteContentPrefab)
        .Field("m_FacebookFriendContentList", &Self::m_FacebookFriendContentList)
        .Field("m_FacebookFriendPrevBtn", &Self::m_FacebookFriendPrevBtn)
        .Field("m_FacebookFriendNextBtn", &Self::m_FacebookFriendNextBtn)
        .Field("m_FacebookFriendPageLabel", &Self::m_FacebookFriendPageLabel)
        .Field("m_CurAppType", &Self::m_CurAppType, BRASK_FIELD_PRIVATE)
        .Field("m_FacebookCurPage", &Self::m_FacebookCurPage, BRASK_FIELD_PRIVATE)
        .Field("m_FacebookMaxPage", &Self::m_FacebookMaxPage, BRASK_FIELD_PRIVATE)
        .Field("m_FacebookFriendInfoList", &Self::m_FacebookFriendInfoList, BRASK_FIELD_PRIVATE)
        .Field("m_IsInit", &Self::m_IsInit, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("Open", &Self::Open)
        .Method("OnRecv_SC_RecommendCount", &Self::OnRecv_SC_RecommendCount)
        .Method("OnResponseInviteCount", &Self::OnResponseInviteCount)
        .Method("OnClickKakaoInviteBtn", &Self::OnClickKakaoInviteBtn)
        .Method("OnRecvFBInvitationList", &Self::OnRecvFBInvitationList)
        .Method("OnClickNextBtn", &Self::OnClickNextBtn)
        .Method("OnClickPrevBtn", &Self::OnClickPrevBtn)
        .Method("OnClickFacebookRadioBtn", &Self::OnClickFacebookRadioBtn)
        .Method("OnClickKakaoRadioBtn", &Self::OnClickKakaoRadioBtn);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterInvitePageBehaviourClasses()
{
    brask::ClassOf<FriendInviteContent>();
    brask::ClassOf<InvitePageBehaviour>();
}
} // namespace game
