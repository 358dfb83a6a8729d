#include "scripting-api/ui/graphics/SetPropertyUtility.h"

#include "scripting-api/ui/layout/PackageImage.h"

namespace KestoEngine::UI
{
// The setters take their field by reference and are called from C++ only; the runtime lists the
// class.
void SetPropertyUtility::Register(brask::ClassBuilder<SetPropertyUtility>& c)
{
    c.Name("KestoEngine.UI", "SetPropertyUtility", kPackageImage).Flags(BRASK_CLASS_ABSTRACT | BRASK_CLASS_SEALED);
}
} // namespace KestoEngine::UI
