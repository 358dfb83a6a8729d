#pragma once
// ManagementMain: the manager screen of the lobby's manage page (the "management" sub-scene), in
// its least form: it is there while its object is active, and records what it is asked.
// ManagementMainExt.OpenSafe opens it when it is loaded, else loads its sub-scene.
#include "game/lobby/MainBackground.h" // PageLoadComplete
#include "scripting-api/behaviours/Behaviours.h"

namespace KestoEngine
{
class Transform;
}

namespace game
{
class ManagementMain : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ManagementMain, KestoEngine::ZedaDurerurod)
public:
    static ManagementMain* get_Instance() { return s_Instance.Get(); }
    void OnEnable() { s_Instance = this; }
    void OnDisable();
    void Open();
    void Close();
    void RestartCoolTimeCoroutine();

private:
    static inline brask::StaticRef<ManagementMain> s_Instance;
};

class ManagementMainExt
{
public:
    // With the screen loaded: opens it and runs onLoaded at once (with no sub-scene); otherwise
    // loads the "management" sub-scene under parent with onLoaded as its completion.
    static void OpenSafe(ManagementMain* management, KestoEngine::Transform* parent, const PageLoadComplete& onLoaded);
};
} // namespace game
