#pragma once
// UIScrollListItemBase: the base of the items a recycling scroll list (UIDraggablePanel2) shows.
// An item knows its data object and data index, decides whether it has scrolled out of view, and
// redraws itself in UpdateScrollItem, which game item classes override.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"

namespace KestoEngine
{
class Transform;
}

namespace game
{
class UIDraggablePanel2;

class UIScrollListItemBase : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(UIScrollListItemBase, KestoEngine::ZedaDurerurod)
public:
    // The margin beyond the clip edge before an item without a box collider counts as out of view.
    static constexpr float kDefaultRevision = 30.0f;

    brask::Object* get_dataObject() { return m_dataObject.Get(); }
    // Stores the object and redraws the item.
    void set_dataObject(brask::Object* value);
    UIDraggablePanel2* get_ParentPanel2() { return m_ParentPanel2.Get(); }
    void set_ParentPanel2(UIDraggablePanel2* value) { m_ParentPanel2 = value; }
    bool get_Destroyable() { return m_Destroyable; }
    void set_Destroyable(bool value) { m_Destroyable = value; }
    int32_t get_Index() { return m_Index; }
    void set_Index(int32_t value) { m_Index = value; }
    float get_RevisionValue() { return m_RevisionValue; }
    void set_RevisionValue(float value) { m_RevisionValue = value; }

    // Finds the owning list on the parent (or, under a grid, the grandparent) and takes the
    // out-of-view margin from the item's box collider.
    virtual void Start();
    // Destroyable = the item lies farther than RevisionValue beyond the clip rectangle along the
    // list's axis.
    virtual void UpdateAble();
    // Redraws the item for dataObject and Index; nothing in the base.
    virtual void UpdateScrollItem() {}

    // The list binds items by writing the data object directly, then redraws them once.
    void SetDataObjectWithoutUpdate(brask::Object* value) { m_dataObject = value; }

private:
    brask::Ref<brask::Object> m_dataObject;

protected:
    brask::Ref<KestoEngine::Transform> m_transform;

private:
    brask::Ref<UIDraggablePanel2> m_ParentPanel2;
    bool m_Destroyable;
    int32_t m_Index;
    float m_RevisionValue;
};
} // namespace game
