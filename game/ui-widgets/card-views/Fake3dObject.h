#pragma once
// Fake3dObject: a sideways parallax. When the root object moves sideways, each listed child moves
// sideways too, by a share of the root's movement that grows with how low the child's sprites reach
// on screen (the share is measured once, at start).
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace KestoEngine
{
class GameObject;
}

namespace game
{
class Fake3dObject : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(Fake3dObject, KestoEngine::ZedaDurerurod)
public:
    using Children = System::Collections::Generic::List<brask::Ref<KestoEngine::GameObject>>;
    using Shares = System::Collections::Generic::Dictionary<brask::Ref<KestoEngine::GameObject>, float>;

    brask::Ref<KestoEngine::GameObject> m_RootObj;
    brask::Ref<Children> m_ChildObjList;
    float m_BottomY;

    void Ctor();
    // Measures each listed child's share once.
    void Start();
    void Update();

private:
    brask::Ref<Shares> m_MultiplyValues;
    float m_PrevRootPosX;
};
} // namespace game
