/*
 * Moves a panel's clip range along x with a followed transform. Awake reads the panel and its
 * range, SetAttachTransform supplies the target and the limit, and Update does the work each
 * frame, idling until both panel and target are there.
 */
#include "game/battle-ui/CAttachClippingPos.h"

#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UIPanel.h"

namespace game
{
void CAttachClippingPos::Awake()
{
    ClippingPanel = get_gameObject()->GetComponent<zunda::UIPanel>();
    // The range is read once; afterwards just x is replaced, so y, z and w keep the values the
    // panel had on waking.
    if (ClippingPanel != nullptr)
        Cliprange = ClippingPanel->get_clipRange();
}

void CAttachClippingPos::SetAttachTransform(KestoEngine::Transform* _AttachTransform, float _EndPosX, float _RevisionX)
{
    AttachTransform = _AttachTransform;
    EndPosX = _EndPosX;
    RevisionX = _RevisionX;
}

void CAttachClippingPos::Update()
{
    if (AttachTransform == nullptr || ClippingPanel == nullptr)
        return;
    const float x = AttachTransform->get_localPosition().x + RevisionX;
    Cliprange.x = x;
    // The limit is tested against the corrected x: a target at 100 with RevisionX 20 gives 120,
    // which is past an EndPosX of 110. At exactly EndPosX the panel still clips.
    if (x > EndPosX)
    {
        ClippingPanel->set_clipping(zunda::UIPanel::Clipping::None);
        ClippingPanel->get_transform()->set_localPosition(KestoEngine::Vector3(0.0f, 0.0f, -1.0f));
        KestoEngine::Object::Destroy(this);
        // Returning here keeps the clip range from being written again once clipping is off.
        return;
    }
    ClippingPanel->set_clipRange(KestoEngine::Vector4(x, Cliprange.y, Cliprange.z, Cliprange.w));
}

void CAttachClippingPos::Register(brask::ClassBuilder<CAttachClippingPos>& c)
{
    using Self = CAttachClippingPos;
    c.Name("", "CAttachClippingPos")
        .Field("ClippingPanel", &Self::ClippingPanel)
        .Field("AttachTransform", &Self::AttachTransform)
        .Field("EndPosX", &Self::EndPosX)
        .Field("RevisionX", &Self::RevisionX)
        .Method("Awake", &Self::Awake)
        .Method("Update", &Self::Update)
        .Method("SetAttachTransform", &Self::SetAttachTransform);
}
} // namespace game
