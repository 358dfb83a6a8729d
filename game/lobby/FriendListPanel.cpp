#include "game/lobby/FriendListPanel.h"

#include "game/lobby/InvitePageBehaviour.h"

#include <string>

#include "game/core/SubScenes.h" // eSUBSCENE
#include "game/lobby/MenuMain.h"
#include "game/modes/GameList.h"
#include "game/player/FriendInfo.h"
#include "game/player/InvenCard.h"
#include "game/subscenes/SubSceneManager.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h"
#include "zunda/ZundaTools.h"

namespace game
{
namespace
{
constexpr const char* kRowPrefix = "FriendItem_";
// The width of a row's tap area: the panel's width.
constexpr float kRowWidth = 520.0f;
} // namespace

void FriendListPanel::ClearRows()
{
    KestoEngine::GameObject* grid = brask::IsAlive(Grid.Get()) ? Grid.Get() : get_gameObject();
    brask::Ref<KestoEngine::Transform> tr = grid->get_transform();
    for (int32_t i = tr->get_childCount() - 1; i >= 0; --i)
    {
        brask::Ref<KestoEngine::GameObject> child =
            brask::Ref<KestoEngine::Transform>(tr->GetChild(i))->get_gameObject();
        if (child->GetComponent<MenuFriendListItem>() != nullptr)
            KestoEngine::Object::DestroyImmediate(reinterpret_cast<KestoEngine::Object*>(child.Get()));
    }
}

void FriendListPanel::Open(bool flag, eState state, eSubState subState)
{
    Record(std::string("Open(") + (flag ? "true" : "false") + ", " + std::to_string(static_cast<int32_t>(state)) +
           ", " + std::to_string(static_cast<int32_t>(subState)) + ")");
    State = state;
    SubState = subState;
    ClearRows();
    get_gameObject()->SetActive(flag);
    // The invitation tab opens with its sub-state.
    if (flag && subState == eSubState::INVITE)
    {
        brask::Array<brask::Ref<InvitePageBehaviour>>* pages =
            get_gameObject()->GetComponentsInChildren<InvitePageBehaviour>(true);
        if (pages != nullptr && pages->Length() > 0)
            (*pages)[0]->Open();
    }
    if (!flag || state != eState::SELECTION)
        return;
    KestoEngine::GameObject* grid = brask::IsAlive(Grid.Get()) ? Grid.Get() : get_gameObject();
    const FriendList& friends = FriendListManager::Instance().get_RecommendFriendList();
    for (size_t i = 0; i < friends.size(); ++i)
    {
        MenuFriendListItem* row = zunda::ZundaTools::AddChild<MenuFriendListItem>(grid);
        brask::Ref<KestoEngine::GameObject> obj = row->get_gameObject();
        obj->set_name(brask::String::New(kRowPrefix + std::to_string(i)));
        brask::Ref<KestoEngine::Transform>(obj->get_transform())
            ->set_localPosition(KestoEngine::Vector3(0, -c_fRowHeight * static_cast<float>(i), 0));
        row->FriendInfo = friends[i];
        // The row's tap area: the toolkit's camera sends its "OnClick" to the row.
        auto* box = obj->AddComponent<KestoEngine::BoxCollider>();
        box->set_size(KestoEngine::Vector3(kRowWidth, c_fRowHeight, 0));
        box->set_isTrigger(true);
    }
}

int32_t FriendListPanel::RowCount()
{
    KestoEngine::GameObject* grid = brask::IsAlive(Grid.Get()) ? Grid.Get() : get_gameObject();
    brask::Ref<KestoEngine::Transform> tr = grid->get_transform();
    int32_t rows = 0;
    for (int32_t i = 0; i < tr->get_childCount(); ++i)
        if (brask::Ref<KestoEngine::GameObject>(brask::Ref<KestoEngine::Transform>(tr->GetChild(i))->get_gameObject())
                ->GetComponent<MenuFriendListItem>() != nullptr)
            ++rows;
    return rows;
}

void MenuFriendListItem::OnClick()
{
    MenuMain* menu = MenuMain::instance.Get();
    GameList* list = brask::IsAlive(menu) ? menu->get_CurGameList() : nullptr;
    if (brask::IsAlive(list))
        list->FriendClick(this);
}

void MenuFriendListItem::SetCard(InvenCard* card, bool bTransMarket)
{
    (void)bTransMarket;
    CardInfo = card;
}

void FriendListPanelExt::OpenSafe(bool flag, FriendListPanel::eState state, FriendListPanel::eSubState subState)
{
    MenuMain* menu = MenuMain::instance.Get();
    if (!brask::IsAlive(menu))
        return;
    if (FriendListPanel* panel = brask::Cast<FriendListPanel>(menu->Slot("FriendListPanel")))
    {
        panel->Open(flag, state, subState);
        return;
    }
    menu->LoadSubScene(eSUBSCENE::FRIEND, menu->MainSceneRootTrans.Get(), [flag, state, subState](SubScene*) {
        MenuMain* loaded = MenuMain::instance.Get();
        if (!brask::IsAlive(loaded))
            return;
        if (FriendListPanel* panel = brask::Cast<FriendListPanel>(loaded->Slot("FriendListPanel")))
            panel->Open(flag, state, subState);
    });
}

void FriendListPanel::Register(brask::ClassBuilder<FriendListPanel>& c)
{
    c.Name("", "FriendListPanel")
        .Field("Grid", &FriendListPanel::Grid)
        .Field("State", &FriendListPanel::State)
        .Field("SubState", &FriendListPanel::SubState);
}
BRASK_REGISTER_AT_STARTUP(FriendListPanel)

void MenuFriendListItem::Register(brask::ClassBuilder<MenuFriendListItem>& c)
{
    c.Name("", "MenuFriendListItem")
        .Field("FriendInfo", &MenuFriendListItem::FriendInfo)
        .Field("m_DummyCardInfo", &MenuFriendListItem::m_DummyCardInfo, BRASK_FIELD_PRIVATE)
        .Method("OnClick", &MenuFriendListItem::OnClick);
    RegisterMarketSlot(c);
}
BRASK_REGISTER_AT_STARTUP(MenuFriendListItem)
} // namespace game

BRASK_ENUM_REGISTER(game::FriendListPanel::eState)
{
    c.Name("", "FriendListPanel+eState").EnumOf<int32_t>();
}

BRASK_ENUM_REGISTER(game::FriendListPanel::eSubState)
{
    c.Name("", "FriendListPanel+eSubState").EnumOf<int32_t>();
}
