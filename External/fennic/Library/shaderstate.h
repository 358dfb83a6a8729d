#pragma once
// The render state of a normal pass: fixed-function values (colour, lighting material, fog), the
// pass's GPU programs and four device state blocks (blend, depth, raster, stencil). Any value may
// follow a shader property. Values of the state blocks become device state objects ahead of time,
// one set per distinct combination of the bound properties' values (keyed by a hash of them);
// the other values are resolved each time the pass is applied.
#include <cstdint>
#include <vector>

#include "External/fennic/Library/SLParserData.h" // FloatVal, VectorVal
#include "Runtime/GfxDevice/GfxDevice.h"          // Gfx*State, Device*State
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Math/Vector4.h"

class ChannelAssigns;
class Shader;
struct PropertyNamesSet;

namespace Fennic
{
class PropertySheet;
class Program;
class SubProgram;

struct ShaderBlendStateDesc
{
    FloatVal srcBlend{1.0F};
    FloatVal dstBlend{0.0F};
    FloatVal srcBlendAlpha{1.0F};
    FloatVal dstBlendAlpha{0.0F};
    FloatVal blendOp{0.0F};
    FloatVal blendOpAlpha{0.0F};
    FloatVal colorMask{15.0F};
    FloatVal alphaTestFunc{0.0F};
    FloatVal alphaToMask{0.0F};

    void ToGfxBlendState(const PropertySheet* sheet, GfxBlendState& out) const;
};

struct ShaderDepthStateDesc
{
    FloatVal depthWrite{1.0F};
    FloatVal depthFunc{2.0F};

    void ToGfxDepthState(const PropertySheet* sheet, GfxDepthState& out) const;
};

struct ShaderRasterStateDesc
{
    FloatVal cullMode{2.0F};
    FloatVal depthBias{0.0F};
    FloatVal slopeDepthBias{0.0F};

    void ToGfxRasterState(const PropertySheet* sheet, GfxRasterState& out) const;
};

struct ShaderStencilStateDesc
{
    // Comparison first (the parse tree keeps it last).
    struct OpDesc
    {
        FloatVal comp{8.0F};
        FloatVal pass{0.0F};
        FloatVal fail{0.0F};
        FloatVal zFail{0.0F};

        // Comparison exactly always, operations exactly keep, nothing bound to a property.
        bool IsDefault() const;
    };

    FloatVal readMask{255.0F};
    FloatVal writeMask{255.0F};
    OpDesc stencilOp;
    OpDesc stencilOpFront;
    OpDesc stencilOpBack;

    // The faces by the converted cull mode; a face whose operations are default keeps the defaults,
    // a converted face turns stencil on.
    void ToGfxStencilState(const PropertySheet* sheet, const GfxRasterState& raster, GfxStencilState& out) const;
};

class ShaderState
{
public:
    struct DeviceStates
    {
        uint32_t key = 0;
        DeviceBlendState* blendState = nullptr;
        DeviceDepthState* depthState = nullptr;
        DeviceRasterState* rasterState = nullptr;
        DeviceStencilState* stencilState = nullptr;
    };

    // An empty state without device state sets (grab passes); never applied.
    ShaderState() = default;
    ShaderState(const ShaderState&) = delete;
    ShaderState& operator=(const ShaderState&) = delete;
    ~ShaderState();

    // Fills every field from the parsed state, records the properties of the resolved-per-apply
    // values in `names` and `subShaderProperties`, then builds the key-0 set from the global
    // properties.
    void FromParsedShaderState(const ParserShaderState& parsed, std::vector<int>& subShaderProperties,
                               PropertyNamesSet* names);
    // Adds a device state set for the key unless one exists.
    void BuildDeviceStates(uint32_t key, const PropertySheet* sheet);
    // Recomputes the properties the state blocks read and whether the default sheet lacks one;
    // appends those not yet in `list`.
    void FindPropsAffectingStateBlocks(const PropertySheet* defaultProps, std::vector<int>& list);
    // Stores a supported program (taking a reference) and returns the channels its variants read;
    // an unsupported one marks the state and gives 0.
    uint32_t SetProgram(ShaderType type, Program* program, const Shader* owner);
    bool IsShaderStateSupported() const;
    // The variant of each slot for the global keywords; when one failed (or a combined fragment
    // program has no vertex program), the default shader's programs and the owner is marked.
    void FindSubProgramsToUse(Shader* owner, SubProgram* out[kShaderTypeCount]) const;
    // Applies fog, programs, lighting, material, colour and the state blocks for the key; the
    // vertex variant's channel wiring, or null.
    const ChannelAssigns* ApplyShaderState(uint32_t key, const PropertySheet* sheet, Shader* owner);
    bool GetSupportsFullForwardShadows() const;
    // Releases the programs and empties the slots.
    void MainThreadCleanup();

    Program* GetProgram(ShaderType type) const { return m_Programs[type]; }
    const std::vector<DeviceStates>& GetDeviceStates() const { return m_DeviceStates; }
    const std::vector<int>& GetStateProperties() const { return m_StateProperties; }
    bool GetDependsOnOutsideProperties() const { return m_DependsOnOutsideProperties; }
    bool HasUnsupportedProgram() const { return m_HasUnsupportedProgram; }

    FloatVal alphaTestRef;
    FloatVal shininess;
    VectorVal color;
    VectorVal diffuse;
    VectorVal ambient;
    VectorVal specular;
    VectorVal emission;
    FloatVal stencilRef;
    bool lighting = false;
    bool specularLighting = false;
    FloatVal fogStart;
    FloatVal fogEnd;
    FloatVal fogDensity;
    VectorVal fogColor;
    int fogMode = -1;
    int colorMaterial = 0;
    ShaderBlendStateDesc blend;
    ShaderDepthStateDesc depth;
    ShaderRasterStateDesc raster;
    ShaderStencilStateDesc stencil;

private:
    // Works out the material and the colour once when none of their values follows a property.
    void ResolveConstantMaterialAndColor();

    std::vector<DeviceStates> m_DeviceStates;
    Program* m_Programs[kShaderTypeCount] = {};
    bool m_HasUnsupportedProgram = false;
    std::vector<int> m_StateProperties;
    bool m_DependsOnOutsideProperties = false;
    // The key last worked out from the properties (they are read from a material's sheet and the
    // global sheet on every apply), kept with both sheets' float stamps; none of the properties is
    // a device built-in, whose values carry no stamp.
    bool m_KeyKnown = false;
    bool m_KeyReadsBuiltins = false;
    uint32_t m_Key = 0;
    const PropertySheet* m_KeySheet = nullptr;
    uint64_t m_KeySheetStamp = 0;
    const PropertySheet* m_KeyGlobals = nullptr;
    uint64_t m_KeyGlobalsStamp = 0;
    // The fixed-function material and colour as the device takes them, when they are literals
    // (the usual case): then applying the pass hands them over without reading a sheet.
    bool m_ConstantMaterial = false;
    bool m_ConstantColor = false;
    float m_ConstantShininess = 0.0F;
    Vector4f m_ConstantAmbient, m_ConstantDiffuse, m_ConstantSpecular, m_ConstantEmission, m_ConstantColorValue;
};

// The key of a device state set: MurmurHash2A (seed 0x9747b28c) of the listed properties' float
// values; 0 for an empty list.
uint32_t ComputeStateBlockValuesHash(const std::vector<int>& propertyIds, const PropertySheet* sheet);
} // namespace Fennic
