// What a fresh process sees of the device's process-wide state: the first ids, and set-up from
// nothing. This program runs one test so nothing else has made an id first.
#include <gtest/gtest.h>

#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/Recording/RecordingGfxDevice.h"

namespace
{
GfxDevice* MakeFakeOpenGLES30Device()
{
    return new RecordingGfxDevice(kGfxRendererOpenGLES30);
}

TEST(GfxDeviceFreshProcessTest, FirstIdsAndSetUp)
{
    EXPECT_EQ(11, CreateTextureIDFromCounter().m_ID);
    EXPECT_EQ(1, CreateComputeBufferIDFromCounter());
    {
        RecordingGfxDevice device;
        EXPECT_EQ(12, device.CreateTextureID().m_ID) << "the device hands out the same counter's ids";
        EXPECT_EQ(2, device.CreateComputeBufferID());
    }

    EXPECT_FALSE(InitializeGfxDevice(5));
    EXPECT_FALSE(IsGfxDevice());

    RegisterGfxDeviceFactory(kGfxRendererOpenGLES30, &MakeFakeOpenGLES30Device);
    ASSERT_TRUE(InitializeGfxDevice(3));
    EXPECT_EQ(&GetGfxDevice(), &GetRealGfxDevice());
    EXPECT_EQ(kGfxRendererOpenGLES30, GetGfxDevice().GetRenderer());
    EXPECT_EQ(kGfxThreadingModeDirect, GetGfxThreadingMode());
    CleanupGfxDevice();
    RegisterGfxDeviceFactory(kGfxRendererOpenGLES30, nullptr);
    EXPECT_FALSE(IsGfxDevice());
}
} // namespace
