#include "scripting-api/ui/graphics/ScriptUiGraphicsClasses.h"

// Each source file of the library lists its own classes at its end.
namespace KestoEngine::UI
{
void RegisterCanvasUpdateRegistryClasses();
void RegisterFontDataClasses();
void RegisterGraphicClasses();
void RegisterGraphicRaycasterClasses();
void RegisterImageClasses();
void RegisterMaskableGraphicClasses();
void RegisterRawImageClasses();
void RegisterTextClasses();
} // namespace KestoEngine::UI

void KestoEngine::RegisterScriptUiGraphicsClasses()
{
    ::KestoEngine::UI::RegisterCanvasUpdateRegistryClasses();
    ::KestoEngine::UI::RegisterFontDataClasses();
    ::KestoEngine::UI::RegisterGraphicClasses();
    ::KestoEngine::UI::RegisterGraphicRaycasterClasses();
    ::KestoEngine::UI::RegisterImageClasses();
    ::KestoEngine::UI::RegisterMaskableGraphicClasses();
    ::KestoEngine::UI::RegisterRawImageClasses();
    ::KestoEngine::UI::RegisterTextClasses();
}
