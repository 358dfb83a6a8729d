#pragma once
// KestoEngine.EventSystems.PointerEventData: the record of one pointer (a mouse button or a
// finger) that every pointer event carries: what it is over and pressed, its positions, its click
// and drag state.
#include <string>

#include "scripting-api/ui/event-systems/BaseEventData.h"
#include "scripting-api/ui/event-systems/RaycastResult.h"

namespace KestoEngine
{
class Camera;
}

namespace KestoEngine::EventSystems
{
enum class InputButton : int32_t
{
    Left = 0,
    Right = 1,
    Middle = 2,
};
enum class FramePressState : int32_t
{
    Pressed = 0,
    Released = 1,
    PressedAndReleased = 2,
    NotChanged = 3,
};
} // namespace KestoEngine::EventSystems
BRASK_ENUM(KestoEngine::EventSystems::InputButton)
BRASK_ENUM(KestoEngine::EventSystems::FramePressState)

namespace KestoEngine::EventSystems
{
class PointerEventData : public BaseEventData
{
    BRASK_CLASS(PointerEventData, BaseEventData)
public:
    brask::Ref<GameObject> m_PointerPress;
    brask::Ref<GameObject> pointerEnter;
    brask::Ref<GameObject> lastPress;
    brask::Ref<GameObject> rawPointerPress;
    brask::Ref<GameObject> pointerDrag;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    bool eligibleForClick;
    int32_t pointerId;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    Vector3 worldPosition; // never written; the raycasts carry the hit points
    Vector3 worldNormal;
    float clickTime;
    int32_t clickCount;
    Vector2 scrollDelta;
    bool useDragThreshold;
    bool dragging;
    InputButton button;

    static PointerEventData* New(EventSystem* eventSystem);
    void Ctor(EventSystem* eventSystem);

    GameObject* get_pointerPress() { return m_PointerPress.Get(); }
    // A different object moves the old one to lastPress; the same object changes nothing.
    void set_pointerPress(GameObject* value);
    Camera* get_enterEventCamera();
    Camera* get_pressEventCamera();
    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
    bool IsScrolling() const { return scrollDelta.sqrMagnitude() > 0.0f; }
    std::string ToText();
    brask::String* ToString() override { return brask::String::New(ToText()); }
};

// The text of a script object inside a message, as string concatenation gives it: empty for
// null, else the object's own ToString.
std::string TextOf(brask::Object* object);
} // namespace KestoEngine::EventSystems
