/*
 * Reads the live management screen and reports it as plain strings and yes/no answers. Slots are
 * found by object name on every call, so no engine object is held between passes. Taps resolve a
 * named part under a slot or the selection and hand its transform to the shared screen tap. What a
 * tap caused is read afterwards from the panel's own state. TakeScreenCalls compares that state
 * with what it remembered from its previous call, so callers drain it once before the tap they
 * want to observe.
 */
#include "tests/Acceptance/ManagementEngineSide.h"

#include <array>

#include "game/lobby/ManagementMain.h"
#include "game/lobby/ManagementSelection.h"
#include "game/subscenes/SubSceneManager.h"
#include "game/ui-widgets/scenes/ManagerSlotBehaviour.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/Acceptance/FramePixels.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/ScreenReading.h"
#include "zunda/TweenPosition.h"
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

bool ManagementShown()
{
    game::ManagementMain* screen = game::ManagementMain::get_Instance();
    return game::SubSceneManager::get_Instance()->GetLoadedSubScene(game::eSUBSCENE::MANAGEMENT) != nullptr &&
           brask::IsAlive(screen);
}

// False also when no such slot is found, so a "no" alone does not prove that the slot exists and
// is open.
bool SlotLocked(const char* slot)
{
    game::ManagerSlotBehaviour* view = Slot(slot);
    return view != nullptr && view->m_LockObj->get_activeInHierarchy();
}

// Empty both for a slot that is not found and for a label without text.
std::string SlotLockRank(const char* slot)
{
    game::ManagerSlotBehaviour* view = Slot(slot);
    brask::String* text = view != nullptr ? view->m_LockRankValLabel->get_text() : nullptr;
    return text != nullptr ? text->ToUTF8() : "";
}

bool Tap(const char* slot, const char* button)
{
    KestoEngine::GameObject* slotObj = Find(slot);
    if (slotObj == nullptr)
        return false;
    // The slot's own parts come first; only a name not found there is looked up under ActiveCtrls.
    brask::Ref<KestoEngine::Transform> part = slotObj->get_transform()->Find(brask::String::New(button));
    if (part == nullptr)
    {
        // The use button sits among the ready controls.
        brask::Ref<KestoEngine::Transform> controls = slotObj->get_transform()->Find(brask::String::New("ActiveCtrls"));
        part = controls != nullptr ? controls->Find(brask::String::New(button)) : nullptr;
    }
    return part != nullptr && screenaccept::Tap(part.Get());
}

std::string SlotName(game::eChPosition pos, game::eManagerType type)
{
    // Every type other than MAIN reads as SUB, so (SP, SUB) gives "SP SUB".
    return std::string(game::EnumName(pos)) + (type == game::eManagerType::MAIN ? " MAIN" : " SUB");
}

std::vector<std::string> TakeScreenCalls()
{
    std::vector<std::string> calls;
    // The confirmation box itself stays hidden for a slot without a card.
    game::ManagementMain* panel = game::ManagementMain::get_Instance();
    static std::string s_LastAsked = "NONE MAIN";
    // Without a live panel the remembered value stands in, so a missing panel never counts as a
    // new request.
    const std::string asked =
        brask::IsAlive(panel) ? SlotName(panel->get_PendingPosition(), panel->get_PendingType()) : s_LastAsked;
    // Only a change is reported: after "SP SUB", a second request for the same slot adds no line.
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
    // Cleared as soon as a call sees the selection closed, which lets the next opening be reported
    // again.
    s_SelectionReported = open;
    return calls;
}

namespace
{
game::ManagementSelection* Selection()
{
    game::ManagementMain* panel = game::ManagementMain::get_Instance();
    game::ManagementSelection* selection = brask::IsAlive(panel) ? panel->ManagementSelection.Get() : nullptr;
    return brask::IsAlive(selection) ? selection : nullptr;
}
} // namespace

bool SelectionStands()
{
    game::ManagementSelection* selection = Selection();
    if (selection == nullptr || !selection->IsOpen)
        return false;
    // IsOpen alone is not enough: while the slide is still enabled the panel may be moving, and a
    // tap or a saved frame would come too early.
    auto* slide = selection->get_gameObject()->GetComponent<zunda::TweenPosition>();
    return slide != nullptr && !slide->get_enabled();
}

std::string SelectionFrame(const std::string& path)
{
    game::ManagementSelection* selection = Selection();
    const CAEAGLLayer::Frame* frame = labelaccept::PresentedFrame();
    // The checks run left to right, so no picture is written unless there is both a selection and
    // a frame.
    if (selection == nullptr || frame == nullptr || !labelaccept::SavePresentedFrame(path))
        return "no frame";
    // The backdrop's colour as the level paints it.
    const std::array<uint8_t, 3> backdrop{36, 46, 71};
    std::string seen;
    // One point near the left edge at half height is sampled: in a 960 by 640 frame, that is (24,
    // 320).
    if (framepixels::Shows(*frame, frame->width / 40, frame->height / 2, backdrop))
        seen += "backdrop";
    KestoEngine::GameObject* hintObj = selection->m_BaseNoticeBarObj.Get();
    auto* hint = brask::IsAlive(hintObj) ? hintObj->GetComponentInChildren<zunda::UILabel>() : nullptr;
    framepixels::PixelRect rect{};
    if (hint != nullptr && framepixels::DrawnOnScreen(*frame, hint, rect))
    {
        const int area = (rect.x1 - rect.x0) * (rect.y1 - rect.y0);
        // One pixel that is not backdrop is enough: a 100 by 20 rectangle has an area of 2000, so
        // a count of 1999 reports the hint and 2000 does not.
        if (framepixels::CountShown(*frame, rect, backdrop) < area)
            seen += seen.empty() ? "hint" : " hint";
    }
    return seen;
}

bool TapSelectionBack()
{
    game::ManagementSelection* selection = Selection();
    brask::Ref<KestoEngine::Transform> back =
        selection != nullptr ? selection->get_transform()->Find(brask::String::New("BtnBack")) : nullptr;
    return back != nullptr && screenaccept::Tap(back.Get());
}

bool SelectionGone()
{
    // A null selection may also mean that the panel itself is gone, so the level must be out of
    // the loaded sub scenes too.
    return Selection() == nullptr &&
           game::SubSceneManager::get_Instance()->GetLoadedSubScene(game::eSUBSCENE::MANAGEMENT_SELECTION) == nullptr;
}
} // namespace managementaccept
