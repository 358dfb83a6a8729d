/*
 * Keeps a frame's rendering counters, the frame times and the screen's memory figure.
 * BeginFrameStats stamps one start time that both End calls measure from, so it has to run before
 * either. The copy methods move the draw half and the client half separately.
 */
#include "Runtime/GfxDevice/GfxDeviceStats.h"

#include <algorithm> // std::max

#include "Runtime/Input/TimeHelper.h" // GetTimeSinceStartup

namespace
{
// For 64 x 64 with 4 bytes each, 0 or 1 samples give 4096 * (4 + 8) = 49152 bytes; 4 samples give
// 4096 * (4 + 32) = 147456.
int ScreenBytes(int width, int height, int front, int back, int depth, int samples)
{
    // Each sample holds a back-buffer and a depth value; the front buffer is resolved.
    return width * height * (front + std::max(samples, 1) * (back + depth));
}
} // namespace

GfxDeviceStats::GfxDeviceStats()
{
    m_ScreenBytes =
        ScreenBytes(m_ScreenWidth, m_ScreenHeight, m_FrontBufferBpp, m_BackBufferBpp, m_DepthBpp, m_AntiAliasing);
}

void GfxDeviceStats::SetScreenParams(int width, int height, int backBpp, int frontBpp, int depthBpp, int samples)
{
    m_ScreenWidth = width;
    m_ScreenHeight = height;
    // A negative argument keeps the earlier value, while 0 is stored.
    if (backBpp >= 0)
        m_BackBufferBpp = backBpp;
    if (frontBpp >= 0)
        m_FrontBufferBpp = frontBpp;
    if (depthBpp >= 0)
        m_DepthBpp = depthBpp;
    if (samples >= 0)
        m_AntiAliasing = samples;
    m_ScreenBytes =
        ScreenBytes(m_ScreenWidth, m_ScreenHeight, m_FrontBufferBpp, m_BackBufferBpp, m_DepthBpp, m_AntiAliasing);
}

void GfxDeviceStats::ResetFrame()
{
    m_Draw = DrawStats();
    // waitCount and both frame times carry over; ResetClientStats clears waitCount.
    m_Client.commandCount = 0;
    m_Client.commandBytes = 0;
    m_Client.waitTime = 0;
}

void GfxDeviceStats::ResetClientStats()
{
    m_Client = ClientStats();
    m_ClientFrameTime = 0.0F;
}

void GfxDeviceStats::BeginFrameStats()
{
    m_InFrame = true;
    m_FrameStartTime = GetTimeSinceStartup();
}

void GfxDeviceStats::EndClientFrameStats()
{
    m_InFrame = false;
    // Adds to the total, so several frames sum up until it is reset or set.
    m_ClientFrameTime += static_cast<float>(GetTimeSinceStartup() - m_FrameStartTime);
}

void GfxDeviceStats::EndRenderFrameStats()
{
    m_InFrame = false;
    m_RenderFrameTime += static_cast<float>(GetTimeSinceStartup() - m_FrameStartTime);
}

void GfxDeviceStats::CopyAllDrawStats(const GfxDeviceStats& other)
{
    m_Draw = other.m_Draw;
    m_RenderFrameTime = other.m_RenderFrameTime;
}

void GfxDeviceStats::CopyClientStats(const GfxDeviceStats& other)
{
    m_Client = other.m_Client;
    m_ClientFrameTime = other.m_ClientFrameTime;
}
