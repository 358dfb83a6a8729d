/*
 * Puts one output of a procedural material on the graphics device, moving through a placeholder
 * pixel, baked pixels and generated pixels. Loading picks one of the first two, depending on
 * whether baked data is present, and UploadSubstanceTexture later replaces it with a generated
 * result. These three paths end in Upload, which registers the texture under its ID and sets the
 * device flag that RemoveTexture tests before deleting. The upload state records which kind of
 * pixels is showing, while the stored size, mip count and format decide whether the next generated
 * result can reuse the device texture.
 */
#include "Runtime/Graphics/ProceduralTexture.h"

#include <algorithm>
#include <cstring>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/ProceduralMaterial.h"
#include "Runtime/Graphics/SubstanceSystem.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/TextureFormat.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "External/fennic/Library/properties.h"
#include "stand-ins/substance/SubstanceKit.h"

IMPLEMENT_CLASS(ProceduralTexture)
IMPLEMENT_OBJECT_SERIALIZE(ProceduralTexture)

int GetSubstanceTextureFormat(int format)
{
    switch (format)
    {
        case kSubstanceOutputRAW:
        case kSubstanceOutputRAWNoAlpha: return kTexFormatRGBA32;
        case kSubstanceOutputCompressedNoAlpha: return kTexFormatPVRTC_RGB4;
        default: return kTexFormatPVRTC_RGBA4;
    }
}

template <class TransferFunction> void ProceduralTexture::TextureParameters::Transfer(TransferFunction& transfer)
{
    // The quoted names are the keys of the stored form, so renaming one would lose that value from
    // data already saved.
    transfer.Transfer(width, "width");
    transfer.Transfer(height, "height");
    transfer.Transfer(mipLevels, "mipLevels");
    transfer.Transfer(textureFormat, "textureFormat");
}

ProceduralTexture::ProceduralTexture(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}

ProceduralTexture::~ProceduralTexture()
{
    // A missing owner is looked up by instance ID before the system is told, so that GetOwner can
    // answer during the notification. The lookup gives null if that material is already gone or is
    // of another type.
    if (m_Owner == nullptr && m_SubstanceMaterial.GetInstanceID() != 0)
        m_Owner =
            dynamic_pptr_cast<ProceduralMaterial*>(Object::IDToPointerThreadSafe(m_SubstanceMaterial.GetInstanceID()));
    if (SubstanceSystem* system = GetSubstanceSystemPtr())
    {
        // The object-creation lock is given up for the length of the notification and taken back
        // after it, so the destructor has to be entered with the lock held.
        UnlockObjectCreation();
        system->NotifyTextureDestruction(this);
        LockObjectCreation();
    }
    RemoveTexture();
    // Swapping with an empty vector frees the memory at once, whereas clear would keep the
    // capacity.
    std::vector<UInt8>().swap(m_BakedData);
}

template <class TransferFunction> void ProceduralTexture::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_SubstanceMaterial, "m_SubstanceMaterial");
    transfer.Transfer(m_SubstanceTextureUID, "m_SubstanceTextureUID");
    transfer.Transfer(m_Type, "Type");
    transfer.Transfer(m_AlphaSource, "AlphaSource");
    transfer.Transfer(m_AlphaSourceUID, "m_AlphaSourceUID");
    transfer.Transfer(m_AlphaSourceIsGrayscale, "AlphaSourceIsGrayscale");
    // The bool above takes a single byte, so the stream is brought back to its alignment before
    // the next integer. Moving either line changes the stored layout.
    transfer.Align();
    transfer.Transfer(m_Mipmaps, "m_Mipmaps");
    // The same function both writes and reads. This check keeps an out-of-range format from being
    // written, and the one after the transfer catches a bad value that was just read; for example,
    // 7 becomes 0 either way.
    if (m_Format < 0 || m_Format > 3)
        m_Format = 0;
    transfer.Transfer(m_Format, "Format");
    if (m_Format < 0 || m_Format > 3)
        m_Format = 0;
    transfer.Transfer(m_TextureSettings, "m_TextureSettings");
    transfer.Transfer(m_BakedData, "m_BakedData");
    transfer.Align();
    transfer.Transfer(m_BakedParameters, "m_BakedParameters");
    // Both enums travel as plain integers, so an unknown stored number is range-checked before it
    // is turned into an enum value. The usage mode is stored under the key m_LightmapFormat.
    int usage = int(m_UsageMode);
    int colorSpace = int(m_ColorSpace);
    transfer.Transfer(usage, "m_LightmapFormat");
    transfer.Transfer(colorSpace, "m_ColorSpace");
    if (transfer.IsReading())
    {
        m_UsageMode = usage >= kTexUsageNone && usage <= int(Texture2D::kUsagePaddedUpload) ? TextureUsageMode(usage)
                                                                                            : kTexUsageNone;
        m_ColorSpace = colorSpace >= kTexColorSpaceLinear && colorSpace <= kTexColorSpaceSRGBXenon
                           ? TextureColorSpace(colorSpace)
                           : kTexColorSpaceLinear;
    }
}

void ProceduralTexture::FixNormalUsageAndFormatAtRuntime()
{
    // The runtime format is derived from m_Format and is not stored, so it has to be worked out
    // after each load. Running this twice does no harm: usage 3 becomes 4, and 4 is left alone.
    m_RuntimeFormat = GetSubstanceTextureFormat(m_Format);
    if (m_UsageMode == TextureUsageMode(3))
        m_UsageMode = TextureUsageMode(4);
}

void ProceduralTexture::AwakeFromLoadThreaded()
{
    Super::AwakeFromLoadThreaded();
    FixNormalUsageAndFormatAtRuntime();
}

void ProceduralTexture::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // The material reference is resolved here only when the object was not loaded on a thread.
    // SetOwner keeps an owner that is already set.
    if ((mode & kDidLoadThreaded) == 0)
        SetOwner(m_SubstanceMaterial.Resolve());
    if (m_BakedParameters.width != 0 && !m_BakedData.empty())
    {
        // Baked pixels may replace nothing or the placeholder, but not a baked or generated upload
        // that is already showing.
        if (m_UploadState <= kUploadPlaceholder)
            UploadBakedTexture();
    }
    else if (m_UploadState == kUploadNothing)
        UploadWaitingTexture();
    FixNormalUsageAndFormatAtRuntime();
}

void ProceduralTexture::Upload(unsigned char* data, int size, int width, int height, int format, int mipCount,
                               unsigned flags, int baseLevel, bool settingsWithMips, TextureColorSpace colorSpace)
{
    GfxDevice* device = GetReachableDevice();
    if (device == nullptr)
        return;
    device->UploadTexture2D(GetTextureID(), kTexDim2D, data, size, width, height, unsigned(format), mipCount, flags,
                            baseLevel, m_UsageMode, colorSpace);
    // Registers the texture under its ID, so code holding just the ID can find this object.
    s_TextureIDMap[GetTextureID().m_ID] = this;
    ApplySettingsTo(GetTextureID(), settingsWithMips);
    m_ProceduralTextureFlags |= kFlagDeviceTexture;
}

void ProceduralTexture::UploadWaitingTexture()
{
    // The placeholder leaves m_DataWidth and m_DataHeight as they are, so a texture that has shown
    // nothing else still reports a width of 0.
    RemoveTexture();
    unsigned char pixel[4] = {0xFF, 0x00, 0x00, 0xFF};
    Upload(pixel, 4, 1, 1, kTexFormatARGB32, 1, 1, 0, false, kTexColorSpaceLinear);
    m_UploadState = kUploadPlaceholder;
}

void ProceduralTexture::UploadBakedTexture()
{
    RemoveTexture();
    const TextureParameters& p = m_BakedParameters;
    Upload(m_BakedData.data(), int(m_BakedData.size()), p.width, p.height, p.textureFormat, p.mipLevels, 1, 0,
           p.mipLevels != 1, GetActiveTextureColorSpace());
    m_UploadState = kUploadBaked;
    m_DataWidth = p.width;
    m_DataHeight = p.height;
    m_MipCount = p.mipLevels;
    m_UploadedFormat = p.textureFormat;
    // The pixels are dropped once uploaded, but m_BakedParameters keeps its width. That
    // combination tells UploadToGfxDevice to reload the object from disk.
    m_BakedData.clear();
}

void ProceduralTexture::UploadSubstanceTexture(SubstanceTexture_& result)
{
    // A result without a mip count is given the full chain for its size, and the count is written
    // back into the caller's structure.
    if (result.mipmapCount == 0)
        result.mipmapCount = UInt8(CalculateMipMapCount3D(result.level0Width, result.level0Height, 1));
    const int width = result.level0Width, height = result.level0Height, mips = result.mipmapCount;
    unsigned flags = 0;
    // A result of the same size, mip count and format updates the existing device texture with
    // flags 0. Any difference deletes it first and uploads with flags 1.
    if (width != m_DataWidth || height != m_DataHeight || mips != m_MipCount || m_RuntimeFormat != m_UploadedFormat)
    {
        RemoveTexture();
        flags = 1;
    }
    const int size = int(CalculateMipMapOffset(width, height, TextureFormat(m_RuntimeFormat), mips));
    // The global texture limit is held within the existing levels: a limit of 3 with 2 mips gives
    // base level 1, and a single-level texture gives 0.
    const int base = std::max(0, std::min(GetMasterTextureLimit(), mips - 1));
    Upload(static_cast<unsigned char*>(result.buffer), size, width, height, m_RuntimeFormat, mips, flags, base,
           mips != 1, GetActiveTextureColorSpace());
    m_DataWidth = width;
    m_DataHeight = height;
    m_MipCount = mips;
    m_UploadedFormat = m_RuntimeFormat;
    // A readable material keeps a processor copy of the top level. Both accepted formats take four
    // bytes a pixel, so 256 by 128 copies 131072 bytes.
    if (m_Owner != nullptr && m_Owner->IsFlagged(kProceduralFlagReadable) &&
        (m_RuntimeFormat == kTexFormatRGBA32 || m_RuntimeFormat == kTexFormatARGB32))
    {
        const UInt8* pixels = static_cast<const UInt8*>(result.buffer);
        m_BakedData.assign(pixels, pixels + size_t(width) * height * 4);
        m_BakedParameters = {width, height, mips, m_RuntimeFormat};
    }
    if ((m_ProceduralTextureFlags & kFlagCloneNeedsOwnerUpdate) != 0)
        AwakeClone();
    m_UploadState = kUploadGenerated;
}

void ProceduralTexture::RemoveTexture()
{
    if ((m_ProceduralTextureFlags & kFlagDeviceTexture) == 0)
        return;
    if (GfxDevice* device = GetReachableDevice())
        device->DeleteTexture(GetTextureID());
    // The flag is cleared even when no device can be reached, so a later call does nothing.
    m_ProceduralTextureFlags &= ~kFlagDeviceTexture;
    m_UploadState = kUploadNothing;
}

void ProceduralTexture::UnloadFromGfxDevice(bool)
{
    RemoveTexture();
}

void ProceduralTexture::UploadToGfxDevice()
{
    if (m_BakedParameters.width == 0)
        return;
    if (!m_BakedData.empty())
        UploadBakedTexture();
    else if (PersistentManager* manager = GetPersistentManagerPtr())
        manager->ReloadFromDisk(this);
}

void ProceduralTexture::Invalidate()
{
    // These values match no real result, so the next generated upload fails the comparison and
    // creates its device texture anew.
    m_DataWidth = 0;
    m_DataHeight = 0;
    m_MipCount = 0;
    m_UploadedFormat = kNoFormat;
}

ProceduralTexture* ProceduralTexture::Clone(ProceduralMaterial* owner)
{
    // The clone is reset and awakened while still empty, so it starts with the placeholder. The
    // fields are copied afterwards, including m_RuntimeFormat, which the awakening had derived
    // from the default format.
    ProceduralTexture* clone = static_cast<ProceduralTexture*>(Object::Produce(ClassID(ProceduralTexture)));
    clone->Reset();
    clone->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    clone->m_SubstanceMaterial = PPtr<ProceduralMaterial>(owner);
    clone->m_Owner = owner;
    clone->m_SubstanceTextureUID = m_SubstanceTextureUID;
    clone->m_Type = m_Type;
    clone->m_AlphaSource = m_AlphaSource;
    clone->m_AlphaSourceUID = m_AlphaSourceUID;
    clone->m_AlphaSourceIsGrayscale = m_AlphaSourceIsGrayscale;
    clone->m_Mipmaps = m_Mipmaps;
    clone->m_Format = m_Format;
    clone->m_RuntimeFormat = m_RuntimeFormat;
    // Remembers which texture the clone stands in for. AwakeClone uses this ID, after the clone's
    // first generated upload, to find the material slots to take over.
    clone->m_CloneSourceTextureID = GetTextureID().m_ID;
    clone->SetName(GetName());
    clone->m_ProceduralTextureFlags |= kFlagCloneNeedsOwnerUpdate;
    clone->SetUsageMode(m_UsageMode);
    clone->SetStoredColorSpace(m_ColorSpace);
    return clone;
}

void ProceduralTexture::AwakeClone()
{
    // Cleared first, so the search through the owner's slots runs once per clone, even if there is
    // no owner or property sheet.
    m_ProceduralTextureFlags &= ~kFlagCloneNeedsOwnerUpdate;
    if (m_Owner == nullptr)
        return;
    const Fennic::PropertySheet* sheet = m_Owner->GetProperties();
    if (sheet == nullptr)
        return;
    for (const auto& entry : sheet->GetTexEnvsMap())
    {
        // Only slots still showing the source texture are switched to the clone; a slot given
        // another texture in the meantime keeps it.
        Texture* current = m_Owner->GetTexture(entry.first);
        if (current != nullptr && current->GetTextureID().m_ID == m_CloneSourceTextureID)
            m_Owner->SetTexture(entry.first, this);
    }
}
