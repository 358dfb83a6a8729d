/*
 * Requests the class record of each listed UI type in one pass, from the update registry through
 * graphics, text and layout to the tween type. It holds no state and does no other work.
 */
#include "scripting-api/ui/graphics/GraphicsRegistration.h"

#include "scripting-api/ui/graphics/FontUpdateTracker.h"
#include "scripting-api/ui/graphics/GraphicRaycaster.h"
#include "scripting-api/ui/graphics/Image.h"
#include "scripting-api/ui/graphics/LayoutInterfaces.h"
#include "scripting-api/ui/graphics/LayoutRebuilder.h"
#include "scripting-api/ui/graphics/LayoutUtility.h"
#include "scripting-api/ui/graphics/Mask.h"
#include "scripting-api/ui/graphics/RawImage.h"
#include "scripting-api/ui/graphics/SetPropertyUtility.h"
#include "scripting-api/ui/graphics/StencilMaterial.h"
#include "scripting-api/ui/graphics/Text.h"
#include "scripting-api/ui/graphics/VertexEffects.h"

namespace KestoEngine::UI
{
void RegisterUIGraphicsScriptingClasses()
{
    // ClassOf is called here for its effect, and its result is not used. A class added to this
    // library needs its own line here and its header above, since the list is written by hand and
    // nothing in this function discovers classes.
    brask::ClassOf<CanvasUpdateRegistry>();
    brask::ClassOf<GraphicRegistry>();
    brask::ClassOf<GraphicRaycaster>();
    brask::ClassOf<SetPropertyUtility>();
    brask::ClassOf<StencilMaterial>();
    brask::ClassOf<Misc>();
    brask::ClassOf<Image>();
    brask::ClassOf<RawImage>();
    brask::ClassOf<Text>();
    brask::ClassOf<FontData>();
    brask::ClassOf<FontUpdateTracker>();
    brask::ClassOf<LayoutRebuilder>();
    brask::ClassOf<LayoutUtility>();
    brask::ClassOf<Mask>();
    brask::ClassOf<Shadow>();
    brask::ClassOf<Outline>();
    brask::ClassOf<PositionAsUV1>();
    brask::ClassOf<ILayoutSelfController>();
    brask::ClassOf<ILayoutGroup>();
    brask::ClassOf<ILayoutIgnorer>();
    brask::ClassOf<CoroutineTween::ColorTween>();
}
} // namespace KestoEngine::UI
