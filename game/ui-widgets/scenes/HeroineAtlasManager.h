#pragma once
// HeroineAtlasManager: the atlases of the main menu's heroine sprites, which arrive as downloaded
// bundles "HeroineAtlas1", "HeroineAtlas2", ... The scan loads every such bundle stored on the
// device, downloads those the patch list announces but the device lacks, and ends at the first
// index that is neither; each stored bundle is checked against the patch list's MD5 (a mismatch is
// downloaded again), and each atlas draws with the shader that combines colour and alpha textures.
// Afterwards it answers which atlas holds a heroine sprite.
#include "game/core/AtlasBundles.h"
#include "game/core/Singleton.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace zunda
{
class UIAtlas;
}

namespace game
{
class HeroineAtlasManager : public SingletonBehaviour<HeroineAtlasManager>
{
    BRASK_CLASS(HeroineAtlasManager, SingletonBehaviour<HeroineAtlasManager>)
public:
    using AtlasList = System::Collections::Generic::List<brask::Ref<zunda::UIAtlas>>;

    // In the order their loads finished.
    brask::Ref<AtlasList> HeroineAtlasList;

    void Ctor() { HeroineAtlasList = AtlasList::New(); }
    // The scan has reached the first name neither stored nor announced.
    bool get_IsLoaded() { return m_IsLoaded; }
    // Starts the scan unless it has ended or is running.
    void StartLoadAtlas();
    // The first atlas holding a sprite of that name, or none.
    zunda::UIAtlas* GetAtlasByHeroineSprName(brask::String* SprBaseFaceName);
    // A bundle's download ended: it is loaded.
    void EndHeroineAtlasDownLoad(brask::String* filename);
    // Downloads started whose bundle has not been loaded yet (a failed one never ends), for the
    // start-up road's log.
    int32_t get_PendingDownLoads() { return m_PendingDownLoads; }

    brask::Enumerator LoadHeroineAltas();
    brask::Enumerator LoadHeroineAtlas(brask::String* filename);

private:
    atlasbundles::Target LoadTarget();
    brask::Enumerator LoadDownLoaded(brask::String* filename);

    bool m_IsLoaded;
    bool m_IsScanning;
    int32_t m_PendingDownLoads;
};
} // namespace game
