#pragma once
// One compiled variant of a runtime GPU program, as the graphics devices read it: the parameter
// blocks by fog mode (all four share one block unless per-fog-mode parameters are enabled), the
// vertex-channel wiring the program reads, and the device's program object (none when the device
// refused the text).
#include "Runtime/GfxDevice/GfxDeviceTypes.h" // kFogModeCount

class GpuProgram;
class GpuProgramParameters;
class ChannelAssigns;

namespace Fennic
{
class SubProgram
{
public:
    GpuProgramParameters* m_Params[kFogModeCount] = {};
    // The wiring the device's channel code made for the program's declared bindings.
    ChannelAssigns* m_Channels = nullptr;
    GpuProgram* m_GpuProgram = nullptr;

    GpuProgramParameters* GetParams(FogMode fog) const { return m_Params[fog < 0 ? 0 : fog]; }
    ChannelAssigns* GetChannels() const { return m_Channels; }
    GpuProgram* GetGpuProgram() const { return m_GpuProgram; }
};
} // namespace Fennic
