/*
 * Pushes one animated colour into the widget on the same object, which Awake looks up once and
 * Update then reuses.
 */
#include "zunda/AnimatedColor.h"

#include "zunda/UIWidget.h"

namespace zunda
{
void AnimatedColor::Awake()
{
    // Nothing is copied here, so the widget keeps its own colour until the first Update.
    mWidget = GetComponent<UIWidget>();
}

void AnimatedColor::Update()
{
    if (mWidget != nullptr)
        mWidget->set_color(color);
}

void AnimatedColor::Register(brask::ClassBuilder<AnimatedColor>& c)
{
    using Self = AnimatedColor;
    c.Name("", "AnimatedColor")
        .Field("color", &Self::color)
        .Field("mWidget", &Self::mWidget, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("Awake", &Self::Awake)
        .Method("Update", &Self::Update);
}
} // namespace zunda

namespace zunda
{
// The classes of this file, for the library's registration list.
void RegisterAnimatedColorClasses()
{
    brask::ClassOf<AnimatedColor>();
}
} // namespace zunda
