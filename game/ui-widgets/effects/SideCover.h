#pragma once
// SideCover: the tablet's side frames. Both frames show only on an iPad (a device generation whose
// name begins with "iPad"); on every iPhone and iPod they are hidden, also when the prefab had them
// shown.
#include "scripting-api/behaviours/Behaviours.h"

namespace KestoEngine
{
class GameObject;
}

namespace game
{
class SideCover : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(SideCover, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<KestoEngine::GameObject> topFrame;
    brask::Ref<KestoEngine::GameObject> botFrame;

    void Start();
};

// SortOptionPanel: a pop-up panel of sort options that closes on the device's back key: while it
// is shown it sits on the back-button manager's stack.
class SortOptionPanel : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(SortOptionPanel, KestoEngine::ZedaDurerurod)
public:
    void OnEnable();
    void OnDisable();
    // The back key: the panel closes (and its OnDisable takes it off the stack).
    void AppBackButtonClick();
};
} // namespace game
