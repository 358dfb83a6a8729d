#pragma once
// EndlessScrollerItem: one row of the endless scroller. It holds the data object it shows, draws
// it through UpdateItemInfo (a subclass does the drawing; the base draws nothing), takes a tap as
// the message "OnClick", and marks itself free for rebinding once it has left the band from two
// rows above the view to six rows below the content's origin.
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/math/Vector.h"

namespace KestoEngine
{
class Transform;
}

namespace game
{
class EndlessScrollerItem : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(EndlessScrollerItem, KestoEngine::ZedaDurerurod)
public:
    // The freeing band in row heights: above +2 or below -6 (the content's parent's space).
    static constexpr float kFreeAbove = 2.0f;
    static constexpr float kFreeBelow = -6.0f;

    brask::Ref<KestoEngine::Transform> mParentTrans;
    bool mDestroyable;
    brask::Ref<brask::Object> mScrollerItemData;
    brask::Ref<KestoEngine::Transform> mTrans;
    KestoEngine::Vector3 mPosition;
    KestoEngine::Vector3 mLocalPosition;

    virtual void OnClick() {}
    virtual void UpdateItemInfo(brask::Object* data) { (void)data; }

    brask::Object* get_ScrollerItemData() { return mScrollerItemData.Get(); }
    void set_ScrollerItemData(brask::Object* value);
    void InitPosition();
    // The freeing test of each frame.
    void UpdateTableItem();

    void Awake() { InitPosition(); }
    void Start() { InitPosition(); }
    void Update() { UpdateTableItem(); }
};
} // namespace game
