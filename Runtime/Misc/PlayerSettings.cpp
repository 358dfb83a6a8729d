/*
 * Carries the settings record between stream and memory, corrects its values and passes them to
 * two consumers: the active-colour-space query and the default cursor. InitializeClass installs
 * the query and CleanupClass removes it; in between, each query looks the settings object up in
 * the manager context. The cursor has two routes, PostInitializeClass for settings that were there
 * before the graphics and AwakeFromLoad for settings loaded once a device exists. Transfer alone
 * decides the order of the fields in the data, and ConvertOlderCodes and CheckConsistency bring
 * what was read to current codes and ranges.
 */
#include "Runtime/Misc/PlayerSettings.h"

#include <algorithm>

#include "Runtime/BaseClasses/Cursor.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h" // hasSRGBReadWrite
#include "Runtime/Graphics/PlaceholderClasses.h"
#include "Runtime/Math/ColorSpaceConversion.h"
#include "Runtime/Utilities/LogAssert.h"

IMPLEMENT_CLASS_HAS_POSTINIT(PlayerSettings)
IMPLEMENT_OBJECT_SERIALIZE(PlayerSettings)

PlayerSettings::PlayerSettings(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}

namespace
{
// The active colour space is the validated one of the settings in the manager context; none
// (no settings object) answers kUninitializedColorSpace.
ColorSpace QueryActiveColorSpace()
{
    // Looked up afresh for each query, so no pointer to a settings object that has since been
    // replaced or destroyed is kept.
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    return settings != nullptr ? static_cast<ColorSpace>(settings->GetValidatedColorSpace()) : kUninitializedColorSpace;
}
} // namespace

void PlayerSettings::InitializeClass()
{
    // The reader accepts these former field names (data with type trees); this reader of
    // plain streams has nothing to convert.
    SetActiveColorSpaceQuery(&QueryActiveColorSpace);
}

namespace
{
void InstallDefaultCursor(PlayerSettings& settings)
{
    // The hotspot travels with the texture, so both fields must have been read before this runs.
    Cursors::InitializeCursors(settings.defaultCursor, settings.cursorHotspot);
}
} // namespace

void PlayerSettings::PostInitializeClass()
{
    // The settings are read before the graphics come up; their cursor is installed now.
    if (PlayerSettings* settings = GetPlayerSettingsPtr())
        InstallDefaultCursor(*settings);
}

// Other modes, and a load without a device, leave the cursor alone here.
void PlayerSettings::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // Settings loaded while a graphics device exists take their cursor at once.
    if ((mode == kDidLoadFromDisk || mode == kDidLoadThreaded) && IsGfxDevice())
        InstallDefaultCursor(*this);
}

void PlayerSettings::CleanupClass()
{
    // Undoes InitializeClass, so that the colour-space code no longer calls into the settings
    // lookup after the class is gone.
    SetActiveColorSpaceQuery(nullptr);
}

// One body serves each kind of transfer. A plain stream carries no field names, so the order of
// the calls below is its layout: moving, adding or dropping a line shifts all that follows it, and
// existing data would be read into the wrong fields.
template <class TransferFunction> void PlayerSettings::Transfer(TransferFunction& transfer)
{
    // The base class's data precedes the fields of this class.
    Super::Transfer(transfer);
    transfer.SetVersion(3);

    // Before a write this turns older codes held in memory into current ones. On a read it only
    // sees the values about to be replaced, hence the second call at the end.
    ConvertOlderCodes();

    // A remap pass is concerned with object references alone, and the cursor is the one PPtr among
    // the fields. A new PPtr field needs a line in this branch as well as one below.
    if (transfer.IsRemapPPtrTransfer())
    {
        transfer.Transfer(defaultCursor, "defaultCursor");
        return;
    }

    transfer.Transfer(AndroidProfiler, "AndroidProfiler");
    // Bools take a single byte each, so a run of them is closed with Align before wider values
    // follow. A bool added to a run belongs before its Align.
    transfer.Align();
    transfer.Transfer(defaultScreenOrientation, "defaultScreenOrientation");
    transfer.Transfer(targetDevice, "targetDevice");
    transfer.Transfer(targetGlesGraphics, "targetGlesGraphics");
    transfer.Transfer(targetIOSGraphics, "targetIOSGraphics");
    transfer.Transfer(targetResolution, "targetResolution");
    transfer.Transfer(accelerometerFrequency, "accelerometerFrequency");
    transfer.Align();
    transfer.Transfer(companyName, "companyName");
    transfer.Transfer(productName, "productName");
    transfer.Transfer(defaultCursor, "defaultCursor");
    transfer.Transfer(cursorHotspot, "cursorHotspot");
    transfer.Transfer(defaultScreenWidth, "defaultScreenWidth");
    transfer.Transfer(defaultScreenHeight, "defaultScreenHeight");
    transfer.Transfer(defaultScreenWidthWeb, "defaultScreenWidthWeb");
    transfer.Transfer(defaultScreenHeightWeb, "defaultScreenHeightWeb");
    transfer.Transfer(m_RenderingPath, "m_RenderingPath");
    transfer.Transfer(m_MobileRenderingPath, "m_MobileRenderingPath");
    transfer.Transfer(m_ActiveColorSpace, "m_ActiveColorSpace");
    transfer.Transfer(m_MTRendering, "m_MTRendering");
    transfer.Transfer(m_MobileMTRendering, "m_MobileMTRendering");
    transfer.Transfer(m_UseDX11, "m_UseDX11");
    transfer.Transfer(m_Stereoscopic3D, "m_Stereoscopic3D");
    transfer.Align();
    transfer.Transfer(iosShowActivityIndicatorOnLoading, "iosShowActivityIndicatorOnLoading");
    transfer.Transfer(androidShowActivityIndicatorOnLoading, "androidShowActivityIndicatorOnLoading");
    transfer.Transfer(displayResolutionDialog, "displayResolutionDialog");
    transfer.Transfer(allowedAutorotateToPortrait, "allowedAutorotateToPortrait");
    transfer.Transfer(allowedAutorotateToPortraitUpsideDown, "allowedAutorotateToPortraitUpsideDown");
    transfer.Transfer(allowedAutorotateToLandscapeRight, "allowedAutorotateToLandscapeRight");
    transfer.Transfer(allowedAutorotateToLandscapeLeft, "allowedAutorotateToLandscapeLeft");
    transfer.Transfer(useOSAutorotation, "useOSAutorotation");
    transfer.Transfer(use32BitDisplayBuffer, "use32BitDisplayBuffer");
    transfer.Transfer(use24BitDepthBuffer, "use24BitDepthBuffer");
    transfer.Align();
    transfer.Transfer(defaultIsFullScreen, "defaultIsFullScreen");
    transfer.Transfer(defaultIsNativeResolution, "defaultIsNativeResolution");
    transfer.Transfer(runInBackground, "runInBackground");
    transfer.Transfer(captureSingleScreen, "captureSingleScreen");
    // This name and the next contain spaces and differ from their members; data matched by name
    // depends on the exact spelling.
    transfer.Transfer(overrideIPodMusic, "Override IPod Music");
    transfer.Transfer(prepareIOSForRecording, "Prepare IOS For Recording");
    transfer.Transfer(enableHWStatistics, "enableHWStatistics");
    transfer.Transfer(usePlayerLog, "usePlayerLog");
    transfer.Transfer(stripPhysics, "stripPhysics");
    transfer.Transfer(forceSingleInstance, "forceSingleInstance");
    transfer.Transfer(resizableWindow, "resizableWindow");
    transfer.Transfer(reservedBool, "reservedBool");
    transfer.Transfer(gpuSkinning, "gpuSkinning");
    transfer.Transfer(xboxPIXTextureCapture, "xboxPIXTextureCapture");
    transfer.Transfer(xboxEnableAvatar, "xboxEnableAvatar");
    transfer.Transfer(xboxEnableKinect, "xboxEnableKinect");
    transfer.Transfer(xboxEnableKinectAutoTracking, "xboxEnableKinectAutoTracking");
    transfer.Transfer(xboxEnableFitness, "xboxEnableFitness");
    transfer.Transfer(visibleInBackground, "visibleInBackground");
    transfer.Align();
    transfer.Transfer(macFullscreenMode, "macFullscreenMode");
    transfer.Transfer(d3d9FullscreenMode, "d3d9FullscreenMode");
    transfer.Transfer(d3d11ForceExclusiveMode, "d3d11ForceExclusiveMode");
    transfer.Align();
    transfer.Transfer(xboxSpeechDB, "xboxSpeechDB");
    transfer.Transfer(xboxEnableHeadOrientation, "xboxEnableHeadOrientation");
    transfer.Transfer(xboxEnableGuest, "xboxEnableGuest");
    transfer.Align();
    transfer.Transfer(videoMemoryForVertexBuffers, "videoMemoryForVertexBuffers");
    // The nested record ends with an Align of its own, so the string after it needs none here.
    transfer.Transfer(m_SupportedAspectRatios, "m_SupportedAspectRatios");
    transfer.Transfer(iPhoneBundleIdentifier, "iPhoneBundleIdentifier");
    transfer.Transfer(metroEnableIndependentInputSource, "metroEnableIndependentInputSource");
    transfer.Transfer(metroEnableLowLatencyPresentationAPI, "metroEnableLowLatencyPresentationAPI");
    transfer.Align();
    // The codes just read must not wait for the next transfer to be converted.
    if (transfer.IsReading())
        ConvertOlderCodes();
}

// Running this again changes nothing, since its results 4, 0 and 6 are not codes it converts.
// Transfer relies on that when it calls it twice: a resolution of 1 becomes 6 on the first call
// and stays 6 on the next.
void PlayerSettings::ConvertOlderCodes()
{
    if (targetIOSGraphics == 9000)
        targetIOSGraphics = 4;
    if (targetResolution == 2)
        targetResolution = 0;
    else if (targetResolution == 1)
        targetResolution = 6;
}

// Out-of-range numbers move to the nearest allowed value rather than to the default: a rendering
// path of 5 becomes 2, a colour space of -1 becomes 0.
void PlayerSettings::CheckConsistency()
{
    Super::CheckConsistency();
    m_RenderingPath = std::clamp(m_RenderingPath, 0, 2);
    m_ActiveColorSpace = std::clamp(m_ActiveColorSpace, 0, 1);
}

// Any number outside 0..3 is reported as an error and answered with false. The default of
// defaultScreenOrientation, 4, is such a number, so that field cannot be passed on unchecked.
bool PlayerSettings::GetAutoRotationAllowed(int orientation) const
{
    switch (orientation)
    {
        case 0: return allowedAutorotateToPortrait;
        case 1: return allowedAutorotateToPortraitUpsideDown;
        case 2: return allowedAutorotateToLandscapeRight;
        case 3: return allowedAutorotateToLandscapeLeft;
        default: ErrorString("orientation out of range"); return false;
    }
}

// The stored choice is not altered, so the answer follows the device: a stored 1 gives 0 without
// sRGB reads and writes, and 1 with them.
int PlayerSettings::GetValidatedColorSpace() const
{
    // Linear rendering needs sRGB reads and writes, which the device's capabilities tell.
    return gGraphicsCaps.hasSRGBReadWrite ? m_ActiveColorSpace : 0;
}

// A reference cannot express a missing object. Code that may run before the settings are loaded
// asks GetPlayerSettingsPtr instead, as the colour-space query does.
PlayerSettings& GetPlayerSettings()
{
    // The cast checks nothing at run time: this slot must hold a PlayerSettings and no other
    // manager.
    return static_cast<PlayerSettings&>(GetManagerFromContext(ManagerContext::kPlayerSettings));
}

// Null when the context holds no settings, a case callers have to test for.
PlayerSettings* GetPlayerSettingsPtr()
{
    return static_cast<PlayerSettings*>(GetManagerPtrFromContext(ManagerContext::kPlayerSettings));
}
