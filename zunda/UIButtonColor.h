#pragma once
// UIButtonColor tints its target towards a hover or pressed colour and back to the colour it had
// at start; UIButton adds the enabled state of its collider, shown with a disabled colour.
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/math/Shapes.h"

namespace zunda
{
class UIButtonColor : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(UIButtonColor, KestoEngine::ZedaDurerurod)
public:
    using Color = KestoEngine::Color;

    brask::Ref<KestoEngine::GameObject> tweenTarget;
    Color hover;
    Color pressed;
    float duration;
    Color mColor;
    bool mStarted;
    bool mHighlighted;

    void Ctor();

    // The rest colour; reading before start takes it from the target first.
    Color get_defaultColor();
    void set_defaultColor(Color value) { mColor = value; }

    void Start();
    virtual void OnEnable();
    void OnDisable();
    virtual void OnPress(bool isPressed);
    virtual void OnHover(bool isOver);

protected:
    // Takes the target and its rest colour; without anything to colour it warns and disables itself.
    void Init();
};

class UIButton : public UIButtonColor
{
    BRASK_CLASS(UIButton, UIButtonColor)
public:
    Color disabledColor;

    void Ctor();

    // Whether the object has a collider and it is enabled; writing switches the collider and
    // fades to the matching colour.
    bool get_isEnabled();
    void set_isEnabled(bool value);
    void UpdateColor(bool shouldBeEnabled, bool immediate);

    void OnEnable() override;
    void OnPress(bool isPressed) override;
    void OnHover(bool isOver) override;
};
} // namespace zunda
