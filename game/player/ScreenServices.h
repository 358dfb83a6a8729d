#pragma once
// Least forms of the lobby, card-screen and tutorial services that the server replies consult,
// until those screens exist. A screen is there while its Instance is set: the screen sets it when
// it opens and clears it when it closes. What a reply asks of a screen is recorded in the reply's
// ReplyOutcomes (screen calls) for the screen to carry out; the tutorial's state is kept here.
#include <cstdint>
#include <string>
#include <utility> // std::move
#include <vector>

#include "game/core/Chapter.h" // eCONTENT, eCHAPTER

namespace brask
{
class String;
}
namespace KestoEngine
{
class GameObject;
class Transform;
class ZedaDurerurod;
} // namespace KestoEngine

namespace game
{
class Chapter;
class SkinStoreMain;
class MainBattleTeamFormationView;

// The lobby's profile popup (a sub-scene's screen): given the greeting being sent (m_TempMemo),
// and told when the player's memo was saved.
class ProfileInfoPopup
{
public:
    virtual ~ProfileInfoPopup() = default;
    virtual void SetTempMemo(brask::String* memo) {}
    virtual void MemoUpdate() {}
};

// The main page's notice bubble: the notice and the news line the server sent last.
class NoticeBubble
{
public:
    void OnRecvDisplay(std::string notice, std::string news)
    {
        m_Notice = std::move(notice);
        m_News = std::move(news);
    }
    const std::string& Notice() const { return m_Notice; }
    const std::string& News() const { return m_News; }

private:
    std::string m_Notice;
    std::string m_News;
};

// The lobby's current page.
enum class eMAINPAGE : int32_t
{
    BATTLE = 0,
    MAIN = 1,
    MANAGE = 2,
};

// The main menu (lobby) as the replies, the boxes and the sub-scenes see it: whether it exists
// gates most reply effects. The lobby's controller (MenuMain, game/lobby) answers it from its Awake
// to its OnDestroy; what is asked of it does nothing here, for tests' doubles to override.
class LobbyScreen
{
public:
    virtual ~LobbyScreen() = default;
    // Null while the main menu is not open.
    static LobbyScreen* get_Instance();
    static void set_Instance(LobbyScreen* menu);

    int32_t CurPage = 1; // 1 = the main page
    NoticeBubble m_NoticeBubble;

    // Closes the card-management sub-menu and, with `isIncludeShop`, the shop sub-menu.
    virtual void SetPopupMenuUnShow(bool isIncludeShop) { (void)isIncludeShop; }
    // The shop on its cash or gold page.
    virtual void OpenBuyCashPage() {}
    // Leaves the open sub-view (the formation view) for the screen below it.
    virtual void onGotoBack() {}
    virtual void OpenBuyGoldPage() {}
    virtual void SetShowParentBackGround(bool bShow) { (void)bShow; }
    // The sub-contents background object; null while the lobby has none.
    virtual KestoEngine::GameObject* get_subContentsMenuBg() { return nullptr; }
    // Rebuilds the game lists.
    virtual void AllInitGameList() {}
    // The skin store and the line-up preview; null while the lobby has none.
    virtual SkinStoreMain* get_SkinStore() { return nullptr; }
    virtual MainBattleTeamFormationView* get_teamformationView() { return nullptr; }
    // The anchor the sub-scenes are attached under; null until the lobby sets it.
    virtual KestoEngine::Transform* get_AnchorTrans() { return nullptr; }
    // Whether the transfer market's panel shows.
    virtual bool get_TransferMarketShown() { return false; }
    // The profile popup; null until its sub-scene is loaded.
    virtual ProfileInfoPopup* get_ProfileInfoPopup() { return nullptr; }
    // Redraws the club emblem from the player's club.
    virtual void SetClubEmblem() {}
    // Back to the main page from any page.
    virtual void onGoToMain() {}
    // Shows and fills the game list of one content on the battle page.
    virtual void SetGameList(eCONTENT type, Chapter* ChapterData, eCHAPTER eChapterType, bool bNewChapter)
    {
        (void)type, (void)ChapterData, (void)eChapterType, (void)bNewChapter;
    }
    // The server-date reply's follow-ups: the gold page (on the shop sub-menu while it shows,
    // otherwise through the lobby's own clearing of the way) and the special-match calendar.
    virtual bool get_ShopSubMenuShown() { return false; }
    virtual void ShopOpenBuyGoldPage() {}
    virtual void ConfirmOpenBuyGoldPage() {}
    virtual void LoadSpecialSchedule() {}
    // A call a reply left for the lobby ("SetMainHeroinSprite", "ShowCollection"): true when the
    // lobby carried it out.
    virtual bool CarryOut(const std::string& call)
    {
        (void)call;
        return false;
    }
    // Back on the main page after a sub-scene of its own kind of scene (card management, gacha)
    // closed; counted until the lobby's page refresh exists.
    virtual void OnComeBack() { ++ComeBacks; }
    int32_t ComeBacks = 0;

    // The screens the sub-scenes hand over, by the main menu's property names ("MailPanel",
    // "ClubMainPanel", "teamformationView" ...): the loaded screen's component, or null while its
    // sub-scene is not shown. The sub-scene's card sets and clears them.
    KestoEngine::ZedaDurerurod* GetScreen(const std::string& property) const;
    void SetScreen(const std::string& property, KestoEngine::ZedaDurerurod* screen);
    // The main menu's scene root, under which sub-scenes are attached; null until the lobby sets it.
    KestoEngine::GameObject* SceneRoot = nullptr;
    // Refreshes the lobby's buff list (CMainBuffItemList on its BuffItemListObject). Here: counted
    // when the object is there.
    virtual void UpdateMainBuffItemList()
    {
        if (BuffItemListObject)
            ++MainBuffItemListUpdates;
    }
    bool BuffItemListObject = false;
    int32_t MainBuffItemListUpdates = 0;

private:
    std::vector<std::pair<std::string, KestoEngine::ZedaDurerurod*>> m_Screens;
};

// The card detail popup as the replies see it, and the card it shows. The card screens'
// CardInfoPopup component answers it while its object is active (game/cards/CardInfoPopup.h).
class CardInfoScreen
{
public:
    // Null while no card detail is open.
    static CardInfoScreen* get_Instance();
    static void set_Instance(CardInfoScreen* popup);

    virtual ~CardInfoScreen() = default;
    int32_t CharacterId = 0; // Ch_ID of the card's character
    // The card's collection state as the last collection list left it; -1 for none.
    int32_t CollectionState = -1;

    // Whether its object is active; hiding deactivates it (no close action), Close closes it
    // (running its close action). The card screens override these.
    virtual bool IsShown() { return false; }
    virtual void Hide() {}
    virtual void Close() {}
};

enum class eTutorialType : int32_t
{
    NORMAL = 0,
    TRIGGER = 1,
};

// The tutorial's current step; showing or hiding it goes through the manager's current object.
class TutorialState
{
public:
    void ShowState(bool show);
    // The value the step hands to what it waits on (the clear screen takes it as the match's result).
    int32_t m_Value = 0;
    // The step's handling of a lobby that was left during it (counted).
    void ExecuteException() { ++Exceptions; }
    int32_t Exceptions = 0;
};

// The tutorial as the replies consult and advance it, and the view the scene loader tidies. No
// tutorial runs and no step stands unless a test sets one; what is asked of the view is recorded.
class TutorialManager
{
public:
    static constexpr int32_t kFinishedStep = 10000;
    // Set by the end of the normal tutorial; while set, scene changes leave the view alone.
    static inline bool EndTutorialNormal = false;
    // The chapter of the tutorial's story event; -1 (no chapter) until the tutorial names it.
    static inline int32_t st_nEventChapterId = -1;
    // The match of the tutorial's story event; 0 (no match) until the tutorial names it.
    static inline int32_t st_nEventMatchId = 0;

    // Always there (the tutorial lives across scenes).
    static TutorialManager& Instance();
    static void ResetForTests();

    // Whether the normal tutorial is running; tests set it.
    bool IsProgressTutorial() const { return m_NormalInProgress; }
    bool IsProgressTutorial(eTutorialType type) const
    {
        return type == eTutorialType::NORMAL ? m_NormalInProgress : m_TriggerState != 0;
    }
    // The current step, or null.
    TutorialState* GetCurState() { return m_HasCurState ? &m_CurState : nullptr; }
    void SetCurStateForTests(bool has) { m_HasCurState = has; }
    // Shows or hides the tutorial's root object and overlay; detaches the view from its parent so
    // that it survives a scene change. Recorded ("ShowState false", "SetActiveCurrentObject
    // false", "DetachZundaAnchor") until the tutorial's view exists.
    void SetActiveCurrentObject(bool bActive);
    void DetachZundaAnchor() { m_ViewCalls.emplace_back("DetachZundaAnchor"); }
    void RecordViewCall(std::string call) { m_ViewCalls.push_back(std::move(call)); }
    const std::vector<std::string>& ViewCallsForTests() const { return m_ViewCalls; }
    void SetProgressTutorial(bool inProgress) { m_NormalInProgress = inProgress; }
    bool IsTriggerState(int32_t step) const { return m_TriggerState == step; }
    // Whether the normal tutorial runs and stands at that step.
    bool IsNormalState(int32_t step) const { return m_NormalInProgress && m_NormalState == step; }
    void StartNormal() { m_NormalInProgress = true; }
    void SetTriggerState(int32_t step) { m_TriggerState = step; }
    void SetNormalState(int32_t step) { m_NormalState = step; }
    // The normal tutorial's step (its m_NormalCurrentStep), 0 when none stands.
    int32_t get_NormalCurrentStep() const { return m_NormalState; }
    // Advances to the next step (recorded: "SetNextStep"): the trigger tutorial's, and the normal
    // tutorial's while it stands at one.
    void SetNextStep()
    {
        ++m_TriggerState;
        if (m_NormalState != 0)
            ++m_NormalState;
        m_Calls.emplace_back("SetNextStep");
    }
    // Shows the current tutorial objects again (recorded: "Initialize").
    void Initialize() { m_Calls.emplace_back("Initialize"); }
    // Makes the normal tutorial's scene system (recorded: "CreateTutorialNormalSystem").
    void CreateTutorialNormalSystem() { m_Calls.emplace_back("CreateTutorialNormalSystem"); }
    // Puts a tutorial at a step; the normal one runs from there (recorded: "SetTutorialStep
    // <type> <step>").
    void SetTutorialStep(eTutorialType type, int32_t nStep)
    {
        if (type == eTutorialType::NORMAL)
        {
            m_NormalInProgress = true;
            m_NormalState = nStep;
        }
        else
            m_TriggerState = nStep;
        m_Calls.push_back("SetTutorialStep " + std::to_string(static_cast<int32_t>(type)) + " " +
                          std::to_string(nStep));
    }
    // A trigger tutorial waiting for the screen now shown may start (recorded: "ExecuteTrigger").
    void ExecuteTrigger() { m_Calls.emplace_back("ExecuteTrigger"); }
    // The starting Vorns of a tutorial match in hundreds, per side; 0 keeps the normal start.
    int32_t UserPlayerVorns = 0;
    int32_t RivalPlayerVorns = 0;
    // Clears the tutorial's current display object (recorded: "ClearCurrentObject").
    void ClearCurrentObject() { m_Calls.emplace_back("ClearCurrentObject"); }
    // Ends whatever tutorial runs (the login screen's start, recorded: "AllClearTutorialSystem").
    void AllClearTutorialSystem()
    {
        m_NormalInProgress = false;
        m_TriggerState = 0;
        m_Calls.emplace_back("AllClearTutorialSystem");
    }
    // Drops the trigger tutorial's scene component (recorded: "ClearTriggerComponent").
    void ClearTriggerComponent() { m_Calls.emplace_back("ClearTriggerComponent"); }
    // What was asked of the tutorial, in order.
    const std::vector<std::string>& Calls() const { return m_Calls; }
    void SetDefaultCard(int32_t index) { m_DefaultCard = index; }
    int32_t DefaultCard() const { return m_DefaultCard; }
    void ClearTutorialNormal() { m_NormalInProgress = false; }
    // The trigger flags seen; a change (or 0) adds the trigger tutorial, counted here.
    void set_TotalTriggerType(int32_t flags)
    {
        if (flags != m_TotalTriggerType || flags == 0)
            ++m_TriggerTutorialsAdded;
        m_TotalTriggerType = flags;
    }
    int32_t TotalTriggerType() const { return m_TotalTriggerType; }
    int32_t TriggerTutorialsAdded() const { return m_TriggerTutorialsAdded; }
    // Whether the tutorial fixes the next kick-off, and the result it fixes.
    bool get_SetKickOffWin() const { return m_SetKickOffWin; }
    void set_SetKickOffWin(bool value) { m_SetKickOffWin = value; }
    bool get_KickOffWin() const { return m_KickOffWin; }
    void set_KickOffWin(bool value) { m_KickOffWin = value; }

private:
    bool m_SetKickOffWin = false;
    bool m_KickOffWin = false;
    bool m_NormalInProgress = false;
    int32_t m_TriggerState = 0; // 0: no trigger tutorial stands
    int32_t m_NormalState = 0;  // 0: the normal tutorial stands at no step
    int32_t m_DefaultCard = 0;
    bool m_HasCurState = false;
    TutorialState m_CurState;
    std::vector<std::string> m_ViewCalls;
    std::vector<std::string> m_Calls;
    int32_t m_TotalTriggerType = 0;
    int32_t m_TriggerTutorialsAdded = 0;
};

// Whether the full scene recorded last is the match scene (LoadSceneManager.eLoadScene is BATTLE);
// the scene manager sets it whenever it records a scene.
bool IsMatchSceneLoaded();
void SetMatchSceneLoaded(bool match);

// Forgets every open screen and the tutorial's state (tests start as a fresh process would).
void ResetScreenServicesForTests();
} // namespace game
