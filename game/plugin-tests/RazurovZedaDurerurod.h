#pragma once
// RazurovZedaDurerurod: the base of the account test application's screens. It takes the
// application's debug window and progress view, shows the screen's title text at the top centre,
// and each GUI pass draws the screen (OnMyGUI) and the debug window with the GUI disabled while a
// request is out, then the progress view over them.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace game
{
class DebugWindow;
class ProgressView;

class RazurovZedaDurerurod : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(RazurovZedaDurerurod, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<DebugWindow> debugWindow;
    brask::Ref<ProgressView> progressView;
    brask::Ref<brask::String> textHeader;
    bool interfaceBlocked;

    void Awake();
    void OnGUI();
    // The screen's own controls.
    virtual void OnMyGUI() {}
    // A request the plugin took (result 0) blocks the interface until its answer.
    void BlockWhenSent(int32_t result) { interfaceBlocked = interfaceBlocked || result == 0; }
};
} // namespace game
