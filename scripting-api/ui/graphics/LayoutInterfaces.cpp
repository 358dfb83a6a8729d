#include "scripting-api/ui/graphics/LayoutInterfaces.h"

#include "scripting-api/ui/layout/PackageImage.h"

namespace KestoEngine::UI
{
void ILayoutElement::Register(brask::ClassBuilder<ILayoutElement>& c)
{
    c.Name("KestoEngine.UI", "ILayoutElement", kPackageImage)
        .Interface()
        .Abstract<void()>("CalculateLayoutInputHorizontal")
        .Abstract<void()>("CalculateLayoutInputVertical")
        .Abstract<float()>("get_minWidth")
        .Abstract<float()>("get_preferredWidth")
        .Abstract<float()>("get_flexibleWidth")
        .Abstract<float()>("get_minHeight")
        .Abstract<float()>("get_preferredHeight")
        .Abstract<float()>("get_flexibleHeight")
        .Abstract<int32_t()>("get_layoutPriority");
}

void ILayoutController::Register(brask::ClassBuilder<ILayoutController>& c)
{
    c.Name("KestoEngine.UI", "ILayoutController", kPackageImage)
        .Interface()
        .Abstract<void()>("SetLayoutHorizontal")
        .Abstract<void()>("SetLayoutVertical");
}

void ILayoutGroup::Register(brask::ClassBuilder<ILayoutGroup>& c)
{
    c.Name("KestoEngine.UI", "ILayoutGroup", kPackageImage).Interface().Implements(brask::ClassOf<ILayoutController>());
}

void ILayoutSelfController::Register(brask::ClassBuilder<ILayoutSelfController>& c)
{
    c.Name("KestoEngine.UI", "ILayoutSelfController", kPackageImage)
        .Interface()
        .Implements(brask::ClassOf<ILayoutController>());
}

void ILayoutIgnorer::Register(brask::ClassBuilder<ILayoutIgnorer>& c)
{
    c.Name("KestoEngine.UI", "ILayoutIgnorer", kPackageImage).Interface().Abstract<bool()>("get_ignoreLayout");
}
} // namespace KestoEngine::UI
