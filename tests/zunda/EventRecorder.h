#pragma once
// A component that logs every toolkit notification it receives, in order, as one line each:
// the receiving object's name, the message and its argument ("button OnPress true",
// "button OnDrag (41.0, 0.0)", "target OnDrop button").
#include <string>
#include <vector>

#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/input/Input.h"
#include "scripting-api/math/Vector.h"

namespace zundatest
{
class EventRecorder : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(EventRecorder, KestoEngine::ZedaDurerurod)
public:
    // Every line logged since the last Clear, over all recorders.
    static std::vector<std::string>& Lines();
    // The lines of one message name only.
    static std::vector<std::string> LinesOf(const std::string& message);
    static void Clear() { Lines().clear(); }

    void OnHover(bool isOver);
    void OnPress(bool isPressed);
    void OnSelect(bool selected);
    void OnClick();
    void OnDoubleClick();
    void OnDrag(KestoEngine::Vector2 delta);
    void OnDrop(KestoEngine::GameObject* go);
    void OnInput(brask::String* text);
    void OnKey(KestoEngine::KeyCode key);
    void OnScroll(float delta);
    void OnTooltip(bool show);

private:
    void Log(const std::string& message, const std::string& argument);
};
} // namespace zundatest
