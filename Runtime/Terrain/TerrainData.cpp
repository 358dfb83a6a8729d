/*
 * Defines how the terrain asset is stored, how it wakes after loading and how it tells its users
 * of changes. The Transfer templates describe the nested records, and TerrainData::Transfer joins
 * them into one asset. A threaded load runs AwakeFromLoadThreaded first, for work that needs no
 * upload, and AwakeFromLoad then finishes on the main thread; a synchronous load does the work in
 * AwakeFromLoad. The base map's dirty flag carries the result of the first step to the second.
 * Users are held as instance ids and looked up again for each message, so one that has been
 * destroyed is simply skipped.
 */
#include "Runtime/Terrain/TerrainData.h"

#include <cstdio>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Dynamics/PhysicMaterial.h" // the heightmap's stored material reference
#include "Runtime/Graphics/Texture2D.h"      // the stored texture references
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Terrain/TerrainManager.h"
#include "Runtime/Utilities/LogAssert.h"

IMPLEMENT_CLASS_HAS_INIT(TerrainData)
IMPLEMENT_OBJECT_SERIALIZE(TerrainData)

namespace
{
// Vector2f, Vector3f and float colours carry this flag in the type description.
constexpr TransferMetaFlags kVectorFlags = 0x200000;
// The three nested databases carry this one.
constexpr TransferMetaFlags kDatabaseFlags = 1;
} // namespace

// ---- Stored forms ----------------------------------------------------------------------------------

template <class TransferFunction> void SplatPrototype::Transfer(TransferFunction& transfer)
{
    // The strings are the stored field names and the calls run in stored order, so changing either
    // here changes the format of the asset.
    transfer.Transfer(texture, "texture");
    transfer.Transfer(normalMap, "normalMap");
    transfer.Transfer(tileSize, "tileSize", kVectorFlags);
    transfer.Transfer(tileOffset, "tileOffset", kVectorFlags);
}

// Only the layers, the alphamap references and the two sizes are stored. The base map is derived
// from them, and its dirty flag starts out true so that it gets computed after a load.
template <class TransferFunction> void SplatDatabase::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_Splats, "m_Splats");
    transfer.Transfer(m_AlphaTextures, "m_AlphaTextures");
    transfer.Transfer(m_AlphamapResolution, "m_AlphamapResolution");
    transfer.Transfer(m_BaseMapResolution, "m_BaseMapResolution");
    if (transfer.IsReading())
    {
        // The maps are made at these sizes (a byte or four a texel, squared): a damaged file's
        // size beyond the largest map a terrain has is taken at that largest.
        constexpr int kLargestMap = 2048;
        // A negative size becomes 0 and 4096 becomes 2048, while 512 passes unchanged. Writing
        // skips the clamp and stores the members as they are.
        m_AlphamapResolution = std::clamp(m_AlphamapResolution, 0, kLargestMap);
        m_BaseMapResolution = std::clamp(m_BaseMapResolution, 0, kLargestMap);
    }
}

template <class TransferFunction> void DetailPatch::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(bounds, "bounds");
    // The align flag pads the stream after the list, so that the next field starts on an aligned
    // position. Dropping it would shift the fields that follow in assets already stored.
    transfer.Transfer(layerIndices, "layerIndices", kAlignBytesFlag);
    transfer.Transfer(numberOfObjects, "numberOfObjects", kAlignBytesFlag);
}

template <class TransferFunction> void DetailPrototype::Transfer(TransferFunction& transfer)
{
    // The version is set before the first field is transferred, so it applies to the whole record.
    transfer.SetVersion(2);
    transfer.Transfer(prototype, "prototype");
    transfer.Transfer(prototypeTexture, "prototypeTexture");
    transfer.Transfer(minWidth, "minWidth");
    transfer.Transfer(maxWidth, "maxWidth");
    transfer.Transfer(minHeight, "minHeight");
    transfer.Transfer(maxHeight, "maxHeight");
    transfer.Transfer(noiseSpread, "noiseSpread");
    transfer.Transfer(bendFactor, "bendFactor");
    transfer.Transfer(healthyColor, "healthyColor", kVectorFlags);
    transfer.Transfer(dryColor, "dryColor", kVectorFlags);
    transfer.Transfer(lightmapFactor, "lightmapFactor");
    transfer.Transfer(renderMode, "renderMode");
    transfer.Transfer(usePrototypeMesh, "usePrototypeMesh");
}

template <class TransferFunction> void TreePrototype::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(prefab, "prefab");
    transfer.Transfer(bendFactor, "bendFactor");
}

template <class TransferFunction> void TreeInstance::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(position, "position", kVectorFlags);
    transfer.Transfer(widthScale, "widthScale");
    transfer.Transfer(heightScale, "heightScale");
    // Neither colour carries the vector flag that the detail prototypes' float colours have.
    transfer.Transfer(color, "color");
    transfer.Transfer(lightmapColor, "lightmapColor");
    transfer.Transfer(index, "index");
}

template <class TransferFunction> void DetailDatabase::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_Patches, "m_Patches");
    transfer.Transfer(m_DetailPrototypes, "m_DetailPrototypes");
    transfer.Transfer(m_PatchCount, "m_PatchCount");
    transfer.Transfer(m_PatchSamples, "m_PatchSamples");
    transfer.Transfer(m_RandomRotations, "m_RandomRotations");
    // This stored name has no m_ prefix, unlike its neighbours. It has to stay that way to match
    // existing assets.
    transfer.Transfer(m_WavingGrassTint, "WavingGrassTint", kVectorFlags);
    transfer.Transfer(m_WavingGrassStrength, "m_WavingGrassStrength");
    transfer.Transfer(m_WavingGrassAmount, "m_WavingGrassAmount");
    transfer.Transfer(m_WavingGrassSpeed, "m_WavingGrassSpeed");
    // The tree database's lists travel inside this record.
    transfer.Transfer(m_TreeDatabase.GetInstances(), "m_TreeInstances");
    // Both lists are transferred straight into the tree database by reference.
    // TerrainData::Transfer therefore has no tree record of its own, and the prototypes are
    // refreshed later, in AwakeFromLoad.
    transfer.Transfer(m_TreeDatabase.GetTreePrototypes(), "m_TreePrototypes");
    transfer.Transfer(m_PreloadTextureAtlasData, "m_PreloadTextureAtlasData");
}

template <class TransferFunction> void Heightmap::Transfer(TransferFunction& transfer)
{
    // The height list and the sizes below are stored independently, so a damaged asset can hold a
    // pair that disagrees. ValidateHeightmap checks this after the load, before the heights are
    // used.
    transfer.Transfer(m_Heights, "m_Heights", kAlignBytesFlag);
    transfer.Transfer(m_PrecomputedError, "m_PrecomputedError");
    transfer.Transfer(m_MinMaxPatchHeights, "m_MinMaxPatchHeights");
    transfer.Transfer(m_DefaultPhysicMaterial, "m_DefaultPhysicMaterial");
    transfer.Transfer(m_Width, "m_Width");
    transfer.Transfer(m_Height, "m_Height");
    transfer.Transfer(m_Levels, "m_Levels");
    transfer.Transfer(m_Scale, "m_Scale", kVectorFlags);
}

template <class TransferFunction> void TerrainData::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_SplatDatabase, "m_SplatDatabase", kDatabaseFlags);
    transfer.Transfer(m_DetailDatabase, "m_DetailDatabase", kDatabaseFlags);
    transfer.Transfer(m_Heightmap, "m_Heightmap", kDatabaseFlags);
}

// ---- The asset -------------------------------------------------------------------------------------

TerrainData::TerrainData(MemLabelId label, ObjectCreationMode mode)
    : Super(label, mode), m_SplatDatabase(*this), m_TreeDatabase(*this), m_DetailDatabase(*this, m_TreeDatabase),
      m_Heightmap(this)
{
}

TerrainData::~TerrainData()
{
    // The users drop what they built while every database still exists.
    UpdateUsers(WillBeDestroyed);
    // The members are destroyed only after this body ends, so the handlers of the message above
    // could still read the databases.
    m_Users.clear();
}

void TerrainData::InitializeClass()
{
    // TerrainManager is set up and torn down along with this class.
    TerrainManager::InitializeClass();
}

void TerrainData::CleanupClass()
{
    TerrainManager::CleanupClass();
}

void TerrainData::AddUser(GameObject* user)
{
    // The set keeps one entry per id: adding the same object twice and removing it once leaves it
    // unregistered.
    m_Users.insert(user != nullptr ? user->GetInstanceID() : 0);
}

void TerrainData::RemoveUser(GameObject* user)
{
    m_Users.erase(user != nullptr ? user->GetInstanceID() : 0);
}

bool TerrainData::HasUser(GameObject* user) const
{
    return m_Users.count(user != nullptr ? user->GetInstanceID() : 0) != 0;
}

void TerrainData::UpdateUsers(ChangedFlags flags)
{
    for (int id : m_Users)
    {
        // The cast gives null for an id whose object no longer exists or is not a game object.
        // Such an entry stays in the set and is passed over.
        GameObject* user = dynamic_pptr_cast<GameObject*>(Object::IDToPointer(id));
        if (user == nullptr)
            continue;
        MessageData data;
        // The flags travel as a plain int, so FlushEverythingImmediately arrives as 8.
        data.SetData(static_cast<int>(flags), ClassID_int);
        user->SendMessageAny(kTerrainChanged, data);
    }
}

void TerrainData::ValidateHeightmap()
{
    if (m_Heightmap.IsValid())
        return;
    // An empty heightmap is reported only when it carries rows: cleared either way, so that no
    // stored size (a height with no width) reaches the sizes computed from it.
    if (m_Heightmap.GetWidth() != 0 || !m_Heightmap.GetHeights().empty())
    {
        char message[512];
        // snprintf cuts the text to the buffer, so a very long asset name shortens the message and
        // cannot overrun it.
        std::snprintf(message, sizeof message, "Terrain data '%s' has an invalid heightmap.", GetName());
        DebugStringToFile(message, 0, "", __LINE__, kError, GetInstanceID());
    }
    // A width of 0, a height of 33 and no height values end here without a message, while a width
    // of 33 with too few values is logged first.
    m_Heightmap.Clear();
}

void TerrainData::AwakeFromLoadThreaded()
{
    Super::AwakeFromLoadThreaded();
    // The heightmap is checked before the other work so that nothing later in the load meets
    // inconsistent sizes.
    ValidateHeightmap();
    // Passing false leaves the upload to the main thread. The result can be ignored because a base
    // map that could not be computed stays dirty, which AwakeFromLoad tests.
    m_SplatDatabase.RecalculateBasemap(false);
    m_DetailDatabase.SetDetailPrototypesDirty();
    m_DetailDatabase.GenerateTextureAtlasThreaded();
}

// Completes the load on the main thread. After a threaded load the heightmap is already validated,
// and a base map computed there only needs its upload. After a synchronous load the splat database
// has just marked the base map dirty, so it is computed at the end of this method. The splat
// database must wake first, because it makes the missing alphamaps that the base map is computed
// from.
void TerrainData::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    const bool threaded = (mode & kDidLoadThreaded) != 0;
    if (!threaded)
        ValidateHeightmap();
    m_SplatDatabase.AwakeFromLoad(mode);
    m_DetailDatabase.SetDetailPrototypesDirty();
    // After a threaded load the detail prototypes are brought up to date at once, while a
    // synchronous load leaves them marked dirty.
    if (threaded)
        m_DetailDatabase.UpdateDetailPrototypesIfDirty();
    // The tree prototypes are refreshed before the users are told to flush, so that what they
    // rebuild sees the loaded trees.
    m_TreeDatabase.RefreshPrototypes();
    UpdateUsers(FlushEverythingImmediately);
    m_Heightmap.AwakeFromLoad();
    // The loading thread leaves the base map dirty when a texture it needed belonged to the main
    // thread; it is computed here then, from the integrated textures.
    if (threaded && !m_SplatDatabase.IsBasemapDirty())
        m_SplatDatabase.UploadBasemap();
    else
        m_SplatDatabase.RecalculateBasemapIfDirty();
}

void TerrainData::CheckConsistency()
{
    Super::CheckConsistency();
    // Only the tree lists are checked here; the heightmap has its own check on waking.
    m_TreeDatabase.ValidateTrees();
}
