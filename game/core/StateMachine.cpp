#include "game/core/StateMachine.h"

#include <string>

namespace game
{
BraskClass* FindGameClass(brask::String* name)
{
    if (name == nullptr)
        return nullptr;
    static BraskImage* const s_GameImage =
        brask_assembly_get_image(brask_domain_assembly_open(brask_domain_get(), brask::kGameImage));
    const std::string utf8 = name->ToUTF8();
    return s_GameImage != nullptr ? brask_class_from_name(s_GameImage, "", utf8.c_str()) : nullptr;
}
} // namespace game
