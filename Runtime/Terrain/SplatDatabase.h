#pragma once
// The terrain's surface paint: the layers (a texture with its tiling), the alphamap textures that
// weigh the layers at every point (four layers a texture, one per colour channel), and the base map
// computed from them, which draws distant terrain in one pass.
#include <vector>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Utilities/dynamic_array.h"

class TerrainData;
class Texture2D;

// A texture reference as the calling thread may read it. The main thread resolves it as usual
// (reading or integrating the texture first). The loading thread reads only what it holds itself:
// an object it read and has not handed over yet (still in the persistent manager's activation
// queue), or one it reads now through the manager's threaded read, as the layer textures and
// alphamaps stored after the terrain data in the same file are. A registered object belongs to
// the main thread, which may change it or may have released its pixels at its upload:
// `mainThreadOwns` says so and the caller leaves the work to the main thread.
Texture2D* ResolveTextureOnCallingThread(const PPtr<Texture2D>& reference, bool& mainThreadOwns);

struct SplatPrototype
{
    DECLARE_SERIALIZE(SplatPrototype)
    PPtr<Texture2D> texture;
    PPtr<Texture2D> normalMap;
    Vector2f tileSize = Vector2f(15.0F, 15.0F);
    Vector2f tileOffset = Vector2f(0.0F, 0.0F);
};

class SplatDatabase
{
public:
    explicit SplatDatabase(TerrainData& owner) : m_Owner(owner) {}
    ~SplatDatabase();
    SplatDatabase(const SplatDatabase&) = delete;
    SplatDatabase& operator=(const SplatDatabase&) = delete;

    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    std::vector<SplatPrototype>& GetSplatPrototypes() { return m_Splats; }
    const std::vector<SplatPrototype>& GetSplatPrototypes() const { return m_Splats; }
    std::vector<PPtr<Texture2D>>& GetAlphaTextureReferences() { return m_AlphaTextures; }
    int GetAlphamapResolution() const { return m_AlphamapResolution; }
    void SetAlphamapResolution(int resolution) { m_AlphamapResolution = resolution; }
    int GetBaseMapResolution() const { return m_BaseMapResolution; }
    void SetBaseMapResolution(int resolution) { m_BaseMapResolution = resolution; }
    int GetAlphamapCount() const { return static_cast<int>((m_Splats.size() + 3) / 4); }

    // Synchronous loads: missing alphamaps are made (the first all weight on layer 0), the base map
    // marked dirty. Threaded loads (kDidLoadThreaded): nothing.
    void AwakeFromLoad(AwakeFromLoadMode mode);
    // Entry k of the alphamap list resolved; null past the list.
    Texture2D* GetAlphaTexture(int index) const;
    Texture2D* GetBasemap() const { return m_BaseMap; }
    bool IsBasemapDirty() const { return m_BaseMapDirty; }
    // How many times the base map was computed since the database was made.
    int GetBasemapComputationCount() const { return m_BaseMapComputations; }
    bool RecalculateBasemapIfDirty();
    // Computes the base map; uploads it when asked. On the loading thread it reads only textures
    // that thread holds itself (read there and not yet integrated) and registers nothing; when a
    // layer texture or alphamap already belongs to the main thread it computes nothing, leaves the
    // base map dirty and returns false, so the main thread's wake-up computes it.
    bool RecalculateBasemap(bool upload);
    void UploadBasemap();
    // Every layer weight, interleaved per alphamap texel (n bytes a texel).
    void GetAlphamaps(dynamic_array<UInt8>& out);
    Texture2D* AllocateAlphamap(const ColorRGBAf& colour);
    void ClearAlphaMap(Texture2D* texture, const ColorRGBAf& colour);

private:
    // The layer textures and alphamaps as the calling thread may read them; false when one of
    // them belongs to the main thread while this runs on another.
    bool ResolveTextures(std::vector<Texture2D*>& layers, std::vector<Texture2D*>& alphamaps) const;
    void GetAlphamaps(const std::vector<Texture2D*>& alphamaps, dynamic_array<UInt8>& out);

    TerrainData& m_Owner;
    std::vector<SplatPrototype> m_Splats;
    std::vector<PPtr<Texture2D>> m_AlphaTextures;
    int m_AlphamapResolution = 512;
    int m_BaseMapResolution = 512;
    Texture2D* m_BaseMap = nullptr;
    // The base map's instance id once its upload registered it (0 before): a registered base map
    // is a live object that an unload of every object can destroy before this database, so it is
    // looked up by id rather than reached through the pointer.
    int m_BaseMapInstanceID = 0;
    bool m_BaseMapDirty = true;
    int m_BaseMapComputations = 0;
};
