#pragma once
// TweenColor: tints the first widget on the object or below it, the material of the object's
// renderer and the object's light from `from` to `to`.
#include "scripting-api/math/Shapes.h"
#include "zunda/UITweener.h"

namespace KestoEngine
{
class Light;
class Material;
} // namespace KestoEngine

namespace zunda
{
class UIWidget;

class TweenColor : public UITweener
{
    BRASK_CLASS(TweenColor, UITweener)
public:
    KestoEngine::Color from;
    KestoEngine::Color to;
    brask::Ref<UIWidget> mWidget;
    brask::Ref<KestoEngine::Material> mMat;
    brask::Ref<KestoEngine::Light> mLight;

    void Ctor();
    void Awake();

    // The widget's colour, else the light's, else the material's, else black; a write goes to every
    // target found, and a light shines only while its colour is above black.
    KestoEngine::Color get_color();
    void set_color(KestoEngine::Color value);
    void OnUpdate(float factor, bool isFinished) override;

    // Tints from the current colour to `color` over `duration`; at once when duration <= 0.
    static TweenColor* Begin(KestoEngine::GameObject* go, float duration, KestoEngine::Color color);
};
} // namespace zunda
