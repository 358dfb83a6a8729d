#pragma once
// The parse tree of one shader description: what the grammar fills while it reads the text, and
// what the runtime shader is built from afterwards. It lives for one parse; everything is plain
// owned data and lists own their elements.
//
// Sections:
//   values      FloatVal, VectorVal, ParserVectorValue, ParsedStencilOp
//   channels    ParserBindChannels, CheckChannelBinding
//   state       ParserShaderState, CreateDefaultShaderState
//   stages      ParserSetTexture
//   programs    ParserSubProgram, ParserProgram
//   passes      ParserBasePass, ParserPass, ParserUsePass, ParserGrabPass, ParserSubShader
//   properties  ParserProperty, ParserProperties
//   root        ParserShader
#include <map>
#include <memory> // unique_ptr
#include <string>
#include <utility> // pair
#include <vector>

#include "External/fennic/Library/FastPropertyName.h"
#include "External/fennic/Library/ParserTextureProperty.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h" // TextureDimension, FogMode
#include "Runtime/Shaders/ShaderKeywords.h"   // ShaderKeywordSet

class ShaderErrors;

namespace Fennic
{
// ---- values ---------------------------------------------------------------------------------------

// A render-state number: fixed, or (name not -1) the value of that property when the state is
// applied, the stored number being ignored then. Keyword codes are stored as the float of the code.
struct FloatVal
{
    float val = 0.0F;
    FastPropertyName name;

    FloatVal() = default;
    explicit FloatVal(float v) : val(v) {}
    FloatVal(float v, FastPropertyName n) : val(v), name(n) {}
};

// Four render-state numbers (x, y, z, w or r, g, b, a), or (name not -1) the whole vector property
// of that name, the components being ignored then.
struct VectorVal
{
    FloatVal val[4];
    FastPropertyName name;
};

// A colour as the grammar reads it: the vector value and, for a reference to a whole property, the
// text of the reference (empty for literals).
struct ParserVectorValue : VectorVal
{
    std::string nameText;
};

// One stencil set-up: pass, fail and depth-fail operations, then the comparison function.
struct ParsedStencilOp
{
    FloatVal pass;
    FloatVal fail;
    FloatVal zFail;
    FloatVal comp;
};

// Comparison functions, blend factors and stencil operations as the records store them.
enum
{
    kParserCompareDisabled = 0,
    kParserCompareLEqual = 4,
    kParserCompareAlways = 8,
    kParserBlendZero = 0,
    kParserBlendOne = 1,
    kParserStencilKeep = 0,
    kParserCullBack = 2,
};

// Shader types: the program slots of a pass. Slot 0 holds no program.
enum ParserShaderType
{
    kParserShaderNone = 0,
    kParserShaderVertex = 1,
    kParserShaderFragment = 2,
    kParserShaderGeometry = 3,
    kParserShaderHull = 4,
    kParserShaderDomain = 5,
    kParserShaderTypeCount = 6
};

// ---- channels -------------------------------------------------------------------------------------

// Vertex components a channel can feed: 0 none, 1 position, 2 colour, 3 normal, 4-12 texture
// coordinates, 13-28 generic attributes.
enum
{
    kParserVertexCompCount = 29,
    kParserVertexCompPosition = 1,
    kParserVertexCompColor = 2,
    kParserVertexCompNormal = 3,
    kParserVertexCompTexCoordFirst = 4,
    kParserVertexCompTexCoordLast = 12,
    kParserVertexCompAttribFirst = 13,
    kParserVertexCompAttribLast = 28,
};

// Whether the channel (0 vertex, 1 normal, 2 colour, 3 and 4 texture coordinates, 5 tangent) may
// feed the component; a refused pair adds "Invalid channel binding (%d to %d)" with line 0 to the
// errors (when given).
bool CheckChannelBinding(int channel, int component, ShaderErrors* errors);

// The vertex-input bindings of a pass or program.
struct ParserBindChannels
{
    int sourceOf[kParserVertexCompCount]; // channel feeding each component, -1 unbound
    unsigned boundComponents = 0;         // bit i: component i bound
    unsigned boundChannels = 0;           // bit c: channel c used

    ParserBindChannels();
    // With check set a refused pair (CheckChannelBinding) changes nothing.
    void Bind(int channel, int component, bool check, ShaderErrors* errors);
    void MergeWith(const ParserBindChannels& other);
};

// ---- state ----------------------------------------------------------------------------------------

// The render state in effect for a block of the text; the grammar keeps a stack of them.
struct ParserShaderState
{
    std::string name; // pass name, upper case
    FloatVal depthFunc;
    FloatVal depthWrite;
    FloatVal alphaTestFunc;
    FloatVal alphaTestRef;
    FloatVal shininess;
    FloatVal cullMode;
    FloatVal slopeDepthBias;
    FloatVal depthBias;
    bool lighting = false;
    FloatVal alphaToMask;
    FloatVal srcBlend;
    FloatVal dstBlend;
    FloatVal srcBlendAlpha;
    FloatVal dstBlendAlpha;
    FloatVal blendOp;
    FloatVal blendOpAlpha;
    FloatVal colorMask;
    ParserVectorValue color;
    ParserVectorValue diffuse;
    ParserVectorValue ambient;
    ParserVectorValue specular;
    ParserVectorValue emission;
    bool specularLighting = false;
    ParsedStencilOp stencilOp;
    ParsedStencilOp stencilOpFront;
    ParsedStencilOp stencilOpBack;
    FloatVal stencilReadMask;
    FloatVal stencilWriteMask;
    FloatVal stencilRef;
    FloatVal fogStart;
    FloatVal fogEnd;
    FloatVal fogDensity;
    ParserVectorValue fogColor;
    int fogMode = -1;       // -1: the global fog mode
    int programOption = -1; // handed to every GPU program of the pass
    int colorMaterial = 0;
    ParserBindChannels channels;
    std::map<int, int> tags; // tag-name id -> tag-value id
    int lod = 0;
};

// Sets the language defaults on a state: no blending, depth test less-or-equal with writes,
// back-face culling, all colours (0, 0, 0, 1), stencil always/keep with masks 255, fog from the
// built-in fog properties, lighting off.
void CreateDefaultShaderState(ParserShaderState& state);

// ---- stages ---------------------------------------------------------------------------------------

enum : unsigned
{
    kParserDefaultColorCombiner = 0x01010000u, // the texture's colour, scale 1
    kParserDefaultAlphaCombiner = 0x01050004u, // the texture's alpha, scale 1
    kParserCombinerAlphaOperands = 0x00040004u,
};

// One fixed-function texture stage.
struct ParserSetTexture
{
    FastPropertyName textureName;
    FastPropertyName matrixName;
    unsigned colorCombiner = kParserDefaultColorCombiner;
    unsigned alphaCombiner = kParserDefaultAlphaCombiner;
    ParserVectorValue constantColor;
    bool hasConstantColor = false;
};

// ---- programs -------------------------------------------------------------------------------------

// Types of program parameters: 0 float, 1 int, 2 bool, 3 half, 4 short.
enum ParserParamType
{
    kParserParamFloat = 0,
    kParserParamInt = 1,
    kParserParamBool = 2,
    kParserParamHalf = 3,
    kParserParamShort = 4,
};

// One compiled variant of a program: its text and what the engine feeds it.
struct ParserSubProgram
{
    struct VectorParameter
    {
        std::string name;
        int type = kParserParamFloat;
        int index = 0;
        int dim = 4; // components
    };
    struct MatrixParameter
    {
        std::string name;
        int type = kParserParamFloat;
        int index = 0;
        int rows = 4; // columns are always 4
    };
    struct TextureParameter
    {
        std::string name;
        int index = 0;
        int samplerIndex = 0;
        TextureDimension dim = kTexDim2D;
    };
    struct ConstantBuffer
    {
        std::string name;
        std::vector<MatrixParameter> matrixParams;
        std::vector<VectorParameter> vectorParams;
        int size = 0; // bytes
    };
    struct BufferBinding
    {
        std::string name;
        int index = 0;
    };

    std::string source;
    ParserBindChannels channels;
    ShaderKeywordSet keywords;
    std::vector<VectorParameter> vectorParams;
    std::vector<MatrixParameter> matrixParams;
    std::vector<TextureParameter> textureParams;
    std::vector<BufferBinding> bufferParams;
    std::vector<ConstantBuffer> constantBuffers;
    std::vector<BufferBinding> constantBufferBindings;

    ParserSubProgram();
    // The bits of the keywords (index from keywords::Create, modulo 64); replaces the set.
    void SetKeywords(const std::vector<std::string>& names);
    // Opens a constant buffer that later value and matrix parameters join.
    void SetConstBuffer(const std::string& name, int size);
    void BindCB(const std::string& name, int index);
    void AddVectorParam(int type, int index, int dim, const std::string& name);
    void AddMatrixParam(int type, int index, const std::string& name, int rows);
    void AddTextureParam(int index, const std::string& name, TextureDimension dim, int samplerIndex);
    void AddBufferParam(int index, const std::string& name);
};

// One program slot's variants, in text order.
struct ParserProgram
{
    std::vector<std::unique_ptr<ParserSubProgram>> subPrograms;
};

// ---- passes ---------------------------------------------------------------------------------------

enum ParserPassType
{
    kParserPassNormal = 0,
    kParserPassUse = 1,
    kParserPassGrab = 2,
};

struct ParserBasePass
{
    int type;

    explicit ParserBasePass(int passType) : type(passType) {}
    virtual ~ParserBasePass() = default;
};

struct ParserPass : ParserBasePass
{
    ParserShaderState state;
    std::vector<ParserSetTexture> textures;
    std::unique_ptr<ParserProgram> programs[kParserShaderTypeCount]; // by shader type, slot 0 unused

    explicit ParserPass(const ParserShaderState& s) : ParserBasePass(kParserPassNormal), state(s) {}
};

struct ParserUsePass : ParserBasePass
{
    std::string name; // shader name, "/", pass name

    explicit ParserUsePass(const std::string& n) : ParserBasePass(kParserPassUse), name(n) {}
};

struct ParserGrabPass : ParserBasePass
{
    std::string name;        // upper case
    std::string textureName; // empty: the default grab texture
    std::map<int, int> tags;

    ParserGrabPass() : ParserBasePass(kParserPassGrab) {}
};

struct ParserSubShader
{
    std::vector<std::unique_ptr<ParserBasePass>> passes;
    std::map<int, int> tags;
    int lod = 0;
};

// ---- properties -----------------------------------------------------------------------------------

enum ParserPropertyType
{
    kParserPropColor = 0,
    kParserPropVector = 1,
    kParserPropFloat = 2,
    kParserPropRange = 3,
    kParserPropTexture = 4,
};

enum
{
    kParserPropHideInInspector = 1 << 0,
    kParserPropPerRendererData = 1 << 1,
};

struct ParserPropertyAttribute
{
    std::string text;
};

struct ParserProperty
{
    std::string name;
    std::string description;
    std::vector<ParserPropertyAttribute> attributes; // other than the two flags
    int type = kParserPropFloat;
    unsigned flags = 0;
    float values[4] = {0, 0, 0, 0};
    ParserTextureProperty texture;

    // "HideInInspector" and "PerRendererData" (any case) become flags; other attributes are kept.
    ParserProperty(const std::string& name, const std::string& description, int type,
                   const std::vector<std::string>& attributes);
};

struct SimpleVec4
{
    float x = 0, y = 0, z = 0, w = 0;
};

struct ParserProperties
{
    std::vector<ParserProperty> props;

    void AddColorProperty(const std::string& name, const std::string& description,
                          const std::vector<std::string>& attributes, const SimpleVec4& value);
    void AddVectorProperty(const std::string& name, const std::string& description,
                           const std::vector<std::string>& attributes, const SimpleVec4& value);
    void AddFloatProperty(const std::string& name, const std::string& description,
                          const std::vector<std::string>& attributes, float value);
    void AddRangeProperty(const std::string& name, const std::string& description,
                          const std::vector<std::string>& attributes, float value, float minimum, float maximum);
    void AddTextureProperty(const std::string& name, const std::string& description,
                            const std::vector<std::string>& attributes, const ParserTextureProperty& texture);
};

// ---- root -----------------------------------------------------------------------------------------

struct ParserShader
{
    std::vector<ParserProperty> properties;
    std::vector<std::unique_ptr<ParserSubShader>> subShaders;
    std::string name;
    std::string extraName;                                         // the custom editor's name: recorded only
    std::string fallback;                                          // empty: none
    std::vector<std::pair<std::string, std::string>> dependencies; // (dependency name, shader name)
    bool fallbackOff = false;
};
} // namespace Fennic
