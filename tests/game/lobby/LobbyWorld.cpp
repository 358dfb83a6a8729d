/*
 * Builds a lobby scene by hand from live game objects so that tests can drive it. SetUp puts the
 * shared managers back to a known state, Build assembles the object tree under a hidden root, Wake
 * shows it and runs a frame, and TearDown takes it all down again. Page, List and DragView work
 * through pointers that Build stores, so they need Build first. A probe stands in for one of the
 * game lists and writes its calls to a log shared through NothingListCalls.
 */
#include "tests/game/lobby/LobbyWorld.h"

#include <string>

#include "Runtime/Mono/Serialization/ZedaDurerurodTransfer.h"
#include "game/cards/CardManageSubMenu.h"
#include "game/core/AppBackButtonManager.h"
#include "game/core/NeighbourServices.h"
#include "game/dbmanager/DBManager.h"
#include "game/lobby/EventBanner.h"
#include "game/lobby/MainArrowIcon.h"
#include "game/lobby/MainBackground.h"
#include "game/lobby/MainMenus.h"
#include "game/lobby/MainPage.h"
#include "game/modes/MenuContent.h"
#include "game/lobby/MenuContents.h"
#include "game/modes/SubContentsMenuBackground.h"
#include "game/modes/GameList.h"
#include "game/network/NetworkManager.h"
#include "game/player/PVPManager.h"
#include "game/player/PlayerState.h"
#include "game/player/ScreenServices.h"
#include "game/shop/ShopState.h"
#include "game/shop/ShopSubMenu.h"
#include "game/subscenes/MainDirectShowPopupManager.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/effects/SimpleComeOutBehaviour.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/Support/MessageBoxWorld.h"
#include "tests/game/lobby/ScreenProbes.h"
#include "tests/game/lobby/LobbyHeroine.h"
#include "zunda/TweenPosition.h"
#include "zunda/UIDragPanelContents.h"
#include "zunda/UIDraggablePanel.h"
#include "zunda/UIGrid.h"
#include "zunda/UIPanel.h"

namespace lobbytest
{
namespace
{
using KestoEngine::GameObject;
using KestoEngine::Vector3;

// The game's list of no content, its calls kept.
class NothingListProbe : public game::GameListNOTHING
{
    BRASK_CLASS(NothingListProbe, game::GameListNOTHING)
public:
    // The overrides here log first and forward afterwards, so an entry stands ahead of anything
    // the base call might add, and the game's own behaviour still runs.
    void InitGameList() override
    {
        NothingListCalls().push_back("NOTHING.InitGameList");
        GameListNOTHING::InitGameList();
    }
    void SetGameList(game::Chapter* ChapterData, game::eCHAPTER eChapterType, bool bNewChapter) override
    {
        // The entry is built from the arguments: chapter type 2, a new chapter and a non-null
        // pointer give "NOTHING.SetGameList 2 true chapter". With a null pointer the last word is
        // absent.
        NothingListCalls().push_back("NOTHING.SetGameList " + std::to_string(static_cast<int32_t>(eChapterType)) +
                                     (bNewChapter ? " true" : " false") + (ChapterData != nullptr ? " chapter" : ""));
        GameListNOTHING::SetGameList(ChapterData, eChapterType, bNewChapter);
    }
    void MainBackBtnClick() override
    {
        NothingListCalls().push_back("NOTHING.MainBackBtnClick");
        GameListNOTHING::MainBackBtnClick();
    }
};

void NothingListProbe::Register(brask::ClassBuilder<NothingListProbe>& c)
{
    c.Name("", "LobbyTests+NothingListProbe");
}

// A slide along x: from `from` (outside) to `to` (inside), a tenth of a second.
zunda::TweenPosition* Slide(GameObject* go, float from, float to)
{
    zunda::TweenPosition* tween = go->AddComponent<zunda::TweenPosition>();
    tween->from = Vector3(from, 0, 0);
    tween->to = Vector3(to, 0, 0);
    tween->duration = 0.1f;
    // Left disabled, so adding the slide moves nothing until other code enables it.
    tween->set_enabled(false);
    return tween;
}
} // namespace

std::vector<std::string>& NothingListCalls()
{
    // Created at the first call and kept for the whole process, so entries outlive a test unless
    // SetUp clears them.
    static std::vector<std::string> calls;
    return calls;
}

void LobbyWorld::SetUp()
{
    // The base world comes up first, since the objects made further down need it.
    GridsWorld::SetUp();
    // Copies of the prefabs carry their scripts' fields, as in the player.
    InstallZedaDurerurodTransfer();
    game::ResetScreenServicesForTests();
    game::services::ResetForTests();
    // PlayerState, PVPManager and ShopState are reset here and not in TearDown, so what a test
    // leaves in them lasts until the next SetUp.
    game::PlayerState::ResetForTests();
    game::PVPManager::ResetForTests();
    game::ShopState::ResetForTests();
    game::MainDirectShowPopupManager::ResetForTests();
    game::MsgBoxManager::ResetForTests();
    game::SimpleComeOutBehaviour::ResetForTests();
    NothingListCalls().clear();
    GiveTheHeroineHerPictures();
    // The game connection, unconnected: the main page's requests wait in it for a login.
    game::NetworkManager::ResetForTests();
    game::NetworkManager::get_Instance();
    back = NewObject("AppBackButtonManager")->AddComponent<game::AppBackButtonManager>();
    testsupport::RuntimeBoxMaker maker;
    boxes = testsupport::NewMsgBoxManager(maker);
    EndOfFrame();
}

void LobbyWorld::TearDown()
{
    // The slots outlive the lobby (as a sub-scene's screen may): the screens given here go with
    // this world.
    if (game::LobbyScreen* seam = game::LobbyScreen::get_Instance())
        for (const std::string& property : m_GivenSlots)
            seam->SetScreen(property, nullptr);
    // The names are dropped once their slots are empty. This happens before root is destroyed, so
    // no slot is left pointing at a dead screen.
    m_GivenSlots.clear();
    // Root is null when a test never called Build. The tree is destroyed at once, not at the end
    // of the frame, so its scripts are gone before the managers below are reset.
    if (root != nullptr)
        KestoEngine::Object::DestroyImmediate(reinterpret_cast<KestoEngine::Object*>(root));
    // A static pointer to the menu just destroyed; left set, it would dangle into the next test.
    game::MenuMain::instance = nullptr;
    game::MsgBoxManager::ResetForTests();
    game::AppBackButtonManager::ResetForTests();
    game::MainDirectShowPopupManager::ResetForTests();
    game::SimpleComeOutBehaviour::ResetForTests();
    game::ResetScreenServicesForTests();
    game::services::ResetForTests();
    ClearTheHeroinesPictures();
    game::DBManager::ResetForTests();
    game::NetworkManager::ResetForTests();
    GridsWorld::TearDown();
}

// Takes i from 0 to 2, the order in which Build adds the pages under the grid.
GameObject* LobbyWorld::Page(int i)
{
    return gridObj->get_transform()->GetChild(i)->get_gameObject();
}

// The name must match a direct child of gameList, such as "NORMAL" or "GameListInfo", because the
// result of Find is used without a null check.
GameObject* LobbyWorld::List(const char* name)
{
    return menu->gameList->get_transform()->Find(Str(name))->get_gameObject();
}

void LobbyWorld::DragView(float dx)
{
    // Moving the view right means moving the content left, hence the minus. DragView(kPageWidth)
    // shifts the strip by -kPageWidth, which brings page 1 to where page 0 was.
    drag->MoveRelative(Vector3(-dx, 0, 0));
}

KestoEngine::ZedaDurerurod* LobbyWorld::GiveSlot(const char* property)
{
    // Parented to root, so the screen is destroyed along with the lobby.
    GameObject* go = NewObject(property, root);
    ScreenProbe* screen = go->AddComponent<ScreenProbe>();
    game::LobbyScreen::get_Instance()->SetScreen(property, screen);
    // Remembered so that TearDown can empty this slot.
    m_GivenSlots.emplace_back(property);
    return screen;
}

void LobbyWorld::Build()
{
    root = NewObject("MenuMain");
    // Hidden before any script is added: Awake then waits for Wake, when the fields filled in
    // below are all set.
    root->SetActive(false);
    menu = root->AddComponent<game::MenuMain>();
    menu->Ctor();
    menu->MainSceneRootTrans = NewObject("MainSceneRoot", root)->get_transform();
    menu->AnchorTrans = NewObject("Anchor", root)->get_transform();
    menu->ParentBackGround = NewObject("ParentBackGround", root)->get_transform();

    // The strip: a clipped draggable panel one page wide over a grid of the three pages.
    strip = NewObject("background", root);
    panel = strip->AddComponent<zunda::UIPanel>();
    panel->set_clipping(zunda::UIDrawCall::Clipping::HardClip);
    // Centre x, centre y, width and height: the window reaches half a page to each side of x = 0
    // and 320 units above and below y = 0.
    panel->set_clipRange(KestoEngine::Vector4(0, 0, kPageWidth, 640));
    drag = strip->AddComponent<zunda::UIDraggablePanel>();
    drag->dragEffect = zunda::UIDraggablePanel::DragEffect::MomentumAndSpring;
    gridObj = NewObject("grid", strip);
    zunda::UIGrid* grid = gridObj->AddComponent<zunda::UIGrid>();
    grid->cellWidth = kPageWidth;
    grid->cellHeight = 640;
    game::MainBackground* background = strip->AddComponent<game::MainBackground>();
    background->Ctor();
    background->m_Grid = grid;
    background->m_ContentObjs = game::MainBackground::ObjectList::New();
    for (int i = 0; i < 3; ++i)
    {
        GameObject* page = NewObject(std::to_string(i).c_str(), gridObj);
        // Pages sit at 0, 1 and 2 page widths, the same spacing as the grid's cellWidth.
        page->get_transform()->set_localPosition(Vector3(kPageWidth * i, 0, 0));
        // The picture gives the page a measurable extent; the draggable panel works out its scroll
        // bounds from the widgets inside it.
        zundatest::QuadWidget* picture = NewWidget(page, NewMaterial("pages"), 1, "picture");
        picture->get_transform()->set_localPosition(Vector3(0, 320, 0));
        picture->get_transform()->set_localScale(Vector3(kPageWidth, 640, 1));
        background->m_ContentObjs->Add(page);
    }
    background->m_ScreenCoverObj = NewObject("StripCover", root);
    menu->background = strip;

    GameObject* pages = NewObject("pages", root);
    game::MainPage* mainPage = pages->AddComponent<game::MainPage>();
    mainPage->page1 = NewObject("page1", pages);
    mainPage->page2 = NewObject("page2", pages);
    mainPage->page3 = NewObject("page3", pages);
    menu->pageObj = pages;
    menu->MainPageCtrls = NewObject("MainPageCtrls", root);

    auto menus = [&](const char* name) {
        GameObject* go = NewObject(name, root);
        Slide(go, 0, 100);
        go->AddComponent<game::MainMenus>();
        return go;
    };
    menu->leftMenus = menus("leftMenus");
    menu->centerMenus = menus("centerMenus");
    menu->rightMenus = menus("rightMenus");
    auto arrow = [&](const char* name) {
        GameObject* go = NewObject(name, root);
        Slide(go, 0, 10);
        go->AddComponent<game::MainArrowIcon>();
        return go;
    };
    menu->leftArrow = arrow("leftArrow");
    menu->rightArrow = arrow("rightArrow");
    menu->ScreenCover = NewObject("ScreenCover", root);

    // The content buttons' prefab: the button, its lock and a group per content with Lock and UnLock.
    GameObject* prefab = NewObject("ContentButton");
    game::MenuContent* content = prefab->AddComponent<game::MenuContent>();
    prefab->AddComponent<zunda::UIDragPanelContents>();
    content->lockObj = NewObject("lock", prefab);
    content->UnlockGroup = NewObject("UnLockGroup", prefab);
    // Four groups for six lists: ALLSTAR and NOTHING have no group on the button.
    for (const char* group : {"GroupNORMAL", "GroupSPECIAL", "GroupCOLOSSEUM", "GroupPVP"})
    {
        GameObject* g = NewObject(group, content->UnlockGroup.Get());
        NewObject("Lock", g);
        NewObject("UnLock", g);
    }
    GameObject* contents = NewObject("gameContents", root);
    // Ends at 0 coming from the left, as the background below does from -300; the banner comes
    // from the right, from 300.
    Slide(contents, -200, 0);
    game::MenuContents* row = contents->AddComponent<game::MenuContents>();
    row->contentPrefab = prefab;
    // The row shares the strip's draggable panel, so the strip has to be built before it.
    row->dragPanel = drag;
    menu->gameContents = contents;

    GameObject* bg = NewObject("subContentsMenuBg", root);
    Slide(bg, -300, 0);
    bg->AddComponent<game::SubContentsMenuBackground>()->ParentBG = NewObject("ParentBG", root)->get_transform();
    menu->subContentsMenuBg = bg;
    GameObject* banner = NewObject("eventBanner", root);
    Slide(banner, 300, 0);
    banner->AddComponent<game::EventBanner>();
    menu->eventBanner = banner;

    GameObject* lists = NewObject("gameList", root);
    menu->gameList = lists;
    // The lists wait hidden until one opens.
    auto list = [&](const char* name) {
        GameObject* go = NewObject(name, lists);
        go->SetActive(false);
        return go;
    };
    // The object's name, not its script's type, is what List looks up: "PVP" holds a
    // GameListLEAGUE.
    list("NORMAL")->AddComponent<game::GameListNORMAL>();
    list("SPECIAL")->AddComponent<game::GameListSPECIAL>();
    list("COLOSSEUM")->AddComponent<game::GameListCOLOSSEUM>();
    list("PVP")->AddComponent<game::GameListLEAGUE>();
    list("ALLSTAR")->AddComponent<game::GameListALLSTAR>();
    list("NOTHING")->AddComponent<NothingListProbe>();
    // Sits beside the lists but stays active itself, since it is not made by the helper that hides
    // them.
    Slide(NewObject("GameListInfo", lists), 0, 50);

    GameObject* shop = NewObject("ShopSubMenu", root);
    menu->ShopSubMenu = shop->AddComponent<game::ShopSubMenu>();
    GameObject* cards = NewObject("CardManageSubMenu", root);
    menu->CardManageSubMenu = cards->AddComponent<game::CardManageSubMenu>();
}

void LobbyWorld::Wake()
{
    // Awake and OnEnable run inside this call, while Start waits for a frame, which is why frames
    // follow. Anything a script reads in Awake must be set between Build and Wake.
    root->SetActive(true);
    EndOfFrame();
    GameFrame();
}
} // namespace lobbytest
