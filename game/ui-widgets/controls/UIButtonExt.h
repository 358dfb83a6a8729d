#pragma once
// UIButtonExt: enables or disables a toolkit button together with the look of what lies under
// it, fading each widget to the button's disabled tint (or back) with a colour tween of its own.
namespace zunda
{
class UIButton;
}

namespace game
{
struct UIButtonExt
{
    // The button's state, and a fade of every label under it (inactive ones included).
    static void SetEnableWithLabel(zunda::UIButton* btn, bool bEnable, bool bImmediate);
    // The same for every widget under it, except those on the button's own colour target, which
    // the button colours itself.
    static void SetEnableWithOtherWidgets(zunda::UIButton* btn, bool bEnable, bool bImmediate);
};
} // namespace game
