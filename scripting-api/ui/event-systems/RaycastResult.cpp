/*
 * Tests, resets and prints a raycast hit, and describes the struct to the scripting runtime. A hit
 * is valid only while both its raycaster and its object are set, so Clear invalidates a result by
 * dropping those two references. ToText depends on the same test, because it asks the raycaster
 * for its camera and priorities.
 */
#include "scripting-api/ui/event-systems/RaycastResult.h"

#include "scripting-api/bindings/ScriptingFormat.h"
#include "scripting-api/ui/event-systems/BaseInputModule.h"
#include "scripting-api/ui/event-systems/BaseRaycaster.h"
#include "scripting-api/ui/event-systems/EventSystem.h"
#include "scripting-api/ui/event-systems/PointerEventData.h"
#include "scripting-api/ui/layout/PackageImage.h"

namespace KestoEngine::EventSystems
{
bool RaycastResult::get_isValid() const
{
    return module != nullptr && m_GameObject != nullptr;
}

void RaycastResult::Clear()
{
    m_GameObject = nullptr;
    module = nullptr;
    distance = 0;
    index = 0;
    depth = 0;
    sortingLayer = 0;
    sortingOrder = 0;
    // The cleared normal points up instead of being zero. Equality compares each field, so a
    // cleared result is not equal to one whose fields are all zero.
    worldNormal = Vector3(0, 1, 0);
    worldPosition = Vector3(0, 0, 0);
}

std::string RaycastResult::ToText() const
{
    // The raycaster is dereferenced further down, so an invalid hit has to leave here, with empty
    // text.
    if (!get_isValid())
        return "";
    auto number = [](int32_t value) { return std::to_string(value); };
    std::string text = "Name: " + TextOf(m_GameObject.Get()) + "\n";
    text += "module: " + TextOf(module->get_camera()) + "\n";
    text += "distance: " + FormatSingle(distance) + "\n";
    // The index is a float, unlike the depth. The integer helper would cut 2.5 down to 2.
    text += "index: " + FormatSingle(index) + "\n";
    text += "depth: " + number(depth) + "\n";
    text += "worldNormal: " + worldNormal.ToString() + "\n";
    text += "worldPosition: " + worldPosition.ToString() + "\n";
    text += "module.sortOrderPriority: " + number(module->get_sortOrderPriority()) + "\n";
    text += "module.renderOrderPriority: " + number(module->get_renderOrderPriority()) + "\n";
    text += "sortingLayer: " + number(sortingLayer) + "\n";
    // The last entry ends without a line break, so a caller that appends more text adds its own.
    text += "sortingOrder: " + number(sortingOrder);
    return text;
}

void RaycastResult::Register(brask::ClassBuilder<RaycastResult>& c)
{
    using Self = RaycastResult;
    c.Name("KestoEngine.EventSystems", "RaycastResult", UI::kPackageImage)
        .Field("m_GameObject", &Self::m_GameObject, BRASK_FIELD_PRIVATE)
        .Field("module", &Self::module)
        .Field("distance", &Self::distance)
        .Field("index", &Self::index)
        .Field("depth", &Self::depth)
        .Field("sortingLayer", &Self::sortingLayer)
        .Field("sortingOrder", &Self::sortingOrder)
        .Field("worldPosition", &Self::worldPosition)
        .Field("worldNormal", &Self::worldNormal)
        .Method("get_gameObject", &Self::get_gameObject)
        .Method("set_gameObject", &Self::set_gameObject)
        .Method("get_isValid", &Self::get_isValid)
        .Method("Clear", &Self::Clear)
        .Method("ToString", &Self::ToString);
}
} // namespace KestoEngine::EventSystems
