#pragma once
// UIStretch: scales its object to a fraction of a container: a panel's clip area, a widget's
// rectangle or a camera's pixel rectangle (in the root's virtual units when a root scales the
// interface); two styles keep the content's own aspect ratio while covering or fitting.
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

class UIStretch : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(UIStretch, KestoEngine::ZedaDurerurod)
public:
    enum class Style : int32_t
    {
        None = 0,
        Horizontal = 1,
        Vertical = 2,
        Both = 3,
        BasedOnHeight = 4,
        FillKeepingRatio = 5,
        FitInternalKeepingRatio = 6,
    };

    brask::Ref<KestoEngine::Camera> uiCamera;
    brask::Ref<UIWidget> widgetContainer;
    brask::Ref<UIPanel> panelContainer;
    Style style;
    KestoEngine::Vector2 relativeSize;
    KestoEngine::Vector2 initialSize;
    brask::Ref<KestoEngine::Transform> mTrans;
    brask::Ref<UIRoot> mRoot;
    brask::Ref<KestoEngine::Animation> mAnim;
    KestoEngine::Rect mRect;

    void Ctor();
    void Awake();
    void Start();
    void Update();
};
} // namespace zunda
BRASK_ENUM(zunda::UIStretch::Style)
