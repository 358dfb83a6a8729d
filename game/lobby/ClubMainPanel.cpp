/*
 * Runs the club screen: it sends club requests, keeps the list replies as byte arrays and draws
 * them into reused rows, or draws the player's own club page. Opening settles a tab and asks for
 * the club information; the reply updates the club state and leads to Show, which draws that tab.
 * List replies arrive through ClubScreenLink and end in FillRows, which selects the first shown
 * row and so feeds the summary card. Checkbox changes call back into the screen, so m_IsOpen,
 * m_CurType and m_IsReady decide whether a call to Open returns, draws or sends.
 */
#include "game/lobby/ClubMainPanel.h"

#include <cstring>
#include <string>
#include <type_traits>

#include "game/core/AppBackButtonManager.h"
#include "game/core/OptionManager.h"
#include "game/core/ScreenBasics.h"
#include "game/core/SubScenes.h"
#include "game/lobby/ClubBuildPanel.h"
#include "game/lobby/ClubCreate.h"
#include "game/social/ClubInfoBehaviour.h"
#include "game/lobby/ClubListItem.h"
#include "game/lobby/ClubMainInfoBehaviour.h"
#include "game/lobby/ClubNoticePopup.h"
#include "game/lobby/ClubRankUpEffect.h"
#include "game/lobby/MyInClub.h"
#include "game/network/ChatNetworkManager.h"
#include "game/player/PlayerAssetManager.h"
#include "game/player/ScreenServices.h" // LobbyScreen
#include "game/player/ServerLink.h"
#include "game/social/ClubBoardPanel.h"
#include "game/social/ClubMemeberHisPanel.h"
#include "game/social/ClubMessages.h" // BuildClubSearchByName, CanOpenClubCreation
#include "game/social/TypedText.h"    // FormatText, TextOf
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/boxes/ChatPanel.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxYN_ClubMsgBehaviour.h"
#include "game/ui-widgets/effects/SimpleComeOutBehaviour.h"
#include "scripting-api/application/TimeAndRandom.h" // KestoEngine.PlayerPrefs
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/services/Debug.h"
#include "zunda/UICheckbox.h"
#include "zunda/UIInput.h"
#include "zunda/UILabel.h"
#include "game/ui-widgets/controls/UIStaticLabel.h"

namespace game
{
// Pack and Unpack copy the records with memcpy, which is defined only for trivially copyable
// types; a std::string member in BasicClub would stop the build here.
static_assert(std::is_trivially_copyable_v<BasicClub>, "club records are kept as bytes");

brask::Ref<ClubMainPanel> ClubMainPanel::s_Instance;

namespace
{
KestoEngine::Color Rgb(int r, int g, int b)
{
    return KestoEngine::Color(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f);
}

void Send(NetMessage* msg)
{
    ServerLink::ReqSendMsg(msg, false);
}

constexpr uint16_t kClubInfoReply = static_cast<uint16_t>(MSG_COMMAND::SC_CLUB_MEM_CLUBINFO);

bool InClub()
{
    return ClubManager::get_Instance()->get_IsMyClubExist();
}

// Null when the player is in no club. The pointer leads into the manager's data and is not a copy,
// so callers use it at once and keep at most the club_sid.
const BasicClub* OwnClub()
{
    const ClubManager* clubs = ClubManager::get_Instance();
    return clubs->get_IsMyClubExist() ? &clubs->get_MyClub()->get_Club() : nullptr;
}

brask::String* SaveClubRankKey()
{
    return OptionManager::get_Instance()->GetPlayerPrefsKey(S(ClubMainPanel::c_strSaveClubRank));
}

// The one-button notice box of the lobby (only while the box manager exists); `onClose` runs on
// its button and on its closing.
void NoticeBox(const char* title, const char* text, System::Action* onClose = nullptr)
{
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    if (!brask::IsAlive(boxes) || !brask::IsAlive(boxes->MsgBoxNotice.Get()))
        return;
    boxes->MsgBoxNotice->Open(onClose, S(title), S(text), nullptr, nullptr, onClose != nullptr);
}

System::Action* PanelAction(ClubMainPanel* panel, const char* method)
{
    // The method is given by name together with its class. Each name passed to PanelAction has its
    // Method entry in Register, so a rename has to change both.
    return boxes::ActionOf(panel, brask::ClassOf<ClubMainPanel>(), method);
}

// The replies of the connection reach the screen while it lives.
class ClubScreenLink : public ClubScreen
{
public:
    void OpenClubList(const std::vector<BasicClub>& list) override { Panel()->OpenClubList(list); }
    void SetJoinClubList(const std::vector<BasicClub>& list) override { Panel()->SetJoinClubList(list); }
    void SetSearchClubList(const std::vector<BasicClub>& list) override { Panel()->SetSearchClubList(list); }
    void RecvJoinMsg(int32_t sid, bool invite) override { Panel()->RecvJoinMsg(sid, invite); }
    void RecvJoinCancelMsg() override { Panel()->RecvJoinCancelMsg(); }

private:
    static ClubMainPanel* Panel() { return ClubMainPanel::get_Instance(); }
};
ClubScreenLink s_Link;

// The sub-scene's load opens the screen it carries, on the tab the screen chooses.
void OpenLoaded(KestoEngine::ZedaDurerurod* screen, brask::Object* clubSearch)
{
    ClubMainPanel* panel = brask::Cast<ClubMainPanel>(screen);
    if (brask::IsAlive(panel))
        panel->Open(true, eClubTabType::MAX, brask::Cast<ClubMainPanel::ObjectList>(clubSearch));
}
} // namespace

// Three clubs take 3 x sizeof(BasicClub) bytes. An empty list gives a zero-length array, and the
// copy is skipped because data() of an empty vector may be null.
brask::Array<uint8_t>* ClubMainPanel::Pack(const std::vector<BasicClub>& clubs)
{
    brask::Array<uint8_t>* bytes = brask::Array<uint8_t>::New(clubs.size() * sizeof(BasicClub));
    if (!clubs.empty())
        std::memcpy(bytes->Data(), clubs.data(), clubs.size() * sizeof(BasicClub));
    return bytes;
}

// The result is a fresh copy. A null array unpacks to an empty list, so callers treat a list not
// yet received like an empty one.
std::vector<BasicClub> ClubMainPanel::Unpack(brask::Array<uint8_t>* bytes)
{
    std::vector<BasicClub> clubs;
    if (bytes == nullptr)
        return clubs;
    clubs.resize(bytes->Length() / sizeof(BasicClub));
    if (!clubs.empty())
        std::memcpy(clubs.data(), bytes->Data(), clubs.size() * sizeof(BasicClub));
    return clubs;
}

// ---- Lifecycle

void ClubMainPanel::Ctor()
{
    m_ClubListItems = RowList::New();
    m_ComeOutObjList = ComeOutList::New();
    // MAX means that no tab is chosen yet; Open also takes it as a request to choose one.
    m_CurType = eClubTabType::MAX;
    m_SearchTxt = S("");
    HasJoin = Rgb(191, 254, 0);
    HasJoinEff = Rgb(50, 77, 3);
    NoJoin = Rgb(192, 192, 192);
    NoJoinEff = Rgb(60, 60, 60);
}

void ClubMainPanel::Awake()
{
    // Set before the m_IsInit return below, so the submit handler is attached even when Open ran
    // before Awake.
    if (brask::IsAlive(m_SearchInput.Get()))
        m_SearchInput->onSubmit = zunda::UIInput::OnSubmit::Create(this, "OnSubmitName");
    // No tab is chosen before the first opening. The sub-scene's load opens the screen before it
    // wakes when its object is loaded inactive: that opening has chosen the tab already, and the
    // radios keep that choice.
    if (m_IsInit)
        return;
    for (zunda::UICheckbox* radio : {m_ClubListRadioBtn.Get(), m_MyClubRadioBtn.Get()})
        if (brask::IsAlive(radio))
        {
            // The option is set first so that a radio can be cleared with none left on; Init turns
            // it off again at the first opening.
            radio->optionCanBeNone = true;
            radio->set_isChecked(false);
        }
}

// Open calls this each time, and only the first call does anything. The tab handlers are attached
// here, after any clearing of the radios in Awake, so that clearing does not reach them.
void ClubMainPanel::Init()
{
    if (m_IsInit)
        return;
    m_IsInit = true;
    for (zunda::UICheckbox* radio : {m_ClubListRadioBtn.Get(), m_MyClubRadioBtn.Get()})
        if (brask::IsAlive(radio))
            radio->optionCanBeNone = false;
    // Only the first slide-in part carries the unload action, so closing several parts does not
    // unload the sub-scene several times.
    if (m_ComeOutObjList->get_Count() > 0 && brask::IsAlive(m_ComeOutObjList->get_Item(0)))
        m_ComeOutObjList->get_Item(0)->set_OnEndCloseFunc(PanelAction(this, "UnloadSubScene"));
    if (brask::IsAlive(m_ClubListRadioBtn.Get()))
        m_ClubListRadioBtn->onStateChange = zunda::UICheckbox::OnStateChange::Create(this, "OnStateChangeClubList");
    if (brask::IsAlive(m_MyClubRadioBtn.Get()))
        m_MyClubRadioBtn->onStateChange = zunda::UICheckbox::OnStateChange::Create(this, "OnStateChangeMyClub");
    if (brask::IsAlive(m_JoiningCheck.Get()))
        m_JoiningCheck->onStateChange = zunda::UICheckbox::OnStateChange::Create(this, "OnStateJoinClubList");
    if (brask::IsAlive(m_SearchInput.Get()))
    {
        m_SearchInput->set_text(S(""));
        m_SearchInput->set_defaultText(boxes::Text(S("ui_club_information_popup_name_input")));
    }
}

void ClubMainPanel::Start()
{
    s_Instance = this;
    // The link finds the screen through s_Instance on each reply, so the instance is set before
    // the link is installed.
    ClubScreen::set_Instance(&s_Link);
    ServerLink::RegMsgReceiver(kClubInfoReply, this);
    const BasicClub* own = OwnClub();
    // This is the value OnRecv_SC_Club_Mem_ClubInfo compares with, 0 standing for no club. A
    // player already in club 7 gets 7 here, and a reply that still names club 7 only redraws the
    // tab.
    m_ClubSid = own != nullptr ? own->club_sid : 0;
}

void ClubMainPanel::OnEnable()
{
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance())
        back->AddObject(this);
}

void ClubMainPanel::OnDisable()
{
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance())
        back->RemoveObject(this);
}

void ClubMainPanel::OnDestroy()
{
    // A screen destroyed after another one has started leaves the newer one's instance and link in
    // place; its own message receiver is removed in either case.
    if (s_Instance.Get() == this)
    {
        s_Instance = nullptr;
        ClubScreen::set_Instance(nullptr);
    }
    ServerLink::DeregMsgReceiver(kClubInfoReply, this);
}

// ---- Opening and the tabs

void ClubMainPanel::Open(bool flag, eClubTabType tabType, ObjectList* clubSearch)
{
    Init();
    // A repeated request for the state and tab already in place does nothing. Open(true, MAX)
    // still gets past this test once a tab is chosen, since m_CurType then no longer holds MAX.
    if (flag == m_IsOpen && tabType == m_CurType)
        return;
    // Changed before the radios switch, so that the Open called from a radio's handler sees the
    // new state.
    m_IsOpen = flag;
    if (!flag)
    {
        // The first part's close end unloads the sub-scene; a screen without slide-in parts
        // unloads at once rather than stay on the screen.
        if (m_ComeOutObjList->get_Count() == 0 || !brask::IsAlive(m_ComeOutObjList->get_Item(0)))
        {
            UnloadSubScene();
            return;
        }
        for (SimpleComeOutBehaviour* part : *m_ComeOutObjList)
            if (brask::IsAlive(part))
                part->setClose();
        return;
    }
    if (tabType == eClubTabType::MAX)
    {
        // The search is stored before a radio is switched, because the radio's handler calls Open
        // without it; ShowList picks it up when the tab is drawn.
        if (clubSearch != nullptr)
            m_tempSearch = clubSearch;
        // A search goes to the list tab even for a player who is in a club.
        const bool myClub = InClub() && clubSearch == nullptr;
        zunda::UICheckbox* radio = myClub ? m_MyClubRadioBtn.Get() : m_ClubListRadioBtn.Get();
        zunda::UICheckbox* other = myClub ? m_ClubListRadioBtn.Get() : m_MyClubRadioBtn.Get();
        const eClubTabType wanted = myClub ? eClubTabType::MYCLUB : eClubTabType::LIST;
        if (brask::IsAlive(radio) && !radio->get_isStarted())
        {
            // A radio not yet started only keeps the state it will start with (and its mark's):
            // the chosen tab's set, the other's clear, whatever they were made with.
            if (brask::IsAlive(other))
                other->set_isChecked(false);
            radio->set_isChecked(true);
        }
        else if (brask::IsAlive(radio) && !radio->get_isChecked())
        {
            // Switching the radio on calls its handler, which opens the tab.
            radio->set_isChecked(true);
            // The nested Open has already stored the tab and drawn it or sent the request, so
            // going on would do the work twice.
            return;
        }
        // No handler has opened the tab on this path, because the radio was already on, not yet
        // started or not there, so this call goes on with the chosen tab itself.
        tabType = wanted;
    }
    m_CurType = tabType;
    // Set by the club information reply when the club has changed. It is used up by one drawing,
    // so the next tab change asks the server again.
    if (m_IsReady)
    {
        m_IsReady = false;
        Show();
        return;
    }
    SendClubInfo();
}

void ClubMainPanel::ReOpen()
{
    // The tab is chosen again from the player's club state. The founding wizard gets this method
    // as its action, so once ClubManager holds a new club the screen moves to the my-club tab.
    m_IsOpen = false;
    Open(true, eClubTabType::MAX, nullptr);
}

void ClubMainPanel::OnStateChangeClubList(bool state)
{
    // A radio that goes off reports false and is ignored, so one tab change leads to one Open.
    if (state)
        Open(true, eClubTabType::LIST, nullptr);
}

void ClubMainPanel::OnStateChangeMyClub(bool state)
{
    if (state)
        Open(true, eClubTabType::MYCLUB, nullptr);
}

void ClubMainPanel::SendClubInfo()
{
    Send(BuildClubInfo());
}

void ClubMainPanel::OnRecv_SC_Club_Mem_ClubInfo(SC_Club_Mem_ClubInfo* msg)
{
    KestoEngine::Debug::Log(S("ClubMain SC_Club_Mem_ClubInfo "));
    // The manager is updated before OwnClub is read, so sid is the club after this reply.
    UpdateClubState(*msg, *ClubManager::get_Instance(), ClubManager::NowSeconds());
    const BasicClub* own = OwnClub();
    const int32_t sid = own != nullptr ? own->club_sid : 0;
    if (sid == m_ClubSid)
    {
        Show();
        return;
    }
    // The club changed: the tab is chosen again and drawn without another request.
    m_ClubSid = sid;
    m_IsOpen = false;
    // Set before Open, because an Open nested in the radio's handler reads it. When a player on
    // the list tab joins club 7, m_ClubSid goes from 0 to 7, the my-club radio is switched on, and
    // its handler's Open clears m_IsReady and draws.
    m_IsReady = true;
    Open(true, eClubTabType::MAX, nullptr);
}

void ClubMainPanel::Show()
{
    // The summary card starts from the player's own club or its empty state; on the list tab a
    // later reply replaces it when the first row is selected.
    SetDefaultClubMainInfo();
    // Show runs again on tab changes and club replies, and parts already open are skipped so that
    // they do not slide in again.
    for (SimpleComeOutBehaviour* part : *m_ComeOutObjList)
        if (brask::IsAlive(part) && !part->IsOpen)
            part->setOpen();
    if (m_CurType != eClubTabType::LIST)
        ShowMyClub();
    else
        ShowList();
}

void ClubMainPanel::ShowMyClub()
{
    SetActive(m_ClubListContentsObj.Get(), false);
    SetActive(m_MyClubCntsObj.Get(), true);
    const BasicClub* own = OwnClub();
    if (own != nullptr)
    {
        if (brask::IsAlive(m_MyClubNotice.Get()))
            m_MyClubNotice->SetData(*own);
        // The level-up effect plays once per level seen; a stored 0 (first visit) plays none.
        brask::String* key = SaveClubRankKey();
        const int32_t saved = KestoEngine::PlayerPrefs::GetInt(key, 0);
        // With 3 saved, a club_rank of 4 plays the effect and stores 4; the next visit finds both
        // equal and does neither. With 0 saved, the 4 is only stored.
        if (own->club_rank != saved)
        {
            if (saved != 0 && brask::IsAlive(m_ClubRankUpEffect.Get()))
                m_ClubRankUpEffect->StartClubLevelupEffect(own->club_rank, nullptr);
            KestoEngine::PlayerPrefs::SetInt(key, own->club_rank);
        }
        if (brask::IsAlive(m_MyInClubPanel.Get()))
            m_MyInClubPanel->SetMyInClub();
        if (brask::IsAlive(m_ClubBuildPanel.Get()))
            m_ClubBuildPanel->SetBuildItemList();
    }
    ShowInoutClub(m_MyClubCntsObj.Get());
}

void ClubMainPanel::ShowList()
{
    SetActive(m_ClubListContentsObj.Get(), true);
    ShowInoutClub(m_ClubListContentsObj.Get());
    SetActive(m_MyClubCntsObj.Get(), false);
    HideRows();
    // The empty list clears the stored applications, the checkbox and its colour until a new reply
    // arrives. A player in a club sends no request for applications below, so for them the list
    // stays empty.
    SetJoinClubList(std::vector<BasicClub>());
    // The search list holds the club id at index 0 and the name at index 1. A shorter list is
    // dropped, and the recommended clubs are requested as on a plain visit.
    if (m_tempSearch != nullptr && m_tempSearch->get_Count() >= 2)
    {
        if (!InClub())
            Send(BuildClubJoinList());
        brask::Object* id = m_tempSearch->get_Item(0);
        brask::String* name = brask::Cast<brask::String>(m_tempSearch->get_Item(1));
        m_SearchTxt = name != nullptr ? name : S("");
        // The box is read as an int32_t only after its class is checked; null or another type
        // gives 0.
        const int32_t sid = id != nullptr && id->GetClass() == brask::ClassOf<int32_t>()
                                ? *static_cast<const int32_t*>(brask_object_unbox(id))
                                : 0;
        Send(BuildClubSearchById(sid));
        // Cleared after one use, so that the next visit to the list tab asks for the recommended
        // clubs.
        m_tempSearch = nullptr;
        return;
    }
    m_tempSearch = nullptr;
    Send(CS_Club_Recommend_List::New());
    if (!InClub())
        Send(BuildClubJoinList());
}

void ClubMainPanel::ShowInoutClub(KestoEngine::GameObject* obj)
{
    if (!brask::IsAlive(obj))
        return;
    // The two children are found by their fixed names and get opposite states; a page that lacks
    // one skips it.
    const bool in = InClub();
    if (KestoEngine::Transform* inClub = obj->get_transform()->Find(S("INCLUB")))
        inClub->get_gameObject()->SetActive(in);
    if (KestoEngine::Transform* outClub = obj->get_transform()->Find(S("OUTCLUB")))
        outClub->get_gameObject()->SetActive(!in);
}

void ClubMainPanel::SetDefaultClubMainInfo()
{
    if (brask::IsAlive(m_ClubMainInfo.Get()))
        m_ClubMainInfo->SetClubData(OwnClub());
}

// ---- The three lists

void ClubMainPanel::HideRows()
{
    for (ClubListItem* row : *m_ClubListItems)
        if (brask::IsAlive(row))
            row->get_gameObject()->SetActive(false);
}

// Shared by the three lists. An empty list turns on the notice with emptyText, returns the summary
// card to the player's own club and hides the rows; otherwise the clubs are laid out from row
// `first` on, with the same three flags for each.
void ClubMainPanel::FillRows(const std::vector<BasicClub>& clubs, int32_t first, bool join, bool joining, bool ranking,
                             const char* emptyText)
{
    const bool empty = clubs.empty();
    SetActive(m_EmptyList.Get(), empty);
    if (empty)
    {
        if (brask::IsAlive(m_EmptyList.Get()))
            if (KestoEngine::Transform* notice = m_EmptyList->get_transform()->Find(S("Notice")))
                if (auto* label = notice->get_gameObject()->GetComponent<UIStaticLabel>())
                    label->set_text(boxes::Text(S(emptyText)));
        SetDefaultClubMainInfo();
        HideRows();
        return;
    }
    const int32_t rows = m_ClubListItems->get_Count();
    for (int32_t i = 0; i < rows; ++i)
    {
        ClubListItem* row = m_ClubListItems->get_Item(i);
        if (!brask::IsAlive(row))
            continue;
        // Row i shows club i - first. With first = 1 and 3 clubs, row 0 gives k = -1 and hides,
        // rows 1 to 3 show clubs 0 to 2, and row 4 gives k = 3 and hides. Clubs beyond the last
        // row are not shown.
        const int32_t k = i - first;
        const bool shown = k >= 0 && k < static_cast<int32_t>(clubs.size());
        row->get_gameObject()->SetActive(shown);
        if (shown)
            row->SetData(clubs[static_cast<size_t>(k)], join, joining, ranking);
    }
    // Selecting the first shown row makes the summary card match the list. The bounds test covers
    // a screen with no rows, or with a single row when first is 1.
    if (first < rows && brask::IsAlive(m_ClubListItems->get_Item(first)))
        SelectItemList(m_ClubListItems->get_Item(first)->get_gameObject());
}

void ClubMainPanel::ShowRecClubList()
{
    SetActive(m_SearchList.Get(), false);
    const bool in = InClub();
    FillRows(Unpack(m_RecClubList.Get()), 0, !in, false, in, "ui_club_create_content3");
}

void ClubMainPanel::ShowJoinClubList()
{
    SetActive(m_SearchList.Get(), false);
    // These are the clubs the player has applied to, so the rows show the cancel button in place
    // of the join button.
    FillRows(Unpack(m_JoiningClubList.Get()), 0, false, true, false, "ui_club_join_search_result_content");
}

void ClubMainPanel::ShowSearchClubList()
{
    SetActive(m_SearchList.Get(), true);
    const bool in = InClub();
    // Row 0 stays empty above the results.
    FillRows(Unpack(m_SearchClubList.Get()), 1, !in, false, in, "ui_club_join_search_result_content");
}

void ClubMainPanel::OpenClubList(const std::vector<BasicClub>& list)
{
    // Stored as well as drawn, because ShowRecClubList runs again without a reply when the search
    // closes or the applications checkbox is cleared.
    m_RecClubList = Pack(list);
    ShowRecClubList();
}

void ClubMainPanel::SetJoinCheckColour(bool hasJoin)
{
    if (!brask::IsAlive(m_JoiningCheckable.Get()))
        return;
    m_JoiningCheckable->set_color(hasJoin ? HasJoin : NoJoin);
    m_JoiningCheckable->set_effectColor(hasJoin ? HasJoinEff : NoJoinEff);
}

void ClubMainPanel::SetJoinClubList(const std::vector<BasicClub>& list)
{
    m_JoiningClubList = Pack(list);
    if (brask::IsAlive(m_JoiningCheck.Get()))
    {
        m_JoiningCheck->set_enabled(true);
        // Cleared first, so that switching the checkbox on further down is a real change and calls
        // OnStateJoinClubList.
        m_JoiningCheck->set_isChecked(false);
    }
    SetJoinCheckColour(!list.empty());
    // ReloadJoinList sets this flag to have the applications shown when they arrive. Without it a
    // reply only refreshes the stored list, the checkbox and its colour.
    if (m_JoinWaiting)
    {
        m_JoinWaiting = false;
        if (brask::IsAlive(m_JoiningCheck.Get()))
            m_JoiningCheck->set_isChecked(true);
    }
}

void ClubMainPanel::OnStateJoinClubList(bool state)
{
    if (!state)
    {
        ShowRecClubList();
        return;
    }
    if (!Unpack(m_JoiningClubList.Get()).empty())
    {
        ShowJoinClubList();
        return;
    }
    // There are no applications to show, so the checkbox is switched off again. That calls this
    // method with false, which draws the recommended clubs before the notice opens.
    if (brask::IsAlive(m_JoiningCheck.Get()))
        m_JoiningCheck->set_isChecked(false);
    NoticeBox("ui_club_join_apply_fail_title", "ui_club_join_apply_fail_content");
}

void ClubMainPanel::SetSearchClubList(const std::vector<BasicClub>& list)
{
    // An empty result leaves the rows as they are; the reply to the box's request for recommended
    // clubs redraws them.
    m_SearchClubList = Pack(list);
    if (list.empty())
    {
        // Either button of the box asks for the recommended clubs again.
        NoticeBox("ui_club_list_title", "ui_club_join_search_result_content", PanelAction(this, "SendRecommendList"));
        return;
    }
    if (brask::IsAlive(m_SearchResult.Get()))
        m_SearchResult->set_text(S(FormatText(TextOf("ui_club_join_search_result"), {m_SearchTxt->ToUTF8()}).c_str()));
    ShowSearchClubList();
}

void ClubMainPanel::SendRecommendList()
{
    Send(CS_Club_Recommend_List::New());
}

void ClubMainPanel::OnClickSearchClose()
{
    ShowRecClubList();
}

void ClubMainPanel::OnClickRecommendRefresh()
{
    // If the checkbox was on, clearing it draws the stored recommended clubs at once, and the
    // reply to the request then replaces them.
    if (brask::IsAlive(m_JoiningCheck.Get()) && m_JoiningCheck->get_enabled())
        m_JoiningCheck->set_isChecked(false);
    SendRecommendList();
}

void ClubMainPanel::OnClickSearch()
{
    if (brask::IsAlive(m_JoiningCheck.Get()) && m_JoiningCheck->get_enabled())
        m_JoiningCheck->set_isChecked(false);
    if (brask::IsAlive(m_SearchInput.Get()))
        m_SearchInput->set_selected(true);
}

void ClubMainPanel::SelectItemList(KestoEngine::GameObject* row)
{
    // Every mark is cleared before the new one is set, so at most one row is marked. A null row,
    // or one without a ClubListItem, leaves none marked and the summary card unchanged.
    for (ClubListItem* item : *m_ClubListItems)
        if (brask::IsAlive(item))
            SetActive(item->m_Selected.Get(), false);
    ClubListItem* chosen = brask::IsAlive(row) ? row->GetComponent<ClubListItem>() : nullptr;
    if (!brask::IsAlive(chosen))
        return;
    SetActive(chosen->m_Selected.Get(), true);
    if (brask::IsAlive(m_ClubMainInfo.Get()) && brask::IsAlive(chosen->Info()))
    {
        const BasicClub club = chosen->Info()->get_ClubInfo();
        m_ClubMainInfo->SetClubData(&club);
    }
}

// ---- The search by name

void ClubMainPanel::OnSubmitName(brask::String* text)
{
    if (!brask::IsAlive(m_SearchInput.Get()))
        return;
    brask::Ref<brask::String> input;
    ReplyOutcomes out;
    // The answer comes in two parts: a non-null `input` means the text was changed and nothing is
    // sent, and otherwise a null request means there is nothing to search for.
    CS_Club_Search_List* request = BuildClubSearchByName(text, input, out);
    if (input != nullptr)
    {
        // A prohibited word: the cleaned text stays in the field and the box explains.
        m_SearchInput->set_text(input.Get());
        for (const ReplyOutcomes::Box& box : out.boxes)
            NoticeBox(box.title.c_str(), box.text.c_str());
        return;
    }
    m_SearchInput->set_text(S(""));
    m_SearchInput->set_defaultText(boxes::Text(S("ui_club_information_popup_input")));
    if (request == nullptr)
        return;
    // Taken from the request and not from `text`, so the result heading names what was searched
    // for.
    m_SearchTxt = brask::String::New(request->name.View());
    Send(request);
}

// ---- Joining and cancelling

void ClubMainPanel::ReqJoinClub(KestoEngine::GameObject* row)
{
    SelectItemList(row);
    ClubListItem* item = brask::IsAlive(row) ? row->GetComponent<ClubListItem>() : nullptr;
    if (!brask::IsAlive(item) || !brask::IsAlive(item->Info()))
        return;
    // Kept in a field because SendJoin runs later, from the box, and RecvJoinMsg compares the
    // reply with it; the row may show another club by then.
    m_JoinReqClub = item->Info()->get_ClubInfo();
    if (brask::IsAlive(m_ClubMsg.Get()))
        m_ClubMsg->OpenClubMsg(PanelAction(this, "SendJoin"), m_JoinReqClub, S("ui_club_join_popup_title"),
                               boxes::Text(S("ui_club_join_popup_content")), nullptr, true, nullptr);
}

void ClubMainPanel::SendJoin()
{
    CS_Club_Join* join = CS_Club_Join::New();
    join->club_sid = m_JoinReqClub.club_sid;
    Send(join);
}

void ClubMainPanel::RecvJoinMsg(int32_t sid, bool invite)
{
    // A reply for club 5 is dropped when the last club asked about was 9, since the boxes below
    // show m_JoinReqClub.
    if (sid != m_JoinReqClub.club_sid)
        return;
    // Here the player has applied but is not yet a member, so the box's action fetches the
    // application list again and shows it.
    if (invite)
    {
        if (brask::IsAlive(m_ClubMsg.Get()))
            m_ClubMsg->OpenClubMsg(
                PanelAction(this, "ReloadJoinList"), m_JoinReqClub, S("ui_club_join_apply_complete_popup_title"),
                boxes::Text(S("ui_club_join_apply_complete_popup_content")), nullptr, false, nullptr);
        return;
    }
    // Joined at once: the club information reply moves the screen to the my-club tab.
    SendClubInfo();
    if (brask::IsAlive(m_ClubMsg.Get()))
        m_ClubMsg->OpenClubMsg(nullptr, m_JoinReqClub, S("ui_club_join_complete_popup_title"),
                               boxes::Text(S("ui_club_join_complete_popup_content")), nullptr, false, nullptr);
}

void ClubMainPanel::ReqCancelJoinClub(KestoEngine::GameObject* row)
{
    ClubListItem* item = brask::IsAlive(row) ? row->GetComponent<ClubListItem>() : nullptr;
    if (!brask::IsAlive(item) || !brask::IsAlive(item->Info()))
        return;
    CS_Club_Join_Cancel* cancel = CS_Club_Join_Cancel::New();
    cancel->club_sid = item->Info()->get_ClubInfo().club_sid;
    Send(cancel);
}

void ClubMainPanel::RecvJoinCancelMsg()
{
    ReloadJoinList();
}

void ClubMainPanel::ReloadJoinList()
{
    // Set before the request, so that SetJoinClubList switches the checkbox on when the reply
    // comes.
    m_JoinWaiting = true;
    Send(BuildClubJoinList());
}

// ---- Founding, sub-panels, chat, back key

void ClubMainPanel::OnClickCreateClub()
{
    const PlayerAssetManager& assets = PlayerAssetManager::get_Instance();
    ReplyOutcomes out;
    // The home level and gold are checked before the wizard opens; on refusal `out` holds the
    // notices to show.
    if (!CanOpenClubCreation(assets.AssetInfo().HomeLv, assets.get_Gold(), out))
    {
        for (const ReplyOutcomes::Box& box : out.boxes)
            NoticeBox(box.title.c_str(), box.text.c_str());
        return;
    }
    if (brask::IsAlive(m_ClubCreate.Get()))
        m_ClubCreate->Open(PanelAction(this, "ReOpen"));
}

void ClubMainPanel::OnClickClubNotice()
{
    if (brask::IsAlive(m_ClubNoticePopup.Get()))
        m_ClubNoticePopup->Open(true);
}

void ClubMainPanel::OnClickClubMemberHis(const BasicClub& club)
{
    if (brask::IsAlive(m_ClubMemberHisPanel.Get()))
        m_ClubMemberHisPanel->Open(true, &club, false);
}

void ClubMainPanel::OnClickClubBoard(const BasicClub& club)
{
    if (brask::IsAlive(m_ClubBoardPanel.Get()))
        m_ClubBoardPanel->Open(true, &club);
}

void ClubMainPanel::OnClickChat()
{
    // Later taps reuse the same action. The popup is opened by OpenChatPopup, the method behind
    // it, and not here.
    if (m_OnChatReady == nullptr)
        m_OnChatReady = PanelAction(this, "OpenChatPopup");
    ChatNetworkManager::InitChat(m_OnChatReady.Get());
}

void ClubMainPanel::OpenChatPopup()
{
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    if (brask::IsAlive(boxes) && brask::IsAlive(boxes->ChatPopup.Get()))
        boxes->ChatPopup->Open(true);
}

void ClubMainPanel::AppBackButtonClick()
{
    if (LobbyScreen* lobby = LobbyScreen::get_Instance())
        lobby->onGotoBack();
}

void ClubMainPanel::UnloadSubScene()
{
    // Reached from Open when there is no live first part, and otherwise from that part's
    // end-of-close action.
    if (SubScenes* scenes = SubScenes::get_Instance())
        scenes->UnloadSubScene(eSUBSCENE::CLUB, false);
}

void ClubMainPanel::Register(brask::ClassBuilder<ClubMainPanel>& c)
{
    using Self = ClubMainPanel;
    // Registering the class also installs the hook that opens a loaded screen, so registration has
    // to run before the sub-scene is loaded.
    ClubScreen::OpenLoaded() = &OpenLoaded;
    c.Name("", "ClubMainPanel")
        .Constructor(&Self::Ctor)
        .Field("m_ComeOutObjList", &Self::m_ComeOutObjList)
        .Field("m_ClubListRadioBtn", &Self::m_ClubListRadioBtn)
        .Field("m_MyClubRadioBtn", &Self::m_MyClubRadioBtn)
        .Field("m_ClubListContentsObj", &Self::m_ClubListContentsObj)
        .Field("m_MyClubCntsObj", &Self::m_MyClubCntsObj)
        .Field("m_ClubMainInfo", &Self::m_ClubMainInfo)
        .Field("m_ClubListItems", &Self::m_ClubListItems)
        .Field("m_SearchList", &Self::m_SearchList)
        .Field("m_EmptyList", &Self::m_EmptyList)
        .Field("m_JoiningCheck", &Self::m_JoiningCheck)
        .Field("m_JoiningCheckable", &Self::m_JoiningCheckable)
        .Field("m_SearchInput", &Self::m_SearchInput)
        .Field("m_SearchResult", &Self::m_SearchResult)
        .Field("m_ClubBuildPanel", &Self::m_ClubBuildPanel)
        .Field("m_MyInClubPanel", &Self::m_MyInClubPanel)
        .Field("m_ClubCreate", &Self::m_ClubCreate)
        .Field("m_ClubMsg", &Self::m_ClubMsg)
        .Field("m_MyClubNotice", &Self::m_MyClubNotice)
        .Field("m_ClubNoticePopup", &Self::m_ClubNoticePopup)
        .Field("m_ClubMemberHisPanel", &Self::m_ClubMemberHisPanel)
        .Field("m_ClubBoardPanel", &Self::m_ClubBoardPanel)
        .Field("m_ClubRankUpEffect", &Self::m_ClubRankUpEffect)
        .Field("m_ChatBrokenState", &Self::m_ChatBrokenState)
        .Field("m_IsInit", &Self::m_IsInit)
        .Field("m_IsOpen", &Self::m_IsOpen)
        .Field("m_IsReady", &Self::m_IsReady)
        .Field("m_ClubSid", &Self::m_ClubSid)
        .Field("m_JoinWaiting", &Self::m_JoinWaiting)
        .Field("m_SearchTxt", &Self::m_SearchTxt)
        .Field("m_tempSearch", &Self::m_tempSearch)
        .Field("m_RecClubList", &Self::m_RecClubList)
        .Field("m_JoiningClubList", &Self::m_JoiningClubList)
        .Field("m_SearchClubList", &Self::m_SearchClubList)
        .Field("m_OnChatReady", &Self::m_OnChatReady)
        .Method("Awake", &Self::Awake)
        .Method("Start", &Self::Start)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("OnDestroy", &Self::OnDestroy)
        .Method("ReOpen", &Self::ReOpen)
        .Method("Show", &Self::Show)
        .Method("OnRecv_SC_Club_Mem_ClubInfo", &Self::OnRecv_SC_Club_Mem_ClubInfo)
        .Method("OnStateChangeClubList", &Self::OnStateChangeClubList)
        .Method("OnStateChangeMyClub", &Self::OnStateChangeMyClub)
        .Method("OnStateJoinClubList", &Self::OnStateJoinClubList)
        .Method("OnSubmitName", &Self::OnSubmitName)
        .Method("OnClickRecommendRefresh", &Self::OnClickRecommendRefresh)
        .Method("OnClickSearch", &Self::OnClickSearch)
        .Method("OnClickSearchClose", &Self::OnClickSearchClose)
        .Method("OnClickCreateClub", &Self::OnClickCreateClub)
        .Method("OnClickClubNotice", &Self::OnClickClubNotice)
        .Method("OnClickChat", &Self::OnClickChat)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick)
        .Method("SelectItemList", &Self::SelectItemList)
        .Method("ReqJoinClub", &Self::ReqJoinClub)
        .Method("ReqCancelJoinClub", &Self::ReqCancelJoinClub)
        .Method("ReloadJoinList", &Self::ReloadJoinList)
        .Method("SendRecommendList", &Self::SendRecommendList)
        .Method("SendJoin", &Self::SendJoin)
        .Method("OpenChatPopup", &Self::OpenChatPopup)
        .Method("UnloadSubScene", &Self::UnloadSubScene);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterClubMainPanelClasses()
{
    brask::ClassOf<ClubMainPanel>();
}
} // namespace game
