#pragma once
// RarityStarsSubHelper: added to a thumbnail's background so that the star row laid over it is
// shown exactly while the background is.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace KestoEngine
{
class GameObject;
}

namespace game
{
class RarityStarsSubHelper : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(RarityStarsSubHelper, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<KestoEngine::GameObject> m_RarityStarsObj;

    KestoEngine::GameObject* get_RarityStarsObj() { return m_RarityStarsObj.Get(); }
    // Stores the row and gives it the background's present active state.
    void set_RarityStarsObj(KestoEngine::GameObject* value);
    void OnEnable();
    void OnDisable();
};
} // namespace game
