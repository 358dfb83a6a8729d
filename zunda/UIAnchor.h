#pragma once
// UIAnchor: keeps its object on a side, corner or centre of a container (a clipped or unclipped
// panel, a widget's rectangle or a camera's screen), plus a fraction of the container's size;
// it places the object every frame, or once.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/math/Shapes.h"

namespace KestoEngine
{
class Animation;
class Camera;
class Transform;
} // namespace KestoEngine

namespace zunda
{
class UIPanel;
class UIRoot;
class UIWidget;

class UIAnchor : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(UIAnchor, KestoEngine::ZedaDurerurod)
public:
    enum class Side : int32_t
    {
        BottomLeft = 0,
        Left = 1,
        TopLeft = 2,
        Top = 3,
        TopRight = 4,
        Right = 5,
        BottomRight = 6,
        Bottom = 7,
        Center = 8,
    };

    bool mNeedsHalfPixelOffset;
    brask::Ref<KestoEngine::Camera> uiCamera;
    brask::Ref<UIWidget> widgetContainer;
    brask::Ref<UIPanel> panelContainer;
    Side side;
    bool halfPixelOffset;
    bool runOnlyOnce;
    KestoEngine::Vector2 relativeOffset;
    brask::Ref<KestoEngine::Transform> mTrans;
    brask::Ref<KestoEngine::Animation> mAnim;
    KestoEngine::Rect mRect;
    brask::Ref<UIRoot> mRoot;

    void Ctor();
    void Awake();
    void Start();
    void Update();
};
} // namespace zunda
BRASK_ENUM(zunda::UIAnchor::Side)
