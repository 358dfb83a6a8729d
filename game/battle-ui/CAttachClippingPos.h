#pragma once
// CAttachClippingPos: a panel's clip range that follows a moving object along x; once the object
// passes the end position the clipping is switched off and the component removes itself.
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/math/Vector.h"
#include "stand-ins/brask/Brask.h"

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
    void Awake();
    void Update();
    void SetAttachTransform(KestoEngine::Transform* _AttachTransform, float _EndPosX, float _RevisionX);

    brask::Ref<zunda::UIPanel> ClippingPanel;
    KestoEngine::Vector4 Cliprange;
    brask::Ref<KestoEngine::Transform> AttachTransform;
    float EndPosX;
    float RevisionX;
};
} // namespace game
