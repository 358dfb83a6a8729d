/*
 * Fills UIPanel's one cover slot on enable and empties it on disable.
 */
#include "zunda/UIScreenCover.h"

#include "zunda/UIPanel.h"
#include "zunda/UIWidget.h"

namespace zunda
{
UIWidget* UIScreenCover::Widget()
{
    return GetComponent<UIWidget>();
}

void UIScreenCover::OnEnable()
{
    // Without a live widget the present cover stays.
    if (UIWidget* widget = Widget(); brask::IsAlive(widget))
        UIPanel::SetScreenCover(widget);
}

void UIScreenCover::OnDisable()
{
    UIWidget* widget = Widget();
    // If A is enabled, then B, then A is disabled, A finds B's widget in the slot and leaves it.
    if (widget != nullptr && brask::ReferencesEqual(UIPanel::GetScreenCover(), widget))
        UIPanel::SetScreenCover(nullptr);
}

void UIScreenCover::Register(brask::ClassBuilder<UIScreenCover>& c)
{
    using Self = UIScreenCover;
    c.Name("", "UIScreenCover").Method("OnEnable", &Self::OnEnable).Method("OnDisable", &Self::OnDisable);
}
} // namespace zunda

namespace zunda
{
// The classes of this file, for the library's registration list.
void RegisterUIScreenCoverClasses()
{
    brask::ClassOf<UIScreenCover>();
}
} // namespace zunda
