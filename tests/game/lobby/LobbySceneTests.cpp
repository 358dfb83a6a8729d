// The lobby scene "main" as tools/content builds it, read back the way a level is read: the
// controller wakes with every object its fields name laid out as its operations find them by
// name, says the road reached it, and quits two seconds later only on a road run.
#include <gtest/gtest.h>

#include <functional>

#include "tests/game/support/TutorialRecorder.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystem.h"
#include "game/lobby/MainBackground.h"
#include "game/modes/GameList.h"
#include "game/modes/MatchButtonInfo.h"
#include "game/modes/MenuChapterListItem.h"
#include "game/modes/MenuMatchListItem.h"
#include "game/lobby/MainMenus.h"
#include "game/lobby/MainNavigation.h"
#include "game/lobby/MainPage.h"
#include "game/modes/MenuContent.h"
#include "game/lobby/MenuContents.h"
#include "game/lobby/MenuMain.h"
#include "game/player/PlayerAssetManager.h"
#include "game/player/ScreenServices.h"
#include "game/shop/ShopSubMenu.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/boxes/MsgOverScenesManager.h"
#include "game/ui-widgets/scenes/LoadSceneManager.h"
#include "scripting-api/bindings/InternalCalls.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "stand-ins/uikit/Foundation.h"
#include "tools/content/ButtonIcons.h"
#include "tests/Support/ShellClockLoop.h"
#include "tests/game/lobby/LobbyHeroine.h"
#include "tests/game/patch/BuiltScenes.h"
#include "tools/content/ContentScenes.h"
#include "tools/content/MainScreen.h"
#include "tools/content/MessageBoxTree.h"
#include "tools/content/PatchScreen.h"
#include "tools/content/ScreenBoxMaker.h"
#include "zunda/TweenPosition.h"
#include "zunda/UICheckbox.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UIDraggablePanel.h"
#include "zunda/UIGrid.h"
#include "zunda/UILabel.h"
#include "zunda/UIAtlas.h"
#include "zunda/UISprite.h"

namespace
{
using KGameObject = KestoEngine::GameObject;

constexpr const char* kQuitCall = "KestoEngine.Application::Quit";
int gQuits = 0;
void RecordQuit()
{
    ++gQuits;
}

std::string Name(KGameObject* go)
{
    return go != nullptr ? go->get_name()->ToUTF8() : "<none>";
}

std::string Handler(KGameObject* go)
{
    zunda::UIButtonMessage* message = go != nullptr ? go->GetComponent<zunda::UIButtonMessage>() : nullptr;
    return message != nullptr ? message->functionName->ToUTF8() : "<none>";
}

class LobbyScene : public BuiltScenes
{
protected:
    void SetUp() override
    {
        BuiltScenes::SetUp();
        realQuit = InternalCalls::Resolve(kQuitCall);
        InternalCalls::Add(kQuitCall, (const void*)&RecordQuit);
        gQuits = 0;
        // A tutorial keeps the main page's server requests out of these tests.
        game::TutorialRecorder::Instance().StartNormal();
        lobbytest::GiveTheHeroineHerPictures();
        // The lobby an earlier test loaded is gone with its scene.
        game::MenuMain::instance = nullptr;
        game::LobbyScreen::set_Instance(nullptr);
    }
    void TearDown() override
    {
        InternalCalls::Add(kQuitCall, realQuit);
        game::TutorialRecorder::ResetForTests();
        lobbytest::ClearTheHeroinesPictures();
        uikit::SetInfoValue(game::MenuMain::c_RoadRunSetting, std::any());
        BuiltScenes::TearDown();
    }
    game::MenuMain* Load()
    {
        LoadBuiltScene(&content::BuildMainScene, "main.level");
        Frame();
        return game::MenuMain::instance.Get();
    }
    const void* realQuit = nullptr;
};

TEST_F(LobbyScene, TheSceneIsInTheBuildAndItsControllerFindsEveryPartByTheNamesItUses)
{
    const std::vector<std::string>& levels = content::StartupLevels();
    EXPECT_NE(std::find(levels.begin(), levels.end(), std::string("Assets/Scenes/") + content::kMainScene + ".kesto"),
              levels.end());
    game::MenuMain* menu = Load();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Name(menu->get_gameObject()), content::kMainScene);

    // The strip of three pages under its drag, which the strip's grid lays out a page apart.
    KGameObject* strip = menu->background.Get();
    ASSERT_NE(strip, nullptr);
    auto* background = strip->GetComponent<game::MainBackground>();
    ASSERT_NE(background, nullptr);
    EXPECT_NE(strip->GetComponent<zunda::UIDraggablePanel>(), nullptr);
    ASSERT_NE(background->m_Grid.Get(), nullptr);
    EXPECT_FLOAT_EQ(background->m_Grid->cellWidth, content::kLobbyPageWidth);
    ASSERT_NE(background->m_ContentObjs, nullptr);
    ASSERT_EQ(background->m_ContentObjs->get_Count(), 3);
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(Name(background->m_ContentObjs->get_Item(i).Get()), std::to_string(i));
    EXPECT_NE(background->m_ScreenCoverObj.Get(), nullptr);

    // The page roots: the main page alone shows on the start.
    auto* pages = menu->pageObj->GetComponent<game::MainPage>();
    ASSERT_NE(pages, nullptr);
    std::vector<std::string> shown;
    for (KGameObject* page : {pages->page1.Get(), pages->page2.Get(), pages->page3.Get()})
    {
        ASSERT_NE(page, nullptr);
        if (page->get_activeSelf())
            shown.push_back(Name(page));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"page2"}));
    EXPECT_EQ(menu->CurPage, game::eMAINPAGE::MAIN);

    // Menus and arrows with their slides and their handlers on the controller.
    struct Slid
    {
        KGameObject* go;
        const char* name;
    };
    for (const Slid& s :
         {Slid{menu->leftMenus.Get(), "leftMenus"}, Slid{menu->centerMenus.Get(), "centerMenus"},
          Slid{menu->rightMenus.Get(), "rightMenus"}, Slid{menu->leftArrow.Get(), "leftArrow"},
          Slid{menu->rightArrow.Get(), "rightArrow"}, Slid{menu->gameContents.Get(), "gameContents"},
          Slid{menu->subContentsMenuBg.Get(), "subContentsMenuBg"}, Slid{menu->eventBanner.Get(), "eventBanner"},
          Slid{menu->centerMenuCharacter.Get(), "centerMenuCharacter"}})
    {
        ASSERT_NE(s.go, nullptr) << s.name;
        EXPECT_EQ(Name(s.go), s.name);
        EXPECT_NE(s.go->GetComponent<zunda::TweenPosition>(), nullptr) << s.name;
    }
    EXPECT_EQ(Handler(menu->leftArrow.Get()), "LeftArrowClick");
    EXPECT_EQ(Handler(menu->rightArrow.Get()), "RightArrowClick");
    // The arrows' slides end with the whole arrow on the screen, where a person taps it.
    for (KGameObject* arrow : {menu->leftArrow.Get(), menu->rightArrow.Get()})
    {
        const auto* slide = arrow->GetComponent<zunda::TweenPosition>();
        const float halfArrow = content::kLobbyArrowSize / 2;
        EXPECT_LE(std::abs(slide->to.x) + halfArrow, content::kLobbyPageWidth / 2) << Name(arrow);
    }
    // Each page's menu group stands on that page, so the page it serves shows it: the battle
    // page's mail menu, the main page's card button, the manage page's gacha and friend buttons.
    const struct
    {
        KGameObject* group;
        KGameObject* page;
        const char* button;
        const char* handler;
    } groups[] = {{menu->leftMenus.Get(), pages->page1.Get(), "BtnMail", "MailBtnClick"},
                  {menu->centerMenus.Get(), pages->page2.Get(), "BtnCardManage", "OnClickCardManage"},
                  {menu->rightMenus.Get(), pages->page3.Get(), "BtnGacha", "OnClickGacha"},
                  {menu->rightMenus.Get(), pages->page3.Get(), "BtnFriend", "FriendBtnClick"}};
    for (const auto& g : groups)
    {
        SCOPED_TRACE(Name(g.group));
        ASSERT_NE(g.group->get_transform()->get_parent(), nullptr);
        EXPECT_EQ(Name(g.group->get_transform()->get_parent()->get_gameObject()), Name(g.page));
        KestoEngine::Transform* button = g.group->get_transform()->Find(Str(g.button));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(Handler(button->get_gameObject()), g.handler);
    }

    // The navigation bar's back and home buttons.
    KGameObject* bar = KGameObject::Find(Str("MainNavigation"));
    ASSERT_NE(bar, nullptr);
    auto* navigation = bar->GetComponent<game::MainNavigation>();
    ASSERT_NE(navigation, nullptr);
    EXPECT_EQ(Handler(navigation->BackButton.Get()), "onGotoBack");
    EXPECT_EQ(Handler(navigation->HomeButton.Get()), "onGoToMain");
    for (KGameObject* text : {navigation->CoinText.Get(), navigation->ItemText.Get(), navigation->nameLabel.Get(),
                              navigation->stLabel.Get(), navigation->spLabel.Get(), navigation->rankText.Get()})
    {
        ASSERT_NE(text, nullptr);
        EXPECT_NE(text->GetComponent<zunda::UILabel>(), nullptr) << Name(text);
    }

    // gameList: its six lists by the names the controller finds them by, hidden.
    ASSERT_NE(menu->gameList.Get(), nullptr);
    for (const char* name : content::kLobbyGameLists)
    {
        KestoEngine::Transform* list = menu->gameList->get_transform()->Find(Str(name));
        ASSERT_NE(list, nullptr) << name;
        EXPECT_FALSE(list->get_gameObject()->get_activeSelf()) << name;
    }

    // The content button's prefab: its lock and a group per content with Lock and UnLock.
    auto* row = menu->gameContents->GetComponent<game::MenuContents>();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->dragPanel.Get(), strip->GetComponent<zunda::UIDraggablePanel>());
    ASSERT_NE(row->contentPrefab.Get(), nullptr);
    auto* content = row->contentPrefab->GetComponent<game::MenuContent>();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(Name(content->lockObj.Get()), "lock");
    ASSERT_NE(content->UnlockGroup.Get(), nullptr);
    for (const char* group : {"GroupNORMAL", "GroupSPECIAL", "GroupCOLOSSEUM", "GroupPVP"})
        for (const char* face : {"Lock", "UnLock"})
            EXPECT_NE(content->UnlockGroup->get_transform()->Find(Str((std::string(group) + "/" + face).c_str())),
                      nullptr)
                << group << "/" << face;

    // The row templates with every child their rows find by name.
    struct Template
    {
        KGameObject* row;
        const char* name;
        std::vector<const char*> paths;
    };
    const Template templates[] = {
        {menu->GameChapterListItem.Get(),
         "GameChapterListItem",
         {"LabelName", "LabelRemainTime", "SprStory", "SprStory_dis", "DoubleExp", "DoubleGold", "DoubleDrop",
          "GroupStatus/NORMAL/HELL/FREE/MissionCntLabel", "GroupStatus/NORMAL/CHALLENGE/SprNew",
          "GroupStatus/NORMAL/NORMAL/SprLeague", "GroupStatus/NORMAL/NORMAL/LabelType",
          "GroupStatus/NORMAL/HELL/SprEFFEyeParent/SprEFFEye", "GroupStatus/SPECIAL/QUEST"}},
        {menu->GameMatchListItem.Get(),
         "GameMatchListItem",
         {"LabelName", "LabelST", "CharImage", "CntLabel", "CntSpr", "CntComplete", "SprStory", "SprStory_dis",
          "GroupStatus/FREE/StarGroup/Star2", "GroupStatus/FREE/ValidReward", "GroupStatus/SPECIAL/DAILY",
          "ParentNormal/COMPLETE/DRAW", "ParentNormal/DISABLE", "RevisionMatch/Label", "RestrictMatch/ParentInfo/Label",
          "RestrictMatch/ParentInfo/SprOver", "RestrictMatch/ParentInfo/SprUnder"}},
    };
    for (const Template& t : templates)
    {
        ASSERT_NE(t.row, nullptr) << t.name;
        EXPECT_EQ(Name(t.row), t.name);
        EXPECT_EQ(Handler(t.row), "ItemClick");
        for (const char* path : t.paths)
            EXPECT_NE(t.row->get_transform()->Find(Str(path)), nullptr) << t.name << ": " << path;
    }
    auto* chapterRow = menu->GameChapterListItem->GetComponent<game::MenuChapterListItem>();
    ASSERT_NE(chapterRow, nullptr);
    EXPECT_EQ(Name(chapterRow->m_ParentStatus->get_gameObject()), "GroupStatus");
    auto* matchRow = menu->GameMatchListItem->GetComponent<game::MenuMatchListItem>();
    ASSERT_NE(matchRow, nullptr);
    EXPECT_EQ(Name(matchRow->m_ParentNormal->get_gameObject()), "ParentNormal");
    // A played match shows its result and a match not yet open says so: each of those states
    // carries a caption of its own.
    std::vector<std::string> captions;
    for (const char* state : {"COMPLETE/WIN/Label", "COMPLETE/DRAW/Label", "COMPLETE/LOSE/Label", "DISABLE/Label"})
    {
        brask::Ref<KestoEngine::Transform> at = matchRow->m_ParentNormal->Find(Str(state));
        ASSERT_NE(at, nullptr) << state;
        auto* label = at->GetComponent<zunda::UILabel>();
        ASSERT_NE(label, nullptr) << state;
        ASSERT_NE(label->mText, nullptr) << state;
        EXPECT_NE(label->mText->ToUTF8(), "") << state;
        EXPECT_EQ(std::count(captions.begin(), captions.end(), label->mText->ToUTF8()), 0) << state;
        captions.push_back(label->mText->ToUTF8());
    }
    EXPECT_EQ(Name(matchRow->m_ParentRestrictMatch->get_gameObject()), "RestrictMatch");

    // The heroine, the day and night backgrounds and the sub-menus.
    EXPECT_NE(menu->MainHeroine.Get(), nullptr);
    EXPECT_NE(menu->MainHeroineFace.Get(), nullptr);
    ASSERT_NE(menu->MainBackgroundSprs, nullptr);
    EXPECT_EQ(menu->MainBackgroundSprs->Length(), 2U);
    EXPECT_NE(menu->ShopSubMenu.Get(), nullptr);
    EXPECT_NE(menu->CardManageSubMenu.Get(), nullptr);
    EXPECT_NE(menu->MainSceneRootTrans.Get(), nullptr);
    EXPECT_NE(menu->AnchorTrans.Get(), nullptr);
    // A full-screen sub-scene hides the main scene's root: the whole lobby screen goes with it,
    // the anchor it loads under stays.
    menu->MainSceneRootTrans->get_gameObject()->SetActive(false);
    for (const Slid& s : {Slid{strip, "background"}, Slid{menu->pageObj.Get(), "pages"}, Slid{bar, "MainNavigation"},
                          Slid{menu->leftArrow.Get(), "leftArrow"}, Slid{menu->rightArrow.Get(), "rightArrow"}})
        EXPECT_FALSE(s.go->get_activeInHierarchy()) << s.name;
    EXPECT_TRUE(menu->AnchorTrans->get_gameObject()->get_activeInHierarchy());
    menu->MainSceneRootTrans->get_gameObject()->SetActive(true);
    EXPECT_TRUE(bar->get_activeInHierarchy());
    // The message-box tree the lobby's boxes open in.
    EXPECT_NE(game::MsgBoxManager::get_Instance(), nullptr);
}

// The sprites a list row's mark draws (its own and its children's), as "<name>" of each whose
// atlas holds that picture; "missing <name>" for one whose atlas lacks it.
std::vector<std::string> MarkPictures(KestoEngine::Transform* mark)
{
    std::vector<std::string> pictures;
    std::function<void(KestoEngine::Transform*)> walk = [&](KestoEngine::Transform* at) {
        if (auto* sprite = at->GetComponent<zunda::UISprite>())
        {
            const std::string name = sprite->mSpriteName != nullptr ? sprite->mSpriteName->ToUTF8() : std::string();
            const bool held =
                sprite->get_atlas() != nullptr && sprite->get_atlas()->GetSprite(brask::String::New(name));
            pictures.push_back(held ? name : "missing " + name);
        }
        for (int32_t i = 0; i < at->get_childCount(); ++i)
            walk(at->GetChild(i));
    };
    walk(mark);
    return pictures;
}

TEST_F(LobbyScene, TheChapterAndMatchRowsMarksEachDrawAPictureOfTheAtlas)
{
    game::MenuMain* menu = Load();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->GameChapterListItem.Get(), nullptr);
    ASSERT_NE(menu->GameMatchListItem.Get(), nullptr);
    brask::Ref<KestoEngine::Transform> chapterRow = menu->GameChapterListItem->get_transform();
    brask::Ref<KestoEngine::Transform> matchRow = menu->GameMatchListItem->get_transform();
    // The story marks (scenes still to see, all seen) are two different pictures, on a chapter's
    // row and a match's alike; every story mode's league shows the "New" pill, with its caption,
    // and the league's trophy; a double-reward event's marks are the badges of what it doubles,
    // each with its caption.
    const struct
    {
        KestoEngine::Transform* row;
        const char* path;
        std::vector<std::string> pictures;
        const char* caption; // the caption's text under "<path>/Caption", or null for none
    } marks[] = {
        {chapterRow.Get(), "SprStory", {content::kIconChapterStory}, nullptr},
        {chapterRow.Get(), "SprStory_dis", {content::kIconChapterStorySeen}, nullptr},
        {chapterRow.Get(), "GroupStatus/NORMAL/NORMAL/SprNew", {content::kNewBadgeSprite}, "<@ui_reward_new>"},
        {chapterRow.Get(), "GroupStatus/NORMAL/CHALLENGE/SprNew", {content::kNewBadgeSprite}, "<@ui_reward_new>"},
        {chapterRow.Get(), "GroupStatus/NORMAL/HELL/SprNew", {content::kNewBadgeSprite}, "<@ui_reward_new>"},
        {chapterRow.Get(), "GroupStatus/NORMAL/NORMAL/SprLeague", {content::kTitleIconLeague}, nullptr},
        {chapterRow.Get(), "GroupStatus/NORMAL/CHALLENGE/SprLeague", {content::kTitleIconLeague}, nullptr},
        {chapterRow.Get(), "GroupStatus/NORMAL/HELL/SprLeague", {content::kTitleIconLeague}, nullptr},
        {chapterRow.Get(), "DoubleExp", {content::kRewardIconExp}, "<@ui_chapter_double>"},
        {chapterRow.Get(), "DoubleGold", {content::kRewardIconGold}, "<@ui_chapter_double>"},
        {chapterRow.Get(), "DoubleDrop", {content::kRewardIconItemBox}, "<@ui_chapter_double>"},
        {matchRow.Get(), "SprStory", {content::kIconChapterStory}, nullptr},
        {matchRow.Get(), "SprStory_dis", {content::kIconChapterStorySeen}, nullptr},
    };
    for (const auto& mark : marks)
    {
        SCOPED_TRACE(mark.path);
        brask::Ref<KestoEngine::Transform> at = mark.row->Find(Str(mark.path));
        ASSERT_NE(at, nullptr);
        EXPECT_EQ(MarkPictures(at.Get()), mark.pictures);
        brask::Ref<KestoEngine::Transform> caption = at->Find(Str("Caption"));
        ASSERT_EQ(caption != nullptr, mark.caption != nullptr);
        if (mark.caption == nullptr)
            continue;
        auto* label = caption->GetComponent<zunda::UILabel>();
        ASSERT_TRUE(label != nullptr && label->mText != nullptr);
        EXPECT_EQ(label->mText->ToUTF8(), mark.caption);
    }
}

// The story list's information panel shows the story's tile as a list's information: its progress
// line after its caption, and a radio button for each story mode, each with its lock cover; a tap
// on a locked mode goes to the tile's handler that says what opens it, the normal mode (always
// open) sends nothing.
TEST_F(LobbyScene, TheStoryListsInformationTileOffersEachModeWithItsLockAndTheLockedOnesTapToSayWhatOpensThem)
{
    game::MenuMain* menu = Load();
    ASSERT_NE(menu, nullptr);
    KestoEngine::Transform* info = menu->gameList->get_transform()->Find(Str("NORMAL/Info"));
    ASSERT_NE(info, nullptr);
    auto* panel = info->GetComponent<game::GameListInfo>();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->m_Content.Get(), nullptr) << "the panel shows the story's tile";
    brask::Ref<KestoEngine::Transform> summary =
        panel->m_Content->get_transform()->Find(Str("UnLockGroup/GroupNORMAL/Summary"));
    ASSERT_NE(summary, nullptr);
    auto* tile = summary->GetComponent<game::MatchButtonInfoNORMAL>();
    ASSERT_NE(tile, nullptr);
    EXPECT_TRUE(tile->m_IsGameListInfo);
    ASSERT_NE(tile->m_SubTitleLabel.Get(), nullptr);
    EXPECT_NE(summary->Find(Str("GameListInfoCtrls/SubTitleCaption")), nullptr) << "the progress line's caption";
    const char* const lockedTaps[] = {nullptr, "InvaildChallengeBtnClick", "InvaildHellBtnClick"};
    ASSERT_NE(tile->m_arModeRadioBtns, nullptr);
    ASSERT_EQ(tile->m_arModeRadioBtns->Length(), 3U);
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        zunda::UICheckbox* button = (*tile->m_arModeRadioBtns)[i].Get();
        ASSERT_NE(button, nullptr);
        EXPECT_NE(button->get_transform()->Find(Str("BackgroundCtrls")), nullptr) << "the lock cover";
        EXPECT_NE(button->get_transform()->Find(Str("Label")), nullptr) << "the mode's caption";
        EXPECT_EQ(button->radioButtonRoot.Get(), (*tile->m_arModeRadioBtns)[0]->radioButtonRoot.Get());
        auto* message = button->GetComponent<zunda::UIButtonMessage>();
        if (lockedTaps[i] == nullptr)
        {
            EXPECT_EQ(message, nullptr);
            continue;
        }
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->functionName->ToUTF8(), lockedTaps[i]);
        EXPECT_EQ(message->target.Get(), summary->get_gameObject());
    }
}

TEST_F(LobbyScene, TheBattlePagesButtonsAreCopiesWithTheirOwnLocks)
{
    game::PlayerAssetManager::get_Instance().AssetInfo().HomeLv = 4;
    game::MenuMain* menu = Load();
    ASSERT_NE(menu, nullptr);
    menu->setMainPage(game::eMAINPAGE::BATTLE, false);
    auto* row = menu->gameContents->GetComponent<game::MenuContents>();
    ASSERT_NE(row->contentButtons, nullptr);
    ASSERT_EQ(row->contentButtons->get_Count(), 4);
    std::vector<bool> locks;
    for (int32_t i = 0; i < 4; ++i)
    {
        KGameObject* button = row->contentButtons->get_Item(i).Get();
        auto* content = button->GetComponent<game::MenuContent>();
        ASSERT_NE(content->lockObj.Get(), nullptr);
        EXPECT_EQ(content->lockObj->get_transform()->get_parent()->get_gameObject(), button);
        EXPECT_TRUE(button->get_activeSelf());
        locks.push_back(content->lockObj->get_activeSelf());
    }
    EXPECT_EQ(locks, (std::vector<bool>{false, true, true, true}));

    // Every text of the lobby, shown or not, is drawn at its own size in the lobby's units: none
    // sits under an object a sprite has scaled to its picture's size (the lock's text did, and
    // covered half the battle page).
    const float unit = menu->get_transform()->get_lossyScale().y;
    std::vector<std::string> oversized;
    std::function<void(KestoEngine::Transform*)> walk = [&](KestoEngine::Transform* t) {
        if (t->get_gameObject()->GetComponent<zunda::UILabel>() != nullptr && t->get_lossyScale().y / unit > 64.0f)
            oversized.push_back(Name(t->get_parent()->get_gameObject()) + "/" + Name(t->get_gameObject()));
        for (int32_t i = 0; i < t->get_childCount(); ++i)
            walk(t->GetChild(i));
    };
    walk(menu->get_transform());
    EXPECT_EQ(oversized, std::vector<std::string>{});
}

TEST_F(LobbyScene, TheRoadEndsInTheLobbyWhichQuitsTwoSecondsLaterOnlyOnARoadRun)
{
    struct Case
    {
        const char* name;
        std::any setting;
        int quits;
    };
    const Case cases[] = {
        {"a road run", std::any(true), 1},
        {"no setting", std::any(), 0},
        {"the setting false", std::any(false), 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        gQuits = 0;
        LogCapture::Lines().clear();
        uikit::SetInfoValue(game::MenuMain::c_RoadRunSetting, c.setting);
        LoadBuiltScene(&content::BuildMainScene, std::string("main-") + std::to_string(&c - cases) + ".level");
        int frames = 0;
        RunUntil(
            [&] {
                ++frames;
                return gQuits > 0;
            },
            static_cast<int>(3.0 / testsupport::ShellClockLoop::kFrame));
        EXPECT_TRUE(log->Contains("Road main menu: reached"));
        EXPECT_EQ(gQuits, c.quits);
        if (c.quits > 0)
        {
            EXPECT_NEAR(frames * testsupport::ShellClockLoop::kFrame, game::MenuMain::c_RoadQuitSeconds,
                        2 * testsupport::ShellClockLoop::kFrame);
        }
        DestroyAll();
        game::MsgBoxManager::ResetForTests();
    }
}

// From a scene with the box tree and no lobby, the cash shortage's yes leaves one message and asks
// for "main"; the lobby's start delivers it once: the shop's cash page, and a frame later the
// centre menus slide down.
TEST_F(LobbyScene, ACashShortageYesWithoutALobbyOpensTheCashPageOnceTheLobbyStarts)
{
    game::LoadSceneManager::ResetForTests();
    game::MsgOverScenesManager::ResetForTests();
    LoadBuiltScene(
        [](builders::FileBuild& build) {
            content::SceneObjects scene(build);
            // The box maker keeps a reference to the screen: it must outlive the maker.
            const content::PatchScreen screen = content::BuildPatchScreen(scene);
            content::ScreenBoxMaker boxes(scene, screen);
            content::BuildMsgBoxManager(boxes, nullptr);
        },
        "boxes.level");
    Frame();
    ASSERT_EQ(game::MenuMain::instance.Get(), nullptr);
    game::MsgBoxYNBehaviour* box = game::MsgBoxManager::get_Instance()->MsgBoxYN.Get();
    ASSERT_NE(box, nullptr);
    box->OpenGotoShopForBuyCash();
    box->OnClickYesBtn();
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_TRUE(game::MsgOverScenesManager::get_Instance()->HasMsg(Str("OpenBuyCashPage")));
    EXPECT_EQ(game::LoadSceneManager::get_Instance()->eLoadScene, game::eSCENE::MAIN);

    // The loading scene's load of "main" replaces the scene.
    DestroyAll();
    game::MsgBoxManager::ResetForTests();
    game::MenuMain* menu = Load();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->ShopSubMenu->get_ShopPage(), game::eSHOPPAGE::CASH);
    EXPECT_TRUE(menu->ShopSubMenu->m_BuyCashPageObj->get_activeSelf()) << "the crystal page shows";
    EXPECT_FALSE(game::MsgOverScenesManager::get_Instance()->HasMsg(Str("OpenBuyCashPage")));
    auto* slide = menu->centerMenus->GetComponent<zunda::TweenPosition>();
    Frame();
    EXPECT_NE(slide->onFinished, nullptr) << "the centre menus slide down, to be hidden at the end";
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_EQ(menu->ShopSubMenu->get_ShopPage(), game::eSHOPPAGE::CASH);
    EXPECT_FALSE(game::MsgOverScenesManager::get_Instance()->HasMsg(Str("OpenBuyCashPage"))) << "delivered once";
    game::LoadSceneManager::ResetForTests();
    game::MsgOverScenesManager::ResetForTests();
}

// The star bursts of the lobby's effects and boxes (the league's opening, the reward box's back,
// the card popup's chain and evolution) are particle systems, which their owners' code plays: an
// object without one bursts nothing.
TEST_F(LobbyScene, EveryStarBurstOfTheLobbyIsTheParticleSystemItsOwnerPlays)
{
    ASSERT_NE(Load(), nullptr);
    std::vector<int> ids;
    Object::FindAllDerivedObjects(ClassID(GameObject), &ids);
    std::vector<std::string> bursts, without;
    for (int id : ids)
    {
        const auto* go = dynamic_cast<const GameObject*>(Object::IDToPointer(id));
        if (go == nullptr || (std::string(go->GetName()) != "StarSpread" && std::string(go->GetName()) != "BackStar"))
            continue;
        const Transform* parent = go->GetTransformPtr()->GetParent();
        const std::string path =
            (parent != nullptr ? std::string(parent->GetGameObject().GetName()) + "/" : "") + go->GetName();
        bursts.push_back(path);
        if (go->QueryComponent<ParticleSystem>() == nullptr)
            without.push_back(path);
    }
    std::sort(bursts.begin(), bursts.end());
    for (const char* owner :
         {"Stage2/StarSpread", "MsgBoxReward/BackStar", "CharChainPopup/StarSpread", "EvolutionEffect/StarSpread"})
        EXPECT_NE(std::find(bursts.begin(), bursts.end(), owner), bursts.end()) << owner;
    EXPECT_EQ(without, std::vector<std::string>{}) << "bursts without particles";
}

// A touch meets the tap areas along its ray by their distance from the camera; at one distance it
// meets them in no fixed order. The chat window keeps taps on it from the lobby with a tap area of
// its own: every button of the window stands nearer the camera than that area, so a tap on the
// button reaches the button.
TEST_F(LobbyScene, EveryButtonOfTheChatWindowStandsInFrontOfTheWindowsOwnTapArea)
{
    ASSERT_NE(Load(), nullptr);
    const auto tapDepth = [](const GameObject& go) {
        const auto* box = go.QueryComponent<BoxCollider>();
        return box != nullptr ? go.GetTransformPtr()->TransformPoint(box->GetCenter()).z : NAN;
    };
    std::vector<int> ids;
    Object::FindAllDerivedObjects(ClassID(GameObject), &ids);
    const GameObject* window = nullptr;
    for (int id : ids)
        if (const auto* go = dynamic_cast<const GameObject*>(Object::IDToPointer(id));
            go != nullptr && std::string(go->GetName()) == "Window" && go->GetTransformPtr()->GetParent() != nullptr &&
            std::string(go->GetTransformPtr()->GetParent()->GetGameObject().GetName()) == "ChatPopup")
            window = go;
    ASSERT_NE(window, nullptr);
    const float area = tapDepth(*window);
    ASSERT_FALSE(std::isnan(area)) << "the window has a tap area of its own";
    std::vector<std::string> buttons, level;
    std::function<void(const Transform&)> walk = [&](const Transform& at) {
        for (int i = 0; i < at.GetChildrenCount(); ++i)
        {
            const GameObject& child = at.GetChild(i).GetGameObject();
            const float depth = tapDepth(child);
            if (!std::isnan(depth))
            {
                buttons.push_back(child.GetName());
                if (!(depth < area))
                    level.push_back(child.GetName());
            }
            walk(at.GetChild(i));
        }
    };
    walk(*window->GetTransformPtr());
    EXPECT_NE(std::find(buttons.begin(), buttons.end(), "BtnClose"), buttons.end());
    EXPECT_EQ(level, std::vector<std::string>{}) << "buttons at or behind the window's tap area";
}

TEST_F(LobbyScene, EveryPictureOfTheLobbysAtlasHasPixelsOfItsOwnAndItHoldsTheNamesItsWidgetsAskForLater)
{
    game::MenuMain* menu = Load();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->MainBackgroundSprs, nullptr);
    zunda::UIAtlas* atlas = (*menu->MainBackgroundSprs)[0]->get_atlas();
    ASSERT_NE(atlas, nullptr);
    // A picture painted over another's pixels wipes it (the gift box once wiped the stone slots).
    zunda::UIAtlas::SpriteList* sprites = atlas->get_spriteList();
    std::vector<std::string> shared;
    for (int32_t i = 0; i < sprites->get_Count(); ++i)
    {
        const KestoEngine::Rect a = sprites->get_Item(i)->outer;
        const std::string name = sprites->get_Item(i)->name->ToUTF8();
        for (int32_t j = i + 1; j < sprites->get_Count(); ++j)
        {
            const KestoEngine::Rect b = sprites->get_Item(j)->outer;
            const std::string other = sprites->get_Item(j)->name->ToUTF8();
            if (a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax() &&
                !content::SameIconCell(name, other))
                shared.push_back(name + " & " + other);
        }
    }
    EXPECT_EQ(shared, std::vector<std::string>{});
    // The names the lobby's widgets take while it runs: the page's background by night, the
    // calendar's reward kinds and boxes, the top bar's league badges.
    for (const char* name : {"panel", "panel_pm", "MissonReward_txt_gold", "crystal_icon_m2", "honor_icon_s",
                             "friendShip_icon_s", "randomBox_card", "randomBox_stone", "pvpCon_Bronze", "pvpCon_Silver",
                             "pvpCon_Gold", "pvpCon_Platinum", "pvpCon_Diamond", "pvpCon_Champions", "pvpCon_Gallaxy"})
        EXPECT_NE(atlas->GetSprite(brask::String::New(name)), nullptr) << name;
}
} // namespace
