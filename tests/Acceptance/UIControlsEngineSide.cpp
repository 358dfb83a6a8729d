// Engine side of the UI controls acceptance.
#include "tests/Acceptance/UIControlsEngineSide.h"

#include <limits>

#include "scripting-api/canvas/Canvas.h"
#include "scripting-api/canvas/RectTransform.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/ui/controls/CanvasScaler.h"
#include "scripting-api/ui/controls/Selectable.h"
#include "scripting-api/ui/controls/Slider.h"
#include "tests/Acceptance/UIControlsRecorder.h"
#include "tests/Acceptance/UIGraphicsFixtures.h" // the canvas's name

namespace accept
{
// Requests the recorder's class by code, since the scenes refer to it just as a script on an
// object and as the target of their listeners.
void RegisterTestScripts()
{
    uicontrolsaccept::UIControlsRecorder::StaticClass();
}
} // namespace accept

namespace uicontrolsaccept
{
namespace
{
namespace K = KestoEngine;

// Gives null both when no object has the name and when the object lacks the component, so callers
// test one pointer. The lookup runs anew on each call, so no pointer is kept from one loaded scene
// to the next.
template <class T> T* ComponentOf(const std::string& objectName)
{
    K::GameObject* go = K::GameObject::Find(brask::String::New(objectName));
    return go != nullptr ? go->GetComponent<T>() : nullptr;
}
} // namespace

std::vector<std::string> Heard()
{
    // Returns a copy, so a later ClearHeard leaves the lines a test already holds unchanged.
    return RecorderHeard();
}

void ClearHeard()
{
    RecorderHeard().clear();
}

bool SetInteractable(const std::string& objectName, bool interactable)
{
    // Asked for by the base type, which lets a Button's object answer here as well.
    K::UI::Selectable* control = ComponentOf<K::UI::Selectable>(objectName);
    if (control == nullptr)
        return false;
    control->set_interactable(interactable);
    return true;
}

bool AnchoredPosition(const std::string& objectName, float& x, float& y)
{
    K::RectTransform* rect = ComponentOf<K::RectTransform>(objectName);
    // On false the outputs keep the caller's values.
    if (rect == nullptr)
        return false;
    const K::Vector2 p = rect->get_anchoredPosition();
    x = p.x;
    y = p.y;
    return true;
}

bool Anchors(const std::string& objectName, float& minX, float& minY, float& maxX, float& maxY)
{
    K::RectTransform* rect = ComponentOf<K::RectTransform>(objectName);
    if (rect == nullptr)
        return false;
    const K::Vector2 a = rect->get_anchorMin(), b = rect->get_anchorMax();
    minX = a.x, minY = a.y, maxX = b.x, maxY = b.y;
    return true;
}

float SliderValue(const std::string& objectName)
{
    K::UI::Slider* slider = ComponentOf<K::UI::Slider>(objectName);
    // NaN equals no number, so a missing slider fails a comparison with 0, the value the slider
    // starts at.
    return slider != nullptr ? slider->get_value() : std::numeric_limits<float>::quiet_NaN();
}

float CanvasScaleFactor()
{
    K::Canvas* canvas = ComponentOf<K::Canvas>(accept::kGraphicsCanvasName);
    return canvas != nullptr ? canvas->get_scaleFactor() : 0.0f;
}

bool SetScalerReference(float width, float height)
{
    K::UI::CanvasScaler* scaler = ComponentOf<K::UI::CanvasScaler>(accept::kGraphicsCanvasName);
    if (scaler == nullptr)
        return false;
    // Sets the reference alone; the canvas's factor follows when the scaler's Update runs, so run
    // a pass before reading CanvasScaleFactor. On the 1136-pixel-wide screen a reference width of
    // 1136 then gives 1.
    scaler->set_referenceResolution(K::Vector2(width, height));
    return true;
}
} // namespace uicontrolsaccept
