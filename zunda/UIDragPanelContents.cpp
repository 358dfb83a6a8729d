/*
 * Passes an item's input events on to a draggable panel. Awake converts panel if it is set, Start
 * searches upwards if there is still no draggable panel, and the handlers then go through
 * Forwards.
 */
#include "zunda/UIDragPanelContents.h"

#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/UIDraggablePanel.h"
#include "zunda/UIPanel.h"
#include "zunda/ZundaTools.h"

namespace zunda
{
void UIDragPanelContents::Awake()
{
    if (panel == nullptr)
        return;
    // A draggablePanel already set wins over panel, which is cleared in both cases. A panel
    // without the component gets one added.
    if (draggablePanel == nullptr)
    {
        draggablePanel = panel->GetComponent<UIDraggablePanel>();
        if (draggablePanel == nullptr)
            draggablePanel = panel->get_gameObject()->AddComponent<UIDraggablePanel>();
    }
    panel = nullptr;
}

void UIDragPanelContents::Start()
{
    // The search waits for Start because another item's Awake may have just added the component to
    // the list.
    if (draggablePanel == nullptr)
        draggablePanel = ZundaTools::FindInParents<UIDraggablePanel>(get_gameObject());
}

bool UIDragPanelContents::Forwards()
{
    // Also guards the handlers' use of draggablePanel, which stays null if the search found
    // nothing.
    return get_enabled() && ZundaTools::GetActive(get_gameObject()) && draggablePanel != nullptr;
}

void UIDragPanelContents::OnPress(bool pressed)
{
    if (Forwards())
        draggablePanel->Press(pressed);
}

// The delta is dropped, as the panel's Drag takes no argument.
void UIDragPanelContents::OnDrag(KestoEngine::Vector2)
{
    if (Forwards())
        draggablePanel->Drag();
}

void UIDragPanelContents::OnScroll(float delta)
{
    if (Forwards())
        draggablePanel->Scroll(delta);
}

void UIDragPanelContents::Register(brask::ClassBuilder<UIDragPanelContents>& c)
{
    using Self = UIDragPanelContents;
    c.Name("", "UIDragPanelContents")
        .Field("draggablePanel", &Self::draggablePanel)
        .Field("panel", &Self::panel)
        .Method("Awake", &Self::Awake)
        .Method("Start", &Self::Start)
        .Method("OnPress", &Self::OnPress)
        .Method("OnDrag", &Self::OnDrag)
        .Method("OnScroll", &Self::OnScroll);
}
} // namespace zunda

namespace zunda
{
// The classes of this file, for the library's registration list.
void RegisterUIDragPanelContentsClasses()
{
    brask::ClassOf<UIDragPanelContents>();
}
} // namespace zunda
