/*
 * Declares the record as public fields whose initial values stand until data is read over them,
 * with a few accessors for answers that need more than the stored value. Callers read most fields
 * directly, but go through GetValidatedColorSpace for the colour space, because the device has a
 * say in it. The free functions at the end fetch the object from the manager context. A new field
 * also needs its line in Transfer, or it keeps its initial value whatever the data says.
 */
#pragma once
// The build's player settings: names, orientations, rendering interface, display buffers,
// cursor, target resolution and the settings of other platforms that share the record. Read once
// from "mainData" (manager-context slot 0), then only queried.
#include <string>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

class Texture2D;

// Stored as a nested record inside PlayerSettings: five one-byte flags, then the padding of the
// closing Align. The order of the Transfer calls is part of the layout.
struct AspectRatios
{
    bool m_4_3 = true;
    bool m_5_4 = true;
    bool m_16_10 = true;
    bool m_16_9 = true;
    bool m_Others = true;

    static const char* GetTypeString() { return "AspectRatios"; }
    // Holds because the members are plain bools; it has to change if an object reference is ever
    // added.
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        // The names in the data are the ratios themselves, which cannot be C++ identifiers, so
        // they differ from the members.
        transfer.Transfer(m_4_3, "4:3");
        transfer.Transfer(m_5_4, "5:4");
        transfer.Transfer(m_16_10, "16:10");
        transfer.Transfer(m_16_9, "16:9");
        transfer.Transfer(m_Others, "Others");
        transfer.Align();
    }
};

class PlayerSettings : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(PlayerSettings, GlobalGameManager)
    DECLARE_OBJECT_SERIALIZE()

public:
    PlayerSettings(MemLabelId label, ObjectCreationMode mode);

    static void InitializeClass();
    static void PostInitializeClass();
    static void CleanupClass();

    void CheckConsistency() override;
    // Modes 1 and 2 with a graphics device: the default cursor is installed.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    // Orientation 0..3: portrait, portrait upside down, landscape right, landscape left.
    bool GetAutoRotationAllowed(int orientation) const;
    // Answers from the mobile field; m_RenderingPath plays no part in it.
    int GetRenderingPathRuntime() const { return m_MobileRenderingPath; }
    // The colour space, or gamma (0) when the device cannot render in sRGB.
    int GetValidatedColorSpace() const;

    // The fields are declared in the order Transfer visits them, which makes the two easy to
    // compare, but only the order in Transfer affects the data.
    bool AndroidProfiler = false;
    int defaultScreenOrientation = 4;
    int targetDevice = 2;
    int targetGlesGraphics = 1;
    int targetIOSGraphics = -1;
    // After a read neither 1 nor 2 is left here, as ConvertOlderCodes has turned them into 6 and
    // 0.
    int targetResolution = 0;
    int accelerometerFrequency = 60;
    std::string companyName;
    std::string productName;
    PPtr<Texture2D> defaultCursor;
    Vector2f cursorHotspot{0.0f, 0.0f};
    int defaultScreenWidth = 1024;
    int defaultScreenHeight = 768;
    int defaultScreenWidthWeb = 960;
    int defaultScreenHeightWeb = 600;
    int m_RenderingPath = 1;
    int m_MobileRenderingPath = 1;
    // 0 is gamma and 1 linear. This is the wish of the build, not necessarily what the device can
    // do.
    int m_ActiveColorSpace = 0;
    bool m_MTRendering = true;
    bool m_MobileMTRendering = false;
    bool m_UseDX11 = true;
    bool m_Stereoscopic3D = false;
    int iosShowActivityIndicatorOnLoading = -1;
    int androidShowActivityIndicatorOnLoading = -1;
    int displayResolutionDialog = 1;
    bool allowedAutorotateToPortrait = true;
    bool allowedAutorotateToPortraitUpsideDown = true;
    bool allowedAutorotateToLandscapeRight = true;
    bool allowedAutorotateToLandscapeLeft = true;
    bool useOSAutorotation = true;
    bool use32BitDisplayBuffer = true;
    bool use24BitDepthBuffer = true;
    bool defaultIsFullScreen = true;
    bool defaultIsNativeResolution = true;
    bool runInBackground = false;
    bool captureSingleScreen = false;
    bool overrideIPodMusic = false;
    bool prepareIOSForRecording = false;
    bool enableHWStatistics = true;
    bool usePlayerLog = true;
    bool stripPhysics = false;
    bool forceSingleInstance = false;
    bool resizableWindow = false;
    bool reservedBool = false;
    bool gpuSkinning = false;
    bool xboxPIXTextureCapture = false;
    bool xboxEnableAvatar = false;
    bool xboxEnableKinect = false;
    bool xboxEnableKinectAutoTracking = false;
    bool xboxEnableFitness = false;
    bool visibleInBackground = false;
    int macFullscreenMode = 2;
    int d3d9FullscreenMode = 1;
    bool d3d11ForceExclusiveMode = false;
    unsigned int xboxSpeechDB = 0;
    bool xboxEnableHeadOrientation = false;
    bool xboxEnableGuest = false;
    int videoMemoryForVertexBuffers = 0;
    AspectRatios m_SupportedAspectRatios;
    std::string iPhoneBundleIdentifier = "com.Company.ProductName";
    bool metroEnableIndependentInputSource = false;
    bool metroEnableLowLatencyPresentationAPI = false;

private:
    // Codes of older data: rendering interface 9000 is 4; target resolutions 2 and 1 are 0 and 6.
    void ConvertOlderCodes();
};

PlayerSettings& GetPlayerSettings();
PlayerSettings* GetPlayerSettingsPtr();

void RegisterClass_PlayerSettings();
