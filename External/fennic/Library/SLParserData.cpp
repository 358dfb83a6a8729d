/*
 * Fills the parse tree's records: channel bindings, default render state, sub-program parameters
 * and shader properties. The methods mostly append plain data in call order, and that order
 * matters for sub-programs, where opening a constant buffer redirects the value and matrix
 * parameters that follow. Bindings are checked on request, with refusals going to the caller's
 * error set. The default state interns the fog property names, so it uses the process-wide name
 * table.
 */
#include "External/fennic/Library/SLParserData.h"

#include <strings.h> // strcasecmp

#include "External/fennic/Library/FennicErrors.h"
#include "Runtime/Utilities/Word.h" // Format

namespace Fennic
{
bool CheckChannelBinding(int channel, int component, ShaderErrors* errors)
{
    bool ok = false;
    // Component 0 and the generic attributes accept any channel; the rest depend on the channel.
    // Channel 1 may feed component 3 (normal) but not 2 (colour), and channel 6 may feed none of
    // components 1 to 12.
    if (component == 0)
        ok = true;
    else if (component >= kParserVertexCompAttribFirst && component <= kParserVertexCompAttribLast)
        ok = true;
    else if (channel == 0)
        ok = component == kParserVertexCompPosition;
    else if (channel == 1)
        ok = component == kParserVertexCompNormal;
    else if (channel == 2)
        ok = component == kParserVertexCompColor;
    else if (channel >= 3 && channel <= 5)
        ok = component >= kParserVertexCompTexCoordFirst && component <= kParserVertexCompTexCoordLast;
    // No line applies: the binding is checked when its block has been read.
    const int kNoLine = 0;
    if (!ok && errors != nullptr)
        errors->AddShaderError(Format("Invalid channel binding (%d to %d)", channel, component), kNoLine, false);
    return ok;
}

ParserBindChannels::ParserBindChannels()
{
    // Channel 0 is a real source, so unbound entries need -1 rather than the zero of plain
    // initialisation.
    for (int& s : sourceOf)
        s = -1;
}

void ParserBindChannels::Bind(int channel, int component, bool check, ShaderErrors* errors)
{
    if (check && !CheckChannelBinding(channel, component, errors))
        return;
    // The range test keeps the array index and the shift within 1 to 28. Bind(3, 4) sets
    // sourceOf[4] to 3, component bit 0x10 and channel bit 0x8. A later binding of the same
    // component replaces its source.
    if (component > 0 && component < kParserVertexCompCount)
    {
        sourceOf[component] = channel;
        boundComponents |= 1u << component;
    }
    // The mask has 32 bits; shifting by a negative count or by 32 or more would be undefined.
    if (channel >= 0 && channel < 32)
        boundChannels |= 1u << channel;
}

void ParserBindChannels::MergeWith(const ParserBindChannels& other)
{
    // A component bound in the other set takes its source from there; one unbound there keeps what
    // it has here.
    for (int i = 0; i < kParserVertexCompCount; ++i)
    {
        const int channel = other.sourceOf[i];
        if (channel == -1)
            continue;
        if (i != 0)
        {
            sourceOf[i] = channel;
            boundComponents |= 1u << i;
        }
        if (channel >= 0 && channel < 32)
            boundChannels |= 1u << channel;
    }
}

namespace
{
void SetColor(ParserVectorValue& v, float x, float y, float z, float w)
{
    // Starting from a fresh value drops an earlier property name, which would otherwise make the
    // four numbers be ignored.
    v = ParserVectorValue();
    v.val[0].val = x;
    v.val[1].val = y;
    v.val[2].val = z;
    v.val[3].val = w;
}

void SetStencil(ParsedStencilOp& op)
{
    // With the comparison at always and each operation at keep, the test passes and leaves the
    // stencil buffer unchanged.
    op.pass = FloatVal(kParserStencilKeep);
    op.fail = FloatVal(kParserStencilKeep);
    op.zFail = FloatVal(kParserStencilKeep);
    op.comp = FloatVal(kParserCompareAlways);
}
} // namespace

void CreateDefaultShaderState(ParserShaderState& s)
{
    // Each field is written here, so a reused state carries nothing over from its earlier use. A
    // field added to the state needs its default here as well.
    s.name.clear();
    s.depthFunc = FloatVal(kParserCompareLEqual);
    s.depthWrite = FloatVal(1);
    s.alphaTestFunc = FloatVal(kParserCompareDisabled);
    s.alphaTestRef = FloatVal(0);
    s.shininess = FloatVal(0);
    s.cullMode = FloatVal(kParserCullBack);
    s.slopeDepthBias = FloatVal(0);
    s.depthBias = FloatVal(0);
    s.lighting = false;
    s.alphaToMask = FloatVal(0);
    // Factors one and zero give source * 1 + destination * 0, so the pass replaces what was drawn
    // before.
    s.srcBlend = FloatVal(kParserBlendOne);
    s.dstBlend = FloatVal(kParserBlendZero);
    s.srcBlendAlpha = FloatVal(kParserBlendOne);
    s.dstBlendAlpha = FloatVal(kParserBlendZero);
    s.blendOp = FloatVal(0);
    s.blendOpAlpha = FloatVal(0);
    s.colorMask = FloatVal(15);
    SetColor(s.color, 0, 0, 0, 1);
    SetColor(s.diffuse, 0, 0, 0, 1);
    SetColor(s.ambient, 0, 0, 0, 1);
    SetColor(s.specular, 0, 0, 0, 1);
    SetColor(s.emission, 0, 0, 0, 1);
    s.specularLighting = false;
    SetStencil(s.stencilOp);
    SetStencil(s.stencilOpFront);
    SetStencil(s.stencilOpBack);
    s.stencilReadMask = FloatVal(255);
    s.stencilWriteMask = FloatVal(255);
    s.stencilRef = FloatVal(0);
    // Because a name is given, the stored 0 is only a placeholder: the property's value is read
    // when the state is applied.
    s.fogStart = FloatVal(0, FastPropertyName("kesto_FogStart"));
    s.fogEnd = FloatVal(0, FastPropertyName("kesto_FogEnd"));
    s.fogDensity = FloatVal(0, FastPropertyName("kesto_FogDensity"));
    s.fogColor = ParserVectorValue();
    // The whole-vector name overrides the four components, and nameText keeps the reference's text
    // beside its interned value.
    s.fogColor.name = FastPropertyName("kesto_FogColor");
    s.fogColor.nameText = "kesto_FogColor";
    s.fogMode = -1;
    s.programOption = -1;
    s.colorMaterial = 0;
    s.channels = ParserBindChannels();
    s.tags.clear();
    s.lod = 0;
}

ParserSubProgram::ParserSubProgram()
{
    // Only capacity is set aside; the lists still start empty.
    vectorParams.reserve(8);
    matrixParams.reserve(4);
    textureParams.reserve(4);
}

void ParserSubProgram::SetKeywords(const std::vector<std::string>& names)
{
    // The 64-bit one is needed for bits above 31. Keyword index 70 lands on bit 6, the same bit as
    // index 6. An empty list gives mask 0.
    uint64_t mask = 0;
    for (const std::string& n : names)
        mask |= uint64_t(1) << (keywords::Create(n) % 64);
    keywords.SetMask(mask);
}

void ParserSubProgram::SetConstBuffer(const std::string& name, int size)
{
    ConstantBuffer cb;
    cb.name = name;
    cb.size = size;
    // Being last in the list is what makes this buffer the current one for later parameters;
    // opening another ends its turn.
    constantBuffers.push_back(std::move(cb));
}

void ParserSubProgram::BindCB(const std::string& name, int index)
{
    constantBufferBindings.push_back({name, index});
}

void ParserSubProgram::AddVectorParam(int type, int index, int dim, const std::string& name)
{
    // The parameter joins the buffer opened last, or the program's own list when none is open.
    // Loose parameters must therefore be added before the first SetConstBuffer call.
    VectorParameter p;
    p.name = name;
    p.type = type;
    p.index = index;
    p.dim = dim;
    (constantBuffers.empty() ? vectorParams : constantBuffers.back().vectorParams).push_back(std::move(p));
}

void ParserSubProgram::AddMatrixParam(int type, int index, const std::string& name, int rows)
{
    // The destination is chosen as for vector parameters, so a matrix also belongs to the latest
    // constant buffer.
    MatrixParameter p;
    p.name = name;
    p.type = type;
    p.index = index;
    p.rows = rows;
    (constantBuffers.empty() ? matrixParams : constantBuffers.back().matrixParams).push_back(std::move(p));
}

void ParserSubProgram::AddTextureParam(int index, const std::string& name, TextureDimension dim, int samplerIndex)
{
    // Textures go to the program's own list even while a constant buffer is open.
    TextureParameter p;
    p.name = name;
    p.index = index;
    p.samplerIndex = samplerIndex;
    p.dim = dim;
    textureParams.push_back(std::move(p));
}

void ParserSubProgram::AddBufferParam(int index, const std::string& name)
{
    bufferParams.push_back({name, index});
}

ParserProperty::ParserProperty(const std::string& n, const std::string& d, int t, const std::vector<std::string>& attrs)
    : name(n), description(d), type(t)
{
    // The whole text must match to become a flag: "hideininspector" and "Gamma" give flags 1 and
    // one kept attribute, "Gamma". Kept attributes stay in their given order.
    for (const std::string& a : attrs)
    {
        if (strcasecmp(a.c_str(), "HideInInspector") == 0)
            flags |= kParserPropHideInInspector;
        else if (strcasecmp(a.c_str(), "PerRendererData") == 0)
            flags |= kParserPropPerRendererData;
        else
            attributes.push_back({a});
    }
}

namespace
{
// Shared by colours and vectors, which differ only in the type code; x, y, z, w fill values 0 to
// 3.
void AddVec(std::vector<ParserProperty>& props, const std::string& name, const std::string& description,
            const std::vector<std::string>& attributes, int type, const SimpleVec4& v)
{
    ParserProperty p(name, description, type, attributes);
    p.values[0] = v.x;
    p.values[1] = v.y;
    p.values[2] = v.z;
    p.values[3] = v.w;
    props.push_back(std::move(p));
}
} // namespace

void ParserProperties::AddColorProperty(const std::string& name, const std::string& description,
                                        const std::vector<std::string>& attributes, const SimpleVec4& value)
{
    AddVec(props, name, description, attributes, kParserPropColor, value);
}

void ParserProperties::AddVectorProperty(const std::string& name, const std::string& description,
                                         const std::vector<std::string>& attributes, const SimpleVec4& value)
{
    AddVec(props, name, description, attributes, kParserPropVector, value);
}

void ParserProperties::AddFloatProperty(const std::string& name, const std::string& description,
                                        const std::vector<std::string>& attributes, float value)
{
    ParserProperty p(name, description, kParserPropFloat, attributes);
    // The other three values keep their initial 0.
    p.values[0] = value;
    props.push_back(std::move(p));
}

void ParserProperties::AddRangeProperty(const std::string& name, const std::string& description,
                                        const std::vector<std::string>& attributes, float value, float minimum,
                                        float maximum)
{
    ParserProperty p(name, description, kParserPropRange, attributes);
    // The default comes first, then the limits: 0.5 in the range 0 to 1 is stored as {0.5, 0, 1,
    // 0}.
    p.values[0] = value;
    p.values[1] = minimum;
    p.values[2] = maximum;
    props.push_back(std::move(p));
}

void ParserProperties::AddTextureProperty(const std::string& name, const std::string& description,
                                          const std::vector<std::string>& attributes,
                                          const ParserTextureProperty& texture)
{
    ParserProperty p(name, description, kParserPropTexture, attributes);
    // The record is copied, so the caller's texture description need not outlive the call; the
    // four numbers stay 0.
    p.texture = texture;
    props.push_back(std::move(p));
}
} // namespace Fennic
