#pragma once
// The world of the message-box tests: the toolkit's world with the builders' message-box tree, the
// back-key manager, the game's sound manager playing the boxes' sounds, and callers' actions that
// write what ran into one log ("A", "B", ...), as do the doubles of the lobby and the screens the
// boxes leave.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/core/AppBackButtonManager.h"
#include "game/core/SubScenes.h"
#include "game/player/ScreenServices.h"
#include "game/ui-widgets/boxes/NeighbourScreens.h"
#include "tests/Support/GameSounds.h"
#include "tests/Support/MessageBoxWorld.h"
#include "tests/zunda/ZundaWorld.h"

namespace boxtest
{
// What ran, in order: the callers' actions and the doubles' operations.
std::vector<std::string>& Log();

// A caller whose methods A, B and C write their names into the log.
class Caller : public brask::Object
{
    BRASK_CLASS(Caller, brask::Object)
public:
    void A() { Log().push_back("A"); }
    void B() { Log().push_back("B"); }
    void C() { Log().push_back("C"); }
};

// The lobby, the skin store, the line-up preview and the screens the shop road leaves.
// The two panels close at once (they have no slide of their own).
// The skin store goes with its sub-scene: the boxes only need it to be there.
class SkinStoreDouble : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(SkinStoreDouble, KestoEngine::ZedaDurerurod)
};
// The boxes reach the team view only through its seam (IsOpen, setClose on its come-out base).
class LineUpDouble : public game::SimpleComeOutBehaviour
{
    BRASK_CLASS(LineUpDouble, game::SimpleComeOutBehaviour)
public:
    void setClose() override
    {
        IsOpen = false;
        Log().push_back(closeLine != nullptr ? closeLine : "lineUp.setClose");
    }
    // What its closing writes in the log when another come-out panel reuses this double (a script
    // object's fields start empty: no initializer runs).
    const char* closeLine;
};
struct LobbyDouble : game::LobbyScreen
{
    LobbyDouble();
    SkinStoreDouble* skinStore;
    LineUpDouble* lineUp;
    KestoEngine::GameObject* subContentsMenuBg = nullptr;
    void SetPopupMenuUnShow(bool isIncludeShop) override
    {
        Log().push_back(isIncludeShop ? "SetPopupMenuUnShow(true)" : "SetPopupMenuUnShow(false)");
    }
    void OpenBuyCashPage() override { Log().push_back("OpenBuyCashPage"); }
    void OpenBuyGoldPage() override { Log().push_back("OpenBuyGoldPage"); }
    KestoEngine::ZedaDurerurod* get_SkinStore() override { return skinStore; }
    game::MainBattleTeamFormationView* get_teamformationView() override
    {
        return reinterpret_cast<game::MainBattleTeamFormationView*>(static_cast<brask::Object*>(lineUp));
    }
    void SetShowParentBackGround(bool bShow) override
    {
        Log().push_back(bShow ? "SetShowParentBackGround(true)" : "SetShowParentBackGround(false)");
    }
    KestoEngine::GameObject* get_subContentsMenuBg() override { return subContentsMenuBg; }
    void AllInitGameList() override { Log().push_back("AllInitGameList"); }
};
struct SubScenesDouble : game::SubScenes
{
    KestoEngine::ZedaDurerurod* GetLoadedSubScene(game::eSUBSCENE) override { return nullptr; }
    void LoadSubScene(game::eSUBSCENE, KestoEngine::Transform*, std::function<void(KestoEngine::ZedaDurerurod*)>,
                      KestoEngine::GameObject*) override
    {
    }
    bool get_IsLoadingSpinObjOn() override { return false; }
    void UnloadSubScene(game::eSUBSCENE eSubScene, bool bDestory) override
    {
        Log().push_back("UnloadSubScene(" + std::to_string(static_cast<int>(eSubScene)) +
                        (bDestory ? ", true)" : ", false)"));
    }
};
struct CardManageDouble : game::CardManageScreen
{
    void OnClickPrevSceneBtn() override { Log().push_back("CardManageMain.OnClickPrevSceneBtn"); }
};
// The gacha screen, a component as the screen is (its Awake makes it the screen's Instance).
class GachaDouble : public game::GachaScenePanel
{
    BRASK_CLASS(GachaDouble, game::GachaScenePanel)
public:
    void OnClickPrevSceneBtn() override { Log().push_back("GachaScenePanel.OnClickPrevSceneBtn"); }
    void OnUnload() override { Log().push_back("GachaScenePanel.OnUnload"); }
    // A live double on an object of its own.
    static GachaDouble* Make();
};
struct CardPopupDouble : game::CardInfoScreen
{
    bool shown = true;
    bool IsShown() override { return shown; }
    void Hide() override
    {
        shown = false;
        Log().push_back("CardInfoPopup.Hide");
    }
    void Close() override
    {
        shown = false;
        Log().push_back("CardInfoPopup.Close");
    }
};
struct StoneScreenDouble : game::VornStoneScreen
{
    bool IsShown() override { return true; }
    void OnClickPrevBtn() override { Log().push_back("VornStoneManageMain.OnClickPrevBtn"); }
};

class BoxWorld : public zundatest::ZundaWorld
{
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // An action calling `method` ("A", "B", "C") of the caller.
    System::Action* Act(const char* method);
    // How often `box` stands in the back key's list.
    int Registrations(brask::Object* box);
    static void Back() { game::AppBackButtonManager::get_Instance()->ExecuteBack(); }
    // For a suite whose boxes read colliders: the physics calls, registered once per program.
    static void UsePhysicsCalls();

    game::MsgBoxManager* manager = nullptr;
    game::AppBackButtonManager* back = nullptr;
    std::unique_ptr<testsupport::GameSounds> sounds;
    // The callers' actions' target, held for the collector through a handle.
    brask::GCHandle caller;
};
} // namespace boxtest
