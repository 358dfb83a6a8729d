/*
 * Passes the active state of the object it sits on to a star row that is not its child. The setter
 * copies the present state once, and the enable and disable callbacks keep the row in step from
 * then on.
 */
#include "game/cards/RarityStarsSubHelper.h"

#include "scripting-api/gameobjects/GameObject.h"

namespace game
{
void RarityStarsSubHelper::set_RarityStarsObj(KestoEngine::GameObject* value)
{
    // The reference is stored even if the object is not alive; only the state change is skipped.
    m_RarityStarsObj = value;
    // Needed because a background that is already inactive would send no further OnDisable to hide
    // a row handed over now.
    if (brask::IsAlive(value))
        value->SetActive(brask::Ref<KestoEngine::GameObject>(get_gameObject())->get_activeSelf());
}

void RarityStarsSubHelper::OnEnable()
{
    if (m_RarityStarsObj != nullptr)
        m_RarityStarsObj->SetActive(true);
}

void RarityStarsSubHelper::OnDisable()
{
    if (m_RarityStarsObj != nullptr)
        m_RarityStarsObj->SetActive(false);
}

void RarityStarsSubHelper::Register(brask::ClassBuilder<RarityStarsSubHelper>& c)
{
    using Self = RarityStarsSubHelper;
    c.Name("", "RarityStarsSubHelper")
        .Field("m_RarityStarsObj", &Self::m_RarityStarsObj)
        .Method("get_RarityStarsObj", &Self::get_RarityStarsObj)
        .Method("set_RarityStarsObj", &Self::set_RarityStarsObj)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterRarityStarsSubHelperClasses()
{
    brask::ClassOf<RarityStarsSubHelper>();
}
} // namespace game
