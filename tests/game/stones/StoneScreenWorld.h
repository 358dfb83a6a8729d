#pragma once
// The world of the stone management screen's tests: the toolkit's effects world with the back-key
// manager and the message-box manager's tree (its stone management screen among the boxes), the
// stone inventory, the tab pages and the tutorial recorder fresh, and the requests handed to the
// test's sender.
#include "game/core/AppBackButtonManager.h"
#include "game/core/AsClass.h"
#include "game/player/ServerLink.h"
#include "game/player/VornStone.h"
#include "game/stones/VornStoneManageMain.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/effects/TabPageBehaviour.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "tests/Support/MessageBoxWorld.h"
#include "tests/game/cards/CardListWorld.h" // GiveButtonsColliders
#include "tests/game/support/TutorialRecorder.h"
#include "tests/game/ui-widgets/effects/EffectsTestWorld.h"

namespace stonetest
{
class StoneScreenWorld : public effectstest::EffectsWorld
{
protected:
    void SetUpStoneScreen(game::ServerLink::ReqSendMsgFn send)
    {
        EffectsWorld::SetUp();
        game::TabPageBehaviour::ResetForTests();
        game::VornStoneInventory::ResetForTests();
        game::TutorialRecorder::ResetForTests();
        game::ServerLink::Install([] { return true; }, send);
        back = NewObject("AppBackButtonManager")->AddComponent<game::AppBackButtonManager>();
        EndOfFrame();
        cardlisttest::GiveButtonsColliders(maker);
        boxes = testsupport::NewMsgBoxManager(maker);
        game::VornStoneManageMain::ResetForTests();
        screen = game::As<game::VornStoneManageMain>(boxes->VornStoneMain.Get());
    }
    void TearDown() override
    {
        game::ServerLink::Install(nullptr, nullptr);
        game::VornStoneManageMain::ResetForTests();
        game::VornStoneInventory::ResetForTests();
        game::MsgBoxManager::ResetForTests();
        game::AppBackButtonManager::ResetForTests();
        game::TabPageBehaviour::ResetForTests();
        game::TutorialRecorder::ResetForTests();
        EffectsWorld::TearDown();
    }

    testsupport::RuntimeBoxMaker maker;
    game::MsgBoxManager* boxes = nullptr;
    game::VornStoneManageMain* screen = nullptr;
    game::AppBackButtonManager* back = nullptr;
};
} // namespace stonetest
