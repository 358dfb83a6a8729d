#pragma once
// KestoEngine.UserAuthorizationDialog: the script component that asks whether the content may
// use the camera, the microphone or both. The engine keeps it on a hidden object while a request
// is pending and gives it the GUI events alone; it draws a window with a skin built in code and
// answers through Application.ReplyToUserAuthorizationRequest. KestoEngine.GUILayer.HitTest finds
// the GUI element under a screen point for a camera's GUI layer.
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/math/Shapes.h"

namespace KestoEngine
{
class GUISkin;
class Texture;

class UserAuthorizationDialog : public ZedaDurerurod
{
    BRASK_CLASS(UserAuthorizationDialog, ZedaDurerurod)
public:
    static constexpr int32_t width = 385;
    static constexpr int32_t height = 155;

    Rect windowRect;
    brask::Ref<Texture> warningIcon;
    // The skin the last GUI event built; it goes when the next one builds its own, so that a dialog
    // shown for many events keeps one skin object, not one per event.
    brask::Ref<GUISkin> m_BuiltSkin;

    void Start();
    void OnGUI();
    void DoUserAuthorizationDialog(int32_t windowID);
};

class GUIElement : public Behaviour
{
    BRASK_CLASS(GUIElement, Behaviour)
};

class GUILayer : public Behaviour
{
    BRASK_CLASS(GUILayer, Behaviour)
public:
    // The element (GUI text or GUI texture) under the screen point; null when none.
    Behaviour* HitTest(Vector3 screenPosition);
};
} // namespace KestoEngine
