/*
 * Carries an item from press to drop. OnPress turns the item's collider off while it is held, so
 * that the pointer's ray can reach what lies beneath; OnDrag moves the item under the drag root,
 * and the release calls Drop, which picks the new parent from UICamera::lastHit. A surface works
 * from its own OnDrop message instead: it places a copy of the item's prefab and destroys the
 * item.
 */
#include "zunda/examples/DragDrop.h"

#include "scripting-api/core/Object.h"
#include "scripting-api/math/Quaternion.h"
#include "scripting-api/physics/Collider.h"
#include "scripting-api/physics/Physics.h" // RaycastHit
#include "zunda/UICamera.h"
#include "zunda/UITable.h"
#include "zunda/ZundaTools.h"

namespace zunda
{
using KestoEngine::Vector3;

namespace
{
void EnableCollider(KestoEngine::Component* c, bool enabled)
{
    if (auto* collider = static_cast<KestoEngine::Collider*>(c->get_collider()))
        collider->set_enabled(enabled);
}
} // namespace

void DragDropItem::OnPress(bool isPressed)
{
    if (!get_enabled())
        return;
    UICamera* camera = UICamera::current.Get();
    if (isPressed)
    {
        // mSticky records that this item was the one to turn stickyPress on, so the release does
        // not clear a setting that was already on before the press.
        if (camera != nullptr && !camera->stickyPress)
        {
            mSticky = true;
            camera->stickyPress = true;
        }
    }
    else if (mSticky)
    {
        mSticky = false;
        if (camera != nullptr)
            camera->stickyPress = false;
    }
    // The flag is cleared before the drop is decided, so its old value is kept for the test below.
    const bool wasDragged = mIsDragging;
    mIsDragging = false;
    EnableCollider(this, !isPressed);
    // A press released without a drag (a click, or a button that drags nothing) leaves the item
    // where it is: it has no parent before a drag to go back to.
    if (!isPressed && wasDragged)
        Drop();
}

void DragDropItem::OnDrag(KestoEngine::Vector2 delta)
{
    // A touch or the left mouse button (-1); the right and middle buttons drag nothing.
    if (!get_enabled() || UICamera::currentTouchID <= -2)
        return;
    if (mTrans == nullptr)
        mTrans = get_transform();
    // The first drag event only moves the item under the root and flattens its z; its delta is not
    // applied. Movement starts with the second event.
    if (!mIsDragging)
    {
        mIsDragging = true;
        // Has to be read before set_parent replaces it: Drop returns the item here when no
        // container is hit.
        mParent = mTrans->get_parent();
        mTrans->set_parent(DragDropRoot::root.Get());
        Vector3 pos = mTrans->get_localPosition();
        pos.z = 0.0f;
        mTrans->set_localPosition(pos);
        ZundaTools::MarkParentAsChanged(get_gameObject());
    }
    else
        mTrans->set_localPosition(mTrans->get_localPosition() + Vector3(delta.x, delta.y, 0.0f));
}

void DragDropItem::Drop()
{
    if (mTrans == nullptr)
        mTrans = get_transform();
    KestoEngine::Collider* hit = UICamera::lastHit.collider();
    // The container must sit on the very object that was hit; its ancestors are not searched.
    DragDropContainer* container = hit != nullptr ? hit->get_gameObject()->GetComponent<DragDropContainer>() : nullptr;
    if (container != nullptr)
    {
        mTrans->set_parent(container->get_transform());
        Vector3 pos = mTrans->get_localPosition();
        pos.z = 0.0f;
        mTrans->set_localPosition(pos);
    }
    else
        mTrans->set_parent(mParent.Get());
    // The search runs after the change of parent, so it finds the table above the item's new
    // place, or the old one when the item went back.
    if (UITable* table = ZundaTools::FindInParents<UITable>(get_gameObject()))
        table->repositionNow = true;
    ZundaTools::MarkParentAsChanged(get_gameObject());
}

void DragDropSurface::OnDrop(KestoEngine::GameObject* go)
{
    DragDropItem* item = go != nullptr ? go->GetComponent<DragDropItem>() : nullptr;
    if (item == nullptr)
        return;
    KestoEngine::GameObject* placed = ZundaTools::AddChild(get_gameObject(), item->prefab.Get());
    if (brask::IsAlive(placed))
    {
        KestoEngine::Transform* t = placed->get_transform();
        t->set_position(UICamera::lastHit.point());
        // LookRotation points z along the surface normal, and the 90 degree turn about x then
        // brings the model's y axis onto it. On a floor with normal (0, 1, 0) the model stands
        // upright.
        if (rotatePlacedObject)
            t->set_rotation(KestoEngine::Quaternion::LookRotation(UICamera::lastHit.normal()) *
                            KestoEngine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
    }
    KestoEngine::Object::Destroy(go);
}

void DragDropRoot::Register(brask::ClassBuilder<DragDropRoot>& c)
{
    c.Name("", "DragDropRoot").Constructor(&DragDropRoot::Ctor).Method("Awake", &DragDropRoot::Awake);
}

void DragDropContainer::Register(brask::ClassBuilder<DragDropContainer>& c)
{
    c.Name("", "DragDropContainer").Constructor(&DragDropContainer::Ctor);
}

// Drop has no entry here: it is private and reached through OnPress.
void DragDropItem::Register(brask::ClassBuilder<DragDropItem>& c)
{
    c.Name("", "DragDropItem")
        .Field("prefab", &DragDropItem::prefab)
        .Field("mTrans", &DragDropItem::mTrans, BRASK_FIELD_PRIVATE)
        .Field("mIsDragging", &DragDropItem::mIsDragging, BRASK_FIELD_PRIVATE)
        .Field("mSticky", &DragDropItem::mSticky, BRASK_FIELD_PRIVATE)
        .Field("mParent", &DragDropItem::mParent, BRASK_FIELD_PRIVATE)
        .Constructor(&DragDropItem::Ctor)
        .Method("Awake", &DragDropItem::Awake)
        .Method("OnPress", &DragDropItem::OnPress)
        .Method("OnDrag", &DragDropItem::OnDrag);
}

void DragDropSurface::Register(brask::ClassBuilder<DragDropSurface>& c)
{
    c.Name("", "DragDropSurface")
        .Field("rotatePlacedObject", &DragDropSurface::rotatePlacedObject)
        .Constructor(&DragDropSurface::Ctor)
        .Method("OnDrop", &DragDropSurface::OnDrop);
}
} // namespace zunda
