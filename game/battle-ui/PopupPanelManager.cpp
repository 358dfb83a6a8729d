/*
 * Makes, caches, shows and hides the popups of the match scene. Callers reach the one manager
 * through get_Instance, and a popup's getter calls MakePopup when the cached reference is no
 * longer alive. Most Show methods go through those getters, so even a call that hides can create
 * the popup, while the queries and SetShown read the cached fields and create nothing. The back
 * key, the guide button and the team button first check which popup is active. Awake sets the
 * instance and the transform that new popups are parented to, and Initialize takes the mission
 * count that the end count is compared with.
 */
#include "game/battle-ui/PopupPanelManager.h"

#include <string>

#include "game/battle-ui/BattleCardInfoPopup.h"
#include "game/battle-ui/BattleClearPopup.h"
#include "game/battle-ui/BattleGuidePopup.h"
#include "game/battle-ui/BattleInfo.h"
#include "game/battle-ui/BattleLosePopup.h"
#include "game/battle-ui/BattlePresentSituationPopup.h"
#include "game/battle-ui/BattleResultPopup.h"
#include "game/battle-ui/BattleTeamAffectionPopup.h"
#include "game/battle-ui/CTeamInfo.h"
#include "game/battle-ui/RankUpEffect.h" // RankUpRewardPopup
#include "game/cards/CardInfoPopup.h"
#include "game/cards/ShowEffect.h"
#include "game/cards/SkillInfoPopupBehaviour.h"
#include "game/core/AppBackButtonManager.h"
#include "game/core/Chapter.h"
#include "game/dbmanager/DBManager.h" // eCONTENT
#include "game/match/BattleSceneManager.h"
#include "game/network/ChatNetworkManager.h"
#include "game/core/ResourceCopies.h" // InstantiateResourceOrNull
#include "game/player/PlayerAssetManager.h"
#include "game/player/PlayerState.h"
#include "game/player/ScreenServices.h" // TutorialManager
#include "game/tables/MatchesRows.gen.h"
#include "game/ui-widgets/boxes/ChatPanel.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxYN_ReqFriendBehaviour.h"
#include "game/ui-widgets/boxes/StoneCollectionPopupBehaviour.h"
#include "scripting-api/application/TimeAndRandom.h" // PlayerPrefs
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/services/Debug.h"
#include "zunda/TweenPosition.h"

namespace game
{
namespace
{
using KGameObject = KestoEngine::GameObject;

// False for null and also for a reference whose engine object was destroyed. A plain null test
// would not catch the second case, which is why the getters use this to decide whether to make a
// popup again.
bool Alive(KestoEngine::Object* o)
{
    return KestoEngine::Object::op_Implicit(o);
}

// Reads the object's own active flag, so a popup that is switched on under an inactive parent
// still counts as shown.
bool ShownObject(KestoEngine::Component* c)
{
    return Alive(c) && c->get_gameObject()->get_activeSelf();
}

// Does nothing when the component is null or destroyed, so callers can pass cached fields that
// were never filled.
void SetShown(KestoEngine::Component* c, bool shown)
{
    if (Alive(c))
        c->get_gameObject()->SetActive(shown);
}

void Log(const char* line)
{
    KestoEngine::Debug::Log(brask::String::New(line));
}

// True only for the NORMAL tutorial. ChatBtnClick also has to refuse during TRIGGER, so it asks
// the service itself.
bool NormalTutorial()
{
    return TutorialService::Current().IsProgressTutorial(eTutorialType::NORMAL);
}

// Reuses the component a prefab already carries and adds one only when it is absent. That keeps
// prefabs from getting a second copy, and gives the plain object from MakePopup's fallback the
// component its getter must return.
template <class T> T* ComponentOn(KGameObject* go)
{
    T* component = go->GetComponent<T>();
    return component != nullptr ? component : go->AddComponent<T>();
}
} // namespace

PopupPanelManager* PopupPanelManager::get_Instance()
{
    if (s_Instance == nullptr)
    {
        KGameObject* owner = KGameObject::New(brask::String::New("PopupPanelManager"));
        // Awake makes the new component the instance.
        owner->AddComponent<PopupPanelManager>();
    }
    // Reads s_Instance again instead of using AddComponent's result, so this relies on Awake
    // having run inside AddComponent.
    return s_Instance.Get();
}

// Only drops the static reference. The manager's object is not destroyed, and the next
// get_Instance makes a new one unless another Awake has run before it.
void PopupPanelManager::ResetForTests()
{
    s_Instance = nullptr;
    ChatNetworkManager::ResetForTests();
}

// The instance and m_transform are set before the other calls, so code reached from them already
// finds this manager and a parent for popups. The last call also puts m_bShowBattleCardInfo in
// step with the hidden popup.
void PopupPanelManager::Awake()
{
    s_Instance = this;
    m_transform = get_transform();
    SetGuideButton();
    ShowBattleCardInfoPopup(false);
}

// Being in the back button manager's list follows the enabled state: added here, removed in
// OnDisable. Both accept that there is no back button manager.
void PopupPanelManager::OnEnable()
{
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance())
        back->AddObject(this);
}

void PopupPanelManager::OnDisable()
{
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance())
        back->RemoveObject(this);
}

void PopupPanelManager::OnDestroy()
{
    // Clears the reference only if it still points here. If a second manager's Awake has already
    // replaced it, the late destruction of the first must not wipe out the new one.
    if (s_Instance.Get() == this)
        s_Instance = nullptr;
}

// Most Show methods call this first, because a popup under an inactive manager would stay
// invisible even with its own flag on.
void PopupPanelManager::ActivateSelf()
{
    get_gameObject()->SetActive(true);
}

void PopupPanelManager::Initialize()
{
    ActivateSelf();
    Log("Initialize");
    // Must run before the match's results reach the stored match info, or the start count would
    // already include missions completed in this match.
    SetStartMissionCompleteCount();
}

// Shared by the popup getters. The caller adds the component and stores the result; nothing is
// cached here, so each call makes another object. The position is local to the parent, and a null
// name leaves the object with the name it was created with.
KGameObject* PopupPanelManager::MakePopup(const char* path, KestoEngine::Transform* parent, float x, float y, float z,
                                          const char* name)
{
    brask::Ref<KGameObject> go = InstantiateResourceOrNull(path);
    if (go == nullptr)
    {
        Log((std::string("The popup ") + path + " is not in the build; a plain one is made").c_str());
        // Takes the part after the last slash: "Prefab/Battle_New/BattleLosePopup" gives
        // "BattleLosePopup". For a path without a slash rfind returns npos, npos + 1 wraps to 0,
        // and the whole path becomes the name.
        const std::string fallback = std::string(path).substr(std::string(path).rfind('/') + 1);
        go = KGameObject::New(brask::String::New(fallback.c_str()));
    }
    KestoEngine::Transform* t = go->get_transform();
    // A null parent falls back to the manager's own transform, which covers a call made before
    // Awake has filled m_transform. Position and scale are set after parenting because they are
    // relative to the parent.
    t->SetParent(parent != nullptr ? parent : get_transform(), false);
    t->set_localPosition(KestoEngine::Vector3(x, y, z));
    t->set_localScale(KestoEngine::Vector3(1.0f, 1.0f, 1.0f));
    if (name != nullptr)
        go->set_name(brask::String::New(name));
    return go.Get();
}

KestoEngine::Transform* PopupPanelManager::get_TransformClear()
{
    if (!Alive(m_TransformClear.Get()))
        m_TransformClear =
            ComponentOn<BattleClearPopup>(MakePopup(kClearPrefab, m_transform.Get(), 0, 0, 0, "BattleClearPopup"))
                ->get_transform();
    return m_TransformClear.Get();
}

KestoEngine::Transform* PopupPanelManager::get_TransformResult()
{
    if (!Alive(m_TransformResult.Get()))
    {
        KGameObject* go = MakePopup(kResultPrefab, m_transform.Get(), 0, 0, 0, "BattleResultPopup");
        // Ensures the component here because ShowResultPopup later calls GetComponent on this
        // transform and uses the result unchecked. A transform given to set_TransformResult must
        // carry a BattleResultPopup for the same reason.
        ComponentOn<BattleResultPopup>(go);
        m_TransformResult = go->get_transform();
    }
    return m_TransformResult.Get();
}

KestoEngine::Transform* PopupPanelManager::get_TransformRankupReward()
{
    if (!Alive(m_TransformRankupReward.Get()))
    {
        KGameObject* go = MakePopup(kRankupRewardPrefab, m_transform.Get(), 0, -60, -10, "RankUpRewardPopup");
        ComponentOn<RankUpRewardPopup>(go);
        m_TransformRankupReward = go->get_transform();
    }
    return m_TransformRankupReward.Get();
}

KestoEngine::Transform* PopupPanelManager::get_TransformMenu()
{
    if (!Alive(m_TransformMenu.Get()))
    {
        m_TransformMenu = MakePopup(kMenuPrefab, m_transform.Get(), 0, 0, -60, "BattleMenuPopup")->get_transform();
        // Nothing here sets this back to false, so it stays true after set_TransformMenu(nullptr)
        // drops the cached menu.
        m_CreatedObjectMenu = true;
    }
    return m_TransformMenu.Get();
}

KestoEngine::Transform* PopupPanelManager::get_TransformSkillInfoUse()
{
    if (!Alive(m_TransformSkillInfoUse.Get()))
    {
        KGameObject* go = MakePopup(kSkillInfoUsePrefab, m_transform.Get(), 0, 0, -40, "CardInfoPopup");
        ComponentOn<SkillInfoPopupBehaviour>(go);
        m_TransformSkillInfoUse = go->get_transform();
    }
    return m_TransformSkillInfoUse.Get();
}

BattleLosePopup* PopupPanelManager::get_BattleLosePopup()
{
    if (!Alive(m_BattleLosePopup.Get()))
        m_BattleLosePopup =
            ComponentOn<BattleLosePopup>(MakePopup(kLosePrefab, m_transform.Get(), 0, 0, -15, "BattleLosePopup"));
    return m_BattleLosePopup.Get();
}

BattleGuidePopup* PopupPanelManager::get_BattleGuidePopup()
{
    if (!Alive(m_BattleGuidePopup.Get()))
    {
        // Prefers the guide's own parent when the scene supplies one. GuideBtnClick and
        // CloseGuideBtnClick switch that parent on and off around the popup.
        KestoEngine::Transform* parent = m_ParentGuidePopup != nullptr ? m_ParentGuidePopup.Get() : m_transform.Get();
        KGameObject* go = MakePopup(kGuidePrefab, parent, -1139, 0, -60, nullptr);
        // The object is kept next to the component so that AppBackButtonClick and TeamInfoBtnClick
        // can test for an open guide without calling this getter, which would create one.
        BattleGuidePopupObject = go;
        m_BattleGuidePopup = ComponentOn<BattleGuidePopup>(go);
    }
    return m_BattleGuidePopup.Get();
}

// Passing null clears the object reference too, so the back key and the team button stop looking
// at the old guide.
void PopupPanelManager::set_BattleGuidePopup(BattleGuidePopup* value)
{
    m_BattleGuidePopup = value;
    if (value == nullptr)
        BattleGuidePopupObject = nullptr;
}

// Nonzero means the guide stays hidden. With no stored choice the default 0 lets it show, and the
// normal tutorial answers 1 without reading the stored value.
int32_t PopupPanelManager::IsDontShowGuidePopup()
{
    if (NormalTutorial())
        return 1;
    return KestoEngine::PlayerPrefs::GetInt(brask::String::New(c_SaveGuidePopup), 0);
}

int32_t PopupPanelManager::IsDontShowLosePopup()
{
    if (NormalTutorial())
        return 1;
    return KestoEngine::PlayerPrefs::GetInt(brask::String::New(c_SaveLosePopup), 0);
}

// Only the clear popup goes through its getter. The others use the raw fields, since their getters
// would create popups merely to hide them. The menu, guide, lose and chat popups are left as they
// are.
void PopupPanelManager::ShowClearPopup(bool /*bShow*/)
{
    ActivateSelf();
    get_TransformClear()->get_gameObject()->SetActive(true);
    SetShown(m_TransformResult.Get(), false);
    SetShown(TransformBattleCardInfo.Get(), false);
    // Kept in step by hand because the popup is hidden here without ShowBattleCardInfoPopup;
    // get_IsShowBattleCardInfo falls back to this flag when there is no popup object.
    m_bShowBattleCardInfo = false;
    SetShown(m_TransformSkillInfoUse.Get(), false);
    SetShown(m_TransformRankupReward.Get(), false);
    Log("ShowClearPopup");
}

void PopupPanelManager::ShowResultPopup(bool bShow)
{
    ActivateSelf();
    KestoEngine::Transform* result = get_TransformResult();
    result->get_gameObject()->SetActive(bShow);
    // The object's active state is set first, then the popup is told to move. A call with false
    // also creates the popup if none exists yet.
    result->GetComponent<BattleResultPopup>()->SetPopupMove(bShow);
    Log("ShowResultPopup");
}

void PopupPanelManager::ShowBattleCardInfoPopup(bool bShow)
{
    ActivateSelf();
    m_bShowBattleCardInfo = bShow;
    SetShown(TransformBattleCardInfo.Get(), bShow);
    Log("ShowBattleCardInfoPopup");
}

// The object's real state wins over the flag when the object exists, because other code may switch
// the object without going through the manager.
bool PopupPanelManager::get_IsShowBattleCardInfo()
{
    if (Alive(TransformBattleCardInfo.Get()))
        return TransformBattleCardInfo->get_gameObject()->get_activeSelf();
    return m_bShowBattleCardInfo;
}

// Fills the popup but does not show it; ShowBattleCardInfoPopup does that. Without a popup object
// the card is just remembered.
void PopupPanelManager::SetBattleCardInfoPopup(Card* CardInfo)
{
    m_BattleCardInfo = CardInfo;
    if (Alive(TransformBattleCardInfo.Get()))
        if (auto* popup = TransformBattleCardInfo->GetComponent<BattleCardInfoPopup>())
            popup->SetBattleCardInfoPopup(CardInfo);
}

void PopupPanelManager::ShowSkillInfoUsePopup()
{
    ActivateSelf();
    get_TransformSkillInfoUse()->get_gameObject()->SetActive(true);
    Log("ShowSkillInfoUsePopup");
}

void PopupPanelManager::ShowRankupRewardPopup(bool bShow)
{
    ActivateSelf();
    KestoEngine::Transform* reward = get_TransformRankupReward();
    reward->get_gameObject()->SetActive(bShow);
    // The reward covers the step into the current level: HomeLv 5 passes 4 and 5. HomeLv must
    // therefore already hold the new level. The popup is filled on hiding as well.
    const int32_t level = PlayerAssetManager::get_Instance().AssetInfo().HomeLv;
    reward->GetComponent<RankUpRewardPopup>()->SetRankReward(level - 1, level);
    Log("ShowRankupRewardPopup");
}

bool PopupPanelManager::get_IsRankupRewardOpen()
{
    return ShownObject(m_TransformRankupReward.Get());
}

// Works through the getter, so hiding a menu that was never made creates one and sets
// m_CreatedObjectMenu. Use IsShowMenuPopup to ask without that effect.
void PopupPanelManager::ShowMenuPopup(bool bShow)
{
    get_TransformMenu()->get_gameObject()->SetActive(bShow);
    Log("ShowMenuPopup");
}

bool PopupPanelManager::IsShowMenuPopup()
{
    return ShownObject(m_TransformMenu.Get());
}

void PopupPanelManager::ChatBtnClick()
{
    TutorialService& tutorial = TutorialService::Current();
    if (tutorial.IsProgressTutorial(eTutorialType::NORMAL) || tutorial.IsProgressTutorial(eTutorialType::TRIGGER))
        return;
    // The callback is looked up by the string "OpenChatPanel" with 0 parameters, so that method
    // must keep its name and its entry in Register. The panel opens when the chat client calls
    // back, not directly from this click.
    ChatNetworkManager::InitChat(static_cast<System::Action*>(System::MulticastDelegate::Create(
        System::Action::StaticClass(), this, brask_class_get_method_from_name(GetClass(), "OpenChatPanel", 0))));
}

void PopupPanelManager::OpenChatPanel()
{
    get_ChatPanelPopup()->Open(true);
}

bool PopupPanelManager::IsChatOpen()
{
    return ShownObject(m_ChatPanelPopup.Get());
}

// Goes through IsChatOpen and the cached field, so closing never creates a panel, and the field is
// known to be alive when Open(false) is called.
void PopupPanelManager::CloseChat()
{
    if (IsChatOpen())
        m_ChatPanelPopup->Open(false);
}

CardInfoPopup* PopupPanelManager::get_CardInfoPopupObject()
{
    if (!Alive(m_CardInfoPopup.Get()))
        m_CardInfoPopup =
            ComponentOn<CardInfoPopup>(MakePopup(kCardInfoPrefab, m_transform.Get(), 0, 0, -50, "CardInfoPopup"));
    return m_CardInfoPopup.Get();
}

StoneCollectionPopupBehaviour* PopupPanelManager::get_StoneInfoPopup()
{
    if (!Alive(m_StoneInfoPopup.Get()))
        m_StoneInfoPopup = ComponentOn<StoneCollectionPopupBehaviour>(
            MakePopup(kStoneInfoPrefab, m_transform.Get(), 0, 0, -50, "StoneInfoPopup"));
    return m_StoneInfoPopup.Get();
}

BattleTeamAffectionPopup* PopupPanelManager::get_TeamAffectionPopup()
{
    // The null name passed below keeps the name the object was created with, unlike the card,
    // stone and chat popups, which are renamed.
    if (!Alive(m_BattleTeamAffectionPopup.Get()))
        m_BattleTeamAffectionPopup = ComponentOn<BattleTeamAffectionPopup>(
            MakePopup(kTeamAffectionPrefab, m_transform.Get(), 0, 0, -10, nullptr));
    return m_BattleTeamAffectionPopup.Get();
}

ChatPanel* PopupPanelManager::get_ChatPanelPopup()
{
    if (!Alive(m_ChatPanelPopup.Get()))
        m_ChatPanelPopup =
            ComponentOn<ChatPanel>(MakePopup(kChatPanelPrefab, m_transform.Get(), 0, 0, -16, "ChatPanelPopup"));
    return m_ChatPanelPopup.Get();
}

void PopupPanelManager::ShowTeamAffectionPopup(bool bShow)
{
    BattleTeamAffectionPopup* popup = get_TeamAffectionPopup();
    popup->get_gameObject()->SetActive(bShow);
    PlayerAssetManager& assets = PlayerAssetManager::get_Instance();
    // Runs for hiding as well as showing, after the active state has been set, and takes whatever
    // card and id PlayerAssetManager holds at that moment.
    popup->SetTeamAffectionPopup(assets.TeamAffectionCard, assets.TeamAffectionId);
}

void PopupPanelManager::ShowBattleLosePopup(System::Action* ActionClose)
{
    BattleLosePopup* popup = get_BattleLosePopup();
    popup->get_gameObject()->SetActive(true);
    popup->ShowLosePopup(ActionClose);
}

// Handles one layer per press, in a fixed order: guide, skill information, then the menu. With the
// first two open, the first press closes the guide, the second closes the skill popup and the
// third opens the menu.
void PopupPanelManager::AppBackButtonClick()
{
    AppBackButtonManager* back = AppBackButtonManager::get_Instance();
    // Clears the back button manager's waiting flag once a press has been handled. The pointer is
    // checked here because the manager may not exist.
    auto release = [back] {
        if (back != nullptr)
            back->set_Waiting(false);
    };
    if (Alive(BattleGuidePopupObject.Get()) && BattleGuidePopupObject->get_activeSelf())
    {
        CloseGuideBtnClick();
        // CloseGuideBtnClick hides only the guide's parent. The popup's own flag must go off too,
        // since the test above reads it: left on, the next press would land in this branch again
        // and the team button would stay blocked.
        BattleGuidePopupObject->SetActive(false);
        release();
        return;
    }
    if (ShownObject(m_TransformSkillInfoUse.Get()))
    {
        m_TransformSkillInfoUse->get_gameObject()->SetActive(false);
        release();
        return;
    }
    BattleSceneManager* scene = BattleSceneManager::get_Instance();
    // The menu must not open once the stage has ended. With no battle scene manager the check is
    // skipped and the menu opens.
    if (scene != nullptr && scene->m_CurrentBattleState == eSTATE_BATTLESCENE::STATE_STAGEEND)
        return;
    ShowMenuPopup(true);
    release();
}

// Hides the guide button, team button and chat group during the normal tutorial and shows them
// otherwise. The guide button then gets a second test: a stored choice of 1 hides it again, while
// 0 leaves it visible.
void PopupPanelManager::SetGuideButton()
{
    const bool tutorial = NormalTutorial();
    SetShown(m_ParentGuide.Get(), !tutorial);
    if (Alive(m_CTeamInfo.Get()))
        m_CTeamInfo->ShowBtn(!tutorial);
    if (Alive(m_ChatServerBroken.Get()))
        if (KestoEngine::Transform* group = m_ChatServerBroken->get_transform()->get_parent())
            group->get_gameObject()->SetActive(!tutorial);
    if (!tutorial)
        SetShown(m_ParentGuide.Get(), IsDontShowGuidePopup() == 0);
}

void PopupPanelManager::GuideBtnClick()
{
    // The guide and the present-situation popup exclude each other: this refuses while that one is
    // active, and TeamInfoBtnClick refuses while the guide is.
    if (Alive(PresentSituationPopup.Get()) && PresentSituationPopup->get_gameObject()->get_activeSelf())
        return;
    // The parent is switched on before the popup, which sits under it and would otherwise stay
    // invisible.
    SetShown(m_ParentGuidePopup.Get(), true);
    get_BattleGuidePopup()->get_gameObject()->SetActive(true);
    if (Alive(m_ParentGuide.Get()))
        if (zunda::TweenPosition* slide = m_ParentGuide->GetComponent<zunda::TweenPosition>())
        {
            slide->Play(true);
            slide->Reset();
        }
}

void PopupPanelManager::CloseGuideBtnClick()
{
    if (Alive(m_ParentGuide.Get()))
        if (zunda::TweenPosition* slide = m_ParentGuide->GetComponent<zunda::TweenPosition>())
        {
            // The tween is stopped before the position is written; a tween still running would
            // move the button away from its start point again.
            slide->set_enabled(false);
            m_ParentGuide->set_localPosition(slide->from);
        }
    SetShown(m_ParentGuidePopup.Get(), false);
}

void PopupPanelManager::ShowGuideBtn(bool bShow)
{
    SetShown(m_ParentGuide.Get(), bShow);
}

void PopupPanelManager::ShowTeamInfoBtn(bool bShow)
{
    SetShown(m_CTeamInfo.Get(), bShow);
}

void PopupPanelManager::ShowChatBtn(bool bShow)
{
    if (Alive(m_ChatBtnObject.Get()))
        m_ChatBtnObject->SetActive(bShow);
}

void PopupPanelManager::TeamInfoBtnClick()
{
    if (Alive(BattleGuidePopupObject.Get()) && BattleGuidePopupObject->get_activeSelf())
        return;
    if (Alive(m_CTeamInfo.Get()))
        m_CTeamInfo->ShowPopup(true);
}

// Closes through CTeamInfo when there is one, as TeamInfoBtnClick opened it that way. The popup is
// hidden directly only without a CTeamInfo.
void PopupPanelManager::ClosePresentSituationBtnClick()
{
    if (Alive(m_CTeamInfo.Get()))
        m_CTeamInfo->ShowPopup(false);
    else
        ShowPresentSituationPopup(false);
}

void PopupPanelManager::ShowPresentSituationPopup(bool bShow)
{
    get_PresentSituationPopup()->get_gameObject()->SetActive(bShow);
}

BattlePresentSituationPopup* PopupPanelManager::get_PresentSituationPopup()
{
    if (!Alive(PresentSituationPopup.Get()))
    {
        // Without the scene's popup, one on an object of its own, hidden.
        KGameObject* go = KGameObject::New(brask::String::New("PresentSituationPopup"));
        // Switched off before the component is added, so the popup is not visible until
        // ShowPresentSituationPopup(true) activates it.
        go->SetActive(false);
        go->get_transform()->set_parent(m_transform.Get() != nullptr ? m_transform.Get() : get_transform());
        PresentSituationPopup = go->AddComponent<BattlePresentSituationPopup>();
    }
    return PresentSituationPopup.Get();
}

// Counts from the player's stored match info, not from the running battle, so the result changes
// only when that info does. A missing BattleInfo, match or record gives 0, as does any content
// other than NORMAL with a FREE chapter.
int32_t PopupPanelManager::MissionCompleteCount()
{
    BattleInfo* info = BattleInfo::get_Instance();
    if (info == nullptr || info->m_eContentType != eCONTENT::NORMAL || info->m_eChapterType != eCHAPTER::FREE)
        return 0;
    Match* match = info->get_BattleMatch();
    if (match == nullptr)
        return 0;
    const BasicMatch* stored = PlayerState::Instance().matches.GetMatchInfo(match->get_match_id());
    if (stored == nullptr)
        return 0;
    int32_t count = 0;
    // Any nonzero status counts once, whatever its value: statuses 1, 0, 2 give 2.
    for (uint8_t status : stored->sMission.MissionStatus)
        count += status != 0 ? 1 : 0;
    return count;
}

void PopupPanelManager::SetStartMissionCompleteCount()
{
    StartMissionCompleteCount = MissionCompleteCount();
}

// Call after the stored match info has the result. A start count of 1 and an end count of 3 then
// mean two missions were newly completed.
void PopupPanelManager::SetEndMissionCompleteCount()
{
    EndMissionCompleteCount = MissionCompleteCount();
}

// Publishes fields and methods under string names for lookup at run time, as ChatBtnClick does
// with "OpenChatPanel". A string need not match its member: m_CreatedObjectMenu is published as
// "CreatedObjectMenu". Renaming a member in C++ is harmless to lookups as long as its string
// stays.
void PopupPanelManager::Register(brask::ClassBuilder<PopupPanelManager>& c)
{
    using Self = PopupPanelManager;
    c.Name("", "PopupPanelManager")
        .Field("m_transform", &Self::m_transform)
        .Field("m_TransformClear", &Self::m_TransformClear)
        .Field("m_TransformResult", &Self::m_TransformResult)
        .Field("TransformBattleCardInfo", &Self::TransformBattleCardInfo)
        .Field("m_TransformRankupReward", &Self::m_TransformRankupReward)
        .Field("CreatedObjectMenu", &Self::m_CreatedObjectMenu)
        .Field("m_TransformMenu", &Self::m_TransformMenu)
        .Field("m_TransformSkillInfoUse", &Self::m_TransformSkillInfoUse)
        .Field("m_CardInfoPopup", &Self::m_CardInfoPopup)
        .Field("m_StoneInfoPopup", &Self::m_StoneInfoPopup)
        .Field("m_BattleLosePopup", &Self::m_BattleLosePopup)
        .Field("m_BattleGuidePopup", &Self::m_BattleGuidePopup)
        .Field("m_BattleTeamAffectionPopup", &Self::m_BattleTeamAffectionPopup)
        .Field("m_ChatPanelPopup", &Self::m_ChatPanelPopup)
        .Field("m_ParentGuide", &Self::m_ParentGuide)
        .Field("m_ParentGuidePopup", &Self::m_ParentGuidePopup)
        .Field("m_CTeamInfo", &Self::m_CTeamInfo)
        .Field("m_ChatBtnObject", &Self::m_ChatBtnObject)
        .Field("MsgBoxAlreadyFriend", &Self::MsgBoxAlreadyFriend)
        .Field("MsgBoxReqFriend", &Self::MsgBoxReqFriend)
        .Field("MsgBoxNotice", &Self::MsgBoxNotice)
        .Field("MsgBoxYN", &Self::MsgBoxYN)
        .Field("PresentSituationPopup", &Self::PresentSituationPopup)
        .Field("m_ShowEffect", &Self::m_ShowEffect)
        .Field("m_ChatServerBroken", &Self::m_ChatServerBroken)
        .Field("BattleGuidePopupObject", &Self::BattleGuidePopupObject)
        .Field("StartMissionCompleteCount", &Self::StartMissionCompleteCount)
        .Field("EndMissionCompleteCount", &Self::EndMissionCompleteCount)
        .Field("m_bShowBattleCardInfo", &Self::m_bShowBattleCardInfo)
        .Method("Awake", &Self::Awake)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("OnDestroy", &Self::OnDestroy)
        .Method("Initialize", &Self::Initialize)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick)
        .Method("MenuBtnClick", &Self::MenuBtnClick)
        .Method("GuideBtnClick", &Self::GuideBtnClick)
        .Method("CloseGuideBtnClick", &Self::CloseGuideBtnClick)
        .Method("TeamInfoBtnClick", &Self::TeamInfoBtnClick)
        .Method("ChatBtnClick", &Self::ChatBtnClick)
        .Method("OpenChatPanel", &Self::OpenChatPanel)
        .Method("ClosePresentSituationBtnClick", &Self::ClosePresentSituationBtnClick)
        .Method("ShowBattleCardInfoPopup", &Self::ShowBattleCardInfoPopup)
        .Method("get_IsShowBattleCardInfo", &Self::get_IsShowBattleCardInfo)
        .Method("ShowSkillInfoUsePopup", &Self::ShowSkillInfoUsePopup)
        .Method("ShowMenuPopup", &Self::ShowMenuPopup)
        .Method("ShowClearPopup", &Self::ShowClearPopup)
        .Method("ShowRankupRewardPopup", &Self::ShowRankupRewardPopup)
        .Method("ShowResultPopup", &Self::ShowResultPopup);
}
} // namespace game
