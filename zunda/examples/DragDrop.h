#pragma once
// The toolkit's drag-and-drop example: items (DragDropItem) dragged by touch or the left mouse
// button under the root that carries dragged items (DragDropRoot), dropped into containers
// (DragDropContainer) whose table lays them out again, or onto surfaces (DragDropSurface) that
// place the item's model where it fell.
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/math/Vector.h"

namespace zunda
{
class DragDropRoot : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(DragDropRoot, KestoEngine::ZedaDurerurod)
public:
    // The parent of items while they are dragged.
    static inline brask::StaticRef<KestoEngine::Transform> root;

    void Ctor() {}
    void Awake() { root = get_transform(); }

    static void ResetForTests() { root = nullptr; }
};

// Marks an object that takes dropped items as its children.
class DragDropContainer : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(DragDropContainer, KestoEngine::ZedaDurerurod)
public:
    void Ctor() {}
};

class DragDropItem : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(DragDropItem, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<KestoEngine::GameObject> prefab; // what a surface makes of this item
    brask::Ref<KestoEngine::Transform> mTrans;
    bool mIsDragging;
    bool mSticky;
    brask::Ref<KestoEngine::Transform> mParent; // the parent before the drag

    void Ctor() {}
    void Awake() { mTrans = get_transform(); }
    void OnPress(bool isPressed);
    void OnDrag(KestoEngine::Vector2 delta);

private:
    void Drop();
};

class DragDropSurface : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(DragDropSurface, KestoEngine::ZedaDurerurod)
public:
    bool rotatePlacedObject;

    void Ctor() {}
    void OnDrop(KestoEngine::GameObject* go);
};
} // namespace zunda
