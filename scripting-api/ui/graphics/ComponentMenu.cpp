#include "scripting-api/ui/graphics/ComponentMenu.h"

#include "scripting-api/gameobjects/Attributes.h"

namespace KestoEngine::UI
{
AddComponentMenu* MenuEntry(const char* path, int32_t order)
{
    AddComponentMenu* menu = brask::NewObject<AddComponentMenu>();
    menu->Ctor(brask::String::New(path), order);
    return menu;
}

Serialization::FormerlySerializedAsAttribute* FormerName(const char* oldName)
{
    auto* attribute = brask::NewObject<Serialization::FormerlySerializedAsAttribute>();
    attribute->Ctor(brask::String::New(oldName));
    return attribute;
}
} // namespace KestoEngine::UI
