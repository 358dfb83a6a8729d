#pragma once
// MenuMain: the lobby's controller, the component on the root of the "main" scene that the player
// reaches after the login and after every match. Exactly one runs at a time; everything else
// reaches it through `instance` (the replies, boxes and sub-scenes through its seam LobbyScreen in
// game/player/ScreenServices.h, which it answers from Awake to OnDestroy).
//
// Sections of the class, each in its own source file:
//   - start-up, pages and tutorial resume (MenuMain.cpp);
//   - back and home (MenuMainBack.cpp);
//   - sub-screens, menu buttons, shop entries and inventory checks (MenuMainScreens.cpp);
//   - the battle page's game lists and effects (MenuMainLists.cpp);
//   - the heroine and the day/night background (MenuMainHeroine.cpp).
#include <cstdint>

#include "game/core/Chapter.h"          // eCONTENT, eCHAPTER
#include "game/lobby/MainBackground.h"  // PageLoadComplete
#include "game/player/ScreenServices.h" // eMAINPAGE
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"
#include "stand-ins/brask/Coroutine.h"

namespace KestoEngine
{
class GameObject;
class Transform;
} // namespace KestoEngine
namespace zunda
{
class UISprite;
class UITweener;
} // namespace zunda

namespace game
{
class ShopSubMenu;
class TransferMarketMenuPopup;
class OptionInfoPopup;
class DailyEventPopup;
class QuietDailyEventPopup;
class PackageNoticeBehaviour;
class ThirtyDaysPackageNoticeBehaviour;
class GiftBoxBehaviour;
class NoticeBubble;
class GameList;
class GameListNORMAL;
class GameListSPECIAL;
class LeagueOpenEffect;
class FriendInfo;
enum class eSUBSCENE : int32_t;
enum class eTransferMarketType : int32_t;

class MenuMain : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MenuMain, KestoEngine::ZedaDurerurod)
public:
    using SpriteArray = brask::Array<brask::Ref<zunda::UISprite>>;
    using ObjectList = System::Collections::Generic::List<brask::Ref<brask::Object>>;

    // The running controller; set first thing in Awake, null after OnDestroy.
    static inline brask::StaticRef<MenuMain> instance;

    // Delays of the start-up's resend of an unanswered match result and of the one-frame waits.
    static constexpr float c_fSendCompleteFailDelay = 0.1f;
    // On a road run (the app's setting "RoadRun" true, which scripts/play writes), the player
    // quits this long after the lobby's start, the road's end.
    static constexpr const char* c_RoadRunSetting = "RoadRun";
    static constexpr float c_RoadQuitSeconds = 2.0f;

    // ---- Scene anchors
    brask::Ref<KestoEngine::Transform> MainSceneRootTrans;
    brask::Ref<KestoEngine::Transform> AnchorTrans;
    brask::Ref<KestoEngine::Transform> ParentBackGround;
    brask::Ref<KestoEngine::GameObject> MenuRootObj;

    // ---- Page widgets
    brask::Ref<KestoEngine::GameObject> MainTopUserInfo;
    brask::Ref<KestoEngine::GameObject> background;
    brask::Ref<KestoEngine::GameObject> pageObj;
    brask::Ref<KestoEngine::GameObject> MainPageCtrls;
    brask::Ref<KestoEngine::GameObject> leftMenus;
    brask::Ref<KestoEngine::GameObject> centerMenus;
    brask::Ref<KestoEngine::GameObject> rightMenus;
    brask::Ref<KestoEngine::GameObject> leftArrow;
    brask::Ref<KestoEngine::GameObject> rightArrow;
    brask::Ref<KestoEngine::GameObject> ScreenCover;
    brask::Ref<KestoEngine::GameObject> centerMenuCharacter;
    brask::Ref<KestoEngine::GameObject> gameContents;
    brask::Ref<KestoEngine::GameObject> subContentsMenuBg;
    brask::Ref<KestoEngine::GameObject> eventBanner;
    brask::Ref<KestoEngine::GameObject> gameList;
    brask::Ref<KestoEngine::GameObject> CheatEnableButton;

    // ---- Sub-menus and popups held directly
    // The card-management sub-menu, reached through CardManageMenuSlot.
    brask::Ref<KestoEngine::ZedaDurerurod> CardManageSubMenu;
    brask::Ref<game::ShopSubMenu> ShopSubMenu;
    brask::Ref<OptionInfoPopup> OptionPopup;
    // The main page's notice bubble.
    brask::Ref<game::NoticeBubble> NoticeBubble;
    // Components whose classes come with their own screens (the ranking popup, the gift box, the
    // market menu, the club emblem, the opening effect).
    brask::Ref<KestoEngine::ZedaDurerurod> m_MatchRankingPopup;
    brask::Ref<DailyEventPopup> m_DailyEventPopup;
    brask::Ref<KestoEngine::GameObject> m_BtnDailyEvent;
    brask::Ref<QuietDailyEventPopup> m_QuietDailyEventPopup;
    brask::Ref<KestoEngine::GameObject> m_BtnQuietDailyEvent;
    brask::Ref<GiftBoxBehaviour> GiftBox;
    brask::Ref<KestoEngine::GameObject> BeginnerPackage;
    brask::Ref<PackageNoticeBehaviour> PackageNotice;
    brask::Ref<ThirtyDaysPackageNoticeBehaviour> ThirtyDaysPackageNotice;
    // The event package box (a shop box above the lobby), which waits hidden in the lobby's scene.
    brask::Ref<KestoEngine::ZedaDurerurod> MsgBoxPurchasePackage;
    brask::Ref<TransferMarketMenuPopup> TransMarketPopup;
    brask::Ref<KestoEngine::ZedaDurerurod> ClubEmblem;
    brask::Ref<KestoEngine::GameObject> GooglePlay;
    brask::Ref<KestoEngine::GameObject> GooglePlayBubble;
    brask::Ref<KestoEngine::Transform> ParentLeagueOpenEffect;
    brask::Ref<KestoEngine::GameObject> LeagueOpenEffectPrefab;
    brask::Ref<KestoEngine::ZedaDurerurod> m_LeagueOpenEffect;
    brask::Ref<KestoEngine::GameObject> GuestBind;
    brask::Ref<KestoEngine::GameObject> BuffItemListObject;
    brask::Ref<KestoEngine::GameObject> ChatServerBroken;
    brask::Ref<KestoEngine::GameObject> PrefabMainMatchRewardPopup;
    brask::Ref<KestoEngine::GameObject> GameChapterListItem;
    brask::Ref<KestoEngine::GameObject> GameMatchListItem;
    brask::Ref<KestoEngine::GameObject> FriendListItem;
    brask::Ref<KestoEngine::GameObject> AllStarRoomListItem;

    // ---- Heroine and background
    brask::Ref<zunda::UISprite> MainHeroine;
    brask::Ref<zunda::UISprite> MainHeroineFace;
    brask::Ref<SpriteArray> MainBackgroundSprs;
    int32_t m_HeroineClickIdx;
    // 0: no refresh yet, 1: day, 2: night.
    int32_t m_IsNight;

    // ---- State
    eMAINPAGE CurPage;
    eCONTENT eGameContent;
    brask::Ref<ObjectList> m_DirectSearchClub;
    // The continue/restart box of an interrupted tutorial was opened by Awake.
    bool m_TutorialContinueBoxOpened;
    brask::Ref<KestoEngine::GameObject> m_MainMatchRewardItemPopup;
    // The chat button's action, made once.
    brask::Ref<System::Action> m_OpenChatFunc;
    // The Google Play bubble's closing handler, made once.
    brask::Ref<brask::Object> m_GooglePlayBubbleHideFunc;

    void Ctor();

    // ---- Engine messages
    void Awake();
    void OnEnable();
    void Start();
    void OnDestroy();

    // ---- Pages
    void setMainPage(eMAINPAGE page, bool CallByStartFunc);
    void movePage(eMAINPAGE page, const PageLoadComplete& SubSceneLoadCompleteFunc, bool CallByStartFunc);
    void closeMenu(eMAINPAGE page);
    void RightArrowClick();
    void LeftArrowClick();
    void ShowCurPage(bool flag);
    void OnComeBack();
    void SetShowParentBackGround(bool bShow);
    void SetScreenCover(bool bEnable);
    void InitPageBeforeStart(eMAINPAGE page);
    void set_CurPage(eMAINPAGE page);

    // ---- Match and tutorial helpers
    void SendCompleteFailMsgDelay(float fDelay);
    brask::Enumerator SendCompleteFailMsgCoroutine(float fDelay);
    brask::Enumerator QuitAfterRoadCoroutine();
    void ExecuteExceptionTutorial();
    static void ActTutorialStep(int32_t nStep);
    void TutorialAllReset();
    void CheatBtnClick() {}
    // The continue/restart box's first button: the tutorial resumes at the stored step.
    void OnTutorialContinue();

    // ---- Back and home
    void onGotoBack();
    void onGoToMain();

    // ---- Sub-screens and menu buttons
    void SetPopupMenuUnShow(bool isIncludeShop);
    void ShopSubMenuOpen(bool flag);
    void ShowMail(bool flag);
    void ShowCollection(bool flag);
    void ShowTransferMarket(bool flag);
    // The market of that kind, past the inventory checks; loaded with the kind as its start data.
    void ShowTransferMarket(eTransferMarketType marketType);
    void TransferMarketBtnClick();
    // From the page before the manage page: to the manage page, then the market (normal or event)
    // once the manager sub-scene has loaded; on the manage page itself the market opens at once.
    void DirectTransferMarketBtnClick();
    void DirectEventMarketBtnClick();
    // The club screen with that search, from any page through the manage page.
    void DirectClubList(ObjectList* clubSearch);
    void StartAllStarMatchCreate();
    void OnClickShowNotice();
    void OnClickShowEvent();
    void OnClickShowDovraDialog();
    void OnClickGuestBind();
    void ShowClub(bool flag);
    void ShowSponsorMissionPopup(bool flag);
    void ShowFriendList(bool flag);
    // The friend list's closing (FriendListPanelExt.OpenSafe with false).
    void CloseFriendList();
    // The friend button: the managing view, once the friend list asked for has come.
    void FriendBtnClick();
    void MailBtnClick();
    void ShopBtnClick();
    void ClubBtnClick();
    void CollectionBtnClick();
    void ProfileBtnClick();
    void NickNameBtnClick() { ProfileBtnClick(); }
    void SponsorBtnClick();
    void OptionBtnClick();
    void ScheduleBtnClick();
    void ShowOptionInfoPopup();
    bool OpenDailyEventPopup();
    // The "management" level's manager skill popup (a sub-scene's second screen), opened by name
    // with the manager's character, card level, skill and skill level; nothing without it.
    void OpenManagerUseSkillPopup(int32_t charID, int32_t charLv, int32_t skID, int32_t skLv);
    bool OpenQuietDailyEventPopup();
    void ShowQuietDailyEventButton();
    void DailyEventBtnClick();
    void QuietDailyEventBtnClick();
    void ShowGooglePlayBubble(bool flag);
    void ToggleGooglePlayBubble();
    // The bubble's closing tween finished: the bubble hides.
    void OnGooglePlayBubbleHidden(zunda::UITweener* tween);
    void SetClubEmblem();
    void OnClickCardManage();
    void OnClickCardMangeEnchant();
    void OnClickGacha();
    void ChatBtnClick();
    // The chat connection is ready: the chat panel opens.
    void OpenChatPanel();
    void FriendRequest(FriendInfo* target);
    void OnClickBeginnerPackage();
    void OnClick1YearPackBtn();

    // ---- Shop entries and inventory checks
    void OpenBuyCashPage() { ConfirmOpenBuyCashPage(); }
    void ConfirmOpenBuyCashPage();
    void OpenBuyGoldPage();
    void ConfirmOpenBuyGoldPage();
    brask::Enumerator ExceptionBuyCashPageCoroutine();
    void CheckInventory();
    brask::Enumerator CheckInventoryCoroutine();
    void LimitOverBoxCheckInventory();

    // ---- Game lists of the battle page
    GameList* get_CurGameList();
    void SetGameList(eCONTENT type, Chapter* ChapterData, eCHAPTER eChapterType, bool bNewChapter);
    void AllInitGameList();
    void CloseBattleState();
    void LeaguePageDirectGoBtnClick();
    void StartLeagueOpenEffect(GameListNORMAL* gamelistnormal);
    void StartQuestOpenEffect(GameListSPECIAL* gamelist);
    void EndLeagueOpenEffect();
    // The opening effect made from its prefab under its parent, the screen covered and the back
    // key waiting; null without the prefab.
    LeagueOpenEffect* NewOpenEffect();
    void EndOpenEffectAtOnce(GameList* list);
    void ShowMatchRankingPopup(bool bShow, Chapter* ChapterInfo);
    KestoEngine::GameObject* CreateMainMatchRewardPopup();
    // Installs the controller's answer to the game-mode screens' seam (ModesLobby); done when the
    // lobby's classes register and in Awake.
    static void InstallModesLobby();

    // ---- Heroine and background
    void SetMainHeroinSprite(brask::String* DefSprFaceName);
    void OnClickHeroine();
    brask::Enumerator ReturnHeroineFaceRoutine(float sec);
    void RefreshMainBackground();

    // ---- Sub-screen slots: the screen a sub-scene handed over (by the slot's name), or null.
    KestoEngine::ZedaDurerurod* Slot(const char* property);
    KestoEngine::GameObject* get_MainMatchRewardItemPopup() { return m_MainMatchRewardItemPopup.Get(); }

    // ---- Helpers shared by the sections
    // The child of gameList named after the content ("NOTHING" for none), or null.
    KestoEngine::GameObject* GameListChild(eCONTENT content);
    // The card box opens when the cards are over their limit, else the stone box when the stones
    // are: true when one opened.
    static bool OpenLimitOverBoxes();
    static bool OpenCardLimitBox();
    static bool OpenStoneLimitBox();
    static void CloseLimitOverBoxes();
    void LoadSubScene(eSUBSCENE kind, KestoEngine::Transform* parent, const PageLoadComplete& onLoaded = {},
                      KestoEngine::GameObject* hideSceneObj = nullptr);
};
} // namespace game

BRASK_ENUM(game::eMAINPAGE)
// The market's tab, as the script-callable ShowTransferMarket takes it.
BRASK_ENUM(game::eTransferMarketType)
