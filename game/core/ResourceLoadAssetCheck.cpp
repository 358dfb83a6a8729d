#include "game/core/ResourceLoadAssetCheck.h"

namespace game
{
void ResourceLoadAssetCheck::Register(brask::ClassBuilder<ResourceLoadAssetCheck>& c)
{
    c.Name("", "ResourceLoadAssetCheck")
        .Field("m_LoadFileName", &ResourceLoadAssetCheck::m_LoadFileName)
        .Method("get_LoadFileName", &ResourceLoadAssetCheck::get_LoadFileName)
        .Method("set_LoadFileName", &ResourceLoadAssetCheck::set_LoadFileName);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterResourceLoadAssetCheckClasses()
{
    brask::ClassOf<ResourceLoadAssetCheck>();
}
} // namespace game
