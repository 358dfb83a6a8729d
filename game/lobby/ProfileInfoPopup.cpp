/*
 * Fills the profile popup from one received profile and handles its buttons.
 * ProfileInfoPopupExt::OpenSafe is the way in: it reuses a live popup or loads the sub-scene and
 * fills it afterwards, and both paths end in SetProfileInfo, which passes the data to the section
 * classes. Closing runs the other way: the slide plays backwards and its finish handler unloads
 * the sub-scene. Memo edits come back through HeldPopup, which stores the new text in m_TempMemo
 * and then has the popup show it.
 */
#include "game/lobby/ProfileInfoPopup.h"

#include <algorithm>
#include <string>

#include "game/core/AsClass.h"
#include "game/dbmanager/DBManager.h"
#include "game/lobby/MenuFriendListItem.h"
#include "game/lobby/MenuMain.h"
#include "game/lobby/ProfileHistory.h"
#include "game/lobby/ProfilePlay.h"
#include "game/player/CharChainManager.h"
#include "game/player/PlayerAssetManager.h"
#include "game/player/ScreenServices.h"
#include "game/resources/ResourceManager.h"
#include "game/social/EmblemBehaviour.h"
#include "game/subscenes/SubSceneCards.h"
#include "game/tables/ChainsRows.gen.h"
#include "game/tables/EvolutionsRows.gen.h"
#include "game/tables/TableHolders.h"
#include "game/ui-widgets/UIUtil.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/boxes/ChatPanel.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxWriteMemo.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/core/AppBackButtonManager.h"
#include "game/lobby/FriendListPanel.h"
#include "game/subscenes/SubSceneManager.h"
#include "scripting-api/bindings/ScriptingFormat.h" // FormatValues
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/TweenPosition.h"
#include "zunda/UILabel.h"
#include "zunda/UISlider.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
brask::String* ProfileStr(const std::string& text)
{
    return brask::String::New(text);
}

std::string ProfileText(const char* key)
{
    // Resolves a text key, whereas ProfileStr only wraps the characters it is given.
    return brask::Ref<brask::String>(TableHolders::GetText(ProfileStr(key)))->ToUTF8();
}

void SetText(zunda::UILabel* label, const std::string& text)
{
    if (brask::IsAlive(label))
        label->set_text(ProfileStr(text));
}

void Show(KestoEngine::GameObject* go, bool show)
{
    if (brask::IsAlive(go))
        go->SetActive(show);
}

void Show(KestoEngine::Component* c, bool show)
{
    if (brask::IsAlive(c))
        brask::Ref<KestoEngine::GameObject>(c->get_gameObject())->SetActive(show);
}

// Text bytes up to the first NUL, decoded as UTF-8.
std::string TrimNull(const uint8_t* bytes, size_t length)
{
    // If there is no NUL, find returns the end and the full length is used, so a completely filled
    // field is read without running past it.
    const uint8_t* end = std::find(bytes, bytes + length, uint8_t(0));
    return std::string(reinterpret_cast<const char*>(bytes), static_cast<size_t>(end - bytes));
}
template <size_t N> std::string TrimNull(const FixedText<N>& text)
{
    return TrimNull(text.bytes, N);
}

int64_t OwnHandle()
{
    return static_cast<int64_t>(PlayerAssetManager::get_Instance().AssetInfo().UserHandle);
}

// The popup held by the lobby, as the replies and the memo box reach it.
class HeldPopup : public ProfileMemoScreen
{
public:
    // Looks the popup up on every call and keeps no pointer, so a popup that has been unloaded
    // yields null here rather than a stale object.
    static ProfileInfoPopup* Popup()
    {
        LobbyScreen* lobby = LobbyScreen::get_Instance();
        if (lobby == nullptr)
            return nullptr;
        ProfileInfoPopup* popup = As<ProfileInfoPopup>(lobby->GetScreen("ProfileInfoPopup"));
        return brask::IsAlive(popup) ? popup : nullptr;
    }
    void SetTempMemo(brask::String* memo) override
    {
        // Only stores the text; MemoUpdate has to follow for the label to change.
        if (ProfileInfoPopup* popup = Popup())
            popup->m_TempMemo = memo;
    }
    void MemoUpdate() override
    {
        if (ProfileInfoPopup* popup = Popup())
            popup->MemoUpdate();
    }
};
// A single object without state of its own, so a pointer to it stays valid after the popup has
// gone.
HeldPopup s_Held;
} // namespace

// ---- Level progress
void ProfileNextRankup::SetAccountInfo(const BasicProfileAccount&)
{
    PlayerAssetManager& assets = PlayerAssetManager::get_Instance();
    const int32_t level = assets.AssetInfo().HomeLv;
    const int64_t exp = assets.AssetInfo().HomeExp;
    SetText(LabelNameRank.Get(),
            "[" + FormatValues(ProfileText("ui_friend_rank"), level) + "] " + assets.get_NickName());
    DBManager* db = DBManager::get_Instance();
    Rank* last = db != nullptr ? db->GetMaxRank() : nullptr;
    // Covers both the top level and a missing rank table with a full bar and the closing text. It
    // also guarantees that db is not null for the lookups below.
    if (last == nullptr || level >= last->get_Pl_Rank())
    {
        if (brask::IsAlive(SliderExp.Get()))
            SliderExp->set_sliderValue(1.0f);
        SetText(LabelNextRankup.Get(), ProfileText("ui_profile_end_rank"));
        return;
    }
    const int64_t from = db->GetTotalReqExp(level);
    const int64_t to = db->GetTotalReqExp(level + 1);
    // If level begins at 1000 and the next at 1500, 1200 experience gives 200 / 500 = 0.4 on the
    // bar and 300 left in the label. A span of zero or less counts as full, which avoids dividing
    // by zero.
    const float span = static_cast<float>(to - from);
    const float progress = span > 0.0f ? static_cast<float>(exp - from) / span : 1.0f;
    // Experience outside the bounds of the level would give a value below 0 or above 1.
    if (brask::IsAlive(SliderExp.Get()))
        SliderExp->set_sliderValue(std::clamp(progress, 0.0f, 1.0f));
    brask::Ref<brask::String> left = UIUtil::ConvertToNumStrWithComma(to - exp);
    SetText(LabelNextRankup.Get(), FormatValues(ProfileText("ui_profile_next_rank"), left->ToUTF8()));
}

// ---- Memo
void ProfileMemo::SetMemo(const uint8_t* szMemo, size_t length)
{
    SetText(LabelEdit.Get(), ProfileText("ui_profile_modify"));
    // A null pointer and a memo that starts with NUL both end up empty and show the default text.
    const std::string memo = szMemo != nullptr ? TrimNull(szMemo, length) : std::string();
    SetText(LabelMemo.Get(), memo.empty() ? ProfileText("ui_profile_memo_basic") : memo);
}

void ProfileMemo::EnableEditMemoBtnObject(bool bEnable)
{
    Show(EditMemoBtnObject.Get(), bEnable);
}

void ProfileMemo::MemoUpdate(brask::String* Memo)
{
    // Shows the text as given, without the default that SetMemo falls back on; null clears the
    // label.
    if (brask::IsAlive(LabelMemo.Get()))
        LabelMemo->set_text(Memo != nullptr ? Memo : brask::String::Empty());
}

// ---- Club
void ProfileClub::SetAccountInfo(const BasicProfileAccount& accountinfo)
{
    // An empty name is the sign for no club: it selects the placeholder text, hides the link and
    // leaves the search list empty.
    const std::string name = TrimNull(accountinfo.club_name);
    SetText(LabelClubName.Get(), name.empty() ? ProfileText("ui_club_profile_none") : name);
    if (brask::IsAlive(Emblem.Get()))
        Emblem->SetData(accountinfo.emblem);
    Show(LinkObj.Get(), !name.empty());
    if (m_SearchClub == nullptr)
        m_SearchClub = ObjectList::New();
    // Cleared before the early return, so a club from a previously shown profile cannot remain
    // behind the button.
    m_SearchClub->Clear();
    if (name.empty())
        return;
    int32_t id = accountinfo.club_sid;
    // The list holds objects, so the id is boxed. The order is id first, then name.
    m_SearchClub->Add(static_cast<brask::Object*>(brask_value_box(brask::ClassOf<int32_t>(), &id)));
    m_SearchClub->Add(ProfileStr(name));
}

void ProfileClub::ClubBtnClick()
{
    MenuMain* menu = MenuMain::instance.Get();
    // An empty list means the profile has no club, and the click does nothing.
    if (m_SearchClub == nullptr || m_SearchClub->get_Count() == 0 || !brask::IsAlive(menu))
        return;
    // Takes its own reference before any screen is closed, so the last step does not depend on
    // this section's field.
    brask::Ref<ObjectList> search = m_SearchClub;
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance())
        back->ExecuteBack();
    if (LobbyScreen* lobby = LobbyScreen::get_Instance())
        if (FriendListPanel* friends = As<FriendListPanel>(lobby->GetScreen("FriendListPanel"));
            brask::IsAlive(friends))
            friends->Open(false, FriendListPanel::eState::NONE, FriendListPanel::eSubState::NONE);
    if (MsgBoxManager* boxes = MsgBoxManager::get_Instance(); brask::IsAlive(boxes))
        if (ChatPanel* chat = boxes->ChatPopup.Get(); brask::IsAlive(chat))
            chat->Open(false);
    // Comes after the back action and the closing of the friend list and chat, so the club list
    // opens once those have been dealt with.
    menu->DirectClubList(search.Get());
}

// ---- Chain mission
void ProfileChainInfo::SetChainInfo()
{
    CharChainManager* chains = CharChainManager::get_Instance();
    // A null mission means none is running; the mission widgets and ParentNothing are shown as
    // opposites of each other.
    CnMissionInfo* mission = chains->get_CurChainMissionInfo();
    const bool running = mission != nullptr;
    Show(EffectIcon.Get(), running);
    Show(SprTex.Get(), running);
    Show(Label.Get(), running);
    Show(ParentNothing.Get(), !running);
    if (brask::IsAlive(LabelBtn.Get()))
        LabelBtn->set_alpha(running ? 1.0f : 0.5f);
    // Needed before the icon is chosen, because mission is dereferenced below.
    if (!running)
        return;
    if (brask::IsAlive(EffectIcon.Get()))
        EffectIcon->set_spriteName(
            ResourceManager::get_Instance()->GetChainEffIconSprName(mission->get_Effect(), true, false));
}

// ---- The popup
void ProfileInfoPopup::OnEnable()
{
    // Paired with OnDisable: the back key registration and the ShowProfile flag last exactly as
    // long as the popup is enabled.
    boxes::RegisterBackKey(this);
    if (brask::IsAlive(ProfileItemInfo.Get()))
        ProfileItemInfo->ShowProfile = true;
}

void ProfileInfoPopup::OnDisable()
{
    boxes::UnregisterBackKey(this);
    if (brask::IsAlive(ProfileItemInfo.Get()))
        ProfileItemInfo->ShowProfile = false;
}

void ProfileInfoPopup::PlaySlide(bool forward, const char* onFinished)
{
    // The tween sits on the "Popup" child, not on this object. Without that child or its
    // TweenPosition nothing plays and no handler is set.
    brask::Ref<KestoEngine::Transform> body = get_transform()->Find(ProfileStr("Popup"));
    if (body == nullptr)
        return;
    zunda::TweenPosition* slide =
        brask::Ref<KestoEngine::GameObject>(body->get_gameObject())->GetComponent<zunda::TweenPosition>();
    if (!brask::IsAlive(slide))
        return;
    // Assigned on each run, null included. The opening slide must clear the handler left by a
    // closing one, or its end would unload the popup that has just opened.
    slide->onFinished = onFinished != nullptr ? zunda::UITweener::OnFinished::Create(this, onFinished) : nullptr;
    slide->Play(forward);
    slide->Reset();
}

void ProfileInfoPopup::SetProfileInfo(const BasicProfile& ProfileInfo, int64_t OrderSid)
{
    m_transform = get_transform();
    m_OrderSid = OrderSid;
    if (brask::Ref<KestoEngine::Transform> title = m_transform->Find(ProfileStr("Popup/LabelTitle")); title != nullptr)
        SetText(brask::Ref<KestoEngine::GameObject>(title->get_gameObject())->GetComponent<zunda::UILabel>(),
                ProfileText("ui_profile_main"));
    PlaySlide(true, nullptr);
    // Copied into the popup first, so account below refers to the member and not to the caller's
    // data.
    m_ProfileInfo = ProfileInfo;
    const BasicProfileAccount& account = m_ProfileInfo.accountinfo;
    if (brask::IsAlive(ProfileItemInfo.Get()))
        ProfileItemInfo->InitTransferUserProfile(account);
    // Ownership is judged by the account shown. The memo button further down compares m_OrderSid
    // instead, the same value EditMemoBtnClick tests.
    const bool own = account.sid == OwnHandle();
    Show(m_CNextRankup.Get(), own);
    Show(m_ChainInfo.Get(), own);
    // On one's own profile the level progress names the player with the level: the header row's
    // own level and name would print them a second time beside it, so they stand hidden there.
    if (brask::IsAlive(ProfileItemInfo.Get()))
    {
        Show(ProfileItemInfo->m_RankLabel.Get(), !own);
        Show(ProfileItemInfo->m_PlayerNameLabel.Get(), !own);
    }
    // The level and chain sections read the local player's data, so they are filled only on one's
    // own profile and stay hidden on others.
    if (own && brask::IsAlive(m_CNextRankup.Get()))
        m_CNextRankup->SetAccountInfo(account);
    if (own && brask::IsAlive(m_ChainInfo.Get()))
        m_ChainInfo->SetChainInfo();
    if (brask::IsAlive(m_CClub.Get()))
        m_CClub->SetAccountInfo(account);
    if (brask::IsAlive(m_CHistory.Get()))
        m_CHistory->SetHistory(m_ProfileInfo.history, std::size(m_ProfileInfo.history));
    if (brask::IsAlive(m_CPlay.Get()))
        m_CPlay->SetPlayInfo(m_ProfileInfo.value, std::size(m_ProfileInfo.value), account.collection);
    if (brask::IsAlive(m_CMemo.Get()))
    {
        // The size of the byte array is passed along because the memo may fill it without a
        // closing NUL.
        m_CMemo->SetMemo(m_ProfileInfo.memo.bytes, sizeof(m_ProfileInfo.memo.bytes));
        m_CMemo->EnableEditMemoBtnObject(m_OrderSid == OwnHandle());
    }
}

void ProfileInfoPopup::CloseBtnClick()
{
    // Only starts the reverse slide. Unloading waits for EndMoveProfilePopup, so the popup stays
    // loaded while it moves out.
    PlaySlide(false, "EndMoveProfilePopup");
}

void ProfileInfoPopup::AppBackButtonClick()
{
    CloseBtnClick();
}

void ProfileInfoPopup::EndMoveProfilePopup(zunda::UITweener*)
{
    if (SubSceneManager* scenes = SubSceneManager::get_Instance(); brask::IsAlive(scenes))
        scenes->UnloadSubScene(eSUBSCENE::PROFILE, false);
}

void ProfileInfoPopup::EditMemoBtnClick()
{
    // Repeats the condition that shows the edit button, so the handler does not rely on the button
    // being hidden.
    if (m_OrderSid != OwnHandle())
        return;
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    if (brask::IsAlive(boxes) && brask::IsAlive(boxes->MsgBoxWriteMemo.Get()))
        boxes->MsgBoxWriteMemo->Open();
}

void ProfileInfoPopup::MemoUpdate()
{
    // Shows what SetTempMemo stored last, so that call has to come first.
    if (brask::IsAlive(m_CMemo.Get()))
        m_CMemo->MemoUpdate(m_TempMemo.Get());
}

void ProfileInfoPopup::ChainGoBtnClick()
{
    // The notice is only for the case without a mission; with one running this handler does
    // nothing.
    if (CharChainManager::get_Instance()->get_CurChainMissionInfo() != nullptr)
        return;
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    // Title and body are handed over as text keys, not as resolved text.
    if (brask::IsAlive(boxes) && brask::IsAlive(boxes->MsgBoxNotice.Get()))
        boxes->MsgBoxNotice->Open(nullptr, ProfileStr("ui_chain_profile_fail_title"),
                                  ProfileStr("ui_chain_profile_fail"));
}

void ProfileInfoPopup::UpdateProfileChainInfo()
{
    // Lets the chain section be redrawn alone, without running SetProfileInfo and its opening
    // slide again.
    if (brask::IsAlive(m_ChainInfo.Get()))
        m_ChainInfo->SetChainInfo();
}

ProfileMemoScreen* ProfileInfoPopup::HeldMemoScreen()
{
    // Null tells the caller that no popup is there to take a memo.
    return HeldPopup::Popup() != nullptr ? &s_Held : nullptr;
}

void ProfileInfoPopupExt::OpenSafe(ProfileInfoPopup* popup, const BasicProfile& ProfileInfo, int64_t OrderSid)
{
    if (brask::IsAlive(popup))
    {
        // The parent is switched on before filling, in the same order as on the loading path
        // below.
        Show(popup->m_ParentPopup.Get(), true);
        popup->SetProfileInfo(ProfileInfo, OrderSid);
        return;
    }
    SubSceneManager* scenes = SubSceneManager::get_Instance();
    MenuMain* menu = MenuMain::instance.Get();
    // Checked before the open function is set, so a request that cannot load leaves no function
    // waiting.
    if (!brask::IsAlive(scenes) || !brask::IsAlive(menu))
        return;
    // Set before the load starts so that it is in place when the screen arrives. Profile and id
    // are captured by value, because the caller's reference may no longer be valid by then.
    SubSceneCard::OpenFunc(eSUBSCENE::PROFILE) = [ProfileInfo, OrderSid](KestoEngine::ZedaDurerurod* screen) {
        brask::Ref<ProfileInfoPopup> loaded = As<ProfileInfoPopup>(screen);
        // A screen of another class gives null and is left alone.
        if (loaded == nullptr)
            return;
        Show(loaded->m_ParentPopup.Get(), true);
        loaded->SetProfileInfo(ProfileInfo, OrderSid);
    };
    scenes->LoadSubScene(eSUBSCENE::PROFILE, menu->MainSceneRootTrans.Get(), nullptr, nullptr);
}

void ProfileNextRankup::Register(brask::ClassBuilder<ProfileNextRankup>& c)
{
    using Self = ProfileNextRankup;
    c.Name("", "ProfileNextRankup")
        .Field("LabelNameRank", &Self::LabelNameRank)
        .Field("LabelNextRankup", &Self::LabelNextRankup)
        .Field("SliderExp", &Self::SliderExp);
}

void ProfileMemo::Register(brask::ClassBuilder<ProfileMemo>& c)
{
    using Self = ProfileMemo;
    c.Name("", "ProfileMemo")
        .Field("LabelMemo", &Self::LabelMemo)
        .Field("LabelEdit", &Self::LabelEdit)
        .Field("EditMemoBtnObject", &Self::EditMemoBtnObject)
        .Method("EnableEditMemoBtnObject", &Self::EnableEditMemoBtnObject)
        .Method("MemoUpdate", &Self::MemoUpdate);
}

void ProfileClub::Register(brask::ClassBuilder<ProfileClub>& c)
{
    using Self = ProfileClub;
    c.Name("", "ProfileClub")
        .Field("LabelClubName", &Self::LabelClubName)
        .Field("Emblem", &Self::Emblem)
        .Field("LinkObj", &Self::LinkObj)
        .Field("m_SearchClub", &Self::m_SearchClub)
        .Method("ClubBtnClick", &Self::ClubBtnClick);
}

void ProfileChainInfo::Register(brask::ClassBuilder<ProfileChainInfo>& c)
{
    using Self = ProfileChainInfo;
    c.Name("", "ProfileChainInfo")
        .Field("Label", &Self::Label)
        .Field("EffectIcon", &Self::EffectIcon)
        .Field("SprTex", &Self::SprTex)
        .Field("LabelBtn", &Self::LabelBtn)
        .Field("ParentNothing", &Self::ParentNothing)
        .Method("SetChainInfo", &Self::SetChainInfo);
}

void ProfileInfoPopup::Register(brask::ClassBuilder<ProfileInfoPopup>& c)
{
    using Self = ProfileInfoPopup;
    // The name given for EndMoveProfilePopup matches the string CloseBtnClick passes to PlaySlide;
    // if they differ, the closing slide no longer leads to the unload.
    c.Name("", "ProfileInfoPopup")
        .Field("m_transform", &Self::m_transform)
        .Field("m_OrderSid", &Self::m_OrderSid)
        .Field("m_ParentPopup", &Self::m_ParentPopup)
        .Field("ProfileItemInfo", &Self::ProfileItemInfo)
        .Field("m_CClub", &Self::m_CClub)
        .Field("m_CNextRankup", &Self::m_CNextRankup)
        .Field("m_CMemo", &Self::m_CMemo)
        .Field("m_CHistory", &Self::m_CHistory)
        .Field("m_CPlay", &Self::m_CPlay)
        .Field("m_ChainInfo", &Self::m_ChainInfo)
        .Field("m_TempMemo", &Self::m_TempMemo)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("CloseBtnClick", &Self::CloseBtnClick)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick)
        .Method("EndMoveProfilePopup", &Self::EndMoveProfilePopup)
        .Method("EditMemoBtnClick", &Self::EditMemoBtnClick)
        .Method("MemoUpdate", &Self::MemoUpdate)
        .Method("ChainGoBtnClick", &Self::ChainGoBtnClick)
        .Method("UpdateProfileChainInfo", &Self::UpdateProfileChainInfo);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterProfileInfoPopupClasses()
{
    brask::ClassOf<ProfileNextRankup>();
    brask::ClassOf<ProfileMemo>();
    brask::ClassOf<ProfileClub>();
    brask::ClassOf<ProfileChainInfo>();
    brask::ClassOf<ProfileInfoPopup>();
}
} // namespace game
