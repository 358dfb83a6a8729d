#pragma once
// SP_Common: the base of what is put on stage as a scene part (the story player's parts and
// character cards, and the tutorial's card piece): one cached transform and three data
// operations, which do nothing here and which each part overrides as far as it uses them.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"

namespace game
{
class SP_Common : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(SP_Common, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<KestoEngine::Transform> m_transform;

    // Applies a row to the part; a row of another type than the part's own counts as none.
    virtual void SetData(brask::Object* data) {}
    // The same with the row's index in its scene.
    virtual void SetData(brask::Object* data1, int32_t index) {}
    // A later row of the same character for a card already on stage; bForce when repeated after
    // the caption finished typing.
    virtual void UpdateData(brask::Object* data, bool bForce) {}
};
} // namespace game
