/*
 * Pushes one animated opacity value into the widget and panel found on the same object. Awake
 * looks both up once and Update reuses those references, so a component added later is not picked
 * up.
 */
#include "zunda/AnimatedAlpha.h"

#include "zunda/UIPanel.h"
#include "zunda/UIWidget.h"

namespace zunda
{
void AnimatedAlpha::Awake()
{
    mWidget = GetComponent<UIWidget>();
    mPanel = GetComponent<UIPanel>();
    // Applies the starting alpha at once instead of waiting for the first frame update.
    Update();
}

void AnimatedAlpha::Update()
{
    if (mWidget != nullptr)
        mWidget->set_alpha(alpha);
    if (mPanel != nullptr)
        mPanel->set_alpha(alpha);
}

void AnimatedAlpha::Register(brask::ClassBuilder<AnimatedAlpha>& c)
{
    using Self = AnimatedAlpha;
    c.Name("", "AnimatedAlpha")
        .Field("alpha", &Self::alpha)
        .Field("mWidget", &Self::mWidget, BRASK_FIELD_PRIVATE)
        .Field("mPanel", &Self::mPanel, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("Awake", &Self::Awake)
        .Method("Update", &Self::Update);
}
} // namespace zunda

namespace zunda
{
// The classes of this file, for the library's registration list.
void RegisterAnimatedAlphaClasses()
{
    brask::ClassOf<AnimatedAlpha>();
}
} // namespace zunda
