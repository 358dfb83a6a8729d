#pragma once
// UITooltip: the one tooltip window of a scene: a label with an optional sliced background,
// shown at the pointer with a text and faded (and, with scalingTransitions, scaled and slid) in and
// out. Any code shows or hides it through the static ShowText; the tooltip that woke last is the
// one shown.
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/math/Vector.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class Camera;
class Transform;
} // namespace KestoEngine

namespace zunda
{
class UILabel;
class UISprite;
class UIWidget;

class UITooltip : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(UITooltip, KestoEngine::ZedaDurerurod)
public:
    using Vector3 = KestoEngine::Vector3;
    // The fade counts as arrived this close to its target.
    static constexpr float kArrived = 0.001f;

    static inline brask::StaticRef<UITooltip> mInstance;

    brask::Ref<KestoEngine::Camera> uiCamera;
    brask::Ref<UILabel> text;
    brask::Ref<UISprite> background;
    float appearSpeed;
    bool scalingTransitions;
    brask::Ref<KestoEngine::Transform> mTrans;
    float mTarget;
    float mCurrent;
    Vector3 mPos;
    Vector3 mSize;
    brask::Ref<brask::Array<brask::Ref<UIWidget>>> mWidgets;

    void Ctor();

    // Shows the text at the pointer (an empty or null text hides the tooltip); nothing without a
    // tooltip in the scene.
    static void ShowText(brask::String* tooltipText);

    void Awake();
    void OnDestroy();
    void Start();
    void Update();

protected:
    void SetText(brask::String* tooltipText);
    void SetAlpha(float val);
};
} // namespace zunda
