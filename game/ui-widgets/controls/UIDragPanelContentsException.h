#pragma once
// UIDragPanelContentsException: sits on an item of a scrolling list and switches a chosen set of
// the item's objects off while the item's box lies wholly outside the panel's clip rectangle
// along the scroll axis, and on again when it comes back; set every frame.
#include "game/ui-widgets/controls/UIDraggablePanel2.h" // EArrangement
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class BoxCollider;
class GameObject;
class Transform;
} // namespace KestoEngine

namespace zunda
{
class UIDraggablePanel;
}

namespace game
{
class UIDragPanelContentsException : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(UIDragPanelContentsException, KestoEngine::ZedaDurerurod)
public:
    using ObjectList = System::Collections::Generic::List<brask::Ref<KestoEngine::GameObject>>;

    brask::Ref<KestoEngine::Transform> m_transform;
    brask::Ref<zunda::UIDraggablePanel> draggablePanel;
    brask::Ref<KestoEngine::BoxCollider> m_collider;
    brask::Ref<ObjectList> SwichObjectList;
    float CheckSize;
    UIDraggablePanel2::EArrangement eArrangement;

    void Ctor();
    void Start();
    void Update();

private:
    void SetSwitchObjectList(bool bActive);
};
} // namespace game
