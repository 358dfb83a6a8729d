#pragma once
// The scene make-ui-event-fixtures writes for the UI event acceptance.
namespace accept
{
// "UICamera": an orthographic camera at the origin looking along +z with a PhysicsRaycaster;
// "EventSystem" with an EventSystem and a TouchInputModule; "Box": a 2 × 2 × 1 box collider at
// (0, 0, 5) with a UIEventBox (down, up, click and the drag events); "Twin": the same box at
// (3, 0, 5) with a ThrowingClick and then a SecondClick.
constexpr const char* kUIEventScene = "ui-events.kesto";
} // namespace accept
