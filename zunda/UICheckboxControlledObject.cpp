/*
 * Sets the active state of target from the flag that OnActivate receives, then refreshes the panel
 * found from the target.
 */
#include "zunda/UICheckboxControlledObject.h"

#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/UIPanel.h"
#include "zunda/ZundaTools.h"

namespace zunda
{
void UICheckboxControlledObject::OnActivate(bool isActive)
{
    if (target == nullptr)
        return;
    ZundaTools::SetActive(target.Get(), inverse ? !isActive : isActive);
    // The refresh follows the activation so that the panel works from the new state. The search
    // starts at the target, not at this object, and finding no panel is no error.
    if (UIPanel* panel = ZundaTools::FindInParents<UIPanel>(target.Get()); brask::IsAlive(panel))
        panel->Refresh();
}

void UICheckboxControlledObject::Register(brask::ClassBuilder<UICheckboxControlledObject>& c)
{
    using Self = UICheckboxControlledObject;
    c.Name("", "UICheckboxControlledObject")
        .Field("target", &Self::target)
        .Field("inverse", &Self::inverse)
        .Method("OnActivate", &Self::OnActivate);
}
} // namespace zunda

namespace zunda
{
// The classes of this file, for the library's registration list.
void RegisterUICheckboxControlledObjectClasses()
{
    brask::ClassOf<UICheckboxControlledObject>();
}
} // namespace zunda
