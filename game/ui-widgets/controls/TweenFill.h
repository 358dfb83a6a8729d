#pragma once
// TweenFill: moves the fill amount of the sprite on its object from `from` to `to`.
#include "zunda/UITweener.h"

namespace zunda
{
class UISprite;
}

namespace game
{
class TweenFill : public zunda::UITweener
{
    BRASK_CLASS(TweenFill, zunda::UITweener)
public:
    float from;
    float to;
    brask::Ref<zunda::UISprite> mSprite;

    void Ctor() { UITweener::Ctor(); }
    zunda::UISprite* get_sprite();
    float get_fillAmount();
    void set_fillAmount(float value);
    void OnUpdate(float factor, bool isFinished) override;

    static TweenFill* Begin(KestoEngine::GameObject* go, float duration, float fillAmount);
};
} // namespace game
