/*
 * Registers the driven-property flags and their tracker with the script runtime, and gives the
 * tracker its empty player bodies.
 */
#include "scripting-api/canvas/DrivenRectTransformTracker.h"

#include "scripting-api/canvas/RectTransform.h"
#include "scripting-api/core/Object.h"

BRASK_ENUM_REGISTER(KestoEngine::DrivenTransformProperties)
{
    c.Name("KestoEngine", "DrivenTransformProperties", brask::kEngineImage).EnumOf<int32_t>();
}

namespace KestoEngine
{
// No argument is read, so null objects and any flag combination are accepted.
void DrivenRectTransformTracker::Add(Object*, RectTransform*, DrivenTransformProperties) {}

void DrivenRectTransformTracker::Clear() {}

void DrivenRectTransformTracker::Register(brask::ClassBuilder<DrivenRectTransformTracker>& c)
{
    // The empty methods are still registered, so script code can find them by name.
    c.Name("KestoEngine", "DrivenRectTransformTracker", brask::kEngineImage)
        .Method("Add", &DrivenRectTransformTracker::Add)
        .Method("Clear", &DrivenRectTransformTracker::Clear);
}
} // namespace KestoEngine
