#pragma once
// The entry cards: one SubScene subclass per kind, on the root of that kind's sub-scene. A card
// tells the manager its kind; when shown it hands its screen to the main menu (MenuMain's
// property of that screen), opens it or runs the one-shot opening action the caller left, takes
// the kind's opening data, and on unloading withdraws the screen again. The family shares one
// body (SubSceneCard), refined per kind as the kinds' table says.
#include <functional>

#include "game/subscenes/SubSceneManager.h"

namespace game
{
class SubSceneCard : public SubScene
{
    BRASK_CLASS(SubSceneCard, SubScene)
public:
    using OpenAction = std::function<void(KestoEngine::ZedaDurerurod*)>;
    // The one-shot opening action of a kind's card type (used by the ten kinds that take one): it
    // runs once, on that card type's next OnLoad, cleared before it runs.
    static OpenAction& OpenFunc(eSUBSCENE kind);

    void OnLoad(KestoEngine::GameObject* hideSceneObj) override;
    void OnUnload() override;
    // The card's screen and, on two cards, its second screen (manager skill popup, league information).
    virtual KestoEngine::ZedaDurerurod* Screen() { return nullptr; }
    virtual KestoEngine::ZedaDurerurod* SecondScreen() { return nullptr; }

protected:
    // Whether a showing has already run (a re-showing restarts the started screens).
    bool m_Shown;
};

// The card class of a kind (null for NONE or a kind outside the table).
BraskClass* CardClassOf(eSUBSCENE kind);
} // namespace game

// A card whose screens are of the given component type.
#define KESTO_SUBSCENE_CARD_OF(Card, Kind, Field, Type) \
    namespace game \
    { \
    class Card : public SubSceneCard \
    { \
        BRASK_CLASS(Card, SubSceneCard) \
    public: \
        brask::Ref<Type> Field; \
        eSUBSCENE get_eSubScne() override { return eSUBSCENE::Kind; } \
        KestoEngine::ZedaDurerurod* Screen() override { return Field.Get(); } \
    }; \
    }
#define KESTO_SUBSCENE_CARD2_OF(Card, Kind, Field, Field2, Type) \
    namespace game \
    { \
    class Card : public SubSceneCard \
    { \
        BRASK_CLASS(Card, SubSceneCard) \
    public: \
        brask::Ref<Type> Field; \
        brask::Ref<Type> Field2; \
        eSUBSCENE get_eSubScne() override { return eSUBSCENE::Kind; } \
        KestoEngine::ZedaDurerurod* Screen() override { return Field.Get(); } \
        KestoEngine::ZedaDurerurod* SecondScreen() override { return Field2.Get(); } \
    }; \
    }

KESTO_SUBSCENE_CARD_OF(SubScene_Mail, MAIL, m_MailPanel, KestoEngine::ZedaDurerurod)
KESTO_SUBSCENE_CARD_OF(SubScene_Collection, COLLECTION, m_CollectionPanel, KestoEngine::ZedaDurerurod)
KESTO_SUBSCENE_CARD_OF(SubScene_TransferMarket, TRANSFER_MARKET, m_TransferMarketPanel, KestoEngine::ZedaDurerurod)
KESTO_SUBSCENE_CARD_OF(SubScene_Friend, FRIEND, m_FriendListPanel, KestoEngine::ZedaDurerurod)
KESTO_SUBSCENE_CARD_OF(SubScene_Profile, PROFILE, m_ProfileInfoPopup, KestoEngine::ZedaDurerurod)
KESTO_SUBSCENE_CARD_OF(SubScene_Sponsor, SPONSOR, m_SponsorMissionUI, KestoEngine::ZedaDurerurod)
KESTO_SUBSCENE_CARD2_OF(SubScene_Management, MANAGEMENT, m_ManagementMain, m_ManagerUseSkillPopup,
                        KestoEngine::ZedaDurerurod)
KESTO_SUBSCENE_CARD_OF(SubScene_ManagementSelection, MANAGEMENT_SELECTION, m_ManagementSelection,
                       KestoEngine::ZedaDurerurod)
KESTO_SUBSCENE_CARD_OF(SubScene_AllStar, ALLSTAR, m_AllStarRoomPanel, KestoEngine::ZedaDurerurod)
namespace game
{
// The card-management card; besides the shared body it turns the formation tab to the league
// line-up for the league menu.
class SubScene_CardManage : public SubSceneCard
{
    BRASK_CLASS(SubScene_CardManage, SubSceneCard)
public:
    brask::Ref<KestoEngine::ZedaDurerurod> m_CardManageMain;
    eSUBSCENE get_eSubScne() override { return eSUBSCENE::CARDMANAGE; }
    KestoEngine::ZedaDurerurod* Screen() override { return m_CardManageMain.Get(); }
    // The formation tab (the FormationTap on the object of the screen's m_FormationTap) shows
    // line-up 5, the league's.
    void SetPVPTeamFormatiton();
};
} // namespace game
KESTO_SUBSCENE_CARD_OF(SubScene_Gacha, GACHA, m_GachaScenePanel, KestoEngine::ZedaDurerurod)
namespace game
{
// The team preview card: the line-up preview and the black panel (a plain object) that the match
// start shows over the lobby, handed to the lobby as its HideBlackPanel.
class SubScene_TeamPreview : public SubSceneCard
{
    BRASK_CLASS(SubScene_TeamPreview, SubSceneCard)
public:
    brask::Ref<KestoEngine::ZedaDurerurod> m_TeamFormationView;
    brask::Ref<KestoEngine::GameObject> m_BlackPanel;
    eSUBSCENE get_eSubScne() override { return eSUBSCENE::TEAM_PREVIEW; }
    KestoEngine::ZedaDurerurod* Screen() override { return m_TeamFormationView.Get(); }
};
} // namespace game
KESTO_SUBSCENE_CARD_OF(SubScene_BonusPackage, PACKAGE_BONUS, m_MsgBoxBonusPackage, KestoEngine::ZedaDurerurod)
KESTO_SUBSCENE_CARD_OF(SubScene_MonthlyPackage, PACKAGE_MONTHLY, m_MsgBoxMonthlyPackage, KestoEngine::ZedaDurerurod)
KESTO_SUBSCENE_CARD_OF(SubScene_DailyPackage, PACKAGE_DAILY, m_MsgBoxDailyPackage, KestoEngine::ZedaDurerurod)
namespace game
{
// The PvP card: its title bar (a TweenPosition) and the information screen. The connection's
// handlers and the PvP list reach the screen through it, by the screen's own method names (the
// screen lives in a library above this one).
class SubScene_PVP : public SubSceneCard
{
    BRASK_CLASS(SubScene_PVP, SubSceneCard)
public:
    brask::Ref<KestoEngine::ZedaDurerurod> ParentTitleBar;
    brask::Ref<KestoEngine::ZedaDurerurod> PVPLeagueInfo;
    eSUBSCENE get_eSubScne() override { return eSUBSCENE::PVP; }
    KestoEngine::ZedaDurerurod* Screen() override { return ParentTitleBar.Get(); }
    KestoEngine::ZedaDurerurod* SecondScreen() override { return PVPLeagueInfo.Get(); }

    // The screen opened for the PvP list that loaded the sub-scene.
    void SetPVPLeagueInfoScene(KestoEngine::ZedaDurerurod* parentMono);
    void UpdatePVPLeagueInfo();
    void UpdatePVPArenaInfo();
    // A reward popup queued on the screen, then the popup queue's next popup shown.
    void SetShowLeagueRewardPopup();
    void SetShowAwayWinPopup();
    void SetShowPromoteRewardPopup();
    // Shows the PvP popup queue's next popup; the queue installs it when it is made (it lives in
    // the screens' library, above this one), so without a queue nothing is shown.
    static void (*ProcNextPopupHook)();

private:
    void CallScreen(const char* method, brask::Object* argument = nullptr);
    void QueueAndShowNext(const char* addMethod);
};
} // namespace game
KESTO_SUBSCENE_CARD_OF(SubScene_SpecialSchedule, SPECIAL_SCHEDULE, m_SpecialSchedule, KestoEngine::ZedaDurerurod)
KESTO_SUBSCENE_CARD_OF(SubScene_MatchInfo, MATCHINFO, m_MainMatchInfo, KestoEngine::ZedaDurerurod)
KESTO_SUBSCENE_CARD_OF(SubScene_VipStore, VIP_STORE, m_MsgBoxVipStore, KestoEngine::ZedaDurerurod)
KESTO_SUBSCENE_CARD_OF(SubScene_1YearPackage, PACKAGE_1YEAR, m_MsgBox1YearPackage, KestoEngine::ZedaDurerurod)
KESTO_SUBSCENE_CARD_OF(SubScene_30DaysPackage, PACKAGE_30DAYS, m_MsgBox30DaysPackage, KestoEngine::ZedaDurerurod)
KESTO_SUBSCENE_CARD_OF(SubScene_SkinStore, SKIN_STORE, m_SkinStore, KestoEngine::ZedaDurerurod)
KESTO_SUBSCENE_CARD_OF(SubScene_Club, CLUB, m_ClubMainPanel, KestoEngine::ZedaDurerurod)
KESTO_SUBSCENE_CARD_OF(SubScene_Recall, RECALL, m_MsgBoxRecall, KestoEngine::ZedaDurerurod)
