#pragma once
// GridExpansion: the slide of a list's entries, on the list's grid. Every active entry below it
// that is a dragged list entry (UIDragPanelContents) slides in from the right along its own
// TweenPosition (forward: into place) when the list opens, and out when it closes.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace game
{
class GridExpansion : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(GridExpansion, KestoEngine::ZedaDurerurod)
public:
    // Where init puts the entries: off the panel, on the right.
    static constexpr float kOutsideX = 660.0f;

    void Start() {}
    void init();
    void setOpen() { opens(true); }
    void setClose() { opens(false); }
    void opens(bool flag);
};
} // namespace game
