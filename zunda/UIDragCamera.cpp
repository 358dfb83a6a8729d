/*
 * Passes input events on to a draggable camera. Awake settles which one, and each handler then
 * asks Forwards before calling it.
 */
#include "zunda/UIDragCamera.h"

#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/UIDraggableCamera.h"
#include "zunda/ZundaTools.h"

namespace zunda
{
void UIDragCamera::Awake()
{
    // A named target supplies the camera only if draggableCamera is unset, and gets the component
    // added if it has none. It is cleared either way. The search from this object upwards happens
    // only when neither field is set.
    if (target != nullptr)
    {
        if (draggableCamera == nullptr)
        {
            draggableCamera = target->GetComponent<UIDraggableCamera>();
            if (draggableCamera == nullptr)
                draggableCamera = target->get_gameObject()->AddComponent<UIDraggableCamera>();
        }
        target = nullptr;
    }
    else if (draggableCamera == nullptr)
        draggableCamera = ZundaTools::FindInParents<UIDraggableCamera>(get_gameObject());
}

bool UIDragCamera::Forwards()
{
    // Asked again at each event, so disabling the component takes effect at once. The last test
    // lets the handlers use draggableCamera without checking it.
    return get_enabled() && get_gameObject()->get_activeInHierarchy() && draggableCamera != nullptr;
}

void UIDragCamera::OnPress(bool isPressed)
{
    if (Forwards())
        draggableCamera->Press(isPressed);
}

void UIDragCamera::OnDrag(KestoEngine::Vector2 delta)
{
    if (Forwards())
        draggableCamera->Drag(delta);
}

void UIDragCamera::OnScroll(float delta)
{
    if (Forwards())
        draggableCamera->Scroll(delta);
}

void UIDragCamera::Register(brask::ClassBuilder<UIDragCamera>& c)
{
    using Self = UIDragCamera;
    c.Name("", "UIDragCamera")
        .Field("draggableCamera", &Self::draggableCamera)
        .Field("target", &Self::target)
        .Method("Awake", &Self::Awake)
        .Method("OnPress", &Self::OnPress)
        .Method("OnDrag", &Self::OnDrag)
        .Method("OnScroll", &Self::OnScroll);
}
} // namespace zunda

namespace zunda
{
// The classes of this file, for the library's registration list.
void RegisterUIDragCameraClasses()
{
    brask::ClassOf<UIDragCamera>();
}
} // namespace zunda
