// Graphics set-up: the selected interface picks the renderer's registered factory, the device is
// published, and the shared capabilities are finished after it.
#include <gtest/gtest.h>

#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/Recording/RecordingGfxDevice.h"
#include "Runtime/Threads/ProcessorCount.h"
#include "Runtime/Utilities/Argv.h"

namespace
{
// What the fake factories saw when they ran.
int gFactoryCalls = 0;
// Written by MakeFake each time it runs and not reset by SetUp, so this and the next flag mean
// something only after a factory call in the same test.
bool gPublishedWhenMade = false;
bool gPrePassWhenMade = false;

// A template gives each renderer a plain function that can be registered by address, with the
// renderer fixed at compile time since the factory takes no arguments.
template <GfxDeviceRenderer Renderer> GfxDevice* MakeFake()
{
    ++gFactoryCalls;
    gPublishedWhenMade = IsGfxDevice();
    // Has to be read before the capabilities are filled in below, so that it shows whether the
    // derived value was already set when the factory was called.
    gPrePassWhenMade = gGraphicsCaps.hasPrePassRenderLoop;
    // What a back end's capability query fills: enough for the deferred path.
    gGraphicsCaps.shaderCaps = 30;
    gGraphicsCaps.hasRenderToTexture = true;
    gGraphicsCaps.supportsRenderTextureFormat[kRTFormatDepth] = true;
    gGraphicsCaps.hasRenderTargetStencil = true;
    gGraphicsCaps.hasStencil = true;
    return new RecordingGfxDevice(Renderer);
}

// Set-up works on process-wide state: capabilities, factories, the selection source, the processor
// count and the arguments. The fixture starts each test from default capabilities and known
// factories and puts things back afterwards.
class GfxDeviceSetupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Caps = gGraphicsCaps;
        // Without this reset, a capability derived in an earlier test could make the
        // hasPrePassRenderLoop checks pass by accident.
        gGraphicsCaps = GraphicsCaps();
        gFactoryCalls = 0;
        RegisterGfxDeviceFactory(kGfxRendererOpenGLES20, &MakeFake<kGfxRendererOpenGLES20>);
        RegisterGfxDeviceFactory(kGfxRendererOpenGLES30, &MakeFake<kGfxRendererOpenGLES30>);
        RegisterGfxDeviceFactory(kGfxRendererMetal, &MakeFake<kGfxRendererMetal>);
    }
    void TearDown() override
    {
        CleanupGfxDevice();
        for (GfxDeviceRenderer renderer : {kGfxRendererOpenGLES20, kGfxRendererOpenGLES30, kGfxRendererMetal})
            RegisterGfxDeviceFactory(renderer, nullptr);
        SetSelectedRenderingAPISource(nullptr);
        systeminfo::SetProcessorCountOverride(0);
        SetupArgv(0, nullptr);
        // Restored last, once the device is gone, as the fake factories overwrite these
        // capabilities.
        gGraphicsCaps = m_Caps;
    }

    GraphicsCaps m_Caps;
};

TEST_F(GfxDeviceSetupTest, SelectedInterfaceMakesItsRenderersDevice)
{
    struct Case
    {
        int api;
        bool made;
        GfxDeviceRenderer renderer;
    };
    // The order matters: the refused selections follow successful ones, so they also show that a
    // failed set-up leaves no earlier device published.
    const Case cases[] = {{2, true, kGfxRendererOpenGLES20}, {3, true, kGfxRendererOpenGLES30},
                          {4, true, kGfxRendererMetal},      {1, false, kGfxRendererNone},
                          {5, false, kGfxRendererNone},      {0, false, kGfxRendererNone}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.api);
        EXPECT_EQ(c.renderer, GetRendererFromSelectedAPI(c.api));
        EXPECT_EQ(c.made, InitializeGfxDevice(c.api));
        // An ASSERT, because the checks below dereference the device.
        ASSERT_EQ(c.made, IsGfxDevice());
        if (c.made)
        {
            EXPECT_EQ(c.renderer, GetGfxDevice().GetRenderer());
            EXPECT_EQ(&GetGfxDevice(), &GetRealGfxDevice());
            EXPECT_EQ(kGfxThreadingModeDirect, GetGfxThreadingMode());
        }
        EXPECT_EQ(0, GetForcedGfxThreadingMode());
    }
}

TEST_F(GfxDeviceSetupTest, SetUpReadsTheShellsSelection)
{
    SetSelectedRenderingAPISource([] { return 3; });
    ASSERT_TRUE(InitializeGfxDevice());
    EXPECT_EQ(kGfxRendererOpenGLES30, GetGfxDevice().GetRenderer());
    // With the source removed, set-up fails and the device made above is gone too, not kept as a
    // fallback.
    SetSelectedRenderingAPISource(nullptr);
    EXPECT_FALSE(InitializeGfxDevice()) << "no selection: renderer 4, no device";
    EXPECT_FALSE(IsGfxDevice());
}

TEST_F(GfxDeviceSetupTest, RendererWithoutFactoryMakesNoDevice)
{
    RegisterGfxDeviceFactory(kGfxRendererMetal, nullptr);
    EXPECT_FALSE(InitializeGfxDevice(4));
    EXPECT_FALSE(IsGfxDevice());
    EXPECT_EQ(nullptr, CreateRealGfxDevice(kGfxRendererNone, false));
    EXPECT_EQ(nullptr, CreateClientGfxDevice(kGfxRendererOpenGLES20, kGfxCreateThreaded, 0, nullptr))
        << "no client exists: only the real device is made";
}

TEST_F(GfxDeviceSetupTest, CapabilitiesAreFinishedOnceAfterTheDeviceIsMade)
{
    // The flags recorded by the factory and the value read afterwards fix the order: factory
    // first, then publishing, then the derived capabilities.
    ASSERT_TRUE(InitializeGfxDevice(2));
    EXPECT_EQ(1, gFactoryCalls);
    EXPECT_FALSE(gPublishedWhenMade) << "the factory runs before the device is published";
    EXPECT_FALSE(gPrePassWhenMade);
    EXPECT_TRUE(gGraphicsCaps.hasPrePassRenderLoop) << "derived from what the factory filled";
}

TEST_F(GfxDeviceSetupTest, CapabilitiesAreFinishedWithoutADeviceToo)
{
    // The same values MakeFake would fill in, set by hand because selection 7 reaches no factory.
    // Set-up returns false but still derives hasPrePassRenderLoop from them.
    gGraphicsCaps.shaderCaps = 30;
    gGraphicsCaps.hasRenderToTexture = true;
    gGraphicsCaps.supportsRenderTextureFormat[kRTFormatDepth] = true;
    gGraphicsCaps.hasRenderTargetStencil = true;
    gGraphicsCaps.hasStencil = true;
    EXPECT_FALSE(InitializeGfxDevice(7));
    EXPECT_TRUE(gGraphicsCaps.hasPrePassRenderLoop);
}

TEST_F(GfxDeviceSetupTest, CreationFlagsFollowProcessorsAndWhoIsInControl)
{
    struct Case
    {
        const char* name;
        int processors;
        bool batchmode;
        unsigned flags;
    };
    // Value 4 is set in every case; 1 is added, making 5, only with several processors and no
    // batch mode.
    const Case cases[] = {{"one processor", 1, false, 4},
                          {"several processors, a human in control", 4, false, 5},
                          {"several processors in batch mode", 4, true, 4}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        systeminfo::SetProcessorCountOverride(c.processors);
        // Static, so the array stays valid after this pass of the loop. A count of 1 in the next
        // line hides "-batchmode" without needing a second array.
        static const char* argv[] = {"player", "-batchmode"};
        SetupArgv(c.batchmode ? 2 : 1, argv);
        EXPECT_EQ(c.flags, GetGfxDeviceCreationFlags());
        EXPECT_TRUE(InitializeGfxDevice(2)) << "either way the real device is made directly";
        EXPECT_EQ(kGfxThreadingModeDirect, GetGfxThreadingMode());
    }
}

TEST_F(GfxDeviceSetupTest, SecondSetUpReplacesTheFirstDevice)
{
    ASSERT_TRUE(InitializeGfxDevice(2));
    ASSERT_TRUE(InitializeGfxDevice(3));
    EXPECT_EQ(2, gFactoryCalls);
    EXPECT_EQ(kGfxRendererOpenGLES30, GetGfxDevice().GetRenderer());
    // One clean-up is enough after two set-ups: the first device was replaced, not stacked beneath
    // the second.
    CleanupGfxDevice();
    EXPECT_FALSE(IsGfxDevice());
}
} // namespace
