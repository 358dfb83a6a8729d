/*
 * Moves a lobby list panel in and out and keeps its list, grid and rows in step with the slide.
 * Start puts the panel at its waiting place and records the list's position, which ResetList later
 * restores. Open starts the slide, and when the slide in ends the tween calls the panel's own
 * "AfterOpen", which is expected to lead to AfterOpen here. These functions keep no state, so the
 * panel holds the remembered position and passes it back.
 */
#include "game/lobby/SlidingListPanel.h"

#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/TweenPosition.h"
#include "zunda/UIDragPanelContents.h"
#include "zunda/UIDraggablePanel.h"
#include "zunda/UIGrid.h"
#include "zunda/UIPanel.h"

namespace game::slidinglist
{
namespace
{
// The grid's expansion (GridExpansion) comes with the game lists; it is reached by name.
void Expansion(KestoEngine::GameObject* grid, const char* step)
{
    // Sent by name without requiring a receiver, so a grid that has no handler for the step is no
    // error.
    if (brask::IsAlive(grid))
        grid->SendMessage(brask::String::New(step), KestoEngine::SendMessageOptions::DontRequireReceiver);
}
} // namespace

void Start(KestoEngine::Component* panel, KestoEngine::GameObject* listPanel, KestoEngine::Vector3& listPanelPosition,
           bool zeroY)
{
    brask::Ref<KestoEngine::Transform> own = panel->get_transform();
    // Only x is forced; y and z keep their scene values unless zeroY asks for y 0.
    KestoEngine::Vector3 pos = own->get_localPosition();
    pos.x = c_fStartPosX;
    if (zeroY)
        pos.y = 0;
    own->set_localPosition(pos);
    // Without a live list the caller's remembered position is left as it was.
    if (brask::IsAlive(listPanel))
        listPanelPosition = brask::Ref<KestoEngine::Transform>(listPanel->get_transform())->get_localPosition();
}

void ResetList(KestoEngine::GameObject* listPanel, const KestoEngine::Vector3& listPanelPosition)
{
    if (!brask::IsAlive(listPanel))
        return;
    if (zunda::UIDraggablePanel* drag = listPanel->GetComponent<zunda::UIDraggablePanel>(); brask::IsAlive(drag))
        drag->ResetPosition();
    // Written after the scroll reset, so the remembered position stands even if the reset moved
    // the list. Hiding comes last.
    brask::Ref<KestoEngine::Transform>(listPanel->get_transform())->set_localPosition(listPanelPosition);
    listPanel->SetActive(false);
}

void Open(KestoEngine::Component* panel, KestoEngine::GameObject* grid, bool flag)
{
    zunda::TweenPosition* tween = panel->GetComponent<zunda::TweenPosition>();
    if (!brask::IsAlive(tween))
        return;
    // The callback is chosen before the slide starts. Sliding out clears it, since one left from
    // the last opening would show the list again once the panel is away.
    if (flag)
        tween->onFinished = zunda::UITweener::OnFinished::Create(panel, "AfterOpen");
    else
    {
        tween->onFinished = nullptr;
        Expansion(grid, "setClose");
    }
    tween->Play(flag);
    tween->Reset();
}

void AfterOpen(KestoEngine::GameObject* listPanel, KestoEngine::GameObject* grid)
{
    // Shown first, because RefreshTweens finds active rows only, and a grid inside a hidden list
    // would give it none.
    if (brask::IsAlive(listPanel))
        listPanel->SetActive(true);
    // The layout must be done before RefreshTweens, which copies each row's height from where the
    // grid has put it.
    if (brask::IsAlive(grid))
        if (zunda::UIGrid* layout = grid->GetComponent<zunda::UIGrid>(); brask::IsAlive(layout))
            layout->Reposition();
    RefreshTweens(grid);
    if (brask::IsAlive(listPanel))
        if (zunda::UIPanel* clip = listPanel->GetComponent<zunda::UIPanel>(); brask::IsAlive(clip))
            clip->set_clipRange(KestoEngine::Vector4(0, 0, c_fClipWidth, c_fClipHeight));
    Expansion(grid, "setOpen");
}

void RefreshTweens(KestoEngine::GameObject* grid)
{
    if (!brask::IsAlive(grid))
        return;
    brask::Ref<brask::Array<brask::Ref<zunda::UIDragPanelContents>>> rows =
        grid->GetComponentsInChildren<zunda::UIDragPanelContents>(false);
    for (uintptr_t i = 0; rows != nullptr && i < rows->Length(); ++i)
    {
        zunda::UIDragPanelContents* row = (*rows)[i].Get();
        if (!brask::IsAlive(row))
            continue;
        zunda::TweenPosition* tween = row->GetComponent<zunda::TweenPosition>();
        if (!brask::IsAlive(tween))
            continue;
        const KestoEngine::Vector3 at = brask::Ref<KestoEngine::Transform>(row->get_transform())->get_localPosition();
        // Both ends of the slide get the row's present y and z, so the row moves along x alone;
        // the x values stay as the tween has them.
        tween->from.y = at.y;
        tween->from.z = at.z;
        tween->to.y = at.y;
        tween->to.z = at.z;
        // The delay follows the index in the found array: the fourth row, at index 3, waits 0.09
        // seconds. A row skipped above still uses up its index, which leaves a gap in the
        // sequence.
        tween->delay = c_fRowDelay * static_cast<float>(i);
    }
}
} // namespace game::slidinglist
