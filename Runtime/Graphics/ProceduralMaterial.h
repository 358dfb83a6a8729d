/*
 * Keeps the state of one procedural material and declares the two worker stages that use it.
 * PackSubstances has to run first: it links a batch, gives each material that joins a shared
 * handle record and resolves every input's index in that handle. ProcessTexturesThreaded then
 * tries the output cache, pushes the inputs whose flags ask for it, pushes the outputs they alter
 * and starts the kit. Per-input flags carry pending work from one pass to the next, while the
 * atomic material flags decide whether a pass runs, reads the cache or writes it.
 */
#pragma once
// A material whose textures the procedural-texture kit produces from a graph of a package: its
// graph's input values (stored, normalised and queued for the worker), its loading behaviour, the
// handle record it shares with the materials linked in its batch, and the generation pass the
// worker runs for it (values and outputs pushed to the kit, image inputs, the output cache).
#include <atomic>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Runtime/Graphics/Image.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Serialize/SerializeTraitsPPtr.h"
#include "Runtime/Serialize/SerializeTypes.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Threads/Mutex.h"

class ProceduralTexture;
class SubstanceArchive;
class Texture2D;
struct SubstanceHandle;
struct SubstanceTexture_;
struct SubstanceTextureInput_;

// The sixteen bytes name the material's cache folder, so materials with equal hashes read and
// write the same cached files.
struct Hash128
{
    UInt8 bytes[16] = {};
    static const char* GetTypeString() { return "Hash128"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};

struct SubstanceValue
{
    // Integer inputs are stored here as floats too and cast to int when pushed. A float holds
    // whole numbers exactly only up to 16777216, so a larger seed may be rounded before the cast.
    float scalar[4] = {0, 0, 0, 0};
    PPtr<Texture2D> texture;
    static const char* GetTypeString() { return "SubstanceValue"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};

struct SubstanceEnumItem
{
    int value = 0;
    std::string text;
    static const char* GetTypeString() { return "SubstanceEnumItem"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};

enum SubstanceInputFlag
{
    // Suppresses only the hint push. The input still counts as changed, so its outputs are
    // recomputed.
    kSubstanceInputNoHint = 0x1,
    // Cleared in the hint round of ApplyInputs, not in the value round, because both rounds of a
    // pass have to see it.
    kSubstanceInputChanged = 0x2,
    // Makes the hint round push this input on each generation pass, even when its value is the
    // same as before.
    kSubstanceInputAlwaysHint = 0x4,
    // The kit has not received the value yet. It triggers a value push like the changed flag does,
    // but no hint.
    kSubstanceInputNeedsPush = 0x8,
    kSubstanceInputClamp = 0x10,
};

struct SubstanceInput
{
    std::string name;
    std::string label;
    std::string group;
    int type = 1;
    SubstanceValue value;
    // Selects how the value is pushed: 0 to 3 as floats, 4 and 8 to 10 as ints, 5 as an image.
    // Other values are reported as unsupported.
    int internalType = 0;
    // Position in the currently linked handle, looked up again by PackSubstances at each link. It
    // becomes unsigned(-1) when the handle has no such input, as with a size or seed that was
    // linked in as a constant.
    unsigned internalIndex = 0;
    // The input's id inside its own package. Zero means not learned yet, and PackSubstances tests
    // that on the first input to decide whether to ask the kit.
    unsigned internalIdentifier = 0;
    std::vector<std::string> componentLabels;
    float minimum = -3.4028235e38F;
    float maximum = 3.4028235e38F;
    float step = 0;
    // A new input starts out needing a push, so the first pass sends its value even if nobody has
    // set it.
    unsigned flags = kSubstanceInputNeedsPush;
    // Package UIDs, not runtime ones, of the outputs to recompute when this input changes.
    // ProceduralShuffleOutputs adds textures that borrow their alpha from an altered output.
    std::set<unsigned> alteredTexturesUID;
    std::vector<SubstanceEnumItem> enumValues;
    // The id the input has in the linked batch. It equals internalIdentifier unless the linker
    // reported a conflict and supplied a replacement.
    unsigned m_RuntimeIdentifier = 0; // not stored

    // True if at least one of the given bits is set, so a combined mask tests for either flag, not
    // for both.
    bool IsFlagged(unsigned flag) const { return (flags & flag) != 0; }
    void EnableFlag(unsigned flag, bool on = true) { flags = on ? flags | flag : flags & ~flag; }
    static const char* GetTypeString() { return "SubstanceInput"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};
// Scalars of a kit input type; -1 for types without.
int GetComponentCount(int internalType);
inline bool IsIntegerInternalType(int internalType)
{
    return internalType == 4 || (internalType >= 8 && internalType <= 10);
}

enum ProceduralMaterialFlag : unsigned
{
    kProceduralFlagAnimated = 0x4,
    kProceduralFlagCloneNeedsRebuild = 0x8,
    // $outputsize and $randomseed are turned into constants at link time. They are then absent
    // from the handle, and ApplyInputs must skip them.
    kProceduralFlagConstSizeAndSeed = 0x20,
    kProceduralFlagForceGenerate = 0x40,
    kProceduralFlagClone = 0x80,
    // Set when linking fails for the material. Later passes return at once, and PackSubstances
    // leaves it out of further batches.
    kProceduralFlagBroken = 0x800,
    // Each pass requests all outputs that did not come from the cache, and starts the kit even if
    // no input changed.
    kProceduralFlagReadable = 0x1000,
    kProceduralFlagReleaseAfterGenerate = 0x2000,
    kProceduralFlagDestroyed = 0x4000,
    // PostProcess sets it after a successful write, so that later passes don't write the cache
    // again.
    kProceduralFlagCacheWritten = 0x8000,
    // The values no longer match what the cache was made from, so the cache is neither read nor
    // written while this is set.
    kProceduralFlagInputsChanged = 0x10000,
};

enum ProceduralLoadingBehavior
{
    kLoadNoGeneration = 0,
    kLoadGenerate = 1,
    kLoadBakedThenGenerate = 2,
    kLoadBakedOnly = 3,
    kLoadGenerateCached = 4,
    kLoadNoGenerationCached = 5,
};

enum ProceduralCacheSize
{
    kCacheSize64MiB = 0,
    kCacheSize128MiB = 1,
    kCacheSize256MiB = 2,
    kCacheSizeUnlimited = 3,
    kCacheSizeMinimal = 4,
};

// Linked package data, the kit handle made from it and the number of materials using it.
struct SubstanceHandleRecord
{
    // May point into memory the package keeps for its clones instead of a private copy, so whoever
    // frees it must know which of the two it is.
    UInt8* linkedData = nullptr;
    SubstanceHandle* handle = nullptr;
    // Counts the materials whose m_HandleRecord points here. PackSubstances frees a record that
    // ends up with no users.
    int userCount = 0;
};

typedef std::map<ProceduralTexture*, SubstanceTexture_> SubstanceTextureResults;

class ProceduralMaterial : public Material
{
    REGISTER_DERIVED_CLASS(ProceduralMaterial, Material)
    DECLARE_OBJECT_SERIALIZE()

public:
    struct TextureInput
    {
        PPtr<Texture2D> texture;
        Image* image = nullptr;
        // Passed to the kit as the value of an image input. ApplyTextureInput dereferences it
        // without a test, so it must exist before an image is requested.
        SubstanceTextureInput_* inputParameters = nullptr;
        UInt8* buffer = nullptr; // the 16-bit copy
    };

    ProceduralMaterial(MemLabelId label, ObjectCreationMode mode);
    ~ProceduralMaterial() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void AwakeFromLoadThreaded() override;

    // -- Inputs ------------------------------------------------------------------------------------
    SubstanceInput* FindSubstanceInput(const std::string& name);
    std::vector<SubstanceInput>& GetSubstanceInputs() { return m_Inputs; }
    void Callback_SetSubstanceInput(const std::string& name, SubstanceValue& value);
    void SetSubstanceVector(const std::string& name, const Vector4f& value);
    void UpdateAnimation(float time);
    void RebuildTextures();
    void RebuildClone();
    ProceduralMaterial* Clone();
    void Clean();
    void AwakeDependencies(bool threaded);
    void FixAlphaSourcesUIDs();
    static void ReloadAll(bool unload, bool load);

    // -- State -------------------------------------------------------------------------------------
    unsigned GetFlags() const { return m_Flags.load(); }
    bool IsFlagged(unsigned flag) const { return (m_Flags.load() & flag) != 0; }
    // Sets or clears the bits in one atomic step, so flags changed at the same time by another
    // thread survive. SetFlags replaces the whole word instead.
    void EnableFlag(unsigned flag, bool on = true)
    {
        if (on)
            m_Flags.fetch_or(flag);
        else
            m_Flags.fetch_and(~flag);
    }
    void SetFlags(unsigned flags) { m_Flags.store(flags); }
    int GetLoadingBehavior() const { return m_LoadingBehavior; }
    void SetLoadingBehavior(int behavior) { m_LoadingBehavior = behavior; }
    // Null until PackSubstances has joined the material to a record.
    SubstanceHandle* GetSubstanceHandle() const { return m_HandleRecord != nullptr ? m_HandleRecord->handle : nullptr; }
    SubstanceHandleRecord* GetHandleRecord() const { return m_HandleRecord; }
    void SetHandleRecord(SubstanceHandleRecord* record) { m_HandleRecord = record; }
    SubstanceArchive* GetSubstancePackage() const { return m_Package; }
    PPtr<SubstanceArchive> GetSubstancePackagePPtr() const { return m_SubstancePackage; }
    void SetSubstancePackage(SubstanceArchive* package);
    const std::string& GetPrototypeName() const { return m_PrototypeName; }
    void SetPrototypeName(const std::string& name) { m_PrototypeName = name; }
    std::vector<PPtr<ProceduralTexture>>& GetTextureReferences() { return m_Textures; }
    const std::vector<ProceduralTexture*>& GetTextures() const { return m_TexturePtrs; }
    std::vector<TextureInput>& GetTextureInputs() { return m_TextureInputs; }
    int GetAnimationUpdateRate() const { return m_AnimationUpdateRate; }
    void SetAnimationUpdateRate(int rate) { m_AnimationUpdateRate = rate; }
    Hash128& GetHash() { return m_Hash; }
    int GetProceduralMemoryWorkBudget() const { return m_ProceduralMemoryWorkBudget; }
    void SetProceduralMemoryWorkBudget(int budget) { m_ProceduralMemoryWorkBudget = budget; }
    int GetProceduralMemorySleepBudget() const { return m_ProceduralMemorySleepBudget; }
    void SetProceduralMemorySleepBudget(int budget) { m_ProceduralMemorySleepBudget = budget; }

    // -- Linking -----------------------------------------------------------------------------------
    static void PackSubstances(std::vector<ProceduralMaterial*>& batch);
    // The material being linked at the moment, which tells the linker's conflict callback whose
    // ids to update. PackSubstances resets it to null once the batch has been walked.
    static ProceduralMaterial* m_PackedSubstance;
    static Mutex m_InputMutex;

    // -- Generation (worker) -----------------------------------------------------------------------
    bool ProcessTexturesThreaded(SubstanceTextureResults& results);
    void ApplyInputs(bool& changed, bool hint, std::set<unsigned>& outputs);
    void ApplyOutputs(bool& changed, bool hint, std::set<unsigned>& outputs, const std::set<unsigned>& cached);
    void ApplyTextureInput(unsigned inputIndex, const SubstanceTextureInput_& wanted);
    void ReleaseTextureInputs();

    // -- Output cache ------------------------------------------------------------------------------
    std::string GetCacheFolder() const;
    bool PreProcess(std::set<unsigned>& cached);
    void PostProcess(const SubstanceTextureResults& results, const std::set<unsigned>& cached);
    bool ReadCachedTexture(std::string& path, SubstanceTextureResults& results, const std::string& folder,
                           ProceduralTexture* texture);
    bool WriteCachedTexture(std::string& path, const std::string& folder, ProceduralTexture* texture,
                            const SubstanceTexture_& result);

private:
    void MarkInputChanged(SubstanceInput& input);
    bool DependenciesReadOnLoadingThread() const;
    // Only the two cached loading behaviours touch the disk. PreProcess and PostProcess both ask
    // this first, so reading and writing stay in step.
    bool UsesCache() const
    {
        return m_LoadingBehavior == kLoadGenerateCached || m_LoadingBehavior == kLoadNoGenerationCached;
    }
    void FreeTextureInputs();

    int m_Width = 9;
    int m_Height = 9;
    bool m_GenerateMipmaps = true;
    std::vector<PPtr<ProceduralTexture>> m_Textures;
    std::atomic<unsigned> m_Flags{0};
    int m_LoadingBehavior = kLoadGenerate;
    PPtr<SubstanceArchive> m_SubstancePackage;
    std::vector<SubstanceInput> m_Inputs;
    std::string m_PrototypeName;
    int m_AnimationUpdateRate = 42;
    Hash128 m_Hash;

    SubstanceArchive* m_Package = nullptr;
    // Shared with the other materials of the batch, so it must not be freed while its userCount is
    // above zero.
    SubstanceHandleRecord* m_HandleRecord = nullptr;
    std::vector<ProceduralTexture*> m_TexturePtrs;
    // One entry per input of type 5, in the order these appear in m_Inputs. ApplyInputs and
    // ApplyTextureInput both find the entry by counting such inputs.
    std::vector<TextureInput> m_TextureInputs;
    float m_LastAnimationTime = 0;
    bool m_AwakeOnMainThread = false; // references stored after the material: resolved at its main-thread awake
    int m_ProceduralMemoryWorkBudget = kCacheSize64MiB;
    int m_ProceduralMemorySleepBudget = kCacheSizeMinimal;
};

void RegisterClass_ProceduralMaterial();
