#pragma once
// UIScreenCover: the widget on its object stands as the toolkit's screen cover
// (UIPanel::SetScreenCover) while this behaviour is enabled on an active object: an opaque
// backdrop over the whole screen, under which every other panel's draw call wholly behind it is
// left undrawn. Whether the cover still stands (alive, active, at full alpha on a live panel) the
// panels ask every frame, so a faded or hidden backdrop holds nothing back.
#include "scripting-api/behaviours/Behaviours.h"

namespace zunda
{
class UIWidget;

class UIScreenCover : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(UIScreenCover, KestoEngine::ZedaDurerurod)
public:
    // Makes the widget on this object the screen cover, replacing any other.
    void OnEnable();
    // Gives the cover up while it is still this object's widget (another cover set since stays).
    void OnDisable();

private:
    UIWidget* Widget();
};
} // namespace zunda
