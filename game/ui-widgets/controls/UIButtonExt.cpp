/*
 * Switches a button's state and then walks the widgets below it, giving each a TweenColor whose
 * `from` is the widget's own colour and whose `to` is the dimmed one. That tween stays on the
 * widget and serves as its memory: later calls only play it forward to dim or backward to restore.
 * Both public methods share this walk and differ in the widget type and in whether the button's
 * colour target is left out.
 */
#include "game/ui-widgets/controls/UIButtonExt.h"

#include "zunda/TweenColor.h"
#include "zunda/UIButtonColor.h"
#include "zunda/UILabel.h"

namespace game
{
namespace
{
// Seconds of the fade to the disabled tint and back.
constexpr float kFadeSeconds = 0.15f;

template <class W> void SetEnable(zunda::UIButton* btn, bool bEnable, bool bImmediate, bool skipTweenTarget)
{
    // A call that wouldn't change the state ends here, so repeating it doesn't restart the fades.
    if (btn == nullptr || btn->get_isEnabled() == bEnable)
        return;
    btn->set_isEnabled(bEnable);
    brask::Array<brask::Ref<W>>* widgets = btn->template GetComponentsInChildren<W>(true);
    for (uintptr_t i = 0; widgets != nullptr && i < widgets->Length(); ++i)
    {
        W* w = (*widgets)[i].Get();
        if (!brask::IsAlive(w))
            continue;
        KestoEngine::GameObject* go = w->get_gameObject();
        if (skipTweenTarget && go == btn->tweenTarget.Get())
            continue;
        zunda::TweenColor* tween = go->template GetComponent<zunda::TweenColor>();
        if (!brask::IsAlive(tween))
        {
            // A widget never dimmed is at its own colour already: enabling stops at the first one.
            if (bEnable)
                return;
            const KestoEngine::Color own = w->get_color();
            // The tint multiplies the own colour by component: a red of 0.8 with a tint of 0.5
            // dims to 0.4.
            tween = zunda::TweenColor::Begin(go, kFadeSeconds, own * btn->disabledColor);
            // Fixed to the colour read before the tween began, because enabling later returns to
            // this value.
            tween->from = own;
        }
        if (bImmediate)
        {
            tween->set_color(bEnable ? tween->from : tween->to);
            // Stopped so that a fade still under way can't overwrite the colour just set.
            tween->set_enabled(false);
        }
        else
            tween->Play(!bEnable);
    }
}
} // namespace

void UIButtonExt::SetEnableWithLabel(zunda::UIButton* btn, bool bEnable, bool bImmediate)
{
    SetEnable<zunda::UILabel>(btn, bEnable, bImmediate, false);
}

void UIButtonExt::SetEnableWithOtherWidgets(zunda::UIButton* btn, bool bEnable, bool bImmediate)
{
    SetEnable<zunda::UIWidget>(btn, bEnable, bImmediate, true);
}
} // namespace game
