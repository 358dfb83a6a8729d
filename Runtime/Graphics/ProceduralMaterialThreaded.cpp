// What the procedural worker does for materials: linking a batch into one package and handle,
// the generation pass (values, outputs, image inputs) and the output cache.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "Runtime/Graphics/Image.h"
#include "Runtime/Graphics/ProceduralMaterial.h"
#include "Runtime/Graphics/ProceduralTexture.h"
#include "Runtime/Graphics/SubstanceArchive.h"
#include "Runtime/Graphics/SubstanceSystem.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/TextureFormat.h"
#include "Runtime/Misc/CachingManager.h"
#include "Runtime/Utilities/LogAssert.h"
#include "stand-ins/substance/SubstanceKit.h"

// An error line carrying this material's instance id.
#define MATERIAL_ERROR(message) DebugStringToFile(message, 0, "", __LINE__, kError, GetInstanceID())

namespace
{
// Returns null when memory runs out, so callers have to test the result. PackSubstances then marks
// its materials broken and releases the linker.
void* SubstanceAlloc(size_t size, size_t align)
{
    return malloc_internal(size, align, kMemSubstance, kAllocateOptionReturnNull, __FILE__, __LINE__);
}
// The inputs that can be linked in as constants. Constifying, the index lookup after the link and
// ApplyInputs all use this test and have to agree, or a missing input would be taken for an error.
bool IsSizeOrSeed(const std::string& name)
{
    return name == "$outputsize" || name == "$randomseed";
}
void BreakAll(std::vector<ProceduralMaterial*>& materials)
{
    for (ProceduralMaterial* m : materials)
        m->EnableFlag(kProceduralFlagBroken);
}
// Either pointer may still be null when an init call failed halfway. The linker goes first because
// it was created from the context.
void ReleaseLinker(SubstanceLinkerHandle* linker, SubstanceLinkerContext* context)
{
    if (linker != nullptr)
        substanceLinkerHandleRelease(linker);
    if (context != nullptr)
        substanceLinkerContextRelease(context);
}
} // namespace

// -- Linking -----------------------------------------------------------------------------------------
void ProceduralHandleUIDConflict(SubstanceLinkerHandle*, int type, unsigned previous, unsigned replacement)
{
    // The callback's arguments don't say which material is concerned, so it is read from the
    // static that PackSubstances sets before it pushes a package.
    ProceduralMaterial* material = ProceduralMaterial::m_PackedSubstance;
    if (material == nullptr)
        return;
    // Type 0 is a conflict between outputs; any other type is looked up among the inputs.
    if (type == 0)
    {
        // Both ids are tested on every texture, since the renamed output may be a texture's own
        // and also the alpha source of another. If output 7 becomes 90, a texture that takes its
        // alpha from 7 has to follow to 90.
        for (ProceduralTexture* texture : material->GetTextures())
        {
            if (texture->GetSubstancePackageUID() == previous)
                texture->SetSubstanceShuffledUID(replacement);
            if (texture->GetAlphaSourcePackageUID() == previous)
                texture->SetAlphaSourceRuntimeUID(replacement);
        }
        return;
    }
    // The match is on the package's own id, and only the runtime id is changed. The stored
    // identifier therefore stays valid for the next link.
    for (SubstanceInput& input : material->GetSubstanceInputs())
        if (input.internalIdentifier == previous)
        {
            input.m_RuntimeIdentifier = replacement;
            return;
        }
}

// Creates one new linker output per texture whose four channels are picked from the graph's
// outputs, which is how alpha from another output ends up in the same texture. Returns 0, or the
// kit's error code at the first failure, in which case the remaining textures are not handled.
int ProceduralShuffleOutputs(SubstanceLinkerHandle* linker, const std::vector<ProceduralTexture*>& textures,
                             std::vector<SubstanceInput>& inputs)
{
    for (ProceduralTexture* texture : textures)
    {
        // Saved before the new output's id replaces the texture's UID below. PackSubstances needs
        // this source id afterwards for its select calls.
        const unsigned u = texture->GetSubstanceRuntimeUID();
        texture->SetLinkSourceUID(u);
        SubstanceLinkerOutputLayout layout{};
        // In this mode the second channel has its two range numbers swapped compared with the
        // others, and alpha comes from the texture's own output.
        if (texture->GetUsageMode() == TextureUsageMode(4))
        {
            layout.levelsFlag = 1;
            layout.channels[0] = {u, 0, 0.0F, 1.0F};
            layout.channels[1] = {u, 1, 1.0F, 0.0F};
            layout.channels[2] = {u, 2, 0.0F, 1.0F};
            layout.channels[3] = {u, 3, 0.0F, 1.0F};
        }
        else
        {
            layout.channels[0] = {u, 0, 0, 1};
            layout.channels[1] = {u, 1, 0, 1};
            layout.channels[2] = {u, 2, 0, 1};
            // Falls back to the texture's own output when no alpha source is set or its runtime id
            // is still zero.
            const unsigned alpha = texture->GetAlphaSource() != 0 && texture->GetAlphaSourceRuntimeUID() != 0
                                       ? texture->GetAlphaSourceRuntimeUID()
                                       : u;
            // A grayscale source carries its value in channel 0, any other in channel 3. With
            // grayscale source 7, a texture of output 5 reads channels 0 to 2 from 5 and its alpha
            // from channel 0 of 7.
            layout.channels[3] = {alpha, texture->GetAlphaSourceIsGrayscale() ? 0u : 3u, 0, 1};
        }
        const int runtime = texture->GetRuntimeFormat();
        // Only the two PVRTC 4-bit formats are requested compressed; every other runtime format is
        // requested as RGBA.
        const unsigned format = runtime == kTexFormatPVRTC_RGB4 || runtime == kTexFormatPVRTC_RGBA4
                                    ? kSubstancePixelPVRTC4
                                    : kSubstancePixelRGBA;
        unsigned id = 0;
        if (int code =
                substanceLinkerHandleCreateOutput(linker, &id, format, unsigned(texture->GetMipmaps()), 2, &layout))
            return code;
        texture->SetSubstanceShuffledUID(id);
        // An input that alters the alpha source alters this texture too. If an input lists 7 and
        // texture 5 takes its alpha from 7, the list becomes 5 and 7; otherwise a change would
        // leave old alpha in texture 5.
        if (texture->GetAlphaSource() != 0)
            for (SubstanceInput& input : inputs)
                if (input.alteredTexturesUID.count(texture->GetAlphaSourcePackageUID()) != 0)
                    input.alteredTexturesUID.insert(texture->GetSubstancePackageUID());
    }
    return 0;
}

namespace
{
// Learns the inputs' identifiers from a plain link of the package alone.
bool LearnInputIdentifiers(ProceduralMaterial& material, SubstanceArchive& package)
{
    SubstanceLinkerContext* context = nullptr;
    SubstanceLinkerHandle* linker = nullptr;
    const void* data = nullptr;
    size_t size = 0;
    if (substanceLinkerContextInit(&context, 0x10001, 19) != 0 || substanceLinkerHandleInit(&linker, context) != 0 ||
        substanceLinkerHandlePushAssemblyMemory(linker, package.GetBufferData(), package.GetBufferSize()) != 0 ||
        substanceLinkerHandleLink(linker, &data, &size) != 0)
    {
        ReleaseLinker(linker, context);
        return false;
    }
    SubstanceHandle* handle = nullptr;
    // A temporary handle is needed because the ids are read through a handle's input descriptions.
    // At this point internalIndex still refers to the package alone; PackSubstances later
    // overwrites it with the index in the batch.
    if (substanceHandleInit(&handle, GetSubstanceSystem().GetContext(), data, size, nullptr) == 0)
    {
        for (SubstanceInput& input : material.GetSubstanceInputs())
        {
            SubstanceInputDesc description{};
            if (substanceHandleGetInputDesc(handle, input.internalIndex, &description) == 0)
                input.internalIdentifier = description.inputId;
        }
        // Released before the linker, since the handle was made from the linker's data.
        substanceHandleRelease(handle);
    }
    ReleaseLinker(linker, context);
    return true;
}
} // namespace

// Links the batch in stages: push each package and create its outputs, select outputs, link, make
// one handle, then look up the inputs. A failure that concerns one material breaks and drops only
// that one, while a failure of a shared step breaks all that are still taking part.
void ProceduralMaterial::PackSubstances(std::vector<ProceduralMaterial*>& batch)
{
    if (batch.empty())
        return;
    SubstanceLinkerContext* context = nullptr;
    SubstanceLinkerHandle* linker = nullptr;
    // The conflict callback has to be registered before the first package is pushed, because a
    // push can already rename ids.
    if (substanceLinkerContextInit(&context, 0x10001, 19) != 0 ||
        substanceLinkerContextSetCallback(context, 4, reinterpret_cast<void*>(&ProceduralHandleUIDConflict)) != 0 ||
        substanceLinkerHandleInit(&linker, context) != 0)
    {
        ErrorString("Failed to initialize substance linker");
        BreakAll(batch);
        ReleaseLinker(linker, context);
        return;
    }
    // The push marks on a package are valid for this linker only. If they stayed, the next batch
    // would believe its package had been pushed already. The whole batch is walked, since a
    // dropped material may have pushed its package before it failed.
    auto clearLinkState = [&] {
        for (ProceduralMaterial* m : batch)
            if (SubstanceArchive* package = m->m_Package)
            {
                package->m_PushedInLink = false;
                package->m_LinkedPrototypes.clear();
            }
    };
    std::vector<ProceduralMaterial*> packed;
    for (ProceduralMaterial* material : batch)
    {
        // A baked-only material without package keeps its baked pixels and stays out of linking.
        if (material->IsFlagged(kProceduralFlagBroken) || material->m_Package == nullptr)
            continue;
        SubstanceArchive& package = *material->m_Package;
        m_PackedSubstance = material;
        // Runtime ids go back to the package's own ids before the push. Conflicts reported during
        // the push then overwrite them; a reset after it would lose the replacements.
        for (ProceduralTexture* texture : material->m_TexturePtrs)
            texture->SetSubstanceShuffledUID(texture->GetSubstancePackageUID());
        // Testing the first input is enough to decide, because LearnInputIdentifiers goes through
        // all inputs in one call.
        if (!material->m_Inputs.empty() && material->m_Inputs[0].internalIdentifier == 0 &&
            !LearnInputIdentifiers(*material, package))
        {
            ErrorStringObject("Failed to initialize substance linker", material);
            material->EnableFlag(kProceduralFlagBroken);
            continue;
        }
        for (SubstanceInput& input : material->m_Inputs)
            input.m_RuntimeIdentifier = input.internalIdentifier;
        for (ProceduralTexture* texture : material->m_TexturePtrs)
            texture->SetAlphaSourceRuntimeUID(texture->GetAlphaSourcePackageUID());
        // A package serves several different prototypes with one push, but a second material of
        // the same prototype needs its own copy. For prototypes A, B, A of one package, A pushes,
        // B finds the package pushed and its name new, so it skips, and the second A finds its
        // name listed and pushes again. The ids that collide then are renamed through the
        // callback.
        const bool pushedAlready =
            package.m_PushedInLink && package.m_LinkedPrototypes.count(material->m_PrototypeName) == 0;
        if (!pushedAlready)
        {
            if (substanceLinkerHandlePushAssemblyMemory(linker, package.GetBufferData(), package.GetBufferSize()) != 0)
            {
                ErrorStringObject("Failed to pack substance (substanceLinkerHandlePushAssemblyMemory)", material);
                material->EnableFlag(kProceduralFlagBroken);
                continue;
            }
            package.m_PushedInLink = true;
        }
        package.m_LinkedPrototypes.insert(material->m_PrototypeName);
        if (int code = ProceduralShuffleOutputs(linker, material->m_TexturePtrs, material->m_Inputs))
        {
            char message[96];
            std::snprintf(message, sizeof message, "Failed to pack substance (ShuffleOutputs, %d)", code);
            ErrorStringObject(message, material);
            material->EnableFlag(kProceduralFlagBroken);
            continue;
        }
        if (material->IsFlagged(kProceduralFlagConstSizeAndSeed))
            for (SubstanceInput& input : material->m_Inputs)
                if (IsSizeOrSeed(input.name))
                {
                    // The kit takes integers here, so the stored floats are cut: 9.0 becomes 9 and
                    // 9.7 would also become 9.
                    const int values[4] = {int(input.value.scalar[0]), int(input.value.scalar[1]),
                                           int(input.value.scalar[2]), int(input.value.scalar[3])};
                    // The runtime id is used because the package's own id may have been renamed
                    // when it was pushed.
                    if (substanceLinkerConstifyInput(linker, input.m_RuntimeIdentifier, values) != 0)
                        break;
                }
        packed.push_back(material);
    }
    m_PackedSubstance = nullptr;
    if (!packed.empty())
    {
        if (substanceLinkerHandleSelectOutputs(linker, 2, 0) != 0)
        {
            ErrorString("Failed to pack substances (substanceLinkerHandleSelectOutputs)");
            BreakAll(packed);
            clearLinkState();
            ReleaseLinker(linker, context);
            return;
        }
        // Walks backwards so that erasing an entry moves only those already visited. With three
        // materials and a failure at index 1, the last one slides to index 1 and the loop goes on
        // at 0.
        for (size_t i = packed.size(); i-- > 0;)
            for (ProceduralTexture* texture : packed[i]->m_TexturePtrs)
                if (int code = substanceLinkerHandleSelectOutputs(linker, 1, texture->GetLinkSourceUID()))
                {
                    char message[96];
                    std::snprintf(message, sizeof message,
                                  "Failed to pack substance (Substance_Linker_Select_Select, %d)", code);
                    ErrorStringObject(message, packed[i]);
                    packed[i]->EnableFlag(kProceduralFlagBroken);
                    packed.erase(packed.begin() + std::ptrdiff_t(i));
                    break;
                }
    }
    // Reached when no material could be packed or the last one failed its selection. Each of them
    // has been marked already, so only the linker is left to clean up.
    if (packed.empty())
    {
        clearLinkState();
        ReleaseLinker(linker, context);
        return;
    }
    auto* record = static_cast<SubstanceHandleRecord*>(SubstanceAlloc(sizeof(SubstanceHandleRecord), 32));
    if (record == nullptr)
    {
        ErrorString("Could not allocate memory for Substance data (PackSubstances)");
        BreakAll(packed);
        clearLinkState();
        ReleaseLinker(linker, context);
        return;
    }
    // The allocator returns raw memory, so the record is constructed in place. That also sets the
    // handle to null and the user count to 0, which the cleanup at the end relies on.
    new (record) SubstanceHandleRecord();
    ProceduralMaterial* first = packed[0];
    // Counted after failed materials were removed. Only a clone linked on its own can share data
    // through the package, since the data of a larger batch also depends on the other materials in
    // it.
    const bool singleClone = packed.size() == 1 && first->IsFlagged(kProceduralFlagClone);
    UInt8* linked = nullptr;
    size_t size = 0;
    bool stored = false; // the linked data belongs to the package
    // An earlier clone of the same prototype has left its linked data in the package, so the link
    // step is skipped.
    if (singleClone && first->m_Package->IsCloneDataAvailable(first->m_PrototypeName))
    {
        linked = first->m_Package->GetLinkedBinaryData(first->m_PrototypeName);
        stored = true;
    }
    else
    {
        const void* data = nullptr;
        if (substanceLinkerHandleLink(linker, &data, &size) != 0)
        {
            ErrorStringObject("Failed to pack substances (substanceLinkerHandleLink)", first);
            BreakAll(packed);
            KESTO_FREE(kMemSubstance, record);
            clearLinkState();
            ReleaseLinker(linker, context);
            return;
        }
        // The first lone clone hands its result to the package for later clones. If saving fails,
        // the material still works with a private copy, hence a warning and not an error.
        if (singleClone &&
            first->m_Package->SaveLinkedBinaryData(first->m_PrototypeName, static_cast<const UInt8*>(data), size))
        {
            linked = first->m_Package->GetLinkedBinaryData(first->m_PrototypeName);
            stored = true;
        }
        else
        {
            if (singleClone)
            {
                std::string message = std::string("Failed to save SBSBIN data for material ") + first->GetName();
                WarningString(message.c_str());
            }
            linked = static_cast<UInt8*>(SubstanceAlloc(size, 32));
            if (linked == nullptr)
            {
                ErrorString("Could not allocate memory for Substance linked data");
                BreakAll(packed);
                KESTO_FREE(kMemSubstance, record);
                clearLinkState();
                ReleaseLinker(linker, context);
                return;
            }
            // Copied while the linker still exists, because the linked data is the linker's and
            // the linker is released right below.
            std::memcpy(linked, data, size);
        }
    }
    clearLinkState();
    ReleaseLinker(linker, context);
    record->linkedData = linked;
    if (substanceHandleInit(&record->handle, GetSubstanceSystem().GetContext(), linked, size, nullptr) != 0)
    {
        // With no handle nobody joins, so the user count stays 0 and the block at the end frees
        // the record.
        ErrorStringObject("Failed to pack substances (substanceHandleInit)", first);
        BreakAll(packed);
        record->handle = nullptr;
    }
    else
        for (ProceduralMaterial* material : packed)
        {
            bool joined = true;
            for (SubstanceInput& input : material->m_Inputs)
            {
                // Any index from an earlier link is dropped first, so that a failed search can be
                // told apart from a find.
                input.internalIndex = unsigned(-1);
                SubstanceInputDesc description{};
                // The kit has no lookup by id in use here, so the descriptions are read one by one
                // until a call fails past the last index.
                for (unsigned i = 0; substanceHandleGetInputDesc(record->handle, i, &description) == 0; ++i)
                    if (description.inputId == input.m_RuntimeIdentifier)
                    {
                        input.internalIndex = i;
                        break;
                    }
                // A size or seed input that was made constant may be missing. Any other missing
                // input breaks the material, since its values could not be pushed.
                if (input.internalIndex == unsigned(-1) &&
                    !(material->IsFlagged(kProceduralFlagConstSizeAndSeed) && IsSizeOrSeed(input.name)))
                {
                    ErrorStringObject("Failed to pack substances (SubstanceInputDesc)", material);
                    material->EnableFlag(kProceduralFlagBroken);
                    joined = false;
                    break;
                }
            }
            if (joined)
            {
                // Joining happens only after all inputs were found, so a material that failed
                // never holds the record and never adds to its user count.
                material->m_HandleRecord = record;
                ++record->userCount;
            }
        }
    // Nobody joined, either because the handle could not be made or because each material failed
    // its input lookup. The handle is released before the data it was made from.
    if (record->userCount == 0)
    {
        if (record->handle != nullptr)
            substanceHandleRelease(record->handle);
        // Data kept by the package must survive for the next clone; only a private copy is freed.
        if (!stored)
            KESTO_FREE(kMemSubstance, linked);
        KESTO_FREE(kMemSubstance, record);
    }
}

// -- Generation pass ---------------------------------------------------------------------------------
bool ProceduralMaterial::ProcessTexturesThreaded(SubstanceTextureResults& results)
{
    if (IsFlagged(kProceduralFlagBroken))
        return true;
    std::set<unsigned> cached;
    // A partial hit returns false but leaves the textures that were read in cached, and
    // ApplyOutputs then requests only the others.
    if (PreProcess(cached))
    {
        for (SubstanceInput& input : m_Inputs)
            input.EnableFlag(kSubstanceInputNeedsPush, false);
        return true;
    }
    SubstanceSystem& system = GetSubstanceSystem();
    system.UpdateMemoryBudget();
    bool changed = false;
    std::set<unsigned> outputs;
    // The first round pushes actual values and collects the package UIDs of the altered outputs;
    // the second repeats inputs and outputs as hints. The order matters, because the hint round
    // clears the flags that the value round reads.
    ApplyInputs(changed, false, outputs);
    const bool readable = IsFlagged(kProceduralFlagReadable);
    // Adds all textures before the outputs are pushed, so a readable material has all its uncached
    // textures computed.
    if (readable)
        for (ProceduralTexture* texture : m_TexturePtrs)
            outputs.insert(texture->GetSubstancePackageUID());
    ApplyOutputs(changed, false, outputs, cached);
    ApplyInputs(changed, true, outputs);
    ApplyOutputs(changed, true, outputs, cached);
    SubstanceHandle* handle = GetSubstanceHandle();
    // ApplyOutputs resets changed when no output is wanted, so an input that alters nothing
    // doesn't start a computation.
    if (readable || changed)
    {
        if (substanceHandleStart(handle, 0) != 0)
            MATERIAL_ERROR("Failed to start substance computation");
        // PostProcess comes after the flush, so that it writes to the cache what the finished
        // computation left in results.
        substanceHandleFlush(handle);
        PostProcess(results, cached);
        return true;
    }
    // The kit is flushed even without a start, because the rounds above may have queued pushes.
    substanceHandleFlush(handle);
    return false;
}

// In the value round it pushes the changed and unpushed values and adds the outputs they alter; in
// the hint round it pushes no values and clears the flags. Inputs with neither flag are passed
// over in the value round.
void ProceduralMaterial::ApplyInputs(bool& changed, bool hint, std::set<unsigned>& outputs)
{
    SubstanceHandle* handle = GetSubstanceHandle();
    size_t image = 0;
    const bool fixed = IsFlagged(kProceduralFlagConstSizeAndSeed);
    for (SubstanceInput& input : m_Inputs)
    {
        // Counted before any test that can skip the input, so the number stays the position among
        // image inputs. For types 0, 5, 4, 5 the images get entries 0 and 1 of m_TextureInputs.
        const size_t imageIndex = image;
        if (input.internalType == 5)
            ++image;
        // These were made constants at link time and have no index in the handle.
        if (fixed && IsSizeOrSeed(input.name))
            continue;
        if (hint)
        {
            if (input.IsFlagged(kSubstanceInputChanged) || input.IsFlagged(kSubstanceInputAlwaysHint))
            {
                // A hint carries no value, only the input's index and type, hence the two null
                // pointers.
                if (!input.IsFlagged(kSubstanceInputNoHint) &&
                    substanceHandlePushSetInput(handle, 0x800, input.internalIndex, unsigned(input.internalType),
                                                nullptr, nullptr) != 0)
                    MATERIAL_ERROR("Failed to apply substance input as hint");
                // Set even if the hint itself was suppressed, because the value pushed in the
                // first round still has to be computed.
                changed = true;
                input.EnableFlag(kSubstanceInputChanged, false);
            }
            if (input.IsFlagged(kSubstanceInputNeedsPush))
            {
                changed = true;
                input.EnableFlag(kSubstanceInputNeedsPush, false);
            }
            continue;
        }
        if (!input.IsFlagged(kSubstanceInputChanged) && !input.IsFlagged(kSubstanceInputNeedsPush))
            continue;
        int failed = 0;
        const int type = input.internalType;
        if (type >= 0 && type <= 3)
            failed = substanceHandlePushSetInput(handle, 0, input.internalIndex, unsigned(type), input.value.scalar,
                                                 nullptr);
        else if (IsIntegerInternalType(type))
        {
            // Integer types are passed as an array of ints, so the floats are converted first and
            // lose any fraction: 3.9 becomes 3.
            int values[4];
            for (int c = 0; c < 4; ++c)
                values[c] = int(input.value.scalar[c]);
            failed = substanceHandlePushSetInput(handle, 0, input.internalIndex, unsigned(type), values, nullptr);
        }
        else if (type == 5)
        {
            if (imageIndex >= m_TextureInputs.size())
                MATERIAL_ERROR("failed to apply substance input image");
            else
                failed = substanceHandlePushSetInput(handle, 0, input.internalIndex, 5u,
                                                     m_TextureInputs[imageIndex].inputParameters, nullptr);
        }
        else
            MATERIAL_ERROR("unsupported substance input type");
        if (failed != 0)
            MATERIAL_ERROR("Failed to apply substance input");
        // Done whether or not the push succeeded, so a rejected value still has its outputs
        // requested.
        outputs.insert(input.alteredTexturesUID.begin(), input.alteredTexturesUID.end());
    }
}

// Turns the wanted package UIDs into runtime UIDs and pushes them to the kit, leaving out the ones
// the cache has supplied. It also has the last word on changed.
void ProceduralMaterial::ApplyOutputs(bool& changed, bool hint, std::set<unsigned>& outputs,
                                      const std::set<unsigned>& cached)
{
    // A width of 0 means the texture has no pixels yet, so it is requested even if none of its
    // inputs changed.
    if (!hint)
        for (ProceduralTexture* texture : m_TexturePtrs)
            if (texture->GetDataWidth() == 0)
            {
                outputs.insert(texture->GetSubstancePackageUID());
                changed = true;
            }
    // The map belongs to the system and is shared by all materials, so it is emptied first and
    // holds only the outputs of the latest call.
    std::map<unsigned, ProceduralTexture*>& map = GetSubstanceSystem().GetOutputTextures();
    map.clear();
    std::vector<unsigned> collected;
    for (ProceduralTexture* texture : m_TexturePtrs)
    {
        const unsigned package = texture->GetSubstancePackageUID();
        if (outputs.count(package) == 0 || cached.count(package) != 0)
            continue;
        // Keyed by runtime UID, the id the kit is given below, while outputs and cached hold
        // package UIDs. Mixing the two up would fail as soon as linking renamed an output.
        map[texture->GetSubstanceRuntimeUID()] = texture;
        collected.push_back(texture->GetSubstanceRuntimeUID());
    }
    if (collected.empty())
    {
        // Nothing is left to compute, so changed is taken back, including what ApplyInputs set. A
        // material that is not readable then skips the start.
        outputs.clear();
        changed = false;
        return;
    }
    // The hint variant differs by the bit 0x800, the same one ApplyInputs passes with its hints.
    if (substanceHandlePushOutputs(GetSubstanceHandle(), hint ? 0x802 : 2, collected.data(), unsigned(collected.size()),
                                   0) != 0)
        MATERIAL_ERROR("Failed to apply substance texture outputs");
}

namespace
{
// Maps the kit's pixel format code to the format the source texture is extracted in. Where
// wideChannels isn't 0, the 8-bit pixels are also widened to 16 bits with that many channels, and
// the kit gets the wide copy.
struct ImageInputFormat
{
    int kit;
    TextureFormat image;
    int wideChannels; // 0: no 16-bit copy
};
const ImageInputFormat kImageInputFormats[] = {
    {0, kTexFormatRGBA32, 0},  {1, kTexFormatDXT1, 0},    {8, kTexFormatRGB24, 0}, {9, TextureFormat(11), 0},
    {12, kTexFormatAlpha8, 0}, {16, kTexFormatRGBA32, 4}, {17, kTexFormatDXT5, 0}, {24, kTexFormatRGB24, 3},
};
} // namespace

// Fills the image the kit asks for with the pixels of the input's texture, in the size and format
// it wants. On an unknown input or format it reports an error and leaves the entry untouched.
void ProceduralMaterial::ApplyTextureInput(unsigned inputIndex, const SubstanceTextureInput_& wanted)
{
    size_t image = 0;
    bool found = false;
    for (SubstanceInput& input : m_Inputs)
    {
        if (input.internalIndex == inputIndex && input.internalType == 5)
        {
            found = true;
            break;
        }
        // Counts the image inputs passed on the way, which gives the same entry number that
        // ApplyInputs uses.
        image += input.internalType == 5 ? 1 : 0;
    }
    if (!found || image >= m_TextureInputs.size())
    {
        MATERIAL_ERROR("Failed to push Substance texture input");
        return;
    }
    const ImageInputFormat* format = nullptr;
    for (const ImageInputFormat& f : kImageInputFormats)
        if (f.kit == wanted.pixelFormat)
            format = &f;
    if (format == nullptr)
    {
        MATERIAL_ERROR("Failed to push Substance texture input : unsupported format");
        return;
    }
    TextureInput& entry = m_TextureInputs[image];
    SubstanceTextureInput_& record = *entry.inputParameters;
    // Image and buffers are rebuilt only when size or format changed or the image was released.
    // Otherwise the memory is reused and just the pixels are refreshed.
    if (record.level0Width != wanted.level0Width || record.level0Height != wanted.level0Height ||
        record.pixelFormat != wanted.pixelFormat || entry.image == nullptr)
    {
        record = wanted;
        record.mTexture.level0Width = UInt16(wanted.level0Width);
        record.mTexture.level0Height = UInt16(wanted.level0Height);
        record.mTexture.pixelFormat = wanted.pixelFormat;
        record.mTexture.channelsOrder = 0;
        record.mTexture.mipmapCount = wanted.mipmapCount;
        if (entry.image == nullptr)
            entry.image = new Image();
        entry.image->SetImage(int(wanted.level0Width), int(wanted.level0Height), format->image, true);
        // The old wide copy was sized for the previous request, so it is freed before a new one is
        // made, and also when the new format needs none.
        KESTO_FREE(kMemSubstance, entry.buffer);
        entry.buffer = nullptr;
        if (format->wideChannels != 0)
        {
            // Two bytes per channel: a 256 x 256 request with 4 channels takes 256 * 256 * 4 * 2 =
            // 524288 bytes.
            entry.buffer = static_cast<UInt8*>(SubstanceAlloc(
                size_t(wanted.level0Width) * wanted.level0Height * size_t(format->wideChannels) * 2, 16));
            if (entry.buffer == nullptr)
            {
                ErrorString("Could not allocate memory for textureInput.buffer (ApplyTextureInput)");
                return;
            }
            record.mTexture.buffer = entry.buffer;
        }
        else
            record.mTexture.buffer = entry.image->GetImageData();
    }
    // With no texture assigned the input is transparent black, which is not an error. A texture
    // that can't be extracted gives opaque red and an error, so the problem shows in the result.
    Texture2D* source = entry.texture.Resolve();
    if (source == nullptr)
        entry.image->ClearImage(ColorRGBA32(0, 0, 0, 0), ImageReference::kClearColorAlpha);
    else if (source->ExtractImage(entry.image, 0))
        entry.image->FlipImageY();
    else
    {
        MATERIAL_ERROR("Incorrect ProceduralMaterial input");
        if (!source->HasPixelData())
            ErrorStringObject("ProceduralMaterial: Unexpected error (Texture input is not in RAM), try a reimport",
                              source);
        else
            ErrorStringObject("ProceduralMaterial: Texture input is compressed in undecompressable format, you should "
                              "switch it to RAW, then reimport the material",
                              source);
        entry.image->ClearImage(ColorRGBA32(255, 0, 0, 255), ImageReference::kClearColorAlpha);
    }
    if (format->wideChannels != 0 && entry.buffer != nullptr)
    {
        const size_t count = size_t(wanted.level0Width) * wanted.level0Height * size_t(format->wideChannels);
        const UInt8* bytes = entry.image->GetImageData();
        uint16_t* wide = reinterpret_cast<uint16_t*>(entry.buffer);
        // Multiplying by 257 repeats the byte in both halves, so the full range is kept: 0 stays
        // 0, 128 becomes 32896 and 255 becomes 65535.
        for (size_t i = 0; i < count; ++i)
            wide[i] = uint16_t(bytes[i] * 257);
    }
}

// Setting the pointer to null makes the next ApplyTextureInput rebuild the image and refresh the
// buffer pointer in the record. The 16-bit copy stays until that rebuild frees it.
void ProceduralMaterial::ReleaseTextureInputs()
{
    for (TextureInput& entry : m_TextureInputs)
    {
        delete entry.image;
        entry.image = nullptr;
    }
}

// -- Output cache ------------------------------------------------------------------------------------
std::string ProceduralMaterial::GetCacheFolder() const
{
    std::string name;
    for (UInt8 byte : m_Hash.bytes)
        name += std::to_string(unsigned(byte));
    Cache* cache = GetCachingManager().GetCurrentCache();
    // An empty result means there is no cache to use. PreProcess then reports a miss and
    // PostProcess writes nothing.
    return cache != nullptr ? cache->GetFolder(name, true) : std::string();
}

namespace
{
std::string CacheFilePath(const std::string& folder, const ProceduralTexture& texture)
{
    // Named after the package UID, which doesn't depend on the batch; a runtime UID could differ
    // at the next link and miss the file. The longest name has 10 digits and 6 more characters,
    // which fits the buffer.
    char name[32];
    std::snprintf(name, sizeof name, "%u.cache", texture.GetSubstancePackageUID());
    return folder + "/" + name;
}
void RemoveName(std::vector<std::string>& names, const std::string& path)
{
    names.erase(std::remove(names.begin(), names.end(), path), names.end());
}
// A mipmapCount of 0 stands for the full chain: 256 x 256 then counts 9 levels. The offset of the
// level after the last one is the size of the whole chain.
uint64_t MipChainBytes(const SubstanceTexture_& record, int format)
{
    const int mips = record.mipmapCount == 0 ? CalculateMipMapCount3D(record.level0Width, record.level0Height, 1)
                                             : record.mipmapCount;
    return CalculateMipMapOffset(record.level0Width, record.level0Height, TextureFormat(format), mips);
}
} // namespace

// Reads the record, a 4-byte size and the pixels, in the order WriteCachedTexture wrote them. The
// path is set even on failure, because the caller deletes the file by it.
bool ProceduralMaterial::ReadCachedTexture(std::string& path, SubstanceTextureResults& results,
                                           const std::string& folder, ProceduralTexture* texture)
{
    path = CacheFilePath(folder, *texture);
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return false;
    SubstanceTexture_ record{};
    uint32_t size = 0;
    bool ok = std::fread(&record, sizeof record, 1, file) == 1 && std::fread(&size, 4, 1, file) == 1;
    // A stated size that is not the record's mip chain, or runs past the file, is refused before
    // anything is allocated.
    long here = std::ftell(file);
    std::fseek(file, 0, SEEK_END);
    const long end = std::ftell(file);
    std::fseek(file, here, SEEK_SET);
    ok = ok && record.level0Width != 0 && record.level0Height != 0 &&
         uint64_t(size) == MipChainBytes(record, texture->GetRuntimeFormat()) && uint64_t(end - here) >= size;
    void* pixels = ok ? OnMalloc(size, 16) : nullptr;
    ok = ok && pixels != nullptr && std::fread(pixels, 1, size, file) == size;
    std::fclose(file);
    if (!ok)
    {
        OnFree(pixels);
        return false;
    }
    // The pointer stored in the file belonged to the process that wrote it, so it is replaced by
    // the newly read pixels.
    record.buffer = pixels;
    // The results own their pixel buffers, so one already stored for this texture is freed before
    // it is overwritten.
    auto old = results.find(texture);
    if (old != results.end())
        OnFree(old->second.buffer);
    results[texture] = record;
    return true;
}

// Returns true only if every texture came from the cache. Textures that were read are handed over
// and listed in cached even if others failed.
bool ProceduralMaterial::PreProcess(std::set<unsigned>& cached)
{
    if (!UsesCache() || IsFlagged(kProceduralFlagInputsChanged))
        return false;
    const std::string folder = GetCacheFolder();
    if (folder.empty())
        return false;
    int64_t timestamp = 0;
    std::vector<std::string> names;
    // The info file lists the files of a finished write. Without names in it the folder is treated
    // as empty and the textures are not tried.
    CachingManager::ReadInfoFile(folder, &timestamp, &names);
    if (names.empty())
        return false;
    SubstanceTextureResults results;
    bool failed = false;
    for (ProceduralTexture* texture : m_TexturePtrs)
    {
        std::string path;
        if (ReadCachedTexture(path, results, folder, texture))
            cached.insert(texture->GetSubstancePackageUID());
        else
        {
            // An unreadable file is deleted and taken off the list, so that PostProcess can write
            // it anew after the generation.
            std::remove(path.c_str());
            RemoveName(names, path);
            failed = true;
        }
    }
    // Called before the return value is settled, so the textures that were read are used even when
    // the rest must be generated.
    GetSubstanceSystem().ForceSubstanceResults(results);
    if (names.empty())
    {
        std::error_code error;
        std::filesystem::remove_all(folder, error);
        return false;
    }
    const int64_t now = CachingManager::GenerateTimeStamp();
    // Rewritten with the names that remain and the current time, which marks the folder as
    // recently used.
    CachingManager::WriteInfoFile(folder, names, now);
    if (Cache* cache = GetCachingManager().GetCurrentCache())
        cache->UpdateTimestamp(folder, now);
    return !failed;
}

bool ProceduralMaterial::WriteCachedTexture(std::string& path, const std::string& folder, ProceduralTexture* texture,
                                            const SubstanceTexture_& result)
{
    path = CacheFilePath(folder, *texture);
    std::error_code error;
    // An existing file is kept if the texture is already in the baked or generated state. In other
    // states it is written again.
    if (std::filesystem::exists(path, error) && (texture->GetUploadState() == ProceduralTexture::kUploadBaked ||
                                                 texture->GetUploadState() == ProceduralTexture::kUploadGenerated))
        return true;
    const uint64_t n = MipChainBytes(result, texture->GetRuntimeFormat());
    Cache* cache = GetCachingManager().GetCurrentCache();
    // Room is requested before the file is opened, so a full cache leaves no partial file behind.
    if (cache == nullptr || !cache->FreeSpace(n + 20))
        return false;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const uint32_t size = uint32_t(n);
    // A short write at any of the three steps returns false, and PostProcess then deletes the
    // incomplete file.
    const bool ok = std::fwrite(&result, sizeof result, 1, file) == 1 && std::fwrite(&size, 4, 1, file) == 1 &&
                    std::fwrite(result.buffer, 1, size, file) == size;
    std::fclose(file);
    // Cached outputs can be generated again, so on iOS they are kept out of the device backup.
    iphone::SetNoBackupFlag(path);
    return ok;
}

// Writes the newly generated textures once per material and merges their names into the list
// already in the folder.
void ProceduralMaterial::PostProcess(const SubstanceTextureResults& results, const std::set<unsigned>& cached)
{
    if (!UsesCache() || IsFlagged(kProceduralFlagInputsChanged) || IsFlagged(kProceduralFlagCacheWritten))
        return;
    const std::string folder = GetCacheFolder();
    if (folder.empty())
        return;
    int64_t timestamp = 0;
    std::vector<std::string> names;
    CachingManager::ReadInfoFile(folder, &timestamp, &names);
    for (const auto& entry : results)
    {
        // This texture was just read from the cache, so its file is already there.
        if (cached.count(entry.first->GetSubstancePackageUID()) != 0)
            continue;
        std::string path;
        if (!WriteCachedTexture(path, folder, entry.first, entry.second))
        {
            std::remove(path.c_str());
            // The name is removed as well, so that the info file doesn't list a file that no
            // longer exists.
            RemoveName(names, path);
        }
        else if (std::find(names.begin(), names.end(), path) == names.end())
            names.push_back(path);
    }
    // No file is listed, so the folder is removed and the written flag stays off. A later pass may
    // then try again.
    if (names.empty())
    {
        std::error_code error;
        std::filesystem::remove_all(folder, error);
        return;
    }
    // Written after the texture files, so the names in it are those of files already completed.
    CachingManager::WriteInfoFile(folder, names, CachingManager::GenerateTimeStamp());
    EnableFlag(kProceduralFlagCacheWritten);
}
