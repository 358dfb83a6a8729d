/*
 * Runs the loading of the heroine atlases as coroutines on top of the shared atlasbundles helpers
 * and keeps the state they need. StartLoadAtlas begins a walk over the numbered bundles, and
 * downloads report back through EndHeroineAtlasDownLoad, which loads the bundle just fetched. Both
 * routes use the same target and so fill the same list, which GetAtlasByHeroineSprName searches.
 */
#include "game/ui-widgets/scenes/HeroineAtlasManager.h"

#include <string>

#include "zunda/UIAtlas.h"

namespace game
{
namespace
{
constexpr const char* kPrefix = "HeroineAtlas";
} // namespace

atlasbundles::Target HeroineAtlasManager::LoadTarget()
{
    // Both completion names are the string under which Register exposes EndHeroineAtlasDownLoad,
    // so the strings and that registration have to change together.
    atlasbundles::Target target;
    target.owner = this;
    target.downloadEnd = "EndHeroineAtlasDownLoad";
    target.refetchEnd = "EndHeroineAtlasDownLoad";
    target.atlases = HeroineAtlasList;
    return target;
}

void HeroineAtlasManager::StartLoadAtlas()
{
    // m_IsScanning blocks a second walk while one is running, and m_IsLoaded blocks it afterwards.
    if (m_IsLoaded || m_IsScanning)
        return;
    m_IsScanning = true;
    StartCoroutine(LoadHeroineAltas());
}

zunda::UIAtlas* HeroineAtlasManager::GetAtlasByHeroineSprName(brask::String* SprBaseFaceName)
{
    return atlasbundles::Find(HeroineAtlasList.Get(), SprBaseFaceName);
}

void HeroineAtlasManager::EndHeroineAtlasDownLoad(brask::String* filename)
{
    StartCoroutine(LoadDownLoaded(filename));
}

brask::Enumerator HeroineAtlasManager::LoadDownLoaded(brask::String* filename)
{
    // Held in a Ref so the string stays referenced while the coroutine is suspended.
    brask::Ref<brask::String> name = filename;
    co_yield StartCoroutine(LoadHeroineAtlas(name.Get()));
    // Counted down once its atlas is in the list (or the bundle was skipped or fetched again).
    if (m_PendingDownLoads > 0)
        --m_PendingDownLoads;
}

brask::Enumerator HeroineAtlasManager::LoadHeroineAltas()
{
    co_yield StartCoroutine(atlasbundles::Walk(LoadTarget(), kPrefix, &m_PendingDownLoads));
    // Reached when the walk ends, not when the downloads do: m_PendingDownLoads may still be above
    // zero while get_IsLoaded already answers true.
    m_IsScanning = false;
    m_IsLoaded = true;
}

brask::Enumerator HeroineAtlasManager::LoadHeroineAtlas(brask::String* filename)
{
    brask::Ref<brask::String> name = filename;
    bool refetched = false;
    co_yield StartCoroutine(atlasbundles::Load(LoadTarget(), name.Get(), &refetched));
    // A refetch counts as a new download. With one pending, the count goes to 2 here and
    // LoadDownLoaded lowers it to 1, so the bundle stays pending until its next end call.
    if (refetched)
        ++m_PendingDownLoads;
}

void HeroineAtlasManager::Register(brask::ClassBuilder<HeroineAtlasManager>& c)
{
    using Self = HeroineAtlasManager;
    c.Name("", "HeroineAtlasManager")
        .Field("HeroineAtlasList", &Self::HeroineAtlasList)
        .Field("m_IsLoaded", &Self::m_IsLoaded, BRASK_FIELD_PRIVATE)
        .Field("m_IsScanning", &Self::m_IsScanning, BRASK_FIELD_PRIVATE)
        .Field("m_PendingDownLoads", &Self::m_PendingDownLoads, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("get_IsLoaded", &Self::get_IsLoaded)
        .Method("StartLoadAtlas", &Self::StartLoadAtlas)
        .Method("GetAtlasByHeroineSprName", &Self::GetAtlasByHeroineSprName)
        .Method("EndHeroineAtlasDownLoad", &Self::EndHeroineAtlasDownLoad);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterHeroineAtlasManagerClasses()
{
    brask::ClassOf<HeroineAtlasManager>();
}
} // namespace game
