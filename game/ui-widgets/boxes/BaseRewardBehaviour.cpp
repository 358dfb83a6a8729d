/*
 * Fills reward slots through one virtual call: the owner calls SetData with a number and the
 * concrete renderer turns it into label text or a stone. Kinds without an override here inherit
 * the empty base setter, so the call does nothing for them. Label writers go through one helper
 * that tolerates an absent label. The Register functions describe the classes and their fields to
 * the scripting runtime under the names given there.
 */
#include "game/ui-widgets/boxes/BaseRewardBehaviour.h"

#include <string>

#include "game/player/InvenCard.h"
#include "game/player/VornStone.h"
#include "game/stones/VornStoneBehaviour.h"
#include "zunda/UILabel.h"

namespace game
{
namespace
{
// Wrapping the raw pointer in a Ref makes the comparison also treat a label whose object is gone
// as null; a plain pointer test would let it through.
void Show(zunda::UILabel* label, const std::string& text)
{
    if (brask::Ref<zunda::UILabel>(label) != nullptr)
        label->set_text(brask::String::New(text));
}
} // namespace

void StarValueRewardBehaviour::SetData(int32_t nValue)
{
    // A value of 5 reads "*5".
    Show(m_LabelValue.Get(), "*" + std::to_string(nValue));
}

void FPRewardBehaviour::SetData(int32_t nValue)
{
    Show(m_LabelValue.Get(), std::to_string(nValue));
}

void ITEMRewardBehaviour::SetData(int32_t nValue)
{
    // The number is an item id here, not an amount, and each call builds a new stone.
    if (m_Stone != nullptr)
        m_Stone->set_StoneInfo(VornStone::New(0, nValue, 1, false));
}

void BaseRewardBehaviour::Register(brask::ClassBuilder<BaseRewardBehaviour>& c)
{
    using Self = BaseRewardBehaviour;
    // SetData has three overloads, so Overload must name the signature of each one; the bare
    // member pointer would be ambiguous.
    c.Name("", "BaseRewardBehaviour")
        .Method("SetData", brask::Overload<void()>(&Self::SetData))
        .Method("SetData", brask::Overload<void(InvenCard*)>(&Self::SetData))
        .Method("SetData", brask::Overload<void(int32_t)>(&Self::SetData));
}
void StarValueRewardBehaviour::Register(brask::ClassBuilder<StarValueRewardBehaviour>& c)
{
    // The field is registered on the class that declares it, so the EXP, GOLD, GP and LP classes
    // below register only their names.
    c.Name("", "StarValueRewardBehaviour").Field("m_LabelValue", &StarValueRewardBehaviour::m_LabelValue);
}
void EXPRewardBehaviour::Register(brask::ClassBuilder<EXPRewardBehaviour>& c)
{
    c.Name("", "EXPRewardBehaviour");
}
void GOLDRewardBehaviour::Register(brask::ClassBuilder<GOLDRewardBehaviour>& c)
{
    c.Name("", "GOLDRewardBehaviour");
}
void GPRewardBehaviour::Register(brask::ClassBuilder<GPRewardBehaviour>& c)
{
    c.Name("", "GPRewardBehaviour");
}
void LPRewardBehaviour::Register(brask::ClassBuilder<LPRewardBehaviour>& c)
{
    c.Name("", "LPRewardBehaviour");
}
void FPRewardBehaviour::Register(brask::ClassBuilder<FPRewardBehaviour>& c)
{
    c.Name("", "FPRewardBehaviour").Field("m_LabelValue", &FPRewardBehaviour::m_LabelValue);
}
void ITEMRewardBehaviour::Register(brask::ClassBuilder<ITEMRewardBehaviour>& c)
{
    c.Name("", "ITEMRewardBehaviour").Field("m_Stone", &ITEMRewardBehaviour::m_Stone);
}
void EVENTBOXRewardBehaviour::Register(brask::ClassBuilder<EVENTBOXRewardBehaviour>& c)
{
    c.Name("", "EVENTBOXRewardBehaviour");
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterBaseRewardBehaviourClasses()
{
    brask::ClassOf<EXPRewardBehaviour>();
    brask::ClassOf<GOLDRewardBehaviour>();
    brask::ClassOf<GPRewardBehaviour>();
    brask::ClassOf<LPRewardBehaviour>();
    brask::ClassOf<FPRewardBehaviour>();
    brask::ClassOf<ITEMRewardBehaviour>();
    brask::ClassOf<EVENTBOXRewardBehaviour>();
}
} // namespace game
