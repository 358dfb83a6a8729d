/*
 * Passes the UI controls one after another through brask::ClassOf in a single call, starting with
 * Selectable, on which InputField builds its construction and focus handling; a control that is
 * added to the package needs its own line in this list to be registered along with them.
 */
#include "scripting-api/ui/controls/ControlsRegistration.h"

#include "scripting-api/ui/controls/AspectRatioFitter.h"
#include "scripting-api/ui/controls/Button.h"
#include "scripting-api/ui/controls/CanvasScaler.h"
#include "scripting-api/ui/controls/InputField.h"
#include "scripting-api/ui/controls/ScrollRect.h"
#include "scripting-api/ui/controls/Scrollbar.h"
#include "scripting-api/ui/controls/Selectable.h"
#include "scripting-api/ui/controls/Slider.h"
#include "scripting-api/ui/controls/Toggle.h"

namespace KestoEngine::UI
{
void RegisterUIControlsScriptingClasses()
{
    brask::ClassOf<Selectable>();
    brask::ClassOf<Button>();
    brask::ClassOf<Toggle>();
    brask::ClassOf<ToggleGroup>();
    brask::ClassOf<Slider>();
    brask::ClassOf<Scrollbar>();
    brask::ClassOf<ScrollRect>();
    brask::ClassOf<AspectRatioFitter>();
    brask::ClassOf<CanvasScaler>();
    brask::ClassOf<InputField>();
}
} // namespace KestoEngine::UI
