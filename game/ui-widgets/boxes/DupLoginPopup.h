#pragma once
// DupLoginPopup: shown when the server reports that the account logged in elsewhere. Its one
// button, and the back key, destroy it, reset the game connection and return to the login scene.
// Its prefab has a child "Box" with a grandchild "DescLabel" carrying the message's label.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace KestoEngine
{
class Transform;
}

namespace game
{
class DupLoginPopup : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(DupLoginPopup, KestoEngine::ZedaDurerurod)
public:
    static constexpr const char* c_PrefabPath = "Prefab/DupLoginPopup";
    // The popup's depth under the screen's anchor.
    static constexpr float c_AnchorDepth = 290.0f;

    // A copy of the prefab under the first active anchor at the popup's depth (a plain popup
    // without its texts while the prefab is missing).
    static DupLoginPopup* Show();

    void Awake();
    void OnEnable();
    void OnDisable();
    void DupLoginOkButtonClick();
    void AppBackButtonClick() { DupLoginOkButtonClick(); }

private:
    brask::Ref<KestoEngine::Transform> m_transform;
};
} // namespace game
