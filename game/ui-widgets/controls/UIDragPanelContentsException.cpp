/*
 * Start looks up the parent panel and settles the scroll axis. Update then tests the item's box
 * against the panel's clip range along that axis and passes the result to SetSwitchObjectList. The
 * last result is not remembered, so the chosen objects are set again on each pass. The collider
 * has no lookup here and must be assigned from outside; until it is, Update does nothing.
 */
#include "game/ui-widgets/controls/UIDragPanelContentsException.h"

#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h"
#include "zunda/UIDraggablePanel.h"
#include "zunda/UIPanel.h"
#include "zunda/ZundaTools.h"

namespace game
{
void UIDragPanelContentsException::Ctor()
{
    SwichObjectList = ObjectList::New();
    eArrangement = UIDraggablePanel2::EArrangement::Vertical;
}

void UIDragPanelContentsException::Start()
{
    if (draggablePanel == nullptr)
    {
        draggablePanel = zunda::ZundaTools::FindInParents<zunda::UIDraggablePanel>(get_gameObject());
        if (draggablePanel != nullptr)
        {
            // The x axis is tested first, so a panel that can move both ways counts as horizontal;
            // with neither scale above zero the arrangement stays as it was.
            if (draggablePanel->scale.x > 0.0f)
                eArrangement = UIDraggablePanel2::EArrangement::Horizontal;
            else if (draggablePanel->scale.y > 0.0f)
                eArrangement = UIDraggablePanel2::EArrangement::Vertical;
        }
    }
    m_transform = get_transform();
}

void UIDragPanelContentsException::Update()
{
    if (draggablePanel == nullptr || m_transform == nullptr || m_collider == nullptr)
        return;
    zunda::UIPanel* panel = draggablePanel->get_panel();
    if (!brask::IsAlive(panel))
        return;
    const KestoEngine::Vector4 clip = panel->get_clipRange();
    const KestoEngine::Vector3 pos = m_transform->get_localPosition();
    const KestoEngine::Vector3 size = m_collider->get_size();
    // The clip range holds a centre (x, y) and a full size (z, w). With centre 0, width 400 and an
    // item 100 wide, CheckSize is 50 and the item is outside above 250 or below -250; at exactly
    // 250 it still counts as inside.
    bool outside;
    if (eArrangement == UIDraggablePanel2::EArrangement::Horizontal)
    {
        CheckSize = size.x * 0.5f;
        outside = pos.x > clip.x + clip.z * 0.5f + CheckSize || pos.x < clip.x - clip.z * 0.5f - CheckSize;
    }
    else
    {
        CheckSize = size.y * 0.5f;
        outside = pos.y > clip.y + clip.w * 0.5f + CheckSize || pos.y < clip.y - clip.w * 0.5f - CheckSize;
    }
    SetSwitchObjectList(!outside);
}

void UIDragPanelContentsException::SetSwitchObjectList(bool bActive)
{
    for (int32_t i = 0; i < SwichObjectList->get_Count(); ++i)
    {
        // Empty entries and destroyed objects are skipped, so the list may outlive what it names.
        KestoEngine::GameObject* go = SwichObjectList->get_Item(i).Get();
        if (brask::IsAlive(go))
            go->SetActive(bActive);
    }
}

void UIDragPanelContentsException::Register(brask::ClassBuilder<UIDragPanelContentsException>& c)
{
    using Self = UIDragPanelContentsException;
    c.Name("", "UIDragPanelContentsException")
        .Constructor(&Self::Ctor)
        .Field("m_transform", &Self::m_transform, BRASK_FIELD_PRIVATE)
        .Field("draggablePanel", &Self::draggablePanel)
        .Field("m_collider", &Self::m_collider)
        .Field("SwichObjectList", &Self::SwichObjectList)
        .Field("CheckSize", &Self::CheckSize, BRASK_FIELD_PRIVATE)
        .Field("eArrangement", &Self::eArrangement, BRASK_FIELD_PRIVATE)
        .Method("Start", &Self::Start)
        .Method("Update", &Self::Update);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterUIDragPanelContentsExceptionClasses()
{
    brask::ClassOf<UIDragPanelContentsException>();
}
} // namespace game
