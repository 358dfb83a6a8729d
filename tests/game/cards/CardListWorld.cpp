#include "tests/game/cards/CardListWorld.h"

#include "game/cards/CardScreenHooks.h"
#include "game/player/PlayerState.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/physics/Collider.h"
#include "tests/Support/MessageBoxWorld.h" // RuntimeBoxMaker
#include "tools/content/CardListTree.h"

namespace cardlisttest
{
std::string Text(zunda::UILabel* label)
{
    brask::String* text = brask::IsAlive(label) ? label->get_text() : nullptr;
    return text != nullptr ? text->ToUTF8() : "";
}

bool Shown(KestoEngine::GameObject* obj)
{
    return brask::IsAlive(obj) && obj->get_activeSelf();
}

void GiveButtonsColliders(testsupport::RuntimeBoxMaker& maker)
{
    static bool physics = [] {
        KestoEngine::RegisterPhysicsInternalCalls();
        KestoEngine::RegisterPhysicsScriptingClasses();
        return true;
    }();
    (void)physics;
    maker.onButton = [](KestoEngine::GameObject* button) { button->AddComponent<KestoEngine::BoxCollider>(); };
}

void CardListWorld::SetUp()
{
    EffectsWorld::SetUp();
    rows = std::make_unique<card_test::CardTestWorld>();
    m_SavedServices = game::CardScreens();
    game::InstallCardScreenServices();
    game::CardListUI::ResetSortChoiceForTests();
    game::CardListUIContentData::set_IsImmediatelyApply(true);
}

void CardListWorld::TearDown()
{
    game::PlayerState::ResetForTests();
    rows.reset();
    game::CardScreens() = m_SavedServices;
    EffectsWorld::TearDown();
}

game::Character* CardListWorld::Row(int32_t id, game::eChElement element, int32_t weather, int32_t value)
{
    game::Character* row = rows->AddCharacter(id, value, 10, 100, 1.0f);
    row->set_Ch_Element(element);
    row->set_Ch_Weather_immune1(weather);
    return row;
}

game::Character* CardListWorld::ManagerRow(int32_t id)
{
    game::Character* row = rows->AddCharacter(id, 3, 10, 100, 1.0f, game::eChPosition::SP);
    row->set_Ch_Sorttype(static_cast<int32_t>(game::eChSortType::MANAGER));
    return row;
}

game::InvenCard* CardListWorld::Held(int64_t handle, int32_t id, uint16_t lv, uint8_t favorite)
{
    game::InvenCard* card =
        game::InvenCard::New(handle, id, lv, 0, 0, 0, 0, 0, 0, favorite, nullptr, nullptr, 0, 0, 0, false);
    game::PlayerState::Instance().inventory.AddCard(card);
    return card;
}

game::CardListUI* CardListWorld::NewList()
{
    testsupport::RuntimeBoxMaker maker;
    game::CardListUI* list = content::cardtree::CardListTree(maker, NewObject("Screen"));
    list->Start();
    return list;
}
} // namespace cardlisttest
