#pragma once
// The Metal GPU program: one vertex or fragment function found in Metal shading language text,
// with fog variants made on demand by patching the text, and the writing of a program's values
// into its stage's block of the current constant buffer.
#include <memory>
#include <string>

#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h" // ShaderParamType
#include "stand-ins/metal/Metal.h"

class BuiltinShaderParamValues;

class GpuProgramMetal : public GpuProgram
{
public:
    explicit GpuProgramMetal(ShaderType stage);
    ~GpuProgramMetal() override;

    void ApplyGpuProgram(const GpuProgramParameters& params, const unsigned char* buffer) override;
    void ApplyFFPGpuProgram(const GpuProgramParameters& params, const BuiltinShaderParamValues& builtins);

    // "metal_vs" or "metal_fs" and a line break, then the text; entry "xlatMtlMain".
    bool CreateFromFennicSource(const std::string& text);
    bool CompileSource(const std::string& text, const std::string& entry, int slot);
    bool LoadBinary(const MTLLibrary& library, const std::string& entry, int slot);
    // The function for the fog mode: the patched variant (made on first use), or the plain one
    // for mode 0 and for modes whose variant failed.
    const std::shared_ptr<MTLFunction>& GetShader(int fogMode);
    ShaderType GetStage() const { return m_Stage; }
    unsigned GetFailedFogModes() const { return m_FailedFogModes; }

private:
    const std::shared_ptr<MTLFunction>& CreatePatchedFogShader(int fogMode);
    // Writes the first constant buffer's values (from the cursor, else from the built-ins) into
    // the stage's block; answers the cursor past them.
    const unsigned char* ApplyValueParams(const GpuProgramParameters& params, const BuiltinShaderParamValues* builtins,
                                          const unsigned char* cursor);

    std::shared_ptr<MTLFunction> m_Functions[4];
    std::string m_Source;
    ShaderType m_Stage;
    unsigned m_FailedFogModes = 0;
};

// Finds the functions of a text; reports the framework's error ("%s\n%s\n\n" and the text line
// by line). Null when no library was made.
std::shared_ptr<MTLLibrary> CreateMTLLibraryFromSource(const std::string& text);
// The program for a "metal_vs"/"metal_fs" text, kept (unsupported) when it does not compile; the
// player's program factory for Metal texts.
GpuProgram* CreateMetalShaderFennic(const std::string& text, CreateGpuProgramOutput& output);
GpuProgramMetal* CreateMetalShaderSource(ShaderType stage, const std::string& text, const std::string& entry);
GpuProgramMetal* CreateMetalShaderFromLibrary(ShaderType stage, const MTLLibrary& library, const std::string& entry);
// Writes count values at block + offset converted to the parameter type.
void WriteToCB(unsigned char* block, ShaderParamType type, int offset, const float* values, int count);
