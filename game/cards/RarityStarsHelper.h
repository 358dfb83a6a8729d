#pragma once
// RarityStarsHelper: the component a card thumbnail carries for its rarity stars. It keeps the
// rarity and the evolution step the stars show and the thumbnail's background they are laid
// over; the star row itself is not made here.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h" // List

namespace KestoEngine
{
class GameObject;
}

namespace game
{
class RarityStarsHelper : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(RarityStarsHelper, KestoEngine::ZedaDurerurod)
public:
    using StarList = System::Collections::Generic::List<brask::Ref<KestoEngine::GameObject>>;
    int32_t m_Value;
    int32_t m_EvolStep;
    brask::Ref<KestoEngine::GameObject> m_BackGroundObj;
    brask::Ref<StarList> m_Stars;

    // Stores the rarity and the evolution step the stars show.
    void SetValue(int32_t value, int32_t evolStep);
    KestoEngine::GameObject* get_BackGroundObj() { return m_BackGroundObj.Get(); }
    // The star objects it made; none until they are ready. (Least form until the card screens
    // make the stars: they are ready at once, as an empty group.)
    StarList* get_Stars()
    {
        if (m_Stars == nullptr)
            m_Stars = StarList::New();
        return m_Stars.Get();
    }
    void set_BackGroundObj(KestoEngine::GameObject* value) { m_BackGroundObj = value; }
};
} // namespace game
