#include "tests/Acceptance/ManagementEngineSide.h"

#include "game/lobby/ManagementMain.h"
#include "game/lobby/ManagementSelection.h"
#include "game/player/PlayerState.h"
#include "game/subscenes/SubSceneManager.h"
#include "game/ui-widgets/scenes/ManagerSlotBehaviour.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UIDragPanelContents.h"
#include "zunda/UILabel.h"

namespace managementaccept
{
namespace
{
KestoEngine::GameObject* Find(const std::string& name)
{
    return KestoEngine::GameObject::Find(brask::String::New(name));
}

game::ManagerSlotBehaviour* Slot(const char* name)
{
    KestoEngine::GameObject* obj = Find(name);
    return obj != nullptr ? obj->GetComponent<game::ManagerSlotBehaviour>() : nullptr;
}
} // namespace

void LoadManagement(int level)
{
    game::PlayerState::Instance().assets.set_Level(static_cast<uint16_t>(level));
    // The player's card list is in (none held), so the manager selection loads without asking.
    game::PlayerState::Instance().inventory.set_IsInit(true);
    game::SubSceneManager::get_Instance()->LoadSubScene(game::eSUBSCENE::MANAGEMENT, Find("MainRoot")->get_transform(),
                                                        nullptr, Find("MainPage"));
}

bool ManagementShown()
{
    game::ManagementMain* screen = game::ManagementMain::get_Instance();
    return game::SubSceneManager::get_Instance()->GetLoadedSubScene(game::eSUBSCENE::MANAGEMENT) != nullptr &&
           brask::IsAlive(screen);
}

bool SlotLocked(const char* slot)
{
    game::ManagerSlotBehaviour* view = Slot(slot);
    return view != nullptr && view->m_LockObj->get_activeInHierarchy();
}

std::string SlotLockRank(const char* slot)
{
    game::ManagerSlotBehaviour* view = Slot(slot);
    brask::String* text = view != nullptr ? view->m_LockRankValLabel->get_text() : nullptr;
    return text != nullptr ? text->ToUTF8() : "";
}

void Tap(const char* slot, const char* button)
{
    KestoEngine::GameObject* slotObj = Find(slot);
    if (slotObj == nullptr)
        return;
    brask::Ref<KestoEngine::Transform> part = slotObj->get_transform()->Find(brask::String::New(button));
    if (part == nullptr)
    {
        // The use button sits among the ready controls.
        brask::Ref<KestoEngine::Transform> controls = slotObj->get_transform()->Find(brask::String::New("ActiveCtrls"));
        part = controls != nullptr ? controls->Find(brask::String::New(button)) : nullptr;
    }
    if (part != nullptr)
        brask::Ref<KestoEngine::GameObject>(part->get_gameObject())
            ->SendMessage(brask::String::New("OnClick"), KestoEngine::SendMessageOptions::DontRequireReceiver);
}

std::string SlotName(game::eChPosition pos, game::eManagerType type)
{
    return std::string(game::EnumName(pos)) + (type == game::eManagerType::MAIN ? " MAIN" : " SUB");
}

std::vector<std::string> TakeScreenCalls()
{
    std::vector<std::string> calls;
    // The confirmation box itself stays hidden for a slot without a card.
    game::ManagementMain* panel = game::ManagementMain::get_Instance();
    static std::string s_LastAsked = "NONE MAIN";
    const std::string asked =
        brask::IsAlive(panel) ? SlotName(panel->get_PendingPosition(), panel->get_PendingType()) : s_LastAsked;
    if (asked != s_LastAsked)
    {
        calls.push_back("skill box " + asked);
        s_LastAsked = asked;
    }
    // The selection once its level is in and it has opened for a slot, reported once per opening.
    static bool s_SelectionReported = false;
    game::ManagementSelection* selection = brask::IsAlive(panel) ? panel->ManagementSelection.Get() : nullptr;
    const bool open = brask::IsAlive(selection) && selection->IsOpen;
    if (open && !s_SelectionReported)
        calls.push_back("selection " + SlotName(selection->m_Position, selection->m_Type));
    s_SelectionReported = open;
    return calls;
}
} // namespace managementaccept
