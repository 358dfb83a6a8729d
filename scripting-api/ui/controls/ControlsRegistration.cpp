#include "scripting-api/ui/controls/ControlsRegistration.h"

#include "scripting-api/ui/controls/AspectRatioFitter.h"
#include "scripting-api/ui/controls/CanvasScaler.h"

namespace KestoEngine::UI
{
void RegisterUIControlsScriptingClasses()
{
    brask::ClassOf<AspectRatioFitter>();
    brask::ClassOf<CanvasScaler>();
}
} // namespace KestoEngine::UI
