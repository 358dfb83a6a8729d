#pragma once
// GPU programs: which program texts can run on the current renderer, and the program objects made
// from them. A shader pass carries one text per stage and variant; its first characters say what
// kind of program it is ("!!GLES3", "!!GLES", "metal_vs", ...). CreateGpuProgram makes the program
// for a usable text and reports why an unusable one gives none; CreateGpuProgramOutput carries
// what creation found besides the program (its parameters, channel assigns and errors).
#include <string>

#include "Runtime/GfxDevice/GfxDeviceTypes.h" // GfxDeviceRenderer

class ChannelAssigns;
class GpuProgramParameters;
struct PropertyNamesSet;
class ShaderErrors;
class ShaderKeywordSet;

// The base of every program object.
class GpuProgram
{
public:
    GpuProgram() = default;
    GpuProgram(const GpuProgram&) = delete;
    GpuProgram& operator=(const GpuProgram&) = delete;
    virtual ~GpuProgram() = default;

    // Binds the program and uploads the block PrepareValues made for its parameters.
    virtual void ApplyGpuProgram(const GpuProgramParameters& params, const unsigned char* preparedValues) = 0;
    virtual bool IsSupported() const { return !m_NotSupported; }
    // Whether the program runs with these keywords on; the programs of this engine do not depend
    // on them.
    virtual bool IsSupported(const ShaderKeywordSet& keywords) const
    {
        (void)keywords;
        return IsSupported();
    }

    int GetImplType() const { return m_ImplType; }
    // Marks the program as one the device cannot run (too many textures for its units, ...).
    void SetNotSupported() { m_NotSupported = true; }

    // A program made to be built on its first use (CreateGpuProgramOutput::SetBuildOnFirstUse):
    // whether that build is still to come, and whether it came and failed (the program then draws
    // nothing). A program built when it was made answers false to both.
    bool IsBuildPending() const { return m_BuildState == kBuildPending; }
    bool HasBuildFailed() const { return m_BuildState == kBuildFailed; }
    // Builds a pending program on the device's thread, reflecting it into `params` (the block its
    // sub-program reads); does nothing for another program.
    virtual void BuildPending(GpuProgramParameters& params) { (void)params; }

protected:
    enum BuildState
    {
        kBuilt = 0,
        kBuildPending = 1,
        kBuildFailed = 2,
    };

    int m_ImplType = -1; // the GLSL program sets 6
    bool m_NotSupported = false;
    BuildState m_BuildState = kBuilt;
    bool m_Flag = false;
    int m_GpuProgramLevel = 0; // the Metal program sets 3
};

// The base of the OpenGL-style programs: the program's source text.
class GpuProgramGL : public GpuProgram
{
public:
    const std::string& GetSourceCode() const { return m_SourceCode; }

protected:
    std::string m_SourceCode;
    uint64_t m_Programs[2] = {0, 0};
};

// What creating a program found besides the program. The caller sets the property-name set (it
// owns it); the rest is created on demand and owned by the output.
class CreateGpuProgramOutput
{
public:
    CreateGpuProgramOutput() = default;
    CreateGpuProgramOutput(const CreateGpuProgramOutput&) = delete;
    CreateGpuProgramOutput& operator=(const CreateGpuProgramOutput&) = delete;
    ~CreateGpuProgramOutput();

    GpuProgramParameters& CreateParams();
    ChannelAssigns& CreateChannelAssigns();
    // The error set, created when a first message is added.
    ShaderErrors& CreateShaderErrors();

    bool GetPerFogModeParamsEnabled() const { return m_PerFogModeParamsEnabled; }
    void SetPerFogModeParamsEnabled(bool enabled) { m_PerFogModeParamsEnabled = enabled; }
    // Whether the maker may leave the driver's compile and link, and the parameters, to the
    // program's first use (GpuProgram::IsBuildPending); off unless the caller asks.
    bool GetBuildOnFirstUse() const { return m_BuildOnFirstUse; }
    void SetBuildOnFirstUse(bool onFirstUse) { m_BuildOnFirstUse = onFirstUse; }
    GpuProgramParameters* GetParams() const { return m_Params; }
    ShaderErrors* GetShaderErrors() const { return m_ShaderErrors; }
    ChannelAssigns* GetChannelAssigns() const { return m_ChannelAssigns; }
    PropertyNamesSet* GetOutNames() const { return m_OutNames; }
    void SetOutNames(PropertyNamesSet* names) { m_OutNames = names; }

    // Hands the created parts to the caller (who then owns them).
    GpuProgramParameters* ReleaseParams();
    ChannelAssigns* ReleaseChannelAssigns();
    ShaderErrors* ReleaseShaderErrors();

private:
    bool m_PerFogModeParamsEnabled = false;
    bool m_BuildOnFirstUse = false;
    GpuProgramParameters* m_Params = nullptr;
    ShaderErrors* m_ShaderErrors = nullptr;
    ChannelAssigns* m_ChannelAssigns = nullptr;
    PropertyNamesSet* m_OutNames = nullptr;
};

// The kind of program a text is, from its first characters.
enum GpuProgramKind
{
    kGpuProgramUnknown = 0,
    kGpuProgramDesktopGL,
    kGpuProgramGLES3,
    kGpuProgramGLES,
    kGpuProgramATIfs,
    kGpuProgramOtherPlatform,
    kGpuProgramMetal,
};
GpuProgramKind GetGpuProgramKind(const char* text);

// Whether the text can run on the renderer (a text of no known kind can; renderer 4, no API known,
// takes every text).
bool CheckGpuProgramUsable(const char* text, GfxDeviceRenderer renderer);
// The same for the device in use.
bool CheckGpuProgramUsable(const char* text);

// The program object for the text on the real device's renderer; null for a text that cannot run
// there, reported in the output's errors (empty or unknown texts) or on the console ("!!error",
// retired kinds).
GpuProgram* CreateGpuProgram(const std::string& text, CreateGpuProgramOutput& output);

// Makers of the back ends' program objects, installed by the back ends when they are linked in
// (the device interface sits below them). Each receives the text without its kind prefix.
typedef GpuProgram* (*GpuProgramFactory)(const std::string& source, CreateGpuProgramOutput& output);
enum GpuProgramFactoryKind
{
    kGpuProgramFactoryGLSL = 0,  // "!!GLES" and "!!GLES3" programs
    kGpuProgramFactoryMetal = 1, // "metal_vs" and "metal_fs" programs (whole text)
    kGpuProgramFactoryCount
};
void SetGpuProgramFactory(GpuProgramFactoryKind kind, GpuProgramFactory factory);
GpuProgramFactory GetGpuProgramFactory(GpuProgramFactoryKind kind);

// Whether the programs of parsed shaders are built on their first draw instead of while their
// shader loads (the player turns it on where it installs its program makers: a shader's programs
// that the first frames never draw cost nothing at start-up). Off by default.
void SetGpuProgramsBuiltOnFirstUse(bool onFirstUse);
bool GetGpuProgramsBuiltOnFirstUse();
