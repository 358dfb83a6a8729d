#pragma once
// UICenterOnChild: sits on the object whose direct children are a scrolling list's items; when a
// drag ends (and when enabled) it springs the list so that the child nearest the clip centre,
// allowing for the drag's momentum, is centred.
#include "scripting-api/behaviours/Behaviours.h"
#include "zunda/SpringPanel.h"

namespace KestoEngine
{
class GameObject;
class Transform;
} // namespace KestoEngine

namespace zunda
{
class UIDraggablePanel;

class UICenterOnChild : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(UICenterOnChild, KestoEngine::ZedaDurerurod)
public:
    float springStrength;
    brask::Ref<SpringPanel::OnFinished> onFinished;
    brask::Ref<UIDraggablePanel> mDrag;
    brask::Ref<KestoEngine::GameObject> mCenteredObject;

    void Ctor() { springStrength = 8.0f; }
    KestoEngine::GameObject* get_centeredObject() { return mCenteredObject.Get(); }
    // Centres the child nearest the aim point.
    void Recenter();
    // Centres the given child.
    void Recenter(KestoEngine::Transform* closest);
    void OnEnable();
    void OnDragFinished();

private:
    // Finds the draggable panel and takes over its drag-finished listeners; false when the
    // component cannot work.
    bool FindPanel();
    // The world position of the clip centre, and momentum cleared; false without a panel.
    bool ClipCentre(KestoEngine::Vector3& centre, KestoEngine::Vector3& momentum);
    void CenterOn(KestoEngine::Transform* child, KestoEngine::Vector3 centre);
};
} // namespace zunda
