/*
 * Builds the whole match inside one Awake call, without waiting for anything. The managers are
 * initialized first, then the sides get their Vorns, their skills and their gauges, and only then
 * are the cards placed and the computer players made. The kick-off comes last of the large steps
 * because it needs the placed cards, and it leaves a ball owner that BattleState_Intro relies on.
 * BattleInfo's content type steers both the skills that are created and the ace skill bars that
 * are shown, so the two choices have to agree.
 */
#include "game/match/states/BattleState_InitBackGround.h"

#include <optional>

#include "game/core/Chapter.h"
#include "game/match/Card.h"
#include "game/battle-ui/BattlePresentSituationPopup.h"
#include "game/messages/Messages.gen.h"
#include "game/player/ServerLink.h"
#include "game/player/ClubManager.h"
#include "game/player/PlayerAssetManager.h"
#include "game/player/PlayerState.h"
#include "game/player/ScreenServices.h"
#include "game/skills/BattleSkillManager.h"
#include "game/tables/MatchesRows.gen.h"
#include "game/match/states/BattleStateSteps.h"
#include "scripting-api/assets/Resources.h"

namespace game
{
using namespace statesteps;

namespace
{
// The club building whose level the club skill takes.
constexpr int32_t kClubSkillBuilding = 2;
// A tutorial's starting Vorns are given in hundreds.
constexpr int32_t kTutorialVornsUnit = 100;

// The tutorial's starting Vorns of a side, used once.
// Returns the setting that stays: 0 once used.
int32_t TakeTutorialVorns(User* side, int32_t vorns)
{
    // Zero means there is no setting, and the side keeps the amount it already has. A setting of 3
    // gives 3 * 100 = 300 Vorns, and the returned 0 makes a second call do nothing.
    if (vorns != 0)
        side->set_BattleVorns(vorns * kTutorialVornsUnit);
    return 0;
}
// The rival's ace skill of the match row; a match without its row has none.
int32_t MatchAceSkillId(BattleInfo* info)
{
    Match* row = info->get_BattleMatch();
    return row != nullptr ? row->get_match_player_ace_skill() : 0;
}
} // namespace

void BattleState_InitBackGround::Awake()
{
    LogState("BattleState_InitBackGround");
    KestoEngine::Resources::UnloadUnusedAssets();
    // Nothing waits for an answer: the opening goes on whatever the connection does.
    ServerLink::Screens::ReqSendMsg(CS_LoadingComplete::New(), false);

    // The steps further down use these managers, so they are all initialized before the sides are
    // touched.
    BackBar()->Initialize();
    Cards()->Initialize();
    Panel()->Initialize();
    Commands()->Initialize();
    Popups()->Initialize();
    Engine()->Initialize();
    CutIns()->Initialize();

    brask::Ref<Player> user = UserSide();
    brask::Ref<Enemy> rival = RivalSide();
    user->SetAllCardsInitSkillATB();
    rival->SetAllCardsInitSkillATB();
    // Both sides begin with the same amount. This has to run before the tutorial block, which may
    // replace it for either side.
    user->set_BattleVorns(BattlePlayManager::c_nStartVorns);
    rival->set_BattleVorns(BattlePlayManager::c_nStartVorns);
    TutorialService& tutorial = TutorialService::Current();
    if (tutorial.IsProgressTutorial())
    {
        // The helper's result is stored back into the tutorial service, which is what uses the
        // setting up.
        tutorial.set_UserPlayerVorns(TakeTutorialVorns(user.Get(), tutorial.get_UserPlayerVorns()));
        tutorial.set_RivalPlayerVorns(TakeTutorialVorns(rival.Get(), tutorial.get_RivalPlayerVorns()));
    }

    // The skills are created before the cards are readied for the start and before their gauges
    // get random values.
    CreateSkills();

    user->InitAllCardsBeforeBattleStart();
    rival->InitAllCardsBeforeBattleStart();
    user->AllCardsInitRandomATB();
    rival->AllCardsInitRandomATB();
    user->AllCardsClearEffectShow();
    rival->AllCardsClearEffectShow();

    brask::Ref<CardPanelManager> cards = Cards();
    cards->SetPlayerCardObject(user.Get());
    cards->SetPlayerCardObject(rival.Get());
    cards->InitAllCardsPosition(user.Get());
    cards->InitAllCardsPosition(rival.Get());

    brask::Ref<BattleAIManager> computer = Computer();
    // Both sides are handed over through their common User type, after their cards have been
    // placed.
    computer->RenewAI(static_cast<User*>(user.Get()), static_cast<User*>(rival.Get()));

    Required(Popups()->get_PresentSituationPopup())->CreateTeamInfoItem();

    SetKickOff();
    ShowAceSkillBars();

    // The managers' extra time is added to the normal length, so an addition of 0 leaves the match
    // at c_nNormalEndTime.
    Engine()->BattleEndTime =
        PlayerState::Instance().managers.GetAddBattleTimeByManager() + BattlePlayManager::c_nNormalEndTime;

    brask::Ref<PopupPanelManager> popups = Popups();
    popups->ShowGuideBtn(false);
    popups->ShowTeamInfoBtn(false);
    popups->ShowChatBtn(false);
}

// Creates the skills in a fixed sequence, which a new skill has to fit into. Passive skills are
// made in two passes, first with the last argument true and, after the ace skills, again with it
// false.
void BattleState_InitBackGround::CreateSkills()
{
    BattleInfo* info = BattleInfo::get_Instance();
    brask::Ref<BattleSkillManager> skills = Required(BattleSkillManager::get_Instance());
    User* user = UserSide().Get();
    User* rival = RivalSide().Get();
    const eCONTENT content = info->m_eContentType;

    skills->CreateBattlePassiveSkill(user, 0, true);
    skills->CreateBattlePassiveSkill(rival, 0, true);
    skills->CreateClubSkill(user, ClubManager::get_Instance()->GetMyClubSkillLevel(kClubSkillBuilding));
    // In a SPECIAL match the match row adds a skill to the rival alone.
    if (content == eCONTENT::SPECIAL)
        skills->CreateRevisionMatchSkill(info->get_BattleMatch(), rival);
    skills->CreateWeatherImmunitySkill(user);
    skills->CreateWeatherImmunitySkill(rival);
    skills->CreateWeatherSkill(static_cast<int32_t>(info->get_Weather()));
    // In PVP both sides get their ace skills in the same way, each from its own ace card. In other
    // content the rival's ace skill comes from the match row by id, and the user's side also gets
    // the friend's ace skill.
    if (content == eCONTENT::PVP)
    {
        skills->CreatePVPAceSkill(user, user->GetAceCard());
        skills->CreatePVPAceSkill(rival, rival->GetAceCard());
        skills->CreateBattleAceSkill(user);
        skills->CreateBattleAceSkill(rival);
    }
    else
    {
        skills->CreateBattleAceSkill(user);
        skills->CreateBattleAceSkillByMatch(rival, MatchAceSkillId(info));
        skills->CreateBattleFriendAceSkill(user);
    }
    skills->CreateBattlePassiveSkill(user, 0, false);
    skills->CreateBattlePassiveSkill(rival, 0, false);
    skills->CreateBattleVornStonesSkill(user);
    skills->CreateBattleVornStonesSkill(rival);
    skills->CreateBattleJobSkill(user);
    skills->CreateBattleJobSkill(rival);
    // The team affection data is initialized just before the two skills that build on it.
    PlayerAssetManager::get_Instance().InitTeamAffection();
    skills->CreateBattleTeamAffectionSkill(user);
    skills->CreateRivalBattleTeamAffectionSkill(rival);
    // The arena buff needs both the PVP content type and the ARENA chapter, and goes to the user's
    // side only.
    if (content == eCONTENT::PVP && info->m_eChapterType == eCHAPTER::ARENA)
        skills->CreateArenaBuffSkill(user);
}

void BattleState_InitBackGround::SetKickOff()
{
    brask::Ref<BattlePlayManager> engine = Engine();
    brask::Ref<CardPanelManager> cards = Cards();
    // KickOffWin is read below to choose the kicking side, so this call has to come first.
    engine->SetPlayerKickOffWin();
    cards->CreateKickOffBattleCard();
    User* kicking = engine->KickOffWin ? static_cast<User*>(UserSide().Get()) : static_cast<User*>(RivalSide().Get());
    // The kick-off is always played from the forward line's third slot.
    Card* kicker = kicking->GetFormationCard(eBATTLEPLAY_POSITION::POS_FW, 2);
    // The battle card that SetKickOffCard returns becomes the ball owner. BattleState_Intro later
    // reads that owner without a null test, so the kick-off depends on it being set here.
    engine->SetBallOwner(cards->SetKickOffCard(kicker, kicking));
}

// Follows the same PVP split as CreateSkills, so each bar tells of the ace skill its side was
// given.
void BattleState_InitBackGround::ShowAceSkillBars()
{
    BattleInfo* info = BattleInfo::get_Instance();
    brask::Ref<BackBarPanelManager> bar = BackBar();
    User* user = UserSide().Get();
    User* rival = RivalSide().Get();
    // A PVP match passes no friend and no help card for either side.
    if (info->m_eContentType == eCONTENT::PVP)
    {
        bar->ShowAceSkillInfoBar(user, user->GetAceCard(), nullptr, std::nullopt);
        bar->ShowAceSkillInfoBar(rival, rival->GetAceCard(), nullptr, std::nullopt);
        return;
    }
    bar->ShowAceSkillInfoBar(user, user->GetAceCard(), info->get_Friend(), info->m_eHelpCard);
    // Outside PVP the rival's bar is filled from the skill id; the id is 0 when the match has no
    // row.
    bar->ShowAceSkillInfoBar(rival, MatchAceSkillId(info));
}

void BattleState_InitBackGround::Register(brask::ClassBuilder<BattleState_InitBackGround>& c)
{
    c.Name("", "BattleState_InitBackGround")
        .Method("Awake", &BattleState_InitBackGround::Awake)
        .Method("Start", &BattleState_InitBackGround::Start);
}
} // namespace game
