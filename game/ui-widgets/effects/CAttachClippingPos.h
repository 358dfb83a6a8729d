#pragma once
// CAttachClippingPos: a clip range that follows a moving object. On its object's panel, once
// given the object to follow, each frame the clip range's centre x is the followed object's local
// x plus a correction; past the end x the panel stops clipping, moves to (0, 0, -1) and the
// component removes itself. The login screen's logo effect adds it at run time.
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/math/Vector.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class Transform;
}

namespace zunda
{
class UIPanel;
}

namespace game
{
class CAttachClippingPos : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CAttachClippingPos, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<zunda::UIPanel> ClippingPanel;
    KestoEngine::Vector4 Cliprange; // the panel's clip range at Awake: centre x, centre y, width, height
    brask::Ref<KestoEngine::Transform> AttachTransform;
    float EndPosX;
    float RevisionX;

    void Awake();
    void Update();
    void SetAttachTransform(KestoEngine::Transform* _AttachTransform, float _EndPosX, float _RevisionX);
};
} // namespace game
