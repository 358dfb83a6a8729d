#pragma once
// The card list's world: the toolkit's world with the card test rows, the card screens' services
// as the start-up installs them, and the builders' card list and manage popup made of live
// objects; cards are made on rows and put in the player's inventory.
#include <memory>
#include <string>

#include "game/cards/CardListUI.h"
#include "game/cards/CardScreenServices.h"
#include "game/player/InvenCard.h"
#include "tests/Support/CardTestWorld.h"
#include "tests/game/ui-widgets/effects/EffectsTestWorld.h"
#include "scripting-api/physics/Collider.h"
#include "tests/Support/LogCapture.h"

namespace KestoEngine
{
class GameObject;
}
namespace testsupport
{
class RuntimeBoxMaker;
}
namespace zunda
{
class UILabel;
}

namespace cardlisttest
{
// The label's text ("" for none or no label); whether the object is there and active itself.
std::string Text(zunda::UILabel* label);
bool Shown(KestoEngine::GameObject* obj);
// The maker's buttons get a touch box, as the scene's buttons have one (a button's state is its
// collider's).
void GiveButtonsColliders(testsupport::RuntimeBoxMaker& maker);
// Once per program: the collider calls (a button's collider answers whether it can be pressed).
inline void RegisterColliderCalls()
{
    static bool registered = [] {
        LogCapture quiet;
        KestoEngine::RegisterPhysicsInternalCalls();
        KestoEngine::RegisterPhysicsScriptingClasses();
        return true;
    }();
    (void)registered;
}

class CardListWorld : public effectstest::EffectsWorld
{
protected:
    void SetUp() override;
    void TearDown() override;
    // A player character (FW, ST) of the element and the immune weather, cost 10.
    game::Character* Row(int32_t id, game::eChElement element, int32_t weather = 0, int32_t value = 3);
    // A manager character (SP).
    game::Character* ManagerRow(int32_t id);
    // A held card of the row at the level.
    game::InvenCard* Held(int64_t handle, int32_t id, uint16_t lv = 1, uint8_t favorite = 0);
    // The builders' list, started.
    game::CardListUI* NewList();

    std::unique_ptr<card_test::CardTestWorld> rows;

private:
    // The card screens' services as they were before this world installed its own, put back when
    // it ends: the next test starts without them unless it installs them.
    game::CardScreenServices m_SavedServices;
};
} // namespace cardlisttest
