#pragma once
// One compiled variant of a runtime GPU program, as the graphics devices read it: the parameter
// blocks by fog mode (all four share one block unless per-fog-mode parameters are enabled), the
// vertex-channel wiring the program reads, and the device's program object (none when the device
// refused the text).
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h" // kFogModeCount

class GpuProgram;
class GpuProgramParameters;

namespace Fennic
{
class SubProgram
{
public:
    GpuProgramParameters* m_Params[kFogModeCount] = {};
    ChannelAssigns m_Channels;
    GpuProgram* m_GpuProgram = nullptr;

    GpuProgramParameters* GetParams(FogMode fog) const { return m_Params[fog < 0 ? 0 : fog]; }
    const ChannelAssigns& GetChannels() const { return m_Channels; }
    GpuProgram* GetGpuProgram() const { return m_GpuProgram; }
};
} // namespace Fennic
