#pragma once
// UIButtonMessageForLongPress: beside a button's click messages, sends its own message when the
// button is held longer than pressInterval, and keeps that press from clicking. Dragging a list
// (or a limited drag object) never becomes a long press.
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/math/Vector.h"

namespace game
{
class UIButtonMessageForLongPress : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(UIButtonMessageForLongPress, KestoEngine::ZedaDurerurod)
public:
    // Seconds a press must last (strictly) before it counts as a long press.
    static constexpr float pressInterval = 0.3f;

    brask::Ref<KestoEngine::GameObject> target;
    brask::Ref<brask::String> functionName;
    bool includeChildren;
    // The game time the current press began; valid while m_HasPressedTime.
    float m_PressedTime;
    bool m_HasPressedTime;
    bool m_bEndProcess;

    void OnPress(bool isPressed);
    void OnDrag(KestoEngine::Vector2 delta);
    void OnScroll(float delta);
    void Update();

private:
    void CancelOnDragObject();
    void EnableOtherMsg(bool bEnable);
    void Send();
};
} // namespace game
