/*
 * Loads a procedural material, resolves what it refers to, takes new input values and asks the
 * substance system to generate its textures. After Transfer, an awake call runs AwakeDependencies
 * and then FixAlphaSourcesUIDs, which reads the texture pointers the former filled, and queues the
 * material according to its loading behaviour. SetSubstanceVector hands a value to the system,
 * while Callback_SetSubstanceInput corrects and stores one; both hold the static input mutex. A
 * clone starts on its source's textures and gets copies at its first rebuild. Clean lets go of the
 * handle record, which several materials may share through a user count.
 */
#include "Runtime/Graphics/ProceduralMaterial.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "Runtime/BaseClasses/IsPlaying.h"
#include "Runtime/Graphics/ProceduralTexture.h"
#include "Runtime/Graphics/SubstanceArchive.h"
#include "Runtime/Graphics/SubstanceSystem.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/TextureFormat.h"
#include "Runtime/Misc/CachingManager.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Utilities/LogAssert.h"
#include "stand-ins/substance/SubstanceKit.h"

IMPLEMENT_CLASS(ProceduralMaterial)
IMPLEMENT_OBJECT_SERIALIZE(ProceduralMaterial)

ProceduralMaterial* ProceduralMaterial::m_PackedSubstance = nullptr;
// Being static, this one lock covers the inputs of all materials, so work done under it holds up
// input changes everywhere.
Mutex ProceduralMaterial::m_InputMutex;

namespace
{
bool IsSizeOrSeed(const std::string& name)
{
    return name == "$outputsize" || name == "$randomseed";
}
// On the loading thread: objects in memory, and those this load read before (still waiting in the
// persistent manager's activation queue for the main thread).
Object* FindReadOnLoadingThread(SInt32 instanceID)
{
    Object* loaded = Object::IDToPointerThreadSafe(instanceID);
    if (loaded == nullptr)
        if (PersistentManager* manager = GetPersistentManagerPtr())
            loaded = manager->GetFromActivationQueue(instanceID);
    return loaded;
}

// Returns null and also clears the reference when no fitting object is found. The threaded form
// must therefore wait until DependenciesReadOnLoadingThread has agreed, or a reference to an
// object that is read later in the load would be lost.
template <class T> T* ResolveReference(PPtr<T>& reference, bool threaded)
{
    T* object = nullptr;
    if (threaded)
        object = dynamic_pptr_cast<T*>(FindReadOnLoadingThread(reference.GetInstanceID()));
    else
        object = reference.Resolve();
    if (object == nullptr)
        reference = PPtr<T>();
    return object;
}
} // namespace

// The number of scalars an input of this internal type uses, or -1 for a type without scalars,
// such as the image type 5. Callers loop while c < components, so -1 makes their loops do nothing.
int GetComponentCount(int internalType)
{
    switch (internalType)
    {
        case 0:
        case 4: return 1;
        case 1:
        case 8: return 2;
        case 2:
        case 9: return 3;
        case 3:
        case 10: return 4;
        default: return -1;
    }
}

// -- Stored form -------------------------------------------------------------------------------------
template <class TransferFunction> void Hash128::Transfer(TransferFunction& transfer)
{
    // The sixteen bytes are stored as separate named fields, so these names and their order belong
    // to the stored form.
    static const char* const kNames[16] = {"bytes[0]",  "bytes[1]",  "bytes[2]",  "bytes[3]", "bytes[4]",  "bytes[5]",
                                           "bytes[6]",  "bytes[7]",  "bytes[8]",  "bytes[9]", "bytes[10]", "bytes[11]",
                                           "bytes[12]", "bytes[13]", "bytes[14]", "bytes[15]"};
    for (int i = 0; i < 16; ++i)
        transfer.Transfer(bytes[i], kNames[i]);
}

template <class TransferFunction> void SubstanceValue::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(scalar[0], "scalar[0]");
    transfer.Transfer(scalar[1], "scalar[1]");
    transfer.Transfer(scalar[2], "scalar[2]");
    transfer.Transfer(scalar[3], "scalar[3]");
    transfer.Transfer(texture, "texture");
}

template <class TransferFunction> void SubstanceEnumItem::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(value, "value");
    transfer.Transfer(text, "text");
}

template <class TransferFunction> void SubstanceInput::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(name, "name");
    transfer.Transfer(label, "label");
    transfer.Transfer(group, "group");
    transfer.Transfer(type, "type");
    transfer.Transfer(value, "value");
    transfer.Transfer(internalType, "internalType");
    transfer.Transfer(internalIndex, "internalIndex");
    transfer.Transfer(internalIdentifier, "internalIdentifier");
    transfer.Transfer(componentLabels, "componentLabels");
    transfer.Transfer(minimum, "minimum");
    transfer.Transfer(maximum, "maximum");
    transfer.Transfer(step, "step");
    transfer.Transfer(flags, "flags");
    transfer.Transfer(alteredTexturesUID, "alteredTexturesUID");
    transfer.Transfer(enumValues, "enumValues");
    // An input that was just read has not reached a substance handle yet, so it is marked for
    // pushing whatever the stored flags say; the always-hint bit is dropped.
    if (transfer.IsReading())
        flags = (flags & ~unsigned(kSubstanceInputAlwaysHint)) | kSubstanceInputNeedsPush;
}

ProceduralMaterial::ProceduralMaterial(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}

template <class TransferFunction> void ProceduralMaterial::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Width, "m_Width");
    transfer.Transfer(m_Height, "m_Height");
    transfer.Transfer(m_GenerateMipmaps, "m_GenerateMipmaps");
    transfer.Align();
    transfer.Transfer(m_Textures, "m_Textures");
    // The flags are transferred through a plain copy, because m_Flags is reached through load and
    // store. Bit 0 is dropped when reading, and the inputs-changed bit does not stay set in the
    // live flags.
    unsigned flags = m_Flags.load();
    transfer.Transfer(flags, "m_Flags");
    if (transfer.IsReading())
        flags &= ~1u;
    m_Flags.store(flags & ~unsigned(kProceduralFlagInputsChanged));
    transfer.Transfer(m_LoadingBehavior, "m_LoadingBehavior");
    transfer.Transfer(m_SubstancePackage, "m_SubstancePackage");
    transfer.Transfer(m_Inputs, "m_Inputs");
    transfer.Transfer(m_PrototypeName, "m_PrototypeName");
    // Without a stored prototype name the material is its own prototype. Clone copies the name, so
    // a clone keeps that of its source.
    if (m_PrototypeName.empty())
        m_PrototypeName = GetName();
    transfer.Transfer(m_AnimationUpdateRate, "m_AnimationUpdateRate");
    transfer.Transfer(m_Hash, "m_Hash");
}

void ProceduralMaterial::SetSubstancePackage(SubstanceArchive* package)
{
    // The stored reference and the resolved pointer are set together; changing only the first
    // would leave m_Package on the old archive until the next AwakeDependencies.
    m_SubstancePackage = PPtr<SubstanceArchive>(package);
    m_Package = package;
}

// -- Awake -------------------------------------------------------------------------------------------
void ProceduralMaterial::AwakeDependencies(bool threaded)
{
    // Failure is reported through the broken flag, not to the caller. A material without textures
    // is marked before its other references are looked at.
    if (m_Textures.empty())
    {
        EnableFlag(kProceduralFlagBroken);
        return;
    }
    m_Package = ResolveReference(m_SubstancePackage, threaded);
    // Only a baked-only material may do without its package.
    if (m_Package == nullptr && m_LoadingBehavior != kLoadBakedOnly)
    {
        EnableFlag(kProceduralFlagBroken);
        return;
    }
    size_t image = 0;
    for (SubstanceInput& input : m_Inputs)
    {
        // Entry k of m_TextureInputs belongs to the k-th input of internal type 5, in the order of
        // m_Inputs. With internal types 0, 5, 2, 5, the second and fourth inputs get entries 0 and
        // 1. Callback_SetSubstanceInput counts the same way, so both must change together.
        if (input.internalType != 5)
            continue;
        // Entries from an earlier call are used again, so waking the material twice does not
        // allocate its image inputs twice.
        if (m_TextureInputs.size() < image + 1)
        {
            TextureInput entry;
            entry.inputParameters = static_cast<SubstanceTextureInput_*>(
                KESTO_MALLOC_ALIGNED(kMemSubstance, sizeof(SubstanceTextureInput_), 16));
            // The block comes from a raw allocation and holds garbage until it is zeroed.
            // FreeTextureInputs gives it back.
            std::memset(entry.inputParameters, 0, sizeof(SubstanceTextureInput_));
            m_TextureInputs.push_back(entry);
        }
        ResolveReference(input.value.texture, threaded);
        m_TextureInputs[image].texture = input.value.texture;
        ++image;
    }
    // Every slot starts as null, so a return halfway through the loop leaves nulls for the
    // textures not reached. Code that walks m_TexturePtrs has to skip them.
    m_TexturePtrs.assign(m_Textures.size(), nullptr);
    for (size_t i = 0; i < m_Textures.size(); ++i)
    {
        ProceduralTexture* texture = ResolveReference(m_Textures[i], threaded);
        if (texture == nullptr)
        {
            EnableFlag(kProceduralFlagBroken);
            return;
        }
        m_TexturePtrs[i] = texture;
        texture->SetOwner(this);
    }
}

void ProceduralMaterial::FixAlphaSourcesUIDs()
{
    for (ProceduralTexture* texture : m_TexturePtrs)
    {
        // A nonzero upper half means the UID is complete already, which makes a second run
        // harmless to textures fixed before.
        if (texture == nullptr || texture->GetAlphaSource() == 0 || (texture->GetAlphaSourceUID() >> 32) != 0)
            continue;
        for (ProceduralTexture* source : m_TexturePtrs)
            if (source != nullptr && source->GetType() == texture->GetAlphaSource())
            {
                // The lower half of the texture's own UID is kept and the upper half comes from
                // the first texture of the wanted type. For example, 0x0000000000000007 with a
                // source UID of 0x0000001200000003 becomes 0x0000001200000007.
                texture->SetAlphaSourceUID((texture->GetAlphaSourceUID() & 0xFFFFFFFFull) |
                                           (source->GetSubstanceTextureUID() & ~0xFFFFFFFFull));
                break;
            }
    }
}

bool ProceduralMaterial::DependenciesReadOnLoadingThread() const
{
    // Id 0 counts as read, since an empty reference has nothing to wait for; AwakeDependencies
    // decides whether it may be empty. The references checked here must stay the same ones
    // AwakeDependencies resolves.
    const auto read = [](SInt32 id) { return id == 0 || FindReadOnLoadingThread(id) != nullptr; };
    if (!read(m_SubstancePackage.GetInstanceID()))
        return false;
    for (const PPtr<ProceduralTexture>& texture : m_Textures)
        if (!read(texture.GetInstanceID()))
            return false;
    for (const SubstanceInput& input : m_Inputs)
        if (input.internalType == 5 && !read(input.value.texture.GetInstanceID()))
            return false;
    return true;
}

void ProceduralMaterial::AwakeFromLoadThreaded()
{
    Super::AwakeFromLoadThreaded();
    // The loader wakes each object as it reads it: a package or texture stored after this material
    // in its file is not read yet. Its references are then resolved on the main thread, once the
    // whole file is in memory, instead of the material being marked broken.
    m_AwakeOnMainThread = !DependenciesReadOnLoadingThread();
    if (m_AwakeOnMainThread)
        return;
    AwakeDependencies(true);
    FixAlphaSourcesUIDs();
    if (m_LoadingBehavior == kLoadGenerate || m_LoadingBehavior == kLoadGenerateCached)
        if (SubstanceSystem* system = GetSubstanceSystemPtr())
            system->QueueLoading(this);
}

void ProceduralMaterial::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    SubstanceSystem* system = GetSubstanceSystemPtr();
    // Three cases meet here. A threaded load that had to put off its references resolves them now,
    // a threaded load that finished them skips both branches, and any other load does the whole
    // work in the second branch.
    if ((mode & kDidLoadThreaded) != 0 && m_AwakeOnMainThread)
    {
        // Cleared so that a later awake with the threaded flag does not resolve and queue again.
        m_AwakeOnMainThread = false;
        AwakeDependencies(false);
        FixAlphaSourcesUIDs();
        if ((m_LoadingBehavior == kLoadGenerate || m_LoadingBehavior == kLoadGenerateCached) && system != nullptr)
            system->QueueLoading(this);
    }
    else if ((mode & kDidLoadThreaded) == 0)
    {
        AwakeDependencies(false);
        FixAlphaSourcesUIDs();
        // Unlike the threaded paths, this one also queues a baked-only material, and it uses
        // QueueSubstance instead of QueueLoading.
        if (m_LoadingBehavior != kLoadNoGeneration && m_LoadingBehavior != kLoadNoGenerationCached && system != nullptr)
            system->QueueSubstance(this);
    }
    if (system != nullptr)
        system->NotifySubstanceCreation(this);
}

// -- Inputs ------------------------------------------------------------------------------------------
SubstanceInput* ProceduralMaterial::FindSubstanceInput(const std::string& name)
{
    // The first input wins when names repeat. The pointer leads into m_Inputs and is valid only
    // until that vector is resized or replaced.
    for (SubstanceInput& input : m_Inputs)
        if (input.name == name)
            return &input;
    return nullptr;
}

void ProceduralMaterial::MarkInputChanged(SubstanceInput& input)
{
    // The input is marked in any case; the flag for the whole material matters only when the cache
    // is used.
    input.EnableFlag(kSubstanceInputChanged);
    if (UsesCache())
        EnableFlag(kProceduralFlagInputsChanged);
}

void ProceduralMaterial::Callback_SetSubstanceInput(const std::string& name, SubstanceValue& value)
{
    // Held to the end, including the repacking below. The value is corrected in place, so the
    // caller sees the clamped or replaced numbers.
    Mutex::AutoLock lock(m_InputMutex);
    SubstanceInput* input = FindSubstanceInput(name);
    if (input == nullptr)
        return;
    const int components = GetComponentCount(input->internalType);
    const bool integer = IsIntegerInternalType(input->internalType);
    // An enum input accepts only listed values and falls back to its first item: with items 1, 2
    // and 4, a value of 3 becomes 1. This goes before the clamp flag, which is then not looked at.
    if (input->type == 7 && !input->enumValues.empty())
    {
        const int chosen = int(value.scalar[0]);
        bool known = false;
        for (const SubstanceEnumItem& item : input->enumValues)
            known = known || item.value == chosen;
        if (!known)
            value.scalar[0] = float(input->enumValues[0].value);
    }
    else if (input->IsFlagged(kSubstanceInputClamp))
    {
        for (int c = 0; c < components; ++c)
            if (integer)
            {
                // Adding a half before the cast rounds a positive value to the nearest integer:
                // 9.7 becomes 10, and a maximum of 8 then makes it 8. The minimum is applied last
                // and wins if the two limits cross.
                int v = int(value.scalar[c] + 0.5F);
                v = std::min(v, int(input->maximum));
                v = std::max(v, int(input->minimum));
                value.scalar[c] = float(v);
            }
            else
                value.scalar[c] = std::max(input->minimum, std::min(input->maximum, value.scalar[c]));
    }
    else if (integer)
        for (int c = 0; c < components; ++c)
            value.scalar[c] = float(int(value.scalar[c] + 0.5F));

    if (input->type == 8)
    {
        // An image is marked as changed even when the same texture is set again, unlike the
        // scalars below.
        input->value.texture = value.texture;
        size_t image = 0;
        for (SubstanceInput& other : m_Inputs)
        {
            if (&other == input)
                break;
            image += other.internalType == 5 ? 1 : 0;
        }
        // The entry may not exist yet, because AwakeDependencies creates it. In that case the
        // reference stored in the input is enough, since AwakeDependencies copies it over.
        if (input->internalType == 5 && image < m_TextureInputs.size())
            m_TextureInputs[image].texture = value.texture;
        MarkInputChanged(*input);
    }
    else if (components > 0)
    {
        // A value for an input with no component count is ignored (nothing says how many scalars).
        if (std::memcmp(input->value.scalar, value.scalar, sizeof(float) * size_t(components)) != 0)
        {
            // Reached only when the bytes differ, so sending the same value again leaves the input
            // unmarked. Only the scalars this type uses are compared and copied.
            std::memcpy(input->value.scalar, value.scalar, sizeof(float) * size_t(components));
            MarkInputChanged(*input);
        }
    }
    // Setting size or seed ends the state in which both are constant. The flag is dropped, Clean
    // leaves the possibly shared handle and marks the inputs for pushing, and the material is
    // packed again by itself. This does not depend on whether the value differed.
    if (IsFlagged(kProceduralFlagConstSizeAndSeed) && IsSizeOrSeed(name))
    {
        EnableFlag(kProceduralFlagConstSizeAndSeed, false);
        Clean();
        std::vector<ProceduralMaterial*> alone{this};
        PackSubstances(alone);
    }
}

void ProceduralMaterial::SetSubstanceVector(const std::string& name, const Vector4f& v)
{
    Mutex::AutoLock lock(m_InputMutex);
    // An unknown name is dropped here, before anything is queued.
    if (FindSubstanceInput(name) == nullptr)
        return;
    SubstanceValue value;
    value.scalar[0] = v.x;
    value.scalar[1] = v.y;
    value.scalar[2] = v.z;
    value.scalar[3] = v.w;
    // This method does not write to m_Inputs itself; without a substance system the value is lost.
    if (SubstanceSystem* system = GetSubstanceSystemPtr())
        system->QueueInput(this, name, value);
}

void ProceduralMaterial::UpdateAnimation(float t)
{
    // The rate is an interval in milliseconds, and anything below 1 turns the animation off.
    if (m_AnimationUpdateRate < 1)
        return;
    // With a rate of 40 and a last update at 2.0 seconds, the next one comes once t is past 2.04.
    // A t before the last update also triggers one, so a clock set back does not stall the
    // animation until it catches up.
    if (t < m_LastAnimationTime || t > m_LastAnimationTime + float(m_AnimationUpdateRate) / 1000.0F)
    {
        m_LastAnimationTime = t;
        // The time is handed over before the rebuild is requested. A material without this input
        // is still rebuilt.
        SetSubstanceVector("$time", Vector4f(t, 0, 0, 0));
        RebuildTextures();
    }
}

void ProceduralMaterial::RebuildTextures()
{
    // A waiting clone comes first, because generating now would write into textures it still
    // shares with its source. RebuildClone queues the material itself.
    if (IsFlagged(kProceduralFlagCloneNeedsRebuild))
        RebuildClone();
    else if (IsWorldPlaying() && m_LoadingBehavior == kLoadBakedOnly)
        return;
    else if (SubstanceSystem* system = GetSubstanceSystemPtr())
        system->QueueSubstance(this);
}

// -- Clones ------------------------------------------------------------------------------------------
ProceduralMaterial* ProceduralMaterial::Clone()
{
    ProceduralMaterial* clone = static_cast<ProceduralMaterial*>(Object::Produce(ClassID(ProceduralMaterial)));
    // The new object wakes while it has no textures or inputs, so AwakeDependencies has to run
    // once more below, after the references are copied.
    clone->Reset();
    clone->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    clone->m_SubstancePackage = m_SubstancePackage;
    clone->m_PrototypeName = m_PrototypeName;
    clone->m_Width = m_Width;
    clone->m_Height = m_Height;
    clone->m_Textures = m_Textures;
    clone->m_AnimationUpdateRate = m_AnimationUpdateRate;
    clone->m_Inputs = m_Inputs;
    clone->m_LoadingBehavior = m_LoadingBehavior;
    // The textures are still those of the source. The needs-rebuild flag makes the first
    // RebuildTextures replace them, and the clone flag tells Clean to leave linkedData alone.
    clone->SetFlags((GetFlags() & ~unsigned(kProceduralFlagConstSizeAndSeed)) | kProceduralFlagCloneNeedsRebuild |
                    kProceduralFlagClone);
    // Builds the clone's own m_TextureInputs. Copying the source's entries instead would make both
    // destructors free the same blocks.
    clone->AwakeDependencies(false);
    return clone;
}

void ProceduralMaterial::RebuildClone()
{
    // Cleared before the early return, so the swap is tried once, even for a baked-only material
    // in play.
    EnableFlag(kProceduralFlagCloneNeedsRebuild, false);
    if (IsWorldPlaying() && m_LoadingBehavior == kLoadBakedOnly)
        return;
    // A texture that cannot be resolved keeps its old reference, which AwakeDependencies then
    // clears while marking the clone broken.
    for (PPtr<ProceduralTexture>& reference : m_Textures)
        if (ProceduralTexture* texture = reference.Resolve())
            reference = PPtr<ProceduralTexture>(texture->Clone(this));
    for (SubstanceInput& input : m_Inputs)
        input.EnableFlag(kSubstanceInputNeedsPush);
    // m_TexturePtrs still points at the source's textures until this call fills it from the new
    // references.
    AwakeDependencies(false);
    if (m_LoadingBehavior == kLoadNoGeneration || m_LoadingBehavior == kLoadNoGenerationCached)
        EnableFlag(kProceduralFlagForceGenerate);
    if (SubstanceSystem* system = GetSubstanceSystemPtr())
        system->QueueLoading(this);
}

void ProceduralMaterial::Clean()
{
    if (m_HandleRecord != nullptr)
    {
        // The last user releases the handle and frees the record, which has to go last because the
        // handle and linkedData are read from it. With three users the count just drops to two and
        // the handle lives on.
        if (m_HandleRecord->userCount <= 1)
        {
            substanceHandleRelease(m_HandleRecord->handle);
            if (!IsFlagged(kProceduralFlagClone))
                KESTO_FREE(kMemSubstance, m_HandleRecord->linkedData);
            KESTO_FREE(kMemSubstance, m_HandleRecord);
        }
        else
            --m_HandleRecord->userCount;
        m_HandleRecord = nullptr;
    }
    // Done even without a handle: whichever handle comes next knows none of the current values.
    for (SubstanceInput& input : m_Inputs)
        input.EnableFlag(kSubstanceInputNeedsPush);
}

void ProceduralMaterial::FreeTextureInputs()
{
    // Each entry owns its parameter block, image and buffer, but not the texture, which is only a
    // reference. Clearing the list lets AwakeDependencies allocate anew.
    for (TextureInput& input : m_TextureInputs)
    {
        KESTO_FREE(kMemSubstance, input.inputParameters);
        delete input.image;
        KESTO_FREE(kMemSubstance, input.buffer);
    }
    m_TextureInputs.clear();
}

ProceduralMaterial::~ProceduralMaterial()
{
    if (SubstanceSystem* system = GetSubstanceSystemPtr())
    {
        // The object creation lock must be held on entry; it is let go for the notice and taken
        // again. The system is told before Clean and FreeTextureInputs destroy the handle and
        // image inputs it may be using.
        UnlockObjectCreation();
        system->NotifySubstanceDestruction(this);
        LockObjectCreation();
    }
    Clean();
    FreeTextureInputs();
    // Textures outliving their material must not reach it through their owner pointer; they are
    // looked up by id, since some of them may be gone already.
    for (const PPtr<ProceduralTexture>& reference : m_Textures)
        if (ProceduralTexture* texture =
                dynamic_pptr_cast<ProceduralTexture*>(Object::IDToPointerThreadSafe(reference.GetInstanceID())))
            texture->ForgetOwner(this);
}

void ProceduralMaterial::ReloadAll(bool unload, bool load)
{
    std::vector<Object*> materials;
    Object::FindObjectsOfType(ClassID(ProceduralMaterial), &materials, true);
    if (materials.empty())
        return;
    SubstanceSystem* system = GetSubstanceSystemPtr();
    // Queued work has to end first, so that no generation is running while texture states are
    // changed below.
    if (system != nullptr)
        system->WaitFinished(nullptr);
    for (Object* object : materials)
    {
        ProceduralMaterial* material = static_cast<ProceduralMaterial*>(object);
        bool rebuild = false;
        for (ProceduralTexture* texture : material->m_TexturePtrs)
        {
            if (texture == nullptr)
                continue;
            if (texture->GetUploadState() == ProceduralTexture::kUploadBaked ||
                texture->GetUploadState() == ProceduralTexture::kUploadGenerated)
            {
                // Textures in other upload states are left as they are and do not cause a rebuild.
                // With unload alone nothing is rebuilt either.
                texture->Invalidate();
                rebuild = rebuild || load;
            }
            // Generating materials get new content from the rebuild, so their textures are touched
            // directly only when unloading alone. Baked-only ones are unloaded, uploaded or both
            // right here, because RebuildTextures does nothing for them in play.
            if (material->m_LoadingBehavior == kLoadBakedOnly || (unload && !load))
            {
                if (unload)
                    texture->UnloadFromGfxDevice(false);
                if (load)
                    texture->UploadToGfxDevice();
            }
        }
        // Asked for once per material, after all its textures are invalidated, not once per
        // texture.
        if (rebuild)
            material->RebuildTextures();
    }
    // Waits for the rebuilds queued above, so they are finished when the caller goes on.
    if (system != nullptr)
        system->WaitFinished(nullptr);
}
