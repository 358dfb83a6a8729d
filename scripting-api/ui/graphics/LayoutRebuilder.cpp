#include "scripting-api/ui/graphics/LayoutRebuilder.h"

#include "scripting-api/canvas/RectTransform.h"
#include "scripting-api/ui/layout/PackageImage.h"

namespace KestoEngine::UI
{
namespace
{
brask::StaticRef<LayoutRebuilder::RectList> s_Marked;
}

LayoutRebuilder::RectList* LayoutRebuilder::MarkedForTests()
{
    if (s_Marked.Get() == nullptr)
        s_Marked = RectList::New();
    return s_Marked.Get();
}

void LayoutRebuilder::ResetForTests()
{
    s_Marked = nullptr;
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect)
{
    MarkedForTests()->Add(rect);
}

void LayoutRebuilder::Register(brask::ClassBuilder<LayoutRebuilder>& c)
{
    c.Name("KestoEngine.UI", "LayoutRebuilder", kPackageImage)
        .Method("MarkLayoutForRebuild", &LayoutRebuilder::MarkLayoutForRebuild);
}
} // namespace KestoEngine::UI
