/*
 * Runs through the example classes in one function and calls StaticClass on each, dropping the
 * result because only the side effect of asking is wanted. The calls fall into three groups: the
 * inventory, the drag-and-drop demo with the texture downloader, and the small behaviours. An
 * example class added later needs its own line here to be covered by this call.
 */
#include "zunda/examples/ExampleClasses.h"

#include "zunda/examples/DownloadTexture.h"
#include "zunda/examples/DragDrop.h"
#include "zunda/examples/ExampleBehaviours.h"
#include "zunda/examples/ExampleItems.h"
#include "zunda/examples/InvDatabase.h"
#include "zunda/examples/InvEquipment.h"
#include "zunda/examples/UICursor.h"
#include "zunda/examples/UIItemSlot.h"

namespace zunda
{
void RegisterExampleClasses()
{
    // The inventory.
    InvStat::StaticClass();
    // A plain brask::Object, not a component. Its Slot enum has no line here, as InvBaseItem.cpp
    // registers it through BRASK_ENUM_REGISTER.
    InvBaseItem::StaticClass();
    InvGameItem::StaticClass();
    InvDatabase::StaticClass();
    InvAttachmentPoint::StaticClass();
    InvEquipment::StaticClass();
    EquipItems::StaticClass();
    EquipRandomItem::StaticClass();
    UICursor::StaticClass();
    UIItemSlot::StaticClass();
    UIEquipmentSlot::StaticClass();
    UIStorageSlot::StaticClass();
    UIItemStorage::StaticClass();
    ExampleItems::StaticClass();
    // The drag-and-drop demo and the texture downloader.
    DragDropRoot::StaticClass();
    DragDropContainer::StaticClass();
    DragDropItem::StaticClass();
    DragDropSurface::StaticClass();
    DownloadTexture::StaticClass();
    // The small behaviours.
    LagPosition::StaticClass();
    LagRotation::StaticClass();
    LoadLevelOnClick::StaticClass();
    LookAtTarget::StaticClass();
    PanWithMouse::StaticClass();
    PlayIdleAnimations::StaticClass();
    SetColorOnSelection::StaticClass();
    ShaderQuality::StaticClass();
    Spin::StaticClass();
    SpinWithMouse::StaticClass();
    WindowAutoYaw::StaticClass();
    WindowDragTilt::StaticClass();
}
} // namespace zunda
