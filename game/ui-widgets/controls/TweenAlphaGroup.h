#pragma once
// TweenAlphaGroup: fades every widget under its object (inactive ones included, taken once at
// Awake or on RefreshWidgetList) from `from` to `to`; with justEffect it drives the widgets' extra
// alpha factor instead of their colour.
#include "stand-ins/brask/ClassLibrary.h"
#include "zunda/UITweener.h"

namespace zunda
{
class UIWidget;
}

namespace game
{
class TweenAlphaGroup : public zunda::UITweener
{
    BRASK_CLASS(TweenAlphaGroup, zunda::UITweener)
public:
    using WidgetList = System::Collections::Generic::List<brask::Ref<zunda::UIWidget>>;

    float from;
    float to;
    bool justEffect;
    brask::Ref<WidgetList> mWidgetList;

    void Ctor();
    void Awake() { RefreshWidgetList(); }
    void RefreshWidgetList();
    // The first widget's alpha (or extra factor); 0 for an empty group.
    float get_alpha();
    void set_alpha(float value);
    void OnUpdate(float factor, bool isFinished) override;

    static TweenAlphaGroup* Begin(KestoEngine::GameObject* go, float duration, float alpha);
};
} // namespace game
