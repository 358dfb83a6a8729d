#pragma once
// Making the skill families' objects from enumeration values by class name: a value's member
// name (its declared value, not its position) names the class, which the script runtime's
// metadata finds and allocates afresh on every use. Each family's table lists its classes, so
// that every class is registered with the runtime before a name is looked up. A value that names
// no class of the family makes nothing and writes one line to the engine's log naming it.
#include <cstdint>
#include <string>
#include <vector>

#include "game/tables/SkillTables.h"
#include "stand-ins/brask/Brask.h"

// A member class of a family: `Cls` deriving from `Base` with the declarations given, registered
// with the runtime under its own name (the classes have no namespace).
#define SKILL_FAMILY_MEMBER(Cls, Base, ...) \
    class Cls : public Base \
    { \
        BRASK_CLASS(Cls, Base) \
    public: \
        __VA_ARGS__ \
    }; \
    void Cls::Register(brask::ClassBuilder<Cls>& c) \
    { \
        c.Name("", #Cls); \
    }

namespace game
{
class SK_Tar_Base;
class SK_Con_Base;
class SK_Eff_Base;
class SK_RT_Eff_Base;

namespace SkillClasses
{
// One family's classes: the base first, then every member.
using ClassList = std::vector<BraskClass* (*)()>;
const ClassList& TargetClasses();
const ClassList& ConditionClasses();
const ClassList& EffectClasses();
const ClassList& RoundTickEffectClasses();

SK_Tar_Base* NewTarget(int32_t value);
SK_Con_Base* NewCondition(int32_t value);
SK_Eff_Base* NewEffect(int32_t value);
SK_RT_Eff_Base* NewRoundTickEffect(int32_t value);
} // namespace SkillClasses
} // namespace game
