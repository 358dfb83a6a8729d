/*
 * Runs the result popup from its creation to the return to the lobby. Awake and Start choose a
 * path by the kind of match; after a delay that path fills the popup and starts the experience
 * counters, while ShowPopupInfoInvoke holds off taps. A tap then reveals the rewards, unless they
 * already count as shown, and a later one calls HomeBtnClick, which opens at most one follow-up
 * screen per call and leaves when none remains. The Effect values of PlayerAssetManager trail the
 * real ones so that a level gain can be played out; SetRealData closes the gap.
 */
#include "game/shop/AchievementPopup.h" // MissionRewardManager
#include "game/battle-ui/BattleClearPopup.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>

#include "game/battle-ui/BattleClearCardContentsPanel.h"
#include "game/battle-ui/BattleInfo.h"
#include "game/battle-ui/CStar.h"
#include "game/battle-ui/PopupPanelManager.h"
#include "game/battle-ui/RankUpEffect.h"
#include "game/battle-ui/SWFPanelManager.h"
#include "game/battle-ui/SequenceSteps.h"
#include "game/cards/CardInfoPopup.h"
#include "game/cards/RarityStarsHelper.h"
#include "game/cards/ShowEffect.h"
#include "game/core/AppBackButtonManager.h"
#include "game/core/AssetBundleManager.h"
#include "game/core/CSoundManager.h"
#include "game/core/Chapter.h"
#include "game/core/GameActions.h"       // StringAction
#include "game/core/NeighbourServices.h" // GetText
#include "game/dbmanager/DBManager.h"
#include "game/player/PvpModeReplies.h" // BuildColosseumInfo
#include "game/ui-widgets/boxes/MainBuffItem.h"
#include "game/match/BattlePlayManager.h"
#include "game/match/User.h" // eSTAGERESULT
#include "game/messages/Messages.gen.h"
#include "game/player/ServerLink.h"
#include "game/ui-widgets/boxes/BoxConventions.h" // ActionOf
#include "game/player/FriendInfo.h"
#include "game/player/InvenCard.h"
#include "game/player/PVPManager.h"
#include "game/player/PlayerState.h"
#include "game/player/ReplyOutcomes.h"
#include "game/player/ScreenServices.h" // TutorialManager
#include "game/player/StoryEventService.h"
#include "game/player/VornStone.h"
#include "game/resources/ResourceManager.h"
#include "game/tables/CharactersRows.gen.h"
#include "game/tables/ItemsRows.gen.h"
#include "game/tables/MatchesRows.gen.h"
#include "game/tables/ShopRows.gen.h"
#include "game/ui-widgets/UIUtil.h"
#include "game/ui-widgets/boxes/MsgBoxYN_ReqFriendBehaviour.h"
#include "game/ui-widgets/boxes/MsgOverScenesManager.h"
#include "game/ui-widgets/boxes/StoneCollectionPopupBehaviour.h"
#include "game/ui-widgets/effects/NumberCounters.h"
#include "game/ui-widgets/effects/ProgressBars.h"
#include "game/ui-widgets/effects/Shakes.h"
#include "game/ui-widgets/effects/TweenSequences.h" // CFadeInOut
#include "game/ui-widgets/scenes/LoadSceneManager.h"
#include "scripting-api/application/TimeAndRandom.h" // Time
#include "scripting-api/assets/Resources.h"
#include "scripting-api/audio/AudioSource.h"
#include "scripting-api/bindings/ScriptingFormat.h" // FormatValues
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h"
#include "scripting-api/services/Debug.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenPosition.h"
#include "zunda/UILabel.h"
#include "zunda/UISlider.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
using KGameObject = KestoEngine::GameObject;
using KTransform = KestoEngine::Transform;

brask::String* Str(const char* text)
{
    return brask::String::New(text);
}

brask::String* Str(const std::string& text)
{
    return brask::String::New(text.c_str());
}

bool Alive(KestoEngine::Object* o)
{
    return KestoEngine::Object::op_Implicit(o);
}

// The named child; a missing one is a scene fault that stops the step.
KTransform* At(KTransform* parent, const char* path)
{
    return steps::RequiredChild(parent, path);
}

void Show(KTransform* t, bool shown)
{
    brask::Ref<KTransform>(t)->get_gameObject()->SetActive(shown);
}

template <class T> T* On(KTransform* t)
{
    return brask::Ref<KTransform>(t)->GetComponent<T>();
}

void SetLabel(KTransform* t, brask::String* text)
{
    brask::Ref<zunda::UILabel>(On<zunda::UILabel>(t))->set_text(text);
}

// A time-driven widget added to the object by its class name, as the player's build knows it.
template <class T> T* AddByName(KTransform* t, const char* className)
{
    // The result is cast to T without a check, so className has to name T itself; a mismatched
    // pair would compile and then be used as the wrong type.
    KestoEngine::Component* added = brask::Ref<KTransform>(t)->get_gameObject()->AddComponent(Str(className));
    return brask::Ref<T>(static_cast<T*>(added)).Get();
}

// While this holds, the boxes keep their colliders off, BoxClick opens nothing, the magnifiers are
// hidden and the stage result is replaced by the tutorial's own value.
bool NormalTutorial()
{
    return TutorialService::Current().IsProgressTutorial(eTutorialType::NORMAL);
}

void ReleaseBackKey()
{
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance())
        back->set_Waiting(false);
}

void HoldBackKey()
{
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance())
        back->set_Waiting(true);
}

eSTAGERESULT StageResult()
{
    BattlePlayManager* play = BattlePlayManager::get_Instance();
    // Without a play manager the result is NOTHING, which counts neither as a win (no friend
    // request, no win story) nor as a loss (no lose popup).
    return play != nullptr ? play->StageResult : eSTAGERESULT::NOTHING;
}

// The kinds of match the screen tells apart, tested in this order.
enum class Kind
{
    Colosseum,
    League,
    Arena,
    Normal,
};

// Both player-versus-player kinds need the content type and the chapter type to agree. A PVP match
// of another chapter type therefore lands in Normal and is filled from BattleInfo.
Kind KindOfMatch()
{
    BattleInfo* info = BattleInfo::get_Instance();
    if (info->m_eContentType == eCONTENT::COLOSSEUM)
        return Kind::Colosseum;
    if (info->m_eContentType == eCONTENT::PVP && info->m_eChapterType == eCHAPTER::LEAGUE)
        return Kind::League;
    if (info->m_eContentType == eCONTENT::PVP && info->m_eChapterType == eCHAPTER::ARENA)
        return Kind::Arena;
    return Kind::Normal;
}

// The stored completion replies; a mode without one reads zeros.
ColosseumManager::Result ColosseumResult()
{
    // Returns a copy, with a default Result standing in when no reply is stored, so callers can
    // read the fields without testing for a reply first.
    return ColosseumManager::Instance().CompleteMsg.value_or(ColosseumManager::Result{});
}

PVPLeagueManager::Result LeagueResult()
{
    return PVPLeagueManager::Instance().MatchCompleteMsg.value_or(PVPLeagueManager::Result{});
}

PVPArenaManager::Result ArenaResult()
{
    return PVPArenaManager::Instance().ArenaMatchCompleteMsg.value_or(PVPArenaManager::Result{});
}

PlayerAssetManager& Assets()
{
    return PlayerAssetManager::get_Instance();
}

DBManager* Tables()
{
    return DBManager::get_Instance();
}

void PlayOnce(const char* clip)
{
    CSoundManager* sounds = CSoundManager::get_Instance();
    AssetBundleManager* bundles = AssetBundleManager::get_Instance();
    // Both managers are needed, one for the audio source and one for the clip's load; if either is
    // absent the sound is skipped and the reveal goes on.
    if (sounds == nullptr || bundles == nullptr)
        return;
    bundles->ExecutePlaySoundAssetLoad(sounds->GetDefaultSource(), Str(clip),
                                       KestoEngine::TypeOfClass(brask::ClassOf<KestoEngine::AudioClip>()), true);
}

void PlaySound(const char* clip)
{
    if (CSoundManager* sounds = CSoundManager::get_Instance())
        sounds->PlaySound(Str(clip), true);
}

void StopExpSound()
{
    if (CSoundManager* sounds = CSoundManager::get_Instance())
        sounds->StopExpProgressSound();
}

// Plays the tween forward from its start, or switches it off.
void PlayOrStop(zunda::UITweener* tween, bool play)
{
    if (tween == nullptr)
        return;
    if (play)
        steps::PlayFromStart(tween);
    else
        tween->set_enabled(false);
}

void SetBoxBack(KTransform* box, brask::String* sprite)
{
    brask::Ref<zunda::UISprite>(On<zunda::UISprite>(At(box, "BoxBack")))
        ->set_spriteName(sprite != nullptr ? sprite : Str(""));
}
} // namespace

// An end action that carries the card the acquisition effect showed.
class ClearCardEffectEnd : public brask::Object
{
    BRASK_CLASS(ClearCardEffectEnd, brask::Object)
public:
    void Run()
    {
        // Runs when the acquisition effect ends. It hands over the very card the effect showed, so
        // the information popup opens on the same object rather than on a rebuilt one.
        if (popup != nullptr)
            popup->EndEffectAction(card.Get(), rewardId);
    }
    brask::Ref<BattleClearPopup> popup;
    brask::Ref<InvenCard> card;
    int32_t rewardId;
};

// Run is bound under the name CheckNewCard passes to steps::ActionOf; renaming one means renaming
// the other.
void ClearCardEffectEnd::Register(brask::ClassBuilder<ClearCardEffectEnd>& c)
{
    c.Name("", "ClearCardEffectEnd")
        .Field("popup", &ClearCardEffectEnd::popup)
        .Field("card", &ClearCardEffectEnd::card)
        .Field("rewardId", &ClearCardEffectEnd::rewardId)
        .Method("Run", &ClearCardEffectEnd::Run);
}

// The lose popup's close: the lobby, through the colosseum information when asked.
class ClearLeaveAction : public brask::Object
{
    BRASK_CLASS(ClearLeaveAction, brask::Object)
public:
    void Run()
    {
        if (popup != nullptr)
            popup->LoadMainScene(sendColosseumInfo);
    }
    brask::Ref<BattleClearPopup> popup;
    // Fixed when the lose popup is opened, so closing it takes the same way home that HomeBtnClick
    // would have taken directly.
    bool sendColosseumInfo;
};

void ClearLeaveAction::Register(brask::ClassBuilder<ClearLeaveAction>& c)
{
    c.Name("", "ClearLeaveAction")
        .Field("popup", &ClearLeaveAction::popup)
        .Field("sendColosseumInfo", &ClearLeaveAction::sendColosseumInfo)
        .Method("Run", &ClearLeaveAction::Run);
}

// ---- BattleClearPopupBox

void BattleClearPopupBox::SetClearPopupBoxCard(PopupPanelManager* PopupPanel, BattleClearPopup* ClearPopup,
                                               InvenCard* InvenCardInfo, bool IsNew)
{
    // Only the card side is filled here and m_VornStone is left as it was. BoxClick tests the card
    // first, so a box that held both would open the card.
    m_PopupPanelManager = PopupPanel;
    m_ClearPopup = ClearPopup;
    m_InvenCard = InvenCardInfo;
    m_IsNew = IsNew;
}

void BattleClearPopupBox::SetClearPopupBoxStone(PopupPanelManager* PopupPanel, BattleClearPopup* ClearPopup,
                                                VornStone* VornStoneInfo)
{
    m_PopupPanelManager = PopupPanel;
    m_ClearPopup = ClearPopup;
    m_VornStone = VornStoneInfo;
}

void BattleClearPopupBox::BoxClick()
{
    // The popup decides whether information may open at all, so a box that was never laid out (no
    // popup set) and one tapped too early both do nothing.
    if (m_ClearPopup == nullptr || !m_ClearPopup->IsValidInfoPopup())
        return;
    brask::Ref<PopupPanelManager> popups =
        m_PopupPanelManager != nullptr ? m_PopupPanelManager.Get() : PopupPanelManager::get_Instance();
    if (m_InvenCard != nullptr)
        brask::Ref<CardInfoPopup>(popups->get_CardInfoPopupObject())
            ->Open(m_InvenCard.Get(), m_IsNew, true, nullptr, false, false, true, false, false);
    else if (m_VornStone != nullptr)
        brask::Ref<StoneCollectionPopupBehaviour>(popups->get_StoneInfoPopup())->OpenStoneInfo(m_VornStone.Get());
}

void BattleClearPopupBox::Register(brask::ClassBuilder<BattleClearPopupBox>& c)
{
    using Self = BattleClearPopupBox;
    c.Name("", "BattleClearPopupBox")
        .Field("m_PopupPanelManager", &Self::m_PopupPanelManager)
        .Field("m_ClearPopup", &Self::m_ClearPopup)
        .Field("m_InvenCard", &Self::m_InvenCard)
        .Field("m_IsNew", &Self::m_IsNew)
        .Field("m_VornStone", &Self::m_VornStone)
        .Method("BoxClick", &Self::BoxClick);
}

// ---- BattleClearPopup: construction and life cycle

void BattleClearPopup::Ctor()
{
    // Three stars, the same limit EndMoveClearPopup counts to. The Reward arrays below run in
    // parallel: index i in each of them describes box i, so they must keep the same length and be
    // filled together.
    arMissionStars = StarArray::New(3);
    RewardType = ByteArray::New(c_nMaxBox);
    RewardID = IntArray::New(c_nMaxBox);
    RewardClover = ByteArray::New(c_nMaxBox);
    RewardPlusType = ByteArray::New(c_nMaxBox);
    RewardIsNew = ByteArray::New(c_nMaxBox);
    RewardGetType = ByteArray::New(c_nMaxBox);
    // Size and gap together give the distance between neighbouring boxes: 106 + 14 = 120 units.
    BoxSize = 106.0f;
    BoxSpace = 14.0f;
    ShowPopupInfoInvoke = true;
}

void BattleClearPopup::Awake()
{
    m_transform = get_transform();
    // The full width is read before ShowAccountExp first moves the bar. BarValue measures against
    // it later, so reading it after a change would scale every later value wrongly.
    m_fProgressBarFullSize = At(m_transform.Get(), "ClearPopup/ProgressBarExp/Foreground")->get_localScale().x;
    SetStaticText();
    LoadBuff(1, ExpBuffItem.Get());
    LoadBuff(2, GoldBuffItem.Get());
    // Clears the parts of the popup that the mode does not use, or loads the boxes of a normal
    // match, before Start schedules the step that fills it.
    switch (KindOfMatch())
    {
        case Kind::Colosseum: SetColosseumReward(); break;
        case Kind::League: SetPVPLeagueReward(); break;
        case Kind::Arena: SetPVPArenaReward(); break;
        case Kind::Normal:
            SetRewardBoxID();
            Show(At(ParentClearPopup.Get(), "GroupColosseum"), false);
            break;
    }
    ShowPopupInfoInvoke = true;
}

void BattleClearPopup::OnEnable()
{
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance())
        back->AddObject(this);
    m_fExceptionShow = 0.0f;
}

void BattleClearPopup::OnDisable()
{
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance())
        back->RemoveObject(this);
    m_fExceptionShow = 0.0f;
}

void BattleClearPopup::Start()
{
    brask::Ref<BattleClearCardContentsPanel> panel = CardContentsPanel;
    panel->get_gameObject()->SetActive(true);
    // Remembered in a flag because IsRankup turns false as soon as SetRealData runs, while taps
    // must stay blocked until the rank-up effect has ended.
    if (IsRankup())
        m_bWillShowRankup = true;
    BattleInfo* info = BattleInfo::get_Instance();
    const int32_t team = info->get_SelectedTeamIdx();
    // These are method names that Invoke looks up, so they have to match the names bound in
    // Register.
    const char* step = "SetShowPopupInfo";
    switch (KindOfMatch())
    {
        case Kind::Colosseum:
            // The colosseum reply carries two gains: getExp goes to the card rows here, and
            // getPlayerExp goes to the account bar in ColosseumSetShowPopupInfo.
            panel->SetData(team, ColosseumResult().getExp, nullptr);
            step = "ColosseumSetShowPopupInfo";
            break;
        case Kind::League:
            panel->SetData(team, LeagueResult().earnExp, nullptr);
            step = "PVPLeagueSetShowPopupInfo";
            break;
        case Kind::Arena:
            panel->SetData(team, ArenaResult().earnExp, nullptr);
            step = "PVPArenaSetShowPopupInfo";
            break;
        // The one path with a gain per card; the other modes pass a single value that every row
        // shows.
        case Kind::Normal: panel->SetData(team, info->ExpAccountGained, info->ExpCardGainedList.Get()); break;
    }
    Invoke(Str(step), c_fInfoStepDelay);
    // Turns the boxes' colliders off around the time they are laid out. They stay off until
    // AlphaClearPopupBtnClick starts the reveal and enables them again.
    Invoke(Str("SetDisableClearBox"), c_fInfoStepDelay);
}

void BattleClearPopup::FixUpdate()
{
    m_fExceptionShow += KestoEngine::Time::get_fixedDeltaTime();
    if (m_fExceptionShow > c_fExceptionTime && ShowPopupInfoInvoke)
        ShowPopupInfoInvoke = false;
}

namespace
{
// Visits the boxes under root, passing over empty entries; a missing array ends the loop before
// its length is read.
template <class F> void EachBox(KTransform* root, F f)
{
    auto* boxes = brask::Ref<KTransform>(root)->GetComponentsInChildren<BattleClearPopupBox>(false);
    for (uintptr_t i = 0; boxes != nullptr && i < boxes->Length(); ++i)
        if (BattleClearPopupBox* box = boxes->Data()[i].Get())
            f(box);
}

void EnableBoxCollider(BattleClearPopupBox* box, bool enabled)
{
    if (KestoEngine::BoxCollider* collider = box->GetComponent<KestoEngine::BoxCollider>())
        collider->set_enabled(enabled);
}
} // namespace

void BattleClearPopup::SetDisableClearBox()
{
    EachBox(m_transform.Get(), [](BattleClearPopupBox* box) { EnableBoxCollider(box, false); });
}

void BattleClearPopup::SetEnableClearBox()
{
    // In the tutorial the colliders stay off after the reveal too, so the player cannot leave the
    // guided steps through a card's information.
    if (NormalTutorial())
        return;
    EachBox(m_transform.Get(), [](BattleClearPopupBox* box) { EnableBoxCollider(box, true); });
}

// ---- Taps and keys

void BattleClearPopup::AlphaClearPopupBtnClick()
{
    // A tap counts only when the popup is visible, its opening animation is over and no rank-up is
    // pending. ShowPopupInfoInvoke is lowered by ShowAccountExp or ExpProgressBarFull,
    // m_bWillShowRankup by OnEndRankUpEff.
    if (!brask::Ref<KTransform>(ParentClearPopup)->get_gameObject()->get_activeSelf() || ShowPopupInfoInvoke ||
        m_bWillShowRankup)
        return;
    PlayerAssetManager& assets = Assets();
    // A pending team affection comes before the rewards and takes the tap for itself. While stars
    // are still being awarded the tap is dropped, so the affection popup does not open over them.
    if (assets.TeamAffectionCard != 0 && assets.TeamAffectionId != 0)
    {
        if (m_bShowStarEffect)
            return;
        PopupPanelManager::get_Instance()->ShowTeamAffectionPopup(true);
        return;
    }
    // Once the reveal has begun, a tap never starts it again: it goes home if m_bEndShowedItem is
    // set and is ignored before that. Without this test a second tap would run a second reveal
    // coroutine over the same boxes.
    if (m_bShowedItem)
    {
        if (m_bEndShowedItem)
            HomeBtnClick();
        return;
    }
    // The three coroutines share the same two flags, so the test above works for each of them;
    // they differ in which boxes they open, if any.
    if (ColosseumManager::Instance().BattleChamp)
        StartCoroutine(ShowRewardBoxColosseum());
    else if (BattleInfo::get_Instance()->m_eContentType == eCONTENT::PVP)
        StartCoroutine(ShowRewardVornStone());
    else
        StartCoroutine(ShowRewardBox(steps::ActionOf(this, "EndRewardBox")));
    SetEnableClearBox();
    ReleaseBackKey();
}

void BattleClearPopup::AppBackButtonClick()
{
    // Released before the tap is handled, because the tap can return early on several paths
    // without releasing the key itself.
    ReleaseBackKey();
    AlphaClearPopupBtnClick();
}

// The match's story after a win, or once the match it opens is there, plays before the way home;
// its end runs the home button again, which then finds the story player busy and goes home.
bool BattleClearPopup::StartStoryOfTheMatch()
{
    const bool storyFree = stories::InitializeIsFree();
    Match* match = BattleInfo::get_Instance()->get_BattleMatch();
    if (match == nullptr || !storyFree)
        return false;
    const int32_t baseId = match->get_MatchBaseID();
    // The win story is tried only after a win. If it does not start, or there was no win, the
    // league-completion story gets its turn; at most one of the two starts per call.
    const bool started = (StageResult() == eSTAGERESULT::WIN && stories::ExecuteProcStart(baseId, eSE_TIME::WIN)) ||
                         stories::ExecuteProcStart(baseId, eSE_TIME::LEAGUE_COMPLETE);
    if (started)
        stories::SetProcEndAction(boxes::ActionOf(this, StaticClass(), "HomeBtnClick"));
    return started;
}

void BattleClearPopup::HomeBtnClick()
{
    TutorialService& tutorial = TutorialService::Current();
    // At this tutorial step the button only moves the tutorial on; nothing below runs until a
    // later press.
    if (tutorial.IsNormalState(71)) // STEP_MATCH13
    {
        tutorial.SetNextStep();
        return;
    }
    if (ShowPopupInfoInvoke)
        return;
    // From here each check that returns true has opened a screen and ends this call. The next
    // call, by a tap or by that screen's end action, passes the checks already done and goes one
    // further, so their order is the order the player sees.
    if (CheckNewCard())
        return;
    BattleInfo* info = BattleInfo::get_Instance();
    // The colosseum skips the friend request and the all-star warning.
    if (info->m_eContentType != eCONTENT::COLOSSEUM)
    {
        if (CheckFriend())
            return;
        if (CheckPowerfulEnemy())
            return;
    }
    // Done before leaving so that the displayed level, gold and experience match the real ones;
    // otherwise IsRankup would still report a difference on the next result screen.
    SetRealData();
    StopExpSound();

    // The lobby checks the inventory after a chapter still in play, or after a free match.
    MatchManager& matches = PlayerState::Instance().matches;
    Chapter* chapter = info->get_BattleChapter();
    const bool chapterOpen =
        chapter != nullptr && !matches.IsCompleteLeague(chapter) && !matches.IsFailCompleteLeague(chapter);
    if (chapterOpen || matches.m_PlayStartChapterType == eCHAPTER::FREE)
        MsgOverScenesManager::get_Instance()->PutMsg(Str("CheckInventory"));
    if (StartStoryOfTheMatch())
        return;

    const bool isColosseum = info->m_eChapterType == eCHAPTER::COLOSSEUM;
    // The lose popup needs both a loss and a zero from IsDontShowLosePopup. In every other case
    // the lobby loads at once, for example after a win or when no result is known.
    if (PopupPanelManager::IsDontShowLosePopup() != 0 || StageResult() != eSTAGERESULT::LOSE)
    {
        LoadMainScene(isColosseum);
        return;
    }
    ClearLeaveAction* leave = brask::NewObject<ClearLeaveAction>();
    leave->popup = this;
    leave->sendColosseumInfo = isColosseum;
    PopupPanelManager::get_Instance()->ShowBattleLosePopup(steps::ActionOf(leave, "Run"));
}

// ---- The reward reveal

bool BattleClearPopup::IsHaveNewRewardBox()
{
    for (int32_t i = 0; i < c_nMaxBox; ++i)
        if ((*RewardIsNew)[i] == 1)
            return true;
    return false;
}

void BattleClearPopup::OpenBox(KTransform* box, bool plusLabel)
{
    KTransform* texture = At(box, "Texture");
    Show(texture, true);
    Show(At(box, "PlusCntLabel"), plusLabel);
    // LayOutCardBox switches the stars off while the box is closed; they come on here together
    // with the picture. Stone boxes may lack the helper, hence the test.
    if (RarityStarsHelper* stars = texture->GetComponent<RarityStarsHelper>())
        stars->set_enabled(true);
    Show(At(box, "BoxBack"), false);
    KTransform* flash = At(box, "BoxFlash");
    Show(flash, true);
    brask::Ref<CFadeInOut> fade = On<CFadeInOut>(flash);
    fade->PlayFadeIn();
    // When the flash has faded in, EndFadeIn gets the tween and fades it out again, so the flash
    // covers the moment the back is swapped for the picture.
    brask::Ref<zunda::TweenAlpha>(fade->FadeIn)->onFinished = steps::FinishedOf(this, "EndFadeIn");
}

brask::Enumerator BattleClearPopup::ShowRewardBox(System::Action* ActionRewardBox)
{
    brask::Ref<System::Action> action = ActionRewardBox;
    // Set together before the first wait: shown but not ended means a tap is swallowed rather than
    // starting a second reveal.
    m_bShowedItem = true;
    m_bEndShowedItem = false;
    // The caller's action runs before the first box opens, and only when at least one reward is a
    // new card.
    if (IsHaveNewRewardBox() && action != nullptr)
        action->Invoke();
    for (int32_t i = 0; i < c_nMaxBox; ++i)
    {
        // Slots past nBoxCount are passed over without a wait, so three rewards cost three waits
        // however many slots there are.
        if (i >= nBoxCount)
            continue;
        OpenBox(At(ParentClearPopup.Get(), FormatValues("Box{0}", i).c_str()), true);
        PlayOnce("snd_reardcard");
        co_yield KestoEngine::WaitForSeconds::New(c_fBoxOpenWait);
        // Already true after the first box's wait: with three boxes, a tap during the second or
        // third can go home without waiting for the rest.
        m_bEndShowedItem = true;
    }
    // Covers the case of no boxes, where the loop never sets the flag and the popup could not be
    // left by a tap.
    m_bEndShowedItem = true;
    // One frame passes before the mission rewards are shown.
    co_yield nullptr;
    ShowMissionRewardPopup();
}

brask::Enumerator BattleClearPopup::ShowRewardBoxColosseum()
{
    // Follows the same flag protocol as ShowRewardBox, but takes its boxes from the champion
    // group, shows no plus label and has no action for new cards.
    m_bShowedItem = true;
    m_bEndShowedItem = false;
    for (int32_t i = 0; i < c_nMaxBox; ++i)
    {
        if (i >= nBoxCount)
            continue;
        OpenBox(At(ParentClearPopup.Get(), FormatValues("GroupColosseum/Reward/CHAMPION/Box{0}", i).c_str()), false);
        PlaySound("snd_match_reward");
        co_yield KestoEngine::WaitForSeconds::New(c_fBoxOpenWait);
        m_bEndShowedItem = true;
    }
    m_bEndShowedItem = true;
    co_yield nullptr;
    ShowMissionRewardPopup();
}

// Opens no boxes. It moves the two flags through the same states as the other reveals, one frame
// apart, so that the next tap can go home.
brask::Enumerator BattleClearPopup::ShowRewardVornStone()
{
    m_bShowedItem = true;
    m_bEndShowedItem = false;
    co_yield nullptr;
    m_bEndShowedItem = true;
    ShowMissionRewardPopup();
}

void BattleClearPopup::EndFadeIn(zunda::UITweener* Tween)
{
    // The fade component is looked up on the tween's own object, so one handler serves the flash
    // of every box.
    brask::Ref<CFadeInOut>(brask::Ref<zunda::UITweener>(Tween)->GetComponent<CFadeInOut>())->PlayFadeOut();
}

void BattleClearPopup::SetPVPLeagueShowedItem()
{
    // The league has nothing to reveal, so both flags are set at once and the first accepted tap
    // goes straight to HomeBtnClick.
    m_bShowedItem = true;
    m_bEndShowedItem = true;
}

void BattleClearPopup::InitShowedItem()
{
    m_bShowedItem = false;
    m_bEndShowedItem = false;
}

// ---- Leaving

bool BattleClearPopup::CheckNewCard()
{
    // Resumes where the last call stopped, so each press shows one new card. With new flags 0, 1,
    // 1 and three boxes, the first press shows box 1 and stores 2, the second shows box 2 and
    // stores 3, and the third returns false.
    for (int32_t i = m_NextCheckNewCardIdx; i < nBoxCount && i < c_nMaxBox; ++i)
    {
        if ((*RewardIsNew)[i] != 1)
            continue;
        m_NextCheckNewCardIdx = i + 1;
        // The card is built for display from the reward arrays. The same object goes to the effect
        // and to its end action.
        InvenCard* card =
            GetNewInvenCard((*RewardID)[i], static_cast<uint16_t>(BattleInfo::get_Instance()->RewardCardLv),
                            (*RewardClover)[i], (*RewardPlusType)[i]);
        ClearCardEffectEnd* end = brask::NewObject<ClearCardEffectEnd>();
        end->popup = this;
        end->card = card;
        end->rewardId = (*RewardID)[i];
        brask::Ref<ShowEffect>(PopupPanelManager::get_Instance()->m_ShowEffect)
            ->StartCardAni(card, steps::ActionOf(end, "Run"), nullptr, std::nullopt);
        return true;
    }
    return false;
}

void BattleClearPopup::EndEffectAction(InvenCard* NewInvenCard, int32_t nRewardId)
{
    brask::Ref<CardInfoPopup> info = PopupPanelManager::get_Instance()->get_CardInfoPopupObject();
    info->Open(NewInvenCard, true, true, nullptr, false, false, true, false, false);
    // The key is released once the information is open, so that back can be used from there on.
    ReleaseBackKey();
    if (CSoundManager* sounds = CSoundManager::get_Instance())
        sounds->PlayAppearSound(nRewardId, true, StringAction::Create(info.Get(), "CreateCardInfoSpeechBubble"));
}

bool BattleClearPopup::CheckFriend()
{
    // Set when there is no partner or no win. After a request has been shown the partner is
    // cleared, so the next call arrives here by way of the null test below.
    if (m_bShowedFriendWnd)
        return false;
    FriendListManager& friends = FriendListManager::Instance();
    FriendInfo* partner = friends.get_LastPlayedPartner();
    if (partner == nullptr || StageResult() != eSTAGERESULT::WIN)
    {
        m_bShowedFriendWnd = true;
        return false;
    }
    const FriendState state = partner->State;
    // Any other state asks nothing and lets HomeBtnClick go on. The flag is not set, so the state
    // is read again on the next press.
    if (state != FriendState::ADVENTURER && state != FriendState::ALREADY_FRIEND)
        return false;
    PopupPanelManager* popups = PopupPanelManager::get_Instance();
    brask::Ref<MsgBoxYN_ReqFriendBehaviour>(state == FriendState::ADVENTURER ? popups->MsgBoxReqFriend
                                                                             : popups->MsgBoxAlreadyFriend)
        ->Open(partner);
    // Cleared after Open has received it; left in place, the same request would open on each press
    // of the home button and the player could not leave.
    friends.set_LastPlayedPartner(nullptr);
    ReleaseBackKey();
    TutorialService& tutorial = TutorialService::Current();
    // The tutorial moves on only if the request for a new friend was really opened; the box for an
    // existing friend leaves the step as it is.
    if (state == FriendState::ADVENTURER && NormalTutorial() && tutorial.get_NormalCurrentStep() == 70) // STEP_MATCH12
    {
        tutorial.SetNextStep();
        if (TutorialService::CurrentState* current = tutorial.GetCurState())
            current->ShowState(true);
    }
    return true;
}

bool BattleClearPopup::CheckPowerfulEnemy()
{
    if (m_bPlayedAllStarWarnig)
        return false;
    // A missing match, or one of another type than RMatch, gives null from the cast and means that
    // there is no warning to play.
    const FlagManager& flags = PlayerState::Instance().flags;
    RMatch* raid = dynamic_cast<RMatch*>(Tables()->GetGameMatch(flags.PowerfulEnemyMatchID()));
    if (raid == nullptr)
        return false;
    MsgOverScenesManager::get_Instance()->PutMsg(Str("StartAllStarMatchCreate"));
    if (SWFPanelManager* swf = SWFPanelManager::get_Instance())
        swf->PlayMCAllStarWarning(raid, flags.IsEntryHero(), steps::ActionOf(this, "HomeBtnClick"));
    // Without this flag the warning's end action, which is HomeBtnClick, would find the same match
    // and play the warning again instead of going home.
    m_bPlayedAllStarWarnig = true;
    return true;
}

void BattleClearPopup::LoadMainScene(bool SendColosseumInfo)
{
    if (SendColosseumInfo)
    {
        // The receiver is registered before the request goes out, so the reply cannot arrive
        // unheard. The scene is not loaded in this call; OnRecv_SC_ColosseumInfo does that when
        // the answer is there.
        ServerLink::Screens::RegMsgReceiver(static_cast<uint16_t>(MSG_COMMAND::SC_COLOSSEUM_INFO), this);
        ServerLink::Screens::ReqSendMsg(BuildColosseumInfo(), false);
        return;
    }
    // Cards are reset and unused assets dropped before the lobby scene starts to load.
    BattleInfo::get_Instance()->InitAllCards();
    KestoEngine::Resources::UnloadUnusedAssets();
    LoadSceneManager::get_Instance()->LoadScene(eSCENE::MAIN);
}

void BattleClearPopup::OnRecv_SC_ColosseumInfo(SC_ColosseumInfo* /*msg*/, int32_t /*attachedInfoStartOffset*/)
{
    // The network manager's own handling of the reply hands it to the colosseum manager.
    ServerLink::Screens::DeregMsgReceiver(static_cast<uint16_t>(MSG_COMMAND::SC_COLOSSEUM_INFO), this);
    // False takes the branch that loads the scene; true would send the request again and wait for
    // another reply.
    LoadMainScene(false);
}

// ---- Queries

bool BattleClearPopup::IsValidInfoPopup()
{
    if (NormalTutorial())
        return false;
    // Information opens only after the reveal has begun and while no team affection card is
    // pending, so a tap cannot give away a box that is still closed.
    return Assets().TeamAffectionCard == 0 && m_bShowedItem;
}

bool BattleClearPopup::IsRankup()
{
    PlayerAssetManager& assets = Assets();
    // True while the displayed level lags behind the real one. SetRealData makes them equal, so
    // after it has run this answers false until the level changes again.
    return assets.EffectHomeLv != assets.AssetInfo().HomeLv;
}

// ---- Experience, level-up and buffs

void BattleClearPopup::SetStaticText()
{
    KTransform* popup = ParentClearPopup.Get();
    SetLabel(At(popup, "GroupExp/LabelNextExpText"), services::GetText(Str("ui_result_exp_next")));
    SetLabel(At(popup, "GroupGold/LabelHaveGoldText"), services::GetText(Str("ui_result_gold")));
}

void BattleClearPopup::LoadAllBuff()
{
    LoadBuff(1, ExpBuffItem.Get());
    LoadBuff(2, GoldBuffItem.Get());
}

BasicBuffInfo BuffShownOfType(int32_t buffType)
{
    // The first held buff with a table row of the wanted type wins; held buffs without a row are
    // passed over.
    for (const BasicBuffInfo& held : Assets().BuffList)
        if (BuffItem* row = Tables()->GetBuffItem(held.BuffInfo.buff_id);
            row != nullptr && row->get_buff_type() == buffType)
            return held;
    // A buff no longer held is drawn from its type's display row, ending now.
    BasicBuffInfo shown{};
    shown.BuffInfo.buff_id = Tables()->GetDummyBuffItemID(buffType);
    shown.BuffInfo.remain_time = 0;
    shown.BuffInfo.level = 0;
    shown.EndTime = System::DateTime::get_Now();
    return shown;
}

// Draws one buff only if the match reply says it took effect, not merely because it is held. Type
// 1 is experience and type 2 is gold; the colosseum and the league report no gold buff.
void BattleClearPopup::LoadBuff(int32_t buffType, MainBuffItem* buffItem)
{
    constexpr int32_t kApplied = 4;
    int32_t flags = 0;
    switch (KindOfMatch())
    {
        case Kind::Colosseum: flags = buffType == 1 ? ColosseumResult().expPlus : 0; break;
        case Kind::League: flags = buffType == 1 ? LeagueResult().expPlus : 0; break;
        case Kind::Arena:
            flags = buffType == 1 ? ArenaResult().expPlus : buffType == 2 ? ArenaResult().goldPlus : 0;
            break;
        case Kind::Normal:
            flags = buffType == 1   ? BattleInfo::get_Instance()->ExpPlusType
                    : buffType == 2 ? BattleInfo::get_Instance()->GoldPlusType
                                    : 0;
            break;
    }
    // The reply packs several flags into one number, and only the bit worth 4 counts here: 6 (4 +
    // 2) shows the buff, 3 (2 + 1) does not.
    const bool applied = (buffType == 1 || buffType == 2) && (flags & kApplied) != 0;
    // Kept in a member, one slot for each of the two types, because CreateBuffItem receives its
    // address; a local would be gone when this method returns.
    BasicBuffInfo& shown = m_ShownBuff[buffType == 2 ? 1 : 0];
    // The items are optional parts of the screen.
    KGameObject* item = Alive(buffItem) ? buffItem->get_gameObject() : nullptr;
    if (!applied)
    {
        shown = BasicBuffInfo{};
        if (item != nullptr)
            item->SetActive(false);
        // The gold buff has a separate object for its off state. Exactly one of the pair should be
        // visible, so both branches set it to the opposite of the item.
        if (buffType == 2)
            brask::Ref<KGameObject>(GoldBuffOffItemObj)->SetActive(true);
        return;
    }
    shown = BuffShownOfType(buffType);
    if (item != nullptr)
        item->SetActive(true);
    if (buffType == 2)
        brask::Ref<KGameObject>(GoldBuffOffItemObj)->SetActive(false);
    if (item != nullptr)
        buffItem->CreateBuffItem(&shown);
}

void BattleClearPopup::SetProgressBar(KTransform* ParentSlider, int32_t Current, int32_t Max)
{
    brask::Ref<zunda::UISlider>(On<zunda::UISlider>(ParentSlider))
        ->set_sliderValue(static_cast<float>(Current) / static_cast<float>(Max));
}

KTransform* BattleClearPopup::ExpBar()
{
    return At(ParentClearPopup.Get(), "ProgressBarExp");
}

float BattleClearPopup::BarValue(int32_t value, int32_t max)
{
    // Turns a position within the current level into a slider value for the bar's width. Both
    // arguments count from the start of the level, not from zero experience.
    return UIUtil::GetSlicedProgressBarValue(ExpBar(), m_fProgressBarFullSize, static_cast<float>(value),
                                             static_cast<float>(max));
}

// Animates the account's gain. HomeExp already includes it, so the start is found by subtracting:
// for a level from 1000 to 1500 with exp 1200 and gained 100, the bar runs from 100 to 200 of 500
// and the distance label from 400 down to 300.
void BattleClearPopup::ShowAccountExp(int32_t gained)
{
    PlayerAssetManager& assets = Assets();
    DBManager* tables = Tables();
    // Both limits belong to the displayed level, which is still the old one during a rank-up; the
    // animation first has to fill that level's bar.
    const int32_t base = tables->GetTotalReqExp(assets.EffectHomeLv);
    const int32_t next = tables->GetTotalReqExp(assets.EffectHomeLv + 1);
    const int32_t exp = static_cast<int32_t>(assets.AssetInfo().HomeExp);
    KTransform* popup = ParentClearPopup.Get();

    AddByName<CGraduallyIncreaseNum>(At(popup, "GroupExp/LabelExp"), "CGraduallyIncreaseNum")
        ->SetIncreaseNumber(0, gained, c_fTotalTime, c_fDelayTime);
    const float from = BarValue(exp - base - gained, next - base);
    const float to = BarValue(exp - base, next - base);
    KTransform* distance = At(popup, "GroupExp/LabelDistanceExp");
    KTransform* rank = At(popup, "LabelRank");
    auto* bar = AddByName<CSmoothIncreaseUISlider>(ExpBar(), "CSmoothIncreaseUISlider");
    // With the same limits, exp 1600 and gained 200, the label counts from 100 to 0 and the bar
    // starts at 400 of 500. The second half, in the new level, is started by the end actions.
    if (IsRankup())
    {
        AddByName<CGraduallyDecreaseNum>(distance, "CGraduallyDecreaseNum")
            ->SetDecreaseNumber(next - exp + gained, 0, c_fTotalTime, c_fDelayTime,
                                steps::ActionOf(this, "EndDecreaseLabel"));
        SetLabel(rank, Str(std::to_string(assets.EffectHomeLv)));
        bar->SetParam(from, to, c_fTotalTime, c_fDelayTime);
        // A rank-up uses the first action, a plain gain the second. ShowPopupInfoInvoke stays true
        // on this path until ExpProgressBarFull runs, so taps are ignored in between.
        bar->SetEndAction(steps::ActionOf(this, "ExpProgressBarFull"), nullptr);
        return;
    }
    AddByName<CGraduallyDecreaseNum>(distance, "CGraduallyDecreaseNum")
        ->SetDecreaseNumber(next - exp + gained, next - exp, c_fTotalTime, c_fDelayTime);
    SetLabel(rank, Str(std::to_string(assets.AssetInfo().HomeLv)));
    bar->SetParam(from, to, c_fTotalTime, c_fDelayTime);
    bar->SetEndAction(nullptr, steps::ActionOf(this, "EndProgress"));
    // No rank-up follows, so taps are accepted from here on, even while the counters are still
    // running.
    ShowPopupInfoInvoke = false;
}

void BattleClearPopup::ExpProgressBarFull()
{
    // Must come first: it raises the displayed level, from which base and next are read below.
    // With the old level the bar would fill the same level twice.
    SetRealData();
    // Back is held while the rank-up effect plays; OnEndRankUpEff releases it.
    HoldBackKey();
    PlayerAssetManager& assets = Assets();
    brask::Ref<RankUpEffect>(RankUpEff)->StartEffect(assets.AssetInfo().HomeLv,
                                                     steps::ActionOf(this, "OnEndRankUpEff"));
    SetLabel(At(ParentClearPopup.Get(), "LabelRank"), Str(std::to_string(assets.AssetInfo().HomeLv)));
    const int32_t base = Tables()->GetTotalReqExp(assets.EffectHomeLv);
    const int32_t next = Tables()->GetTotalReqExp(assets.EffectHomeLv + 1);
    const int32_t exp = static_cast<int32_t>(assets.AssetInfo().HomeExp);
    auto* bar = AddByName<CSmoothIncreaseUISlider>(ExpBar(), "CSmoothIncreaseUISlider");
    // Starts the new level's bar from empty. If that level runs from 1500 to 2100 and exp is 1600,
    // it goes from 0 to 100 of 600 in 0.3 seconds, without a delay.
    bar->SetParam(BarValue(0, next - base), BarValue(exp - base, next - base), 0.3f, 0.0f);
    bar->SetEndAction(nullptr, steps::ActionOf(this, "EndProgress"));
    ShowPopupInfoInvoke = false;
}

void BattleClearPopup::EndDecreaseLabel()
{
    // The label and the bar finish separately, so each end action calls this for itself. A second
    // call only copies the same values again.
    SetRealData();
    PlayerAssetManager& assets = Assets();
    const int32_t base = Tables()->GetTotalReqExp(assets.EffectHomeLv);
    const int32_t next = Tables()->GetTotalReqExp(assets.EffectHomeLv + 1);
    const int32_t exp = static_cast<int32_t>(assets.AssetInfo().HomeExp);
    // Continues the distance label in the new level: for limits 1500 and 2100 with exp 1600 it
    // drops from 600 to 500, in the same 0.3 seconds as the bar.
    AddByName<CGraduallyDecreaseNum>(At(ParentClearPopup.Get(), "GroupExp/LabelDistanceExp"), "CGraduallyDecreaseNum")
        ->SetDecreaseNumber(next - base, next - exp, 0.3f, 0.0f);
}

void BattleClearPopup::EndProgress()
{
    StopExpSound();
}

void BattleClearPopup::SetRealData()
{
    // The Effect values are what the screens display, the asset information what the account
    // really has. Calling this early would make ShowAccountExp miss a rank-up.
    PlayerAssetManager& assets = Assets();
    assets.EffectHomeLv = assets.AssetInfo().HomeLv;
    assets.EffectGold = assets.AssetInfo().Gold;
    assets.EffectHomeExp = assets.AssetInfo().HomeExp;
}

void BattleClearPopup::OnEndRankUpEff()
{
    // Undoes the hold from ExpProgressBarFull, then opens the rank-up reward and lifts the block
    // on taps that Start had set.
    ReleaseBackKey();
    PopupPanelManager::get_Instance()->ShowRankupRewardPopup(true);
    m_bWillShowRankup = false;
}

// ---- Normal matches

void BattleClearPopup::SetRewardBoxID()
{
    BattleInfo* info = BattleInfo::get_Instance();
    // Only the first nBoxCount entries count as rewards; the loops below still fill every slot, so
    // no array keeps older values past the count.
    nBoxCount = info->GetRewardCardCount();
    for (int32_t i = 0; i < c_nMaxBox; ++i)
        (*RewardType)[i] = info->GetRewardType(i);
    for (int32_t i = 0; i < c_nMaxBox; ++i)
        (*RewardID)[i] = info->GetRewardID(i);
    for (int32_t i = 0; i < c_nMaxBox; ++i)
        (*RewardPlusType)[i] = info->GetRewardPlusType(i);
    for (int32_t i = 0; i < c_nMaxBox; ++i)
        (*RewardIsNew)[i] = info->GetRewardIsNew(i);
    for (int32_t i = 0; i < c_nMaxBox; ++i)
        (*RewardGetType)[i] = info->GetRewardGetType(i);
    for (int32_t i = 0; i < c_nMaxBox; ++i)
        (*RewardClover)[i] = info->GetRewardClover(i);
}

InvenCard* BattleClearPopup::GetNewInvenCard(int32_t nID, uint16_t nLevel, uint8_t clover, uint8_t plustype)
{
    // The plus type names the one stat that gets a point: type 2 gives 0, 1, 0, 0, and type 0
    // matches none and leaves all four at zero.
    const auto plus = [plustype](uint8_t stat) -> uint16_t { return plustype == stat ? 1 : 0; };
    return InvenCard::New(0, nID, nLevel, 0, 0, plus(1), plus(2), plus(3), plus(4), 0, nullptr, nullptr, 0, 0, clover,
                          false);
}

// Replaces the real result with the tutorial's value. Both callers run it as their last step, so
// the popup is laid out from the real result and HomeBtnClick later sees the tutorial's.
void BattleClearPopup::TutorialTakesStageResult()
{
    if (!NormalTutorial())
        return;
    TutorialService::CurrentState* state = TutorialService::Current().GetCurState();
    BattlePlayManager* play = BattlePlayManager::get_Instance();
    if (state != nullptr && play != nullptr)
        play->StageResult = static_cast<eSTAGERESULT>(state->get_Value());
}

void BattleClearPopup::LayOutCardBox(KTransform* box, int32_t i, uint8_t plusType, uint16_t level)
{
    // An unknown character does not stop the layout: the back is chosen for value 0 and the
    // thumbnail is left untouched.
    Character* row = Tables()->GetCharacter((*RewardID)[i]);
    SetBoxBack(box, ResourceManager::get_Instance()->GetBoxBackSprName(row != nullptr ? row->get_Ch_Value() : 0));
    KTransform* character = At(box, "Texture/Character");
    Show(character, true);
    zunda::UISprite* sprite = On<zunda::UISprite>(character);
    if (row != nullptr)
        ResourceManager::get_Instance()->SetCharThumbnailImgSpr(sprite, row, 0, true, nullptr, 0, 0);
    // The helper sits on the parent, Texture, where OpenBox looks for it when it switches the
    // stars on again.
    if (RarityStarsHelper* stars = character->get_parent()->GetComponent<RarityStarsHelper>())
        stars->set_enabled(false);
    KTransform* plus = At(box, "PlusCntLabel");
    // The text is set either way, because box objects keep what they last showed; the blinking
    // tween is stopped when there is no plus.
    SetLabel(plus, Str(plusType != 0 ? "+1" : ""));
    PlayOrStop(On<zunda::TweenAlpha>(plus), plusType != 0);
    KTransform* isNew = At(box, "IsNew");
    const bool fresh = (*RewardIsNew)[i] == 1;
    Show(isNew, fresh);
    PlayOrStop(On<zunda::TweenAlpha>(isNew), fresh);
    // Gives the box a display card with the same clover and plus values, so a later tap opens what
    // the box shows. The level comes from the caller: RewardCardLv in normal matches, 1 in the
    // colosseum.
    brask::Ref<BattleClearPopupBox>(On<BattleClearPopupBox>(box))
        ->SetClearPopupBoxCard(PopupPanelManager::get_Instance(), this,
                               GetNewInvenCard((*RewardID)[i], level, (*RewardClover)[i], plusType), fresh);
}

void BattleClearPopup::LayOutStoneBox(KTransform* box, int32_t i)
{
    Item* row = Tables()->GetItem((*RewardID)[i]);
    SetBoxBack(box, ResourceManager::get_Instance()->GetBoxBackSprName(row != nullptr ? row->get_It_Value() : 0));
    // If the item row is missing, the reward's own id is used, so the box still has a stone to
    // show when tapped.
    VornStone* stone = VornStone::New(0, row != nullptr ? row->get_It_ID() : (*RewardID)[i], 1, false);
    Show(At(box, "Texture/VornStone"), true);
    // Looked up as an optional child, unlike in LayOutCardBox, so a stone box without this label
    // can still be laid out.
    if (KTransform* plus = steps::Child(box, "PlusCntLabel"))
    {
        SetLabel(plus, Str(""));
        PlayOrStop(On<zunda::TweenAlpha>(plus), false);
    }
    KTransform* isNew = At(box, "IsNew");
    Show(isNew, false);
    PlayOrStop(On<zunda::TweenAlpha>(isNew), false);
    brask::Ref<BattleClearPopupBox>(On<BattleClearPopupBox>(box))
        ->SetClearPopupBoxStone(PopupPanelManager::get_Instance(), this, stone);
}

void BattleClearPopup::SetShowPopupInfo()
{
    KTransform* popup = ParentClearPopup.Get();
    Show(popup, true);
    // The star effects wait for the slide-in to end; EndMoveClearPopup starts them.
    if (zunda::TweenPosition* slide = On<zunda::TweenPosition>(popup))
        slide->onFinished = steps::FinishedOf(this, "EndMoveClearPopup");
    PopupPanelManager* popups = PopupPanelManager::get_Instance();
    // The end count is brought up to date before it is compared with the start count below;
    // otherwise newly earned stars would be missed.
    popups->SetEndMissionCompleteCount();
    Show(ParentStars.Get(), true);
    // Raised already during the slide-in, so a tap before the stars start does not open the
    // affection popup over them.
    if (popups->get_EndMissionCompleteCount() - popups->get_StartMissionCompleteCount() > 0)
        m_bShowStarEffect = true;

    BattleInfo* info = BattleInfo::get_Instance();
    ShowAccountExp(info->ExpAccountGained);
    if (CSoundManager* sounds = CSoundManager::get_Instance())
        sounds->PlayExpProgressSound();

    const int64_t gold = Assets().AssetInfo().Gold;
    AddByName<CGraduallyIncreaseNum>(At(popup, "GroupGold/LabelGold"), "CGraduallyIncreaseNum")
        ->SetIncreaseNumber64(0, info->GoldGained, c_fTotalTime, c_fDelayTime);
    // Gold already includes the gain, so the count starts below it: with 5000 now and 300 gained
    // it runs from 4700 to 5000.
    AddByName<CGraduallyIncreaseNum>(At(popup, "GroupGold/LabelHaveGold"), "CGraduallyIncreaseNum")
        ->SetIncreaseNumber64(gold - info->GoldGained, gold, c_fTotalTime, c_fDelayTime);

    // Boss points take the first place in the reward row, so this 0 or 1 both widens the row and
    // shifts the boxes by one place.
    const int32_t boss = info->BossPointGained > 0 ? 1 : 0;
    KTransform* bossPoint = At(popup, "BossPoint");
    Show(bossPoint, boss == 1);
    SetShowStartMissionCompleteStars();
    const float first = UIUtil::GetFirstPositionByCenterAlign(-2.0f, BoxSize, nBoxCount + boss, BoxSpace);
    // The reward row's banner stands over its slots: with no slot (no reward box, no boss points)
    // it would show an empty bar under the gains, which reads as a gauge showing nothing.
    Show(At(popup, "BGTopClear"), nBoxCount + boss > 0);
    // Changes only the horizontal place and keeps the height and depth set in the scene.
    const auto placeX = [](KTransform* t, float x) {
        KestoEngine::Vector3 at = t->get_localPosition();
        at.x = x;
        t->set_localPosition(at);
    };
    if (boss == 1)
    {
        ResourceManager::get_Instance()->SetBossPointIconSpr(On<zunda::UISprite>(At(bossPoint, "Icon")));
        SetLabel(At(bossPoint, "LabelCnt"), Str(std::to_string(info->BossPointGained)));
        SetLabel(At(bossPoint, "CurCnt/LabelCurCnt"), Str(std::to_string(Assets().get_BossPoint())));
        placeX(bossPoint, first);
    }
    const bool tutorial = NormalTutorial();
    for (int32_t i = 0; i < c_nMaxBox; ++i)
    {
        KTransform* box = At(popup, FormatValues("Box{0}", i).c_str());
        // A box inside the count but with id 0 is hidden as well. Places are worked out from i, so
        // the others do not close up and its place stays empty.
        if (i >= nBoxCount || (*RewardID)[i] == 0)
        {
            Show(box, false);
            continue;
        }
        Show(box, true);
        // Steps of 120 from the row's first place: with boss points, box 0 stands at first + 120
        // and box 1 at first + 240; without them, box 0 stands at first.
        placeX(box, first + static_cast<float>(i + boss) * BoxSize + static_cast<float>(i + boss) * BoxSpace);
        const uint8_t type = (*RewardType)[i];
        if (type == 0)
            LayOutCardBox(box, i, (*RewardPlusType)[i], static_cast<uint16_t>(info->RewardCardLv));
        else if (type == 1)
            LayOutStoneBox(box, i);
        // The source marks are only ever switched on here, and only for the two types laid out
        // above; a get type other than 1 or 2 leaves both as they are.
        if (type == 0 || type == 1)
        {
            if ((*RewardGetType)[i] == 1)
                Show(At(box, "GetType/Manager"), true);
            if ((*RewardGetType)[i] == 2)
                Show(At(box, "GetType/Clover"), true);
        }
        if (tutorial)
            Show(At(box, "Texture/SprMagnifier"), false);
    }
    TutorialTakesStageResult();
}

void BattleClearPopup::SetShowStartMissionCompleteStars()
{
    const int32_t start = PopupPanelManager::get_Instance()->get_StartMissionCompleteCount();
    // Shows only the stars held before this match: with a start count of 1, star 0 is on and stars
    // 1 and 2 wait for EndMoveClearPopup.
    for (uintptr_t i = 0; i < arMissionStars->Length(); ++i)
        steps::SetActive((*arMissionStars)[i].Get(), static_cast<int32_t>(i) < start);
}

void BattleClearPopup::EndMoveClearPopup(zunda::UITweener* /*tween*/)
{
    PopupPanelManager* popups = PopupPanelManager::get_Instance();
    const int32_t start = popups->get_StartMissionCompleteCount();
    const int32_t end = popups->get_EndMissionCompleteCount();
    // No new star means no effect to wait for, so the flag is lowered here at once.
    if (end - start <= 0)
    {
        m_bShowStarEffect = false;
        return;
    }
    // Star 0 gives the duration for all of them, so the stars are spaced alike.
    const float d = brask::Ref<CStar>((*arMissionStars)[0])->GetEffectDuration();
    int32_t k = 0;
    // Plays the newly earned stars one after another, with 0.2 seconds between them. With start 1,
    // end 3 and a duration of 1 second, star 1 begins at 0 and star 2 at 1.2, and
    // EndShowStarEffect is due at 2.4.
    for (int32_t s = start; s < 3; ++s)
    {
        if (s >= end)
            continue;
        brask::Ref<CStar> star = (*arMissionStars)[s];
        star->get_gameObject()->SetActive(true);
        star->SetEnableEffect((d + 0.2f) * static_cast<float>(k), steps::ActionOf(this, "StarShake"));
        ++k;
    }
    Invoke(Str("EndShowStarEffect"), (d + 0.2f) * static_cast<float>(k));
}

void BattleClearPopup::StarShake()
{
    brask::Ref<CCameraShakeLocal> shake = StarCameraShake;
    // Enabled before the shake is asked for, since the component may have been off since the last
    // star.
    shake->set_enabled(true);
    shake->StraightShake(24.0f);
    PlaySound("snd_show_effect_normal_starfall");
}

// ---- Colosseum and player-versus-player matches

namespace
{
void HideBoxesAnd(KTransform* popup, std::initializer_list<const char*> others)
{
    // These modes do not use the normal row of boxes; the colosseum has its own box under
    // GroupColosseum.
    for (int32_t i = 0; i < BattleClearPopup::c_nMaxBox; ++i)
        Show(At(popup, FormatValues("Box{0}", i).c_str()), false);
    for (const char* name : others)
        Show(At(popup, name), false);
}
} // namespace

void BattleClearPopup::SetColosseumReward()
{
    HideBoxesAnd(ParentClearPopup.Get(), {"BGTopClear", "GroupGold"});
}

void BattleClearPopup::SetPVPLeagueReward()
{
    HideBoxesAnd(ParentClearPopup.Get(), {"BGTopClear", "GroupGold"});
}

void BattleClearPopup::SetPVPArenaReward()
{
    // The gold group stays visible, unlike in the colosseum and the league, because the arena pays
    // gold and PVPArenaSetShowPopupInfo fills it.
    HideBoxesAnd(ParentClearPopup.Get(), {"BGTopClear"});
}

void BattleClearPopup::ShowModeFrame(int32_t gained)
{
    // The popup is shown before the experience widgets are added to its children; the mission
    // stars belong to normal matches and are hidden.
    Show(ParentClearPopup.Get(), true);
    Show(ParentStars.Get(), false);
    ShowAccountExp(gained);
}

void BattleClearPopup::ColosseumSetShowPopupInfo()
{
    const ColosseumManager::Result result = ColosseumResult();
    ShowModeFrame(result.getPlayerExp);
    KTransform* group = At(ParentClearPopup.Get(), "GroupColosseum");
    Show(group, true);
    ColosseumManager& colosseum = ColosseumManager::Instance();
    if (CMatch* row = dynamic_cast<CMatch*>(Tables()->GetGameMatch(colosseum.BattleMatchId)))
        SetLabel(At(group, "LabelBattle"),
                 Str(FormatValues(services::GetText(Str("ui_arena_order_game"))->ToUTF8(), row->get_match_number())));
    // A negative score is shown as 0.
    SetLabel(At(group, "GroupScore/LabelBestScore"), Str(std::to_string(std::max(0, colosseum.HighScore))));
    SetLabel(At(group, "GroupScore/LabelScore"), Str(std::to_string(std::max(0, colosseum.Score))));

    KTransform* reward = At(group, "Reward");
    Show(reward, true);
    const bool champion = colosseum.BattleChamp;
    Show(At(reward, "CHAMPION"), champion);
    Show(At(reward, "NORMAL"), !champion);
    // Anything but a win hides the whole reward group, whichever of the two variants was chosen
    // above, and leaves the reward arrays unfilled.
    if (StageResult() != eSTAGERESULT::WIN)
        Show(reward, false);
    else if (!champion)
    {
        if (Match* row = Tables()->GetGameMatch(colosseum.BattleMatchId))
            SetLabel(
                At(reward, "NORMAL/LabelGP1Text"),
                Str(FormatValues(services::GetText(Str("ui_arena_reward_gp"))->ToUTF8(), row->get_match_reward())));
    }
    else
    {
        (*RewardType)[0] = static_cast<uint8_t>(result.getType);
        (*RewardID)[0] = result.getCardId;
        (*RewardClover)[0] = result.getCardClover;
        // The champion's reward uses slot 0 alone; with this count ShowRewardBoxColosseum opens
        // just Box0 and CheckNewCard looks only at that slot.
        nBoxCount = 1;
        KTransform* box = At(reward, "CHAMPION/Box0");
        if ((*RewardType)[0] == 0)
        {
            (*RewardIsNew)[0] = result.isNewCard == 1 ? 1 : 0;
            LayOutCardBox(box, 0, 0, 1);
        }
        else if ((*RewardType)[0] == 1)
            LayOutStoneBox(box, 0);
        if (RMatch* raid = dynamic_cast<RMatch*>(Tables()->GetGameMatch(colosseum.BattleChampMatchId)))
            SetLabel(
                At(reward, "CHAMPION/LabelGP3Text"),
                Str(FormatValues(services::GetText(Str("ui_arena_reward_gp"))->ToUTF8(), raid->get_match_reward())));
    }
    // Kept last because the win test above needs the match's real result.
    TutorialTakesStageResult();
}

void BattleClearPopup::PVPLeagueSetShowPopupInfo()
{
    ShowModeFrame(LeagueResult().earnExp);
    KTransform* popup = ParentClearPopup.Get();
    Show(At(popup, "GroupColosseum"), false);
    Show(At(popup, "GroupPVPArena"), false);
    KTransform* group = At(popup, "GroupPVPLeague");
    Show(group, true);
    // The stage the player entered, by its number until the league's stage names are there.
    SetLabel(At(group, "LabelBattle"), Str(std::to_string(PVPLeagueManager::Instance().PrevEnterStage)));
    SetLabel(At(group, "GroupScore/LabelScore"), Str(std::to_string(Assets().AssetInfo().PVPScore)));
    // There is no box to open, so the popup can be left with the first accepted tap.
    SetPVPLeagueShowedItem();
}

void BattleClearPopup::PVPArenaSetShowPopupInfo()
{
    const PVPArenaManager::Result result = ArenaResult();
    ShowModeFrame(result.earnExp);
    KTransform* popup = ParentClearPopup.Get();
    const int64_t gold = Assets().AssetInfo().Gold;
    AddByName<CGraduallyIncreaseNum>(At(popup, "GroupGold/LabelGold"), "CGraduallyIncreaseNum")
        ->SetIncreaseNumber64(0, result.earnGold, c_fTotalTime, c_fDelayTime);
    // As in normal matches, the held gold already contains the gain, so the counter starts at the
    // amount before it.
    AddByName<CGraduallyIncreaseNum>(At(popup, "GroupGold/LabelHaveGold"), "CGraduallyIncreaseNum")
        ->SetIncreaseNumber64(gold - result.earnGold, gold, c_fTotalTime, c_fDelayTime);
    Show(At(popup, "GroupColosseum"), false);
    Show(At(popup, "GroupPVPLeague"), false);
    KTransform* group = At(popup, "GroupPVPArena");
    Show(group, true);
    KTransform* reward = At(group, "Reward");
    Show(reward, true);
    // With no points earned, the label and its icon are hidden together, so no zero or leftover
    // text is shown.
    const bool points = result.earnGp != 0;
    if (points)
        SetLabel(At(reward, "LabelGPText"),
                 Str(FormatValues(services::GetText(Str("ui_arena_reward_gp"))->ToUTF8(), result.earnGp)));
    Show(At(reward, "LabelGPText"), points);
    Show(At(reward, "SprIcon"), points);
}

// ---- The lobby's screens

void BattleClearPopup::ShowMissionRewardPopup()
{
    MissionRewardManager::get_Instance()->ShowMissionRewardPopup();
}

void BattleClearPopup::Register(brask::ClassBuilder<BattleClearPopup>& c)
{
    using Self = BattleClearPopup;
    // Invoke and the end actions reach these methods by name. A method used that way needs its
    // entry here, under exactly the string the call passes.
    c.Name("", "BattleClearPopup")
        .Constructor(&Self::Ctor)
        .Field("m_transform", &Self::m_transform)
        .Field("ParentClearPopup", &Self::ParentClearPopup)
        .Field("CardContentsPanel", &Self::CardContentsPanel)
        .Field("ParentStars", &Self::ParentStars)
        .Field("StarCameraShake", &Self::StarCameraShake)
        .Field("arMissionStars", &Self::arMissionStars)
        .Field("RankUpEff", &Self::RankUpEff)
        .Field("ExpBuffItem", &Self::ExpBuffItem)
        .Field("GoldBuffItem", &Self::GoldBuffItem)
        .Field("GoldBuffOffItemObj", &Self::GoldBuffOffItemObj)
        .Field("BoxSize", &Self::BoxSize)
        .Field("BoxSpace", &Self::BoxSpace)
        .Field("nBoxCount", &Self::nBoxCount)
        .Field("RewardType", &Self::RewardType)
        .Field("RewardID", &Self::RewardID)
        .Field("RewardClover", &Self::RewardClover)
        .Field("RewardPlusType", &Self::RewardPlusType)
        .Field("RewardIsNew", &Self::RewardIsNew)
        .Field("RewardGetType", &Self::RewardGetType)
        .Field("m_fProgressBarFullSize", &Self::m_fProgressBarFullSize)
        .Field("m_bShowedItem", &Self::m_bShowedItem)
        .Field("m_bEndShowedItem", &Self::m_bEndShowedItem)
        .Field("m_bPlayedAllStarWarnig", &Self::m_bPlayedAllStarWarnig)
        .Field("m_NextCheckNewCardIdx", &Self::m_NextCheckNewCardIdx)
        .Field("m_bShowedFriendWnd", &Self::m_bShowedFriendWnd)
        .Field("ShowPopupInfoInvoke", &Self::ShowPopupInfoInvoke)
        .Field("m_bShowStarEffect", &Self::m_bShowStarEffect)
        .Field("m_bWillShowRankup", &Self::m_bWillShowRankup)
        .Field("m_fExceptionShow", &Self::m_fExceptionShow)
        .Method("Awake", &Self::Awake)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("Start", &Self::Start)
        .Method("FixedUpdate", &Self::FixedUpdate)
        .Method("SetShowPopupInfo", &Self::SetShowPopupInfo)
        .Method("ColosseumSetShowPopupInfo", &Self::ColosseumSetShowPopupInfo)
        .Method("PVPLeagueSetShowPopupInfo", &Self::PVPLeagueSetShowPopupInfo)
        .Method("PVPArenaSetShowPopupInfo", &Self::PVPArenaSetShowPopupInfo)
        .Method("SetDisableClearBox", &Self::SetDisableClearBox)
        .Method("SetEnableClearBox", &Self::SetEnableClearBox)
        .Method("AlphaClearPopupBtnClick", &Self::AlphaClearPopupBtnClick)
        .Method("HomeBtnClick", &Self::HomeBtnClick)
        .Method("BackBtnClick", &Self::BackBtnClick)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick)
        .Method("EndRewardBox", &Self::EndRewardBox)
        .Method("EndFadeIn", &Self::EndFadeIn)
        .Method("SetPVPLeagueShowedItem", &Self::SetPVPLeagueShowedItem)
        .Method("InitShowedItem", &Self::InitShowedItem)
        .Method("OnRecv_SC_ColosseumInfo", &Self::OnRecv_SC_ColosseumInfo)
        .Method("ExpProgressBarFull", &Self::ExpProgressBarFull)
        .Method("EndProgress", &Self::EndProgress)
        .Method("EndDecreaseLabel", &Self::EndDecreaseLabel)
        .Method("OnEndRankUpEff", &Self::OnEndRankUpEff)
        .Method("EndMoveClearPopup", &Self::EndMoveClearPopup)
        .Method("StarShake", &Self::StarShake)
        .Method("EndShowStarEffect", &Self::EndShowStarEffect);
}
} // namespace game
