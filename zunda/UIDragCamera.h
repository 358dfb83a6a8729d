#pragma once
// UIDragCamera: on the objects that receive the events; forwards press, drag and scroll to the
// draggable camera it names (or finds above it).
#include "zunda/IgnoreTimeScale.h"

namespace KestoEngine
{
class Component;
}

namespace zunda
{
class UIDraggableCamera;

class UIDragCamera : public IgnoreTimeScale
{
    BRASK_CLASS(UIDragCamera, IgnoreTimeScale)
public:
    brask::Ref<UIDraggableCamera> draggableCamera;
    // An older way to name the camera; converted at wake.
    brask::Ref<KestoEngine::Component> target;

    void Awake();
    void OnPress(bool isPressed);
    void OnDrag(KestoEngine::Vector2 delta);
    void OnScroll(float delta);

private:
    bool Forwards();
};
} // namespace zunda
