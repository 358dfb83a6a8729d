#pragma once
// GLSL ES programs of the OpenGL ES back ends. One text holds both shaders: a VERTEX and a
// FRAGMENT block ("#ifdef VERTEX" ... "#endif"), with declarations outside the blocks shared by
// both. The program binds the engine's vertex attributes to fixed locations, compiles and links,
// keeps one linked variant per fog mode (slot 0 as written, slots 1-3 patched to add fog on first
// use), and applies the values of a draw through each slot's uniform cache.
//
// Linked programs are kept as driver binaries in the program binary cache folder when the driver
// can hand them out: one file per vertex and fragment text (the format, then the binary), named by
// a 128-bit hash of the two texts. A file that does not link is compiled anew and replaced.
#include <string>

#include "Runtime/GfxDevice/ChannelAssigns.h" // VertexComponent
#include "Runtime/GfxDevice/GfxDeviceTypes.h" // FogMode
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/opengles/UniformCacheGLES.h"

// What a reported GLSL error comes from.
enum GLSLErrorType
{
    kErrorCompileVertShader = 0,
    kErrorCompileFragShader = 1,
    kErrorLinkProgram = 2,
};

// The vertex attributes the OpenGL ES texts use, each bound to a fixed location and fed by an
// engine channel ("" none) as a vertex component. The tangent has no row: it takes the place of a
// texture coordinate the program leaves free.
struct GLSLESAttribute
{
    const char* glslName;
    const char* channelName;
    int location;
    VertexComponent component;
};
enum
{
    kGLSLESAttributeCount = 12
};
extern const GLSLESAttribute g_GLSLESAttributes[kGLSLESAttributeCount];

class GlslGpuProgramGLES : public GpuProgramGL
{
public:
    struct Slot
    {
        unsigned program = 0;
        UniformCacheGLES cache;
        unsigned vertexShader = 0;
        unsigned fragmentShader = 0;
        int fogColorLocation = -1;
        int fogParamsLocation = -1;
        // Building this fog variant failed once; it is not tried again.
        bool fogFailed = false;
    };

    // Builds slot 0 from the text (without its "!!GLES" header); the program stays unsupported
    // when that fails or its textures exceed the device's units. When the output allows a build
    // on first use, only the text is split and checked (its attributes and vertex textures,
    // reported as a build reports them) and the channels assigned: the compile, the link and
    // the parameters wait for BuildPending.
    GlslGpuProgramGLES(const std::string& source, CreateGpuProgramOutput& output);
    ~GlslGpuProgramGLES() override;

    // Compiles and links slot 0 of a program left to its first use and reflects it into params
    // (the sub-program's block of fog mode 0); its failures are reported as at construction,
    // naming the shader it was parsed with, and leave it unsupported, drawing nothing.
    void BuildPending(GpuProgramParameters& params) override;

    // What the device calls before each draw: ApplyGpuProgramGLES.
    void ApplyGpuProgram(const GpuProgramParameters& params, const unsigned char* values) override;
    // Makes the slot of the device's fog mode current (slot 0 when that variant does not exist),
    // uploads the values, binds the textures and, for a fog slot, the fog uniforms. Returns the
    // slot used; 0 as well when the program has none.
    int ApplyGpuProgramGLES(const GpuProgramParameters& params, const unsigned char* values);
    // The fog variant for the mode, built and reflected into params on first use; 0 when the
    // plain program must be used (mode 0, or the variant cannot be built).
    FogMode GetGLProgram(FogMode mode, GpuProgramParameters& params, ChannelAssigns& channels);

    const Slot& GetSlot(int fogMode) const { return m_Slots[fogMode]; }
    const std::string& GetVertexSource() const { return m_VertexSource; }

    // Compiles one shader; a failure is reported with the text.
    static bool CompileGlslShader(unsigned shader, GLSLErrorType type, const char* text);
    // Reports the info log of a shader (types 0, 1; with the text when given) or a program (2);
    // false when the log is empty.
    static bool ParseGlslErrors(unsigned object, GLSLErrorType type, const char* text);
    // The block between "#ifdef <name>" and its matching "#endif" (nested conditionals stay in
    // it); empty when there is none or it is not closed. rest, when given and a block was found,
    // becomes the text without the block and its two directives.
    static std::string ExtractDefineBock(const std::string& name, const std::string& text, std::string* rest);
    // Binds the attributes the vertex text mentions to their locations and their channels to
    // their components; the tangent goes to the first free texture coordinate 2-6. False when an
    // attribute's location is beyond the device's vertex attributes. Program 0: the channels
    // alone.
    static bool BindVProgAttrbutes(const std::string& vertex, ChannelAssigns& channels, unsigned program);
    // Gives target the attribute locations source has.
    static void RebindVProgAttrbutes(unsigned target, unsigned source);

private:
    // The vertex and the fragment text of a program text.
    static void SplitText(const std::string& source, std::string& vertex, std::string& fragment);
    bool Create(const std::string& source, ChannelAssigns& channels);
    void PrepareBuild(const std::string& source, ChannelAssigns& channels);
    void Finish(GpuProgramParameters& params, PropertyNamesSet* names);
    bool CompileProgram(unsigned slot, const std::string& vertex, const std::string& fragment,
                        ChannelAssigns& channels);
    void FillParams(unsigned program, GpuProgramParameters& params, PropertyNamesSet* outNames);
    void DeleteSlot(Slot& slot);

    Slot m_Slots[kFogModeCount];
    std::string m_VertexSource;
    // The shader being parsed when a program left to its first use was made.
    std::string m_ShaderName;
};

// The maker of GLSL program objects that the player installs for "!!GLES" and "!!GLES3" texts.
GpuProgram* CreateGlslGpuProgramGLES(const std::string& source, CreateGpuProgramOutput& output);

// The cache file name of a vertex and fragment text: 32 hexadecimal characters.
std::string GetShaderCacheFileNameGLES(const std::string& vertex, const std::string& fragment);
