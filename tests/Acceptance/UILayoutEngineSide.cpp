// Engine side of the UI layout acceptance.
#include "tests/Acceptance/UILayoutEngineSide.h"

#include <algorithm>

#include "Runtime/Mono/ZedaDurerurod.h"
#include "Runtime/UI/RectTransform.h" // the native transform behind the script handle
#include "Runtime/Serialize/AllowNameConversion.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/canvas/RectTransform.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/ui/graphics/Mask.h"
#include "scripting-api/ui/layout/LayoutGroup.h"
#include "tests/Acceptance/FixtureScenes.h" // FindGameObjectNamed
#include "tests/Acceptance/UILayoutFixtures.h"

namespace uilayoutaccept
{
namespace
{
namespace K = KestoEngine;

// The script component of class T (or derived) on the loaded object of that name; an object may
// carry several script components.
template <class T> T* LoadedComponent(const std::string& name)
{
    GameObject* go = accept::FindGameObjectNamed(name.c_str());
    if (go == nullptr)
        return nullptr;
    // The first match in component order wins. An object such as "Mask" carries an image as well
    // as a mask, so stopping at its first script component could miss the one wanted.
    for (int i = 0; i < go->GetComponentCount(); ++i)
    {
        // Components that are not script behaviours become null here and are passed over.
        auto* behaviour = dynamic_cast<ZedaDurerurod*>(go->GetComponentPtrAtIndex(i));
        auto* instance = behaviour != nullptr ? reinterpret_cast<brask::Object*>(behaviour->GetInstance()) : nullptr;
        if (instance != nullptr && instance->GetClass()->IsSubclassOf(T::StaticClass()))
            return static_cast<T*>(instance);
    }
    return nullptr;
}
} // namespace

bool ElementOnScreen(const std::string& name, Box& box)
{
    GameObject* go = accept::FindGameObjectNamed(name.c_str());
    // The cast to RectTransform is unchecked, so the name must belong to a UI element.
    auto* rt =
        go != nullptr ? static_cast<K::RectTransform*>(Scripting::ScriptingWrapperFor(go->GetTransformPtr())) : nullptr;
    if (rt == nullptr)
        return false;
    const K::Rect r = rt->get_rect();
    const K::Vector3 a = rt->TransformPoint(r.xMin(), r.yMin(), 0);
    const K::Vector3 b = rt->TransformPoint(r.xMax(), r.yMax(), 0);
    // Sorted so that x0 <= x1 and y0 <= y1, with y still counted from the bottom. The row at
    // kRowRect gives {20, 400, 320, 500}. On failure `box` is left as it was.
    box = {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    return true;
}

bool SetRowForceExpandWidth(bool expand)
{
    auto* row = LoadedComponent<K::UI::HorizontalLayoutGroup>(accept::kRowName);
    if (row == nullptr)
        return false;
    // The cells move only when the layout is rebuilt, so run a pass before measuring them. Of the
    // row's 300 pixels, 20 go to padding, 5 to spacing and 200 to preferred widths; the remaining
    // 75 add 37.5 to each cell, making them 137.5 wide.
    row->set_childForceExpandWidth(expand);
    return true;
}

bool SetShowMaskGraphic(bool show)
{
    auto* mask = LoadedComponent<K::UI::Mask>(accept::kMaskName);
    if (mask == nullptr)
        return false;
    mask->set_showMaskGraphic(show);
    return true;
}

bool SetMaskEnabled(bool enabled)
{
    auto* mask = LoadedComponent<K::UI::Mask>(accept::kMaskName);
    if (mask == nullptr)
        return false;
    // Switches the mask component alone and leaves the object active, so its child stays drawn and
    // is no longer clipped to kMaskRect.
    mask->set_enabled(enabled);
    return true;
}

std::vector<std::string> FormerNamesOf(const char* type, const char* field)
{
    std::vector<std::string> names;
    const AllowNameConversions* table = GetAllowNameConversions();
    // The lookup goes by the class name given: the tests ask for "LayoutGroup" although the row's
    // component is a HorizontalLayoutGroup. A missing table and a missing entry both leave the
    // list empty.
    if (const AllowNameConversions::OldNames* old = table != nullptr ? table->Find(type, field) : nullptr)
        names.assign(old->begin(), old->end());
    return names;
}
} // namespace uilayoutaccept
