#pragma once
// One compiled variant of a runtime GPU program, as the graphics devices read it: the parameter
// blocks by fog mode (all four share one block unless per-fog-mode parameters are enabled), the
// vertex-channel wiring the program reads, and the device's program object (none when the device
// refused the text). A sub-program owns its parameter blocks and its program object.
#include <string>

#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h" // kFogModeCount

class GpuProgram;
class GpuProgramParameters;
class ShaderErrors;
struct PropertyNamesSet;

namespace Fennic
{
class PropertySheet;
struct ParserSubProgram;

class SubProgram
{
public:
    // An empty variant: no parameters, no wiring, no program (devices and tests fill the fields).
    SubProgram() = default;
    // Has the device compile the text: its parameters go to the first block, its wiring becomes the
    // channels, and its errors (when it reports any) replace the contents of `errors`. The
    // parameters' ordinary property names are recorded in `names` (may be null). With
    // `buildOnFirstUse` the device may leave the compile and the parameters to BuildIfPending
    // (the names are then not recorded).
    SubProgram(const std::string& text, ShaderErrors& errors, PropertyNamesSet* names, bool buildOnFirstUse = false);
    SubProgram(const SubProgram&) = delete;
    SubProgram& operator=(const SubProgram&) = delete;
    // Destroys the program object through the device (also at shut-down, without the device check)
    // and deletes the parameter blocks.
    ~SubProgram();

    // The variant of a parsed sub-program: compiled, given the parsed wiring when the device gave
    // none (position alone when neither did), and given the parsed parameters.
    static SubProgram* CreateFromParsedSubProgram(const ParserSubProgram& parsed, ShaderErrors& errors,
                                                  PropertyNamesSet* names, bool buildOnFirstUse = false);

    // Has the device build a program left to its first use, before its parameters are read (a
    // draw, a hash of its values, a warm-up); false when that build failed and the variant cannot
    // be drawn.
    bool BuildIfPending();

    // Replaces the parameter blocks by empty ones: four separate blocks, or one that all share.
    void SetPerFogModeParamsEnabled(bool enabled);
    // Wires what the variant's textures read (by the generation mode each one's property has in
    // the sheet): normals for sphere and cube maps, nothing for object-linear, else the first
    // texture-coordinate set to component 5 + i.
    void CollectFragmentChannels(ChannelAssigns& channels, const PropertySheet* sheet) const;

    GpuProgramParameters* GetParams(FogMode fog) const { return m_Params[fog < 0 ? 0 : fog]; }
    const ChannelAssigns& GetChannels() const { return m_Channels; }
    GpuProgram* GetGpuProgram() const { return m_GpuProgram; }

    GpuProgramParameters* m_Params[kFogModeCount] = {};
    ChannelAssigns m_Channels;
    GpuProgram* m_GpuProgram = nullptr;

private:
    void DeleteParams();
};
} // namespace Fennic
