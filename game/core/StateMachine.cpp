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
    if (s_GameImage == nullptr)
        return nullptr;
    // Class names are short ASCII: such a name is read on the stack (a state change every turn
    // looks its class up by name); any other goes through a native copy.
    char ascii[64];
    const int32_t length = name->Length();
    bool onStack = length < int32_t(sizeof(ascii));
    for (int32_t i = 0; onStack && i < length; ++i)
    {
        const uint16_t unit = name->Chars()[i];
        onStack = unit != 0 && unit < 0x80;
        ascii[i] = char(unit);
    }
    if (onStack)
    {
        ascii[length] = 0;
        return brask_class_from_name(s_GameImage, "", ascii);
    }
    const std::string utf8 = name->ToUTF8();
    return brask_class_from_name(s_GameImage, "", utf8.c_str());
}
} // namespace game
