/*
 * Makes target, condition, effect and round-tick objects from plain numbers. Each public function
 * passes its family's class list and enumeration to New, which registers the classes once, turns
 * the number into a member name and has NewByName allocate the class of that name. Callers must
 * expect null for a number that names no class.
 */
#include "game/skills/SkillClasses.h"

#include <string>

#include "game/skills/conditions/SK_Con_Base.h"
#include "game/skills/effects/SK_Eff_Base.h"
#include "game/skills/targets/SK_Tar_Base.h"
#include "game/skills/tick-effects/SK_RT_Eff_Base.h"
#include "scripting-api/services/Debug.h"

namespace game
{
namespace
{
BraskImage* GameImage()
{
    // The image is looked up on first use and kept for the life of the program.
    static BraskImage* const image =
        brask_assembly_get_image(brask_domain_assembly_open(brask_domain_get(), brask::kGameImage));
    return image;
}

// A fresh object of the class named `name` deriving from `base`, or none with one log line.
brask::Object* NewByName(BraskClass* base, const char* family, const char* name, int32_t value)
{
    BraskClass* klass = nullptr;
    if (name != nullptr && GameImage() != nullptr)
        klass = brask_class_from_name(GameImage(), "", name);
    // The base test stops a name that belongs to a class of another family, which the cast in New
    // would otherwise treat as the wrong type.
    if (klass == nullptr || !brask_class_is_subclass_of(klass, base, false))
    {
        const std::string text = std::string(family) + " " + std::to_string(value) + " (" +
                                 (name != nullptr ? name : "no member") + ") names no skill class; nothing is made";
        KestoEngine::Debug::Log(brask::String::New(text));
        return nullptr;
    }
    return reinterpret_cast<brask::Object*>(brask_object_new(klass));
}

// The family's classes are registered once, before the first name is looked up.
template <class Base, class Enum> Base* New(const SkillClasses::ClassList& classes, const char* family, int32_t value)
{
    // Each family has its own flag, because every combination of template arguments gets its own
    // static. Registration must precede the lookup below, or the runtime could not find the class
    // by name.
    static const bool registered = [&classes] {
        for (auto klass : classes)
            klass();
        return true;
    }();
    static_cast<void>(registered);
    // A number without a member gives no name, which NewByName logs and answers with null.
    return static_cast<Base*>(NewByName(Base::StaticClass(), family, EnumName(static_cast<Enum>(value)), value));
}
} // namespace

SK_Tar_Base* SkillClasses::NewTarget(int32_t value)
{
    return New<SK_Tar_Base, eSKTARGET>(TargetClasses(), "eSKTARGET", value);
}
SK_Con_Base* SkillClasses::NewCondition(int32_t value)
{
    return New<SK_Con_Base, eSKCONDITION>(ConditionClasses(), "eSKCONDITION", value);
}
SK_Eff_Base* SkillClasses::NewEffect(int32_t value)
{
    return New<SK_Eff_Base, eSKEFFECT>(EffectClasses(), "eSKEFFECT", value);
}
SK_RT_Eff_Base* SkillClasses::NewRoundTickEffect(int32_t value)
{
    return New<SK_RT_Eff_Base, eRTSKEFFECT>(RoundTickEffectClasses(), "eRTSKEFFECT", value);
}
} // namespace game
