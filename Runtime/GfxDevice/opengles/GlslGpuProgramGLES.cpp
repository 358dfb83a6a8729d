// GLSL ES programs: text split, attribute binding, compile and link with the binary cache, fog
// variants and the per-draw apply.
#include "Runtime/GfxDevice/opengles/GlslGpuProgramGLES.h"

#include <algorithm> // std::clamp, std::min
#include <cmath>     // std::fabs
#include <cstdint>   // int32_t
#include <cstring>   // memcpy

#include "External/fennic/Library/ParserState.h" // g_LastParsedShaderName
#include "External/fennic/Library/texenv.h"      // Fennic::TexEnvData
#include "Runtime/GfxDevice/GLSLUtilities.h"     // fog patching, SkipGLSLDirectives
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/DeviceStateGLES.h"
#include "Runtime/GfxDevice/opengles/ExtensionsGLES.h"
#include "Runtime/GfxDevice/opengles/GpuProgramsGLES.h"
#include "Runtime/GfxDevice/opengles/ShaderCacheGLES.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h" // Format
#include "stand-ins/uikit/gl/GLFunctions.h"

// BindVProgAttrbutes looks for the first column anywhere in the vertex text, binds it to the
// location in the third, and joins the channel named in the second to the component in the fourth.
// The entry with location -1 is skipped there. The locations of the coordinate sets must stay at
// component less 2, because the tangent borrows a free set's location by that rule.
const GLSLESAttribute g_GLSLESAttributes[kGLSLESAttributeCount] = {
    {"_glesVertex", "Vertex", 0, kVertexCompVertex},
    {"_glesColor", "Color", 1, kVertexCompColor},
    {"_glesNormal", "Normal", 2, kVertexCompNormal},
    {"_gles_unused__", "", -1, kVertexCompTexCoord},
    {"_glesMultiTexCoord0", "TexCoord", 3, kVertexCompTexCoord0},
    {"_glesMultiTexCoord1", "TexCoord1", 4, kVertexCompTexCoord1},
    {"_glesMultiTexCoord2", "TexCoord2", 5, VertexComponent(kVertexCompTexCoord0 + 2)},
    {"_glesMultiTexCoord3", "TexCoord3", 6, VertexComponent(kVertexCompTexCoord0 + 3)},
    {"_glesMultiTexCoord4", "TexCoord4", 7, VertexComponent(kVertexCompTexCoord0 + 4)},
    {"_glesMultiTexCoord5", "TexCoord5", 8, VertexComponent(kVertexCompTexCoord0 + 5)},
    {"_glesMultiTexCoord6", "TexCoord6", 9, VertexComponent(kVertexCompTexCoord0 + 6)},
    {"_glesMultiTexCoord7", "TexCoord7", 10, kVertexCompTexCoord7},
};

namespace
{
// The tangent replaces the first free texture coordinate from 2 to 6, taking its location: a
// texture coordinate's location is its component less 2.
const int kFirstTangentComponent = kVertexCompTexCoord0 + 2;
const int kLastTangentComponent = kVertexCompTexCoord0 + 6;
const int kComponentToLocation = 2;

// Fog density over sqrt(ln 2) and over ln 2: the exponential fog terms as exp2 of a product.
const float kFogExp2Density = 1.2011224F;
const float kFogExpDensity = 1.442695F;
// GL errors a refused binary may leave; a lost context keeps answering one, so the clearing stops.
const int kMaxErrorsToClear = 8;

// A linear fog range this small has no usable slope.
const float kMinLinearFogRange = 0.0001F;

// The shader a program left to its first use was parsed with, while that program is built: its
// reports name it, not whatever shader was parsed last.
thread_local const std::string* t_BuildingShaderName = nullptr;

// The pointer belongs to whichever string supplied it, so callers print it or copy it at once; the
// parser's global name changes with the next shader parsed.
const char* LastShaderName()
{
    return t_BuildingShaderName != nullptr ? t_BuildingShaderName->c_str() : Fennic::g_LastParsedShaderName.c_str();
}

// Keeps a pointer to the name, not a copy, so the string must outlive the scope. The destructor
// puts back the previous pointer, which lets scopes nest; copying is deleted because a second
// destructor would restore it at the wrong time.
class BuildingShaderNameScope
{
public:
    explicit BuildingShaderNameScope(const std::string& name) : m_Previous(t_BuildingShaderName)
    {
        t_BuildingShaderName = &name;
    }
    ~BuildingShaderNameScope() { t_BuildingShaderName = m_Previous; }
    BuildingShaderNameScope(const BuildingShaderNameScope&) = delete;
    BuildingShaderNameScope& operator=(const BuildingShaderNameScope&) = delete;

private:
    const std::string* m_Previous;
};

void ReportCreationFailed()
{
    printf_console("Warning: Creation of shader '%s' failed.\n", LastShaderName());
}

// True means too many. A count equal to the limit still passes: with 16 units, 16 textures are
// accepted and 17 refused. Finish stores the answer directly as m_NotSupported.
bool ReportTooManyTextures(const GpuProgramParameters& params)
{
    if (int(params.GetTextureParams().size()) <= gGraphicsCaps.maxTexImageUnits)
        return false;
    printf_console("Warning: Shader '%s' exceeds the number of texture image units, marking as unsupported.\n",
                   LastShaderName());
    return true;
}

// Goes through the state mirror when there is one, so that its record of the program in use does
// not fall behind the driver. Without a mirror the driver is called directly.
void UseProgram(unsigned program)
{
    if (g_DeviceStateGLES != nullptr)
        gles::UseGLSLProgram(*g_DeviceStateGLES, program);
    else
        gGL.UseProgram(program);
}

size_t CountOccurrences(const std::string& text, const char* word)
{
    size_t count = 0;
    for (size_t pos = text.find(word); pos != std::string::npos; pos = text.find(word, pos + 1))
        ++count;
    return count;
}

// A plain text search, so a mention in a comment counts too. Both words are needed, since
// "texture2D" does not contain "tex2D".
bool AreVertexTexturesUnsupported(const std::string& vertex)
{
    return g_GraphicsCapsGLES->maxVertexTextureUnits == 0 &&
           (vertex.find("texture2D") != std::string::npos || vertex.find("tex2D") != std::string::npos);
}

// False, reported, when the vertex text reads textures the device cannot give a vertex shader.
bool CheckVertexTextures(const std::string& vertex)
{
    if (!AreVertexTexturesUnsupported(vertex))
        return true;
    ErrorString(Format("GLES20: %s:\n", LastShaderName()).c_str());
    ErrorString("GLES20: vprog textures are used, but not supported.\n");
    return false;
}

// Writes the values of one uniform block's members, as the prepared block holds them, into the
// device's copy of the buffer; returns the position after them.
const unsigned char* WriteBlockValues(const GpuProgramParameters::ConstantBuffer& block, const unsigned char* values)
{
    // Without a device mirror nothing is stored, but the loop still steps over each member's
    // values so that the returned position is right for the next block.
    ConstantBuffersGLES* buffers = g_DeviceStateGLES != nullptr ? &g_DeviceStateGLES->m_CBs : nullptr;
    const int row = buffers != nullptr ? buffers->FindAndBindCB(block.name, block.bindIndex, block.size) : -1;
    for (const GpuProgramParameters::ValueParameter& member : block.valueParams)
    {
        // A single vector takes kVectorValueSize bytes in the prepared block, however many columns
        // it has. It is copied out with memcpy because the block has no alignment beyond bytes.
        if (member.rows == 1 && member.arraySize == 1)
        {
            float vector[4];
            memcpy(vector, values, sizeof(vector));
            values += GpuProgramParameters::kVectorValueSize;
            if (buffers == nullptr)
                continue;
            // Prepared values are floats even for int and bool members, while the uniform block
            // holds real integers, so they are converted before being stored.
            if (member.type == kShaderParamInt || member.type == kShaderParamBool)
            {
                int32_t ints[4];
                for (int i = 0; i < 4; ++i)
                    ints[i] = TruncateToIntGLES(vector[i]);
                // Only the member's own width is written: three columns give 12 bytes, so whatever
                // is packed into the fourth component of that row stays untouched.
                buffers->SetCBConstant(row, member.index, ints, member.cols * 4);
            }
            else
                buffers->SetCBConstant(row, member.index, vector, member.cols * 4);
            continue;
        }
        // Matrices and arrays are stored as an int count followed by that many floats. A count of
        // 16 takes 4 + 64 = 68 bytes.
        int count = 0;
        memcpy(&count, values, sizeof(count));
        values += sizeof(count);
        float matrix[16] = {};
        // At most 16 floats fit the local matrix, but the position below moves by the full count.
        // With a count of 20, 16 floats are copied and 80 bytes are passed over, which keeps the
        // following members aligned with their values.
        memcpy(matrix, values, size_t(std::clamp(count, 0, 16)) * sizeof(float));
        values += size_t(std::max(count, 0)) * sizeof(float);
        if (buffers == nullptr)
            continue;
        // Block matrices keep each column in 16 bytes.
        for (int column = 0; column < member.cols; ++column)
            buffers->SetCBConstant(row, member.index + column * 16, matrix + column * 4, member.rows * 4);
    }
    return values;
}
} // namespace

GlslGpuProgramGLES::GlslGpuProgramGLES(const std::string& source, CreateGpuProgramOutput& output)
{
    m_ImplType = 6;
    output.SetPerFogModeParamsEnabled(true);
    if (source.empty())
        return;
    // Set before building, so a failed build leaves the program marked unsupported. PrepareBuild
    // clears it once the text checks pass, and Finish replaces it with the result of the texture
    // count.
    m_NotSupported = true;
    if (output.GetBuildOnFirstUse())
    {
        PrepareBuild(source, output.CreateChannelAssigns());
        return;
    }
    // A failed Create leaves its GL objects in slot 0 for the destructor to delete. The stored
    // sources stay empty, which makes GetGLProgram refuse fog variants.
    if (!Create(source, output.CreateChannelAssigns()))
    {
        ReportCreationFailed();
        return;
    }
    Finish(output.CreateParams(), output.GetOutNames());
}

// The parameters must be filled before the uniform cache is created from them. The two -1 values
// stand for fog uniform locations, which the plain program does not use. BuildPending passes null
// names, as only the load-time path collects them.
void GlslGpuProgramGLES::Finish(GpuProgramParameters& params, PropertyNamesSet* names)
{
    FillParams(m_Slots[0].program, params, names);
    m_Slots[0].cache.Create(&params, -1, -1);
    m_NotSupported = ReportTooManyTextures(params);
}

// Does the part of a build that needs only the text: with program 0, BindVProgAttrbutes fills the
// channels and makes no GL binding. The sources are kept for BuildPending to compile at first use.
void GlslGpuProgramGLES::PrepareBuild(const std::string& source, ChannelAssigns& channels)
{
    std::string vertex, fragment;
    SplitText(source, vertex, fragment);
    // What the text alone decides is reported while the shader loads, as a build would report it.
    if (!CheckVertexTextures(vertex) || !BindVProgAttrbutes(vertex, channels, 0))
    {
        ReportCreationFailed();
        return;
    }
    m_VertexSource = vertex;
    m_SourceCode = fragment;
    // Copied now, because by the time of the first use another shader will probably have been
    // parsed and the global name will have changed.
    m_ShaderName = LastShaderName();
    m_BuildState = kBuildPending;
    // Reported as supported until the build proves otherwise; BuildPending may set the flag again.
    m_NotSupported = false;
}

// Runs at most once: success and failure both move the state away from kBuildPending, so a broken
// program is not compiled again at each draw.
void GlslGpuProgramGLES::BuildPending(GpuProgramParameters& params)
{
    if (m_BuildState != kBuildPending)
        return;
    const BuildingShaderNameScope name(m_ShaderName);
    // The attributes bound again give the channels assigned at load; the sub-program keeps those.
    ChannelAssigns channels;
    m_Slots[0].program = gGL.CreateProgram();
    if (!CompileProgram(0, m_VertexSource, m_SourceCode, channels))
    {
        ParseGlslErrors(m_Slots[0].program, kErrorLinkProgram, nullptr);
        ReportCreationFailed();
        m_NotSupported = true;
    }
    else
    {
        Finish(params, nullptr);
        // Marked ready only after Finish has filled the parameters. A program with too many
        // textures gets here too, and is then dropped below.
        params.MakeReady();
    }
    if (m_NotSupported)
    {
        // A program that cannot run draws nothing: no slot, no fog variants.
        DeleteSlot(m_Slots[0]);
        // Empty sources also make GetGLProgram return kFogDisabled.
        m_VertexSource.clear();
        m_SourceCode.clear();
    }
    m_BuildState = m_NotSupported ? kBuildFailed : kBuilt;
}

GlslGpuProgramGLES::~GlslGpuProgramGLES()
{
    for (Slot& slot : m_Slots)
        DeleteSlot(slot);
}

// Zero names are skipped and all names are zeroed at the end, so deleting a slot twice does
// nothing more, as happens when the destructor follows a failed BuildPending. A shader still
// attached is only flagged by GL and goes away with its program. The slot's fogFailed flag is left
// alone.
void GlslGpuProgramGLES::DeleteSlot(Slot& slot)
{
    if (slot.vertexShader != 0)
        gGL.DeleteShader(slot.vertexShader);
    if (slot.fragmentShader != 0)
        gGL.DeleteShader(slot.fragmentShader);
    if (slot.program != 0)
    {
        gGL.DeleteProgram(slot.program);
        // A deleted name may come back for another program: the mirror must not skip it.
        if (g_DeviceStateGLES != nullptr && g_DeviceStateGLES->activeProgram == slot.program)
            g_DeviceStateGLES->activeProgram = ~0u;
    }
    slot.vertexShader = slot.fragmentShader = slot.program = 0;
    slot.cache.Destroy();
}

// For shared text A, a VERTEX block holding V and a FRAGMENT block holding F, the vertex text
// becomes A then V, and the fragment text A then F. The second extraction works on what the first
// one left, so neither block ends up in the other shader.
void GlslGpuProgramGLES::SplitText(const std::string& source, std::string& vertex, std::string& fragment)
{
    // Whatever lies outside the two blocks is declared in both shaders, ahead of each block.
    std::string rest = source;
    const std::string vertexBlock = ExtractDefineBock("VERTEX", rest, &rest);
    const std::string fragmentBlock = ExtractDefineBock("FRAGMENT", rest, &rest);
    vertex = rest + vertexBlock;
    fragment = rest + fragmentBlock;
}

bool GlslGpuProgramGLES::Create(const std::string& source, ChannelAssigns& channels)
{
    std::string vertex, fragment;
    SplitText(source, vertex, fragment);

    m_Slots[0].program = gGL.CreateProgram();
    if (!CompileProgram(0, vertex, fragment, channels))
    {
        ParseGlslErrors(m_Slots[0].program, kErrorLinkProgram, nullptr);
        return false;
    }
    m_VertexSource = vertex;
    m_SourceCode = fragment;
    return true;
}

// Returns the text between the directive and its matching "#endif". When the block or its end is
// not found, the result is empty and *rest is left unchanged.
std::string GlslGpuProgramGLES::ExtractDefineBock(const std::string& name, const std::string& text, std::string* rest)
{
    const std::string directive = "#ifdef " + name;
    const size_t start = text.find(directive);
    if (start == std::string::npos)
        return std::string();
    const size_t blockStart = start + directive.size();

    size_t pos = blockStart;
    int depth = 1;
    size_t endif = std::string::npos;
    while (depth > 0)
    {
        endif = text.find("#endif", pos);
        if (endif == std::string::npos)
            return std::string();
        // "#if" also matches "#ifdef" and "#ifndef", but not "#endif". With one conditional nested
        // in the block, depth goes 1, 2, 1, 0, so the second "#endif" closes the block and the
        // first stays part of it.
        const size_t nested = text.find("#if", pos);
        if (nested != std::string::npos && nested < endif)
        {
            ++depth;
            pos = nested + 3;
            continue;
        }
        --depth;
        pos = endif + 6;
    }

    std::string block = text.substr(blockStart, endif - blockStart);
    if (rest != nullptr)
    {
        // "#endif" and the character after it (its line break) go with the block.
        const size_t after = std::min(endif + 7, text.size());
        // SplitText passes the same string as text and *rest, so the remainder is put together
        // completely before *rest is overwritten. The min above covers an "#endif" at the very end
        // of the text, where substr would otherwise throw for a start past the size.
        std::string remaining = text.substr(0, start) + text.substr(after);
        *rest = std::move(remaining);
    }
    return block;
}

// Fills channels with what the vertex text reads and, for a nonzero program, also binds the
// locations. GL applies bound locations at the next link, so this must come before LinkProgram.
bool GlslGpuProgramGLES::BindVProgAttrbutes(const std::string& vertex, ChannelAssigns& channels, unsigned program)
{
    const int maxAttributes = g_GraphicsCapsGLES->maxAttributes;
    for (const GLSLESAttribute& attribute : g_GLSLESAttributes)
    {
        if (attribute.location < 0 || vertex.find(attribute.glslName) == std::string::npos)
            continue;
        // Locations count from 0: with a limit of 8, _glesMultiTexCoord4 at location 7 is still
        // accepted and _glesMultiTexCoord5 at 8 fails the program.
        if (attribute.location >= maxAttributes)
        {
            ErrorString("Shader uses too many vertex attributes for this platform");
            return false;
        }
        if (program != 0)
            gGL.BindAttribLocation(program, GLuint(attribute.location), attribute.glslName);
        const ShaderChannel channel = GetShaderChannelFromName(attribute.channelName);
        if (channel != kShaderChannelNone)
            channels.Bind(channel, attribute.component);
    }

    // Declared and used: the name occurs at least twice.
    if (CountOccurrences(vertex, "TANGENT") >= 2)
    {
        // Runs after the table loop, since only then is it known which coordinate sets are taken.
        // If the text uses sets 0 and 2, the tangent gets set 3 and location 6. If sets 2 to 6 are
        // all in use, it is bound nowhere.
        for (int component = kFirstTangentComponent; component <= kLastTangentComponent; ++component)
        {
            if (channels.GetSourceForTarget(VertexComponent(component)) != kShaderChannelNone)
                continue;
            channels.Bind(kShaderChannelTangent, VertexComponent(component));
            if (program != 0)
                gGL.BindAttribLocation(program, GLuint(component - kComponentToLocation), "_glesTANGENT");
            break;
        }
    }
    return true;
}

// Gives a fog variant the attribute locations of the plain program, so vertex data set up for one
// fits the other. The source must already be linked, because active attributes are known only
// then; built-in inputs report -1 and are skipped.
void GlslGpuProgramGLES::RebindVProgAttrbutes(unsigned target, unsigned source)
{
    GLint count = 0;
    gGL.GetProgramiv(source, GL_ACTIVE_ATTRIBUTES, &count);
    for (GLint i = 0; i < count; ++i)
    {
        char name[256] = {};
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        gGL.GetActiveAttrib(source, GLuint(i), sizeof(name), &length, &size, &type, name);
        const GLint location = gGL.GetAttribLocation(source, name);
        if (location != -1)
            gGL.BindAttribLocation(target, GLuint(location), name);
    }
}

bool GlslGpuProgramGLES::CompileGlslShader(unsigned shader, GLSLErrorType type, const char* text)
{
    gGL.ShaderSource(shader, 1, &text, nullptr);
    gGL.CompileShader(shader);
    GLint compiled = 0;
    gGL.GetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled)
        return true;
    ParseGlslErrors(shader, type, text);
    return false;
}

// Returns whether the driver had anything to say; an empty log prints nothing. The log is cut at
// 4,095 characters plus the terminator. Link errors pass null text, as there is no single source
// to print.
bool GlslGpuProgramGLES::ParseGlslErrors(unsigned object, GLSLErrorType type, const char* text)
{
    char log[4096] = {};
    GLsizei length = 0;
    if (type == kErrorLinkProgram)
        gGL.GetProgramInfoLog(object, sizeof(log), &length, log);
    else
        gGL.GetShaderInfoLog(object, sizeof(log), &length, log);
    if (log[0] == '\0')
        return false;
    if (text != nullptr)
    {
        ErrorString(Format("-------- %s\n", LastShaderName()).c_str());
        ErrorString(Format("-------- failed compiling %s:\n",
                           type == kErrorCompileVertShader ? "vertex program" : "fragment shader")
                        .c_str());
        DebugTextLineByLine(text);
    }
    ErrorString(Format("-------- GLSL error: %s\n\n", log).c_str());
    return true;
}

// Tries the stored binary first and otherwise compiles, links and stores a new one. Only slot 0
// fills channels; fog variants take their locations from the plain program, which must be linked
// before them. On failure the objects made so far stay in the slot for the caller or the
// destructor to delete.
bool GlslGpuProgramGLES::CompileProgram(unsigned slotIndex, const std::string& vertex, const std::string& fragment,
                                        ChannelAssigns& channels)
{
    Slot& slot = m_Slots[slotIndex];
    const unsigned program = slot.program;
    const unsigned plainProgram = m_Slots[0].program;
    const bool cached = g_GraphicsCapsGLES->hasBinaryShaders && gExtFuncGLES != nullptr &&
                        gExtFuncGLES->glProgramBinary != nullptr && gExtFuncGLES->glGetProgramBinary != nullptr;

    if (cached)
    {
        unsigned format = 0;
        std::string binary;
        if (ReadShaderCacheFileGLES(vertex, fragment, format, binary))
        {
            bool bound = true;
            // A loaded binary carries its own attribute locations, but the plain program's caller
            // still needs its channels filled, so the text is scanned here as well.
            if (slotIndex == 0)
                bound = BindVProgAttrbutes(vertex, channels, program);
            else
                RebindVProgAttrbutes(program, plainProgram);
            if (bound)
            {
                gExtFuncGLES->glProgramBinary(program, format, binary.data(), GLsizei(binary.size()));
                GLint linked = 0;
                gGL.GetProgramiv(program, GL_LINK_STATUS, &linked);
                if (linked)
                    return true;
                // A binary of another driver or a damaged file: compiled anew and replaced below.
                // The refused binary may leave an error; the device's own checks must not see it.
                for (int i = 0; i < kMaxErrorsToClear && gGL.GetError() != GL_NO_ERROR; ++i)
                {
                }
            }
        }
    }

    if (!CheckVertexTextures(vertex))
        return false;

    // Stored in the slot at once, so that DeleteSlot finds the shader whichever of the returns
    // below is taken.
    slot.vertexShader = gGL.CreateShader(GL_VERTEX_SHADER);
    if (program != plainProgram)
        RebindVProgAttrbutes(program, plainProgram);
    // An attribute the device cannot feed would be bound by the driver where no vertex data
    // arrives: the program is not built.
    else if (!BindVProgAttrbutes(vertex, channels, program))
        return false;
    if (!CompileGlslShader(slot.vertexShader, kErrorCompileVertShader, vertex.c_str()))
        return false;

    // The default precision goes after the leading directives ("#version" must stay first).
    slot.fragmentShader = gGL.CreateShader(GL_FRAGMENT_SHADER);
    const size_t directivesEnd = SkipGLSLDirectives(fragment);
    const std::string fragmentText =
        fragment.substr(0, directivesEnd) +
        (g_GraphicsCapsGLES->hasHighpFragment ? "precision highp float;\n" : "precision mediump float;\n") +
        fragment.substr(directivesEnd);
    if (!CompileGlslShader(slot.fragmentShader, kErrorCompileFragShader, fragmentText.c_str()))
        return false;

    gGL.AttachShader(program, slot.vertexShader);
    gGL.AttachShader(program, slot.fragmentShader);
    gGL.LinkProgram(program);
    GLint linked = 0;
    gGL.GetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked)
    {
        ParseGlslErrors(program, kErrorLinkProgram, nullptr);
        return false;
    }

    if (cached)
    {
        GLint length = 0;
        // A length of 0 means the driver offers no binary for this program, and nothing is stored.
        gGL.GetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
        if (length > 0)
        {
            std::string binary(size_t(length), '\0');
            GLenum format = 0;
            GLsizei written = 0;
            gExtFuncGLES->glGetProgramBinary(program, length, &written, &format, binary.data());
            // written stays 0 if the driver fails the call, which leaves the string empty and
            // skips the write. The cache is keyed by the texts as passed in, without the added
            // precision line, and the lookup above must use the same pair.
            binary.resize(size_t(std::clamp(written, 0, length)));
            if (!binary.empty())
                WriteShaderCacheFileGLES(vertex, fragment, format, binary);
        }
    }
    return true;
}

// Leaves the program current. The sizes of its uniform blocks are then registered with the device
// by name, the same names WriteBlockValues later looks up.
void GlslGpuProgramGLES::FillParams(unsigned program, GpuProgramParameters& params, PropertyNamesSet* outNames)
{
    UseProgram(program);
    FillParamsBaseGLES(program, params, outNames, true);
    if (!IsGfxDevice())
        return;
    for (const GpuProgramParameters::ConstantBuffer& buffer : params.GetConstantBuffers())
        GetRealGfxDevice().SetConstantBufferInfo(buffer.name, buffer.size);
}

// Returns the fog mode that can really be drawn: the requested one, or kFogDisabled when its
// variant cannot be made. The variant is built on the first request and params is filled only
// then; later calls return at once. A failure is remembered in fogFailed, so the patching and
// compiling are not repeated.
FogMode GlslGpuProgramGLES::GetGLProgram(FogMode mode, GpuProgramParameters& params, ChannelAssigns& channels)
{
    if (mode <= kFogDisabled || mode >= kFogModeCount)
        return kFogDisabled;
    Slot& slot = m_Slots[mode];
    // A fog variant is made from the plain program, which must have been built.
    if (slot.fogFailed || m_SourceCode.empty() || m_Slots[0].program == 0)
        return kFogDisabled;
    if (slot.program != 0)
        return mode;

    // Patched as copies, because the stored plain sources are the starting point for the other fog
    // modes too.
    std::string vertex = m_VertexSource;
    std::string fragment = m_SourceCode;
    if (!PatchShaderFogGLES(vertex, fragment, mode, CanUseOptimizedFogCodeGLES(vertex)))
    {
        printf_console("failed to patch fog code into shader\n");
        slot.fogFailed = true;
        return kFogDisabled;
    }
    slot.program = gGL.CreateProgram();
    if (!CompileProgram(unsigned(mode), vertex, fragment, channels))
    {
        DeleteSlot(slot);
        slot.fogFailed = true;
        return kFogDisabled;
    }
    FillParams(slot.program, params, nullptr);
    // A location is -1 when the linked program does not use that uniform; ApplyGpuProgramGLES then
    // skips it.
    slot.fogParamsLocation = gGL.GetUniformLocation(slot.program, "_kesto_FogParams");
    slot.fogColorLocation = gGL.GetUniformLocation(slot.program, "_kesto_FogColor");
    params.MakeReady();
    slot.cache.Create(&params, slot.fogParamsLocation, slot.fogColorLocation);
    return mode;
}

void GlslGpuProgramGLES::ApplyGpuProgram(const GpuProgramParameters& params, const unsigned char* values)
{
    ApplyGpuProgramGLES(params, values);
}

// Makes the program for the current fog mode active and sends its values. Returns the slot used
// after any fallback, and 0 both for the plain program and when there is no program at all.
int GlslGpuProgramGLES::ApplyGpuProgramGLES(const GpuProgramParameters& params, const unsigned char* values)
{
    if (m_Slots[0].program == 0)
        return 0;
    const GfxFogParams* fog = IsGfxDevice() ? &GetRealGfxDevice().GetFogParams() : nullptr;
    int slotIndex = fog != nullptr ? fog->mode : kFogDisabled;
    // A fog variant never built, or failed, draws with the plain program.
    if (slotIndex < 0 || slotIndex >= kFogModeCount || m_Slots[slotIndex].program == 0)
        slotIndex = 0;
    Slot& slot = m_Slots[slotIndex];
    if (g_DeviceStateGLES != nullptr)
        gles::UseGLSLProgram(*g_DeviceStateGLES, slot.program, slot.cache);
    else
        UseProgram(slot.program);

    // The prepared block is read strictly in sequence: plain values, then uniform blocks, then
    // textures, each step returning or advancing the position for the next. A null result ends the
    // reading.
    values = ApplyValuesBaseGLES(&slot.cache, params, nullptr, values);
    if (values != nullptr)
    {
        for (const GpuProgramParameters::ConstantBuffer& block : params.GetConstantBuffers())
            values = WriteBlockValues(block, values);
        for (const GpuProgramParameters::TextureParameter& texture : params.GetTextureParams())
        {
            // The block is only byte aligned: copy the record out.
            Fennic::TexEnvData record;
            memcpy(static_cast<void*>(&record), values, sizeof(record));
            // Moves by the block's fixed record size even without a device, so the next texture is
            // read from the right place.
            values += GpuProgramParameters::kTextureValueSize;
            if (IsGfxDevice())
                ApplyTexEnvData(unsigned(texture.index), unsigned(texture.index), record);
        }
    }

    // fog cannot be null here, because without a device the slot falls back to 0.
    if (slotIndex > 0)
    {
        if (slot.fogColorLocation != -1)
            CachedUniform4(&slot.cache, kShaderParamFloat, slot.fogColorLocation, fog->color.GetPtr());
        // exp(-x) equals exp2(-x / ln 2), hence the scaled densities: a density of 0.01 gives
        // about 0.0120 and 0.0144. The last two values stay 0 unless the mode is linear.
        float fogParams[4] = {fog->density * kFogExp2Density, fog->density * kFogExpDensity, 0.0F, 0.0F};
        const float range = fog->end - fog->start;
        if (slotIndex == kFogLinear && std::fabs(range) > kMinLinearFogRange)
        {
            // With start 10 and end 60, d is 0.02 and the pair becomes -0.02 and 1.2. Distance ×
            // -0.02 + 1.2 is then 1 at the start and 0 at the end. The check on the range keeps
            // this division away from zero.
            const float d = 1.0F / range;
            fogParams[2] = -d;
            fogParams[3] = fog->end * d;
        }
        if (slot.fogParamsLocation != -1)
            CachedUniform4(&slot.cache, kShaderParamFloat, slot.fogParamsLocation, fogParams);
    }
    return slotIndex;
}

// The caller receives a new object even when the build failed; failure shows in its unsupported
// flag, not as a null pointer.
GpuProgram* CreateGlslGpuProgramGLES(const std::string& source, CreateGpuProgramOutput& output)
{
    return new GlslGpuProgramGLES(source, output);
}
