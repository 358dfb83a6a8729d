/*
 * Renders a parsed shader as text in two ways. Dump gives a flat listing of raw values, masks and
 * indices, while Print writes shader source that uses the language's own keywords. Both walk the
 * same tree, from shader to sub-shaders, passes, state and sub-programs, and append to one string
 * stream handed down to the helpers. A value may be a literal or a property name, and in both
 * forms a valid name is checked first. The statement order in Print matters, because some
 * statements change how the scanner reads the words after them.
 */
#include "tests/External/fennic/ShaderTextTools.h"

#include <cstdio>
#include <sstream>

#include "External/fennic/Library/SLParserData.h"
#include "External/fennic/Library/fennic.h" // GetShaderTagName
#include "Runtime/Utilities/Word.h"         // SimpleStringToFloat

using namespace Fennic;

namespace shadertext
{
// Finds the shortest fixed-point text that SimpleStringToFloat reads back as exactly v, by adding
// one decimal at a time. For 0.5, precision 0 gives "0", which does not match, and precision 1
// gives "0.5", which does. The equality test is deliberately exact: a tolerance would let the
// printed number drift from the stored one.
std::string NumberText(float v)
{
    // The largest float has 39 digits before the point, so with a sign and terminator it fits at
    // precision 0. snprintf cuts longer text at the end of the buffer instead of writing past it.
    char buf[96];
    for (int precision = 0; precision <= 60; ++precision)
    {
        snprintf(buf, sizeof buf, "%.*f", precision, static_cast<double>(v));
        if (SimpleStringToFloat(buf) == v)
            return buf;
    }
    // Reached when no precision reads back equal, as with NaN, which never equals itself. The
    // caller then gets the text of the last attempt.
    return buf;
}

namespace
{
// ---- dump -------------------------------------------------------------------------------------------

std::string G(float v)
{
    char buf[32];
    // Nine significant digits are enough to tell any two different floats apart, so unequal values
    // cannot look the same in a dump. Unlike NumberText, this may use an exponent.
    snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
}

// The "@" keeps a property name distinct from a number, and "-" stands for no name.
std::string Name(FastPropertyName n)
{
    return n.IsValid() ? std::string("@") + n.GetName() : "-";
}

// When a name is set, the literal stored beside it is left out, so a dump does not reveal a
// difference in that hidden number.
std::string F(const FloatVal& v)
{
    return v.name.IsValid() ? Name(v.name) : G(v.val);
}

// Each component can itself be a property, and the name of the whole vector is added after the
// components instead of replacing them. A named vector therefore looks like "(1,1,1,1)@name".
// PColor, by contrast, prints just the name.
std::string Vec(const VectorVal& v)
{
    std::string s = "(" + F(v.val[0]) + "," + F(v.val[1]) + "," + F(v.val[2]) + "," + F(v.val[3]) + ")";
    if (v.name.IsValid())
        s += Name(v.name);
    return s;
}

// Keys and values are both tag ids that GetShaderTagName turns into text. The map iterates in
// order of key id, so the output does not depend on the order in which tags were inserted.
std::string Tags(const std::map<int, int>& tags)
{
    std::string s = "{";
    for (const auto& [k, v] : tags)
        s += GetShaderTagName(k) + "=" + GetShaderTagName(v) + ";";
    return s + "}";
}

// Zero-padded to eight digits so that masks line up. The prefix, digits and terminator take 11 of
// the 16 bytes.
std::string Hex(unsigned v)
{
    char buf[16];
    snprintf(buf, sizeof buf, "0x%08x", v);
    return buf;
}

std::string Stencil(const ParsedStencilOp& op)
{
    return "(pass " + F(op.pass) + " fail " + F(op.fail) + " zfail " + F(op.zFail) + " comp " + F(op.comp) + ")";
}

std::string Channels(const ParserBindChannels& c)
{
    std::string s = "components " + Hex(c.boundComponents) + " channels " + Hex(c.boundChannels);
    // A source of -1 marks a component that nothing is bound to. An entry such as "3<-0" means
    // that component 3 is fed from source 0.
    for (int i = 0; i < kParserVertexCompCount; ++i)
        if (c.sourceOf[i] != -1)
            s += " " + std::to_string(i) + "<-" + std::to_string(c.sourceOf[i]);
    return s;
}

// Nothing here is conditional: defaults and unset names are written too, so the dumps of two
// states have matching lines and can be compared directly. PrintState, in contrast, leaves out
// several empty settings.
void DumpState(std::ostream& o, const ParserShaderState& s)
{
    o << "   name \"" << s.name << "\" lod " << s.lod << " tags " << Tags(s.tags) << "\n";
    o << "   depth " << F(s.depthFunc) << " write " << F(s.depthWrite) << " alphatest " << F(s.alphaTestFunc) << " "
      << F(s.alphaTestRef) << " cull " << F(s.cullMode) << " offset " << F(s.slopeDepthBias) << " " << F(s.depthBias)
      << " alphatomask " << F(s.alphaToMask) << "\n";
    o << "   blend " << F(s.srcBlend) << " " << F(s.dstBlend) << " " << F(s.srcBlendAlpha) << " " << F(s.dstBlendAlpha)
      << " op " << F(s.blendOp) << " " << F(s.blendOpAlpha) << " mask " << F(s.colorMask) << "\n";
    o << "   lighting " << s.lighting << " specular " << s.specularLighting << " colormaterial " << s.colorMaterial
      << " color " << Vec(s.color) << " shininess " << F(s.shininess) << "\n";
    o << "   material " << Vec(s.diffuse) << " " << Vec(s.ambient) << " " << Vec(s.specular) << " " << Vec(s.emission)
      << "\n";
    o << "   stencil " << Stencil(s.stencilOp) << " front " << Stencil(s.stencilOpFront) << " back "
      << Stencil(s.stencilOpBack) << " read " << F(s.stencilReadMask) << " write " << F(s.stencilWriteMask) << " ref "
      << F(s.stencilRef) << "\n";
    o << "   fog " << F(s.fogStart) << " " << F(s.fogEnd) << " " << F(s.fogDensity) << " " << Vec(s.fogColor)
      << " mode " << s.fogMode << " program " << s.programOption << "\n";
    o << "   bind " << Channels(s.channels) << "\n";
}

void DumpSubProgram(std::ostream& o, const ParserSubProgram& sp)
{
    char mask[32];
    // The cast makes the argument match the %llx format whatever 64-bit type GetMask returns.
    // Sixteen digits show all 64 keyword bits, including leading zeros.
    snprintf(mask, sizeof mask, "0x%016llx", static_cast<unsigned long long>(sp.keywords.GetMask()));
    o << "     subprogram keywords " << mask << " source \"" << sp.source << "\"\n";
    o << "      bind " << Channels(sp.channels) << "\n";
    // The indent is a parameter because the same lines appear at two depths: six spaces for loose
    // parameters and seven for those inside a constant buffer.
    auto vectors = [&](const char* indent, const std::vector<ParserSubProgram::VectorParameter>& ps) {
        for (const auto& p : ps)
            o << indent << "vector " << p.name << " type " << p.type << " index " << p.index << " dim " << p.dim
              << "\n";
    };
    auto matrices = [&](const char* indent, const std::vector<ParserSubProgram::MatrixParameter>& ps) {
        for (const auto& p : ps)
            o << indent << "matrix " << p.name << " type " << p.type << " index " << p.index << " rows " << p.rows
              << "\n";
    };
    vectors("      ", sp.vectorParams);
    matrices("      ", sp.matrixParams);
    for (const auto& p : sp.textureParams)
        o << "      texture " << p.name << " index " << p.index << " sampler " << p.samplerIndex << " dim " << p.dim
          << "\n";
    for (const auto& p : sp.bufferParams)
        o << "      buffer " << p.name << " index " << p.index << "\n";
    for (const auto& cb : sp.constantBuffers)
    {
        o << "      cbuffer " << cb.name << " size " << cb.size << "\n";
        vectors("       ", cb.vectorParams);
        matrices("       ", cb.matrixParams);
    }
    for (const auto& b : sp.constantBufferBindings)
        o << "      bindcb " << b.name << " index " << b.index << "\n";
}

// ---- print ------------------------------------------------------------------------------------------

const char* const kBlendFactors[] = {"Zero",
                                     "One",
                                     "DstColor",
                                     "SrcColor",
                                     "OneMinusDstColor",
                                     "SrcAlpha",
                                     "OneMinusSrcColor",
                                     "DstAlpha",
                                     "OneMinusDstAlpha",
                                     "SrcAlphaSaturate",
                                     "OneMinusSrcAlpha"};
// In these keyword tables the position is the stored numeric value, so entries must not be
// reordered; here 2 means RevSub. The callers of PK pass the length as a plain number, such as 21
// for this table, and that number must change along with the table.
const char* const kBlendOps[] = {"Add",
                                 "Sub",
                                 "RevSub",
                                 "Min",
                                 "Max",
                                 "LogicalClear",
                                 "LogicalSet",
                                 "LogicalCopy",
                                 "LogicalCopyInverted",
                                 "LogicalNoop",
                                 "LogicalInvert",
                                 "LogicalAnd",
                                 "LogicalNand",
                                 "LogicalOr",
                                 "LogicalNor",
                                 "LogicalXor",
                                 "LogicalEquiv",
                                 "LogicalAndReverse",
                                 "LogicalAndInverted",
                                 "LogicalOrReverse",
                                 "LogicalOrInverted"};
// Value 0 has no keyword, hence the null entry. PrintState handles a zero depth or alpha function
// itself before it consults this table.
const char* const kCompares[] = {nullptr,   "Never",    "Less",   "Equal", "LEqual",
                                 "Greater", "NotEqual", "GEqual", "Always"};
const char* const kStencilOps[] = {"Keep", "Zero", "Replace", "IncrSat", "DecrSat", "Invert", "IncrWrap", "DecrWrap"};
// Holds names for sources 0 to 5. The loops that print bindings check that range before indexing.
const char* const kChannels[] = {"VERTEX", "NORMAL", "COLOR", "TEXCOORD", "TEXCOORD1", "TANGENT"};
const char* const kTexGens[] = {nullptr, "SphereMap", "ObjectLinear", "EyeLinear", "CubeReflect", "CubeNormal"};
// Only dimensions 2 to 5 have a name. The places that index this table rely on the dimension being
// one of those.
const char* const kDims[] = {nullptr, nullptr, "2D", "3D", "Cube", "Any"};
const char* const kCullModes[] = {"Off", "Front", "Back"};
// Slot 0 has no keyword, which is why PrintPass starts its loop at 1.
const char* const kProgramTypes[] = {nullptr, "vp", "fp", "gp", "hp", "dp"};

// Does not check the name itself. The value printers below call it only after IsValid has
// succeeded.
std::string Ref(FastPropertyName n)
{
    return std::string("[") + n.GetName() + "]";
}

std::string Num(float v)
{
    return NumberText(v);
}

// A value that is a number or a property.
std::string PF(const FloatVal& v)
{
    return v.name.IsValid() ? Ref(v.name) : Num(v.val);
}

// A keyword value from a table, or a property.
std::string PK(const FloatVal& v, const char* const* table, int count)
{
    if (v.name.IsValid())
        return Ref(v.name);
    // The float is truncated to an index. A value outside the table or on a null entry becomes
    // "?", so a null pointer is never turned into a string. With kCompares, 4 gives "LEqual",
    // while 0 and 9 give "?".
    const int i = static_cast<int>(v.val);
    return i >= 0 && i < count && table[i] != nullptr ? table[i] : "?";
}

// Any nonzero literal counts as On, not just 1.
std::string PSwitch(const FloatVal& v)
{
    return v.name.IsValid() ? Ref(v.name) : (v.val != 0 ? "On" : "Off");
}

std::string PColor(const VectorVal& v)
{
    // A name on the whole vector replaces the four components. Otherwise each component is printed
    // separately and may still be a property reference of its own.
    if (v.name.IsValid())
        return Ref(v.name);
    return "(" + PF(v.val[0]) + ", " + PF(v.val[1]) + ", " + PF(v.val[2]) + ", " + PF(v.val[3]) + ")";
}

// An empty map yields "Tags { }". PrintState skips that case, while Print writes it for grab
// passes and sub-shaders.
std::string PTags(const std::map<int, int>& tags)
{
    std::string s = "Tags {";
    for (const auto& [k, v] : tags)
        s += " \"" + GetShaderTagName(k) + "\" = \"" + GetShaderTagName(v) + "\"";
    return s + " }";
}

// Component 4 is the texture coordinate without a number, and 5 to 12 are the numbered ones, so 7
// gives "TexCoord2". Numbers from 13 up become generic attributes, with 13 giving "Attr0".
std::string PComponent(int c)
{
    if (c == kParserVertexCompPosition)
        return "Vertex";
    if (c == kParserVertexCompColor)
        return "Color";
    if (c == kParserVertexCompNormal)
        return "Normal";
    if (c == 4)
        return "TexCoord";
    if (c >= 5 && c <= 12)
        return "TexCoord" + std::to_string(c - 5);
    return "Attr" + std::to_string(c - 13);
}

// The bits run from red at 8 down to alpha at 1, so 15 gives "RGBA" and 10 gives "RB".
std::string PMask(const FloatVal& v)
{
    if (v.name.IsValid())
        return Ref(v.name);
    const int m = static_cast<int>(v.val);
    // Without this case an empty mask would produce no text, leaving the ColorMask keyword without
    // an argument.
    if (m == 0)
        return "0";
    std::string s;
    if (m & 8)
        s += "R";
    if (m & 4)
        s += "G";
    if (m & 2)
        s += "B";
    if (m & 1)
        s += "A";
    return s;
}

// The keywords are passed in so that the common, front and back settings can share one layout. The
// leading space lets the results be joined directly inside the Stencil block.
std::string PStencil(const char* comp, const char* pass, const char* fail, const char* zfail, const ParsedStencilOp& op)
{
    return std::string(" ") + comp + " " + PK(op.comp, kCompares, 9) + " " + pass + " " + PK(op.pass, kStencilOps, 8) +
           " " + fail + " " + PK(op.fail, kStencilOps, 8) + " " + zfail + " " + PK(op.zFail, kStencilOps, 8);
}

// The two low bits pick the source, 4 selects its alpha and 8 inverts it. For example, 13 is 8 + 4
// + 1 and gives "One - Texture Alpha".
std::string PSource(int s)
{
    static const char* const kSources[] = {"Previous", "Texture", "Constant", "Primary"};
    const int base = s & 7;
    std::string text = kSources[base & 3];
    if (base & 4)
        text += " Alpha";
    return (s & 8) ? "One - " + text : text;
}

// Unpacks one byte each for scale, first source, operation and last source, from high to low. The
// code 0x02010103 gives "Texture * Primary Double".
std::string PCombine(unsigned code)
{
    const int scale = code >> 24;
    const int a = (code >> 16) & 0xFF;
    const int op = (code >> 8) & 0xFF;
    const int b = code & 0xFF;
    std::string s = PSource(a);
    if (op == 0)
    {
    }
    else if (op == 1)
        s += " * " + PSource(b);
    else if (op >= 0xA0)
    {
        // From 0xA0 up, the low five bits of the operation hold a third source and the upper bits
        // choose the sign, so 0xC3 means "* Primary + -" before the last source. This range must
        // be tested before the 0x80 one, which would otherwise catch it. There the remainder is
        // the Lerp source: 0x85 gives "Lerp(Texture Alpha)".
        const char* form = op >= 0xE0 ? " - " : op >= 0xC0 ? " + - " : " + ";
        s += " * " + PSource(op & 0x1F) + form + PSource(b);
    }
    else if (op >= 0x80)
        s += " Lerp(" + PSource(op - 0x80) + ") " + PSource(b);
    else
    {
        // Entries 0 and 1 are null because the branches above already handle them. An operation
        // without an entry prints "?".
        const char* ops[] = {nullptr, nullptr, "+", "+ -", "-", nullptr, "Dot3", "Dot3RGBA"};
        s += std::string(" ") + (op < 8 && ops[op] != nullptr ? ops[op] : "?") + " " + PSource(b);
    }
    // Only factors 2 and 4 have a keyword; any other scale adds nothing.
    if (scale == 2)
        s += " Double";
    else if (scale == 4)
        s += " Quad";
    return s;
}

// Writes most settings even when they hold defaults, so the text does not depend on what a reader
// would assume for a missing line. Name, tags, colour material, program id and channel bindings
// appear only when set.
void PrintState(std::ostream& o, const ParserShaderState& s)
{
    if (!s.name.empty())
        o << "   Name \"" << s.name << "\"\n";
    o << "   LOD " << s.lod << "\n";
    if (!s.tags.empty())
        o << "   " << PTags(s.tags) << "\n";
    // The compare and mask contexts end at Blend, which always follows.
    if (!s.depthFunc.name.IsValid() && s.depthFunc.val == 0)
        o << "   ZTest Off\n";
    else
        o << "   ZTest " << PK(s.depthFunc, kCompares, 9) << "\n";
    // A zero function means the test is off, but its reference value is still stored. The first
    // AlphaTest carries that value and the second switches the test off, so both parts are needed
    // and in this order.
    if (!s.alphaTestFunc.name.IsValid() && s.alphaTestFunc.val == 0)
        o << "   AlphaTest Always " << PF(s.alphaTestRef) << " AlphaTest Off\n";
    else
        o << "   AlphaTest " << PK(s.alphaTestFunc, kCompares, 9) << " " << PF(s.alphaTestRef) << "\n";
    o << "   ColorMask " << PMask(s.colorMask) << "\n";
    o << "   Blend " << PK(s.srcBlend, kBlendFactors, 11) << " " << PK(s.dstBlend, kBlendFactors, 11) << ", "
      << PK(s.srcBlendAlpha, kBlendFactors, 11) << " " << PK(s.dstBlendAlpha, kBlendFactors, 11) << "\n";
    o << "   BlendOp " << PK(s.blendOp, kBlendOps, 21) << ", " << PK(s.blendOpAlpha, kBlendOps, 21) << "\n";
    o << "   ZWrite " << PSwitch(s.depthWrite) << " AlphaToMask " << PSwitch(s.alphaToMask) << "\n";
    if (!s.cullMode.name.IsValid() && s.cullMode.val == 0)
        o << "   Cull Off\n";
    else
        o << "   Cull " << PK(s.cullMode, kCullModes, 3) << "\n";
    o << "   Offset " << PF(s.slopeDepthBias) << ", " << PF(s.depthBias) << "\n";
    o << "   Lighting " << (s.lighting ? "On" : "Off") << " SeparateSpecular " << (s.specularLighting ? "On" : "Off")
      << "\n";
    o << "   Color " << PColor(s.color) << "\n";
    o << "   Material { Diffuse " << PColor(s.diffuse) << " Ambient " << PColor(s.ambient) << " Specular "
      << PColor(s.specular) << " Emission " << PColor(s.emission) << " Shininess " << PF(s.shininess) << " }\n";
    o << "   Stencil { Ref " << PF(s.stencilRef) << " ReadMask " << PF(s.stencilReadMask) << " WriteMask "
      << PF(s.stencilWriteMask) << PStencil("Comp", "Pass", "Fail", "ZFail", s.stencilOp)
      << PStencil("CompFront", "PassFront", "FailFront", "ZFailFront", s.stencilOpFront)
      << PStencil("CompBack", "PassBack", "FailBack", "ZFailBack", s.stencilOpBack) << " }\n";
    static const char* const kFogModes[] = {"Off", "Linear", "Exp", "Exp2"};
    // Fog modes 0 to 3 have keywords, and anything outside that range is written as Global.
    o << "   Fog { Range " << PF(s.fogStart) << ", " << PF(s.fogEnd) << " Density " << PF(s.fogDensity) << " Color "
      << PColor(s.fogColor) << " Mode " << (s.fogMode >= 0 && s.fogMode < 4 ? kFogModes[s.fogMode] : "Global")
      << " }\n";
    if (s.colorMaterial == 1 || s.colorMaterial == 2)
        o << "   ColorMaterial " << (s.colorMaterial == 1 ? "Emission" : "AmbientAndDiffuse") << "\n";
    // -1 means that no program id was set, so 0 is still printed.
    if (s.programOption != -1)
        o << "   GpuProgramID " << s.programOption << "\n";
    if (s.channels.boundComponents != 0)
    {
        o << "   BindChannels {";
        // Starts at 1, so component 0 is never written, and skips sources that have no name in
        // kChannels. A source of 3 on component 4 gives Bind "TEXCOORD", TexCoord.
        for (int i = 1; i < kParserVertexCompCount; ++i)
            if (s.channels.sourceOf[i] >= 0 && s.channels.sourceOf[i] < 6)
                o << " Bind \"" << kChannels[s.channels.sourceOf[i]] << "\", " << PComponent(i);
        o << " }\n";
    }
}

void PrintSubProgram(std::ostream& o, const ParserSubProgram& sp, const std::vector<std::string>& keywordNames)
{
    o << "     SubProgram {\n";
    if (sp.keywords.GetMask() != 0)
    {
        o << "      Keywords {";
        // Holds the mask bits that have not been given a name yet. Bits that match no entry in
        // keywordNames produce no text, so the caller's list has to cover the keywords in use.
        uint64_t left = sp.keywords.GetMask();
        for (const std::string& n : keywordNames)
        {
            // A keyword's bit is its id modulo 64, so ids 3 and 67 share bit 3. Clearing the bit
            // after a match means only the first such name in the list is printed. The 64-bit one
            // is needed because the shift can reach 63.
            const uint64_t bit = uint64_t(1) << (keywords::Create(n) % 64);
            if ((left & bit) != 0)
            {
                o << " \"" << n << "\"";
                left &= ~bit;
            }
        }
        o << " }\n";
    }
    for (int i = 1; i < kParserVertexCompCount; ++i)
        if (sp.channels.sourceOf[i] >= 0 && sp.channels.sourceOf[i] < 6)
            o << "      Bind \"" << kChannels[sp.channels.sourceOf[i]] << "\" " << PComponent(i) << "\n";
    // This table and the next are indexed by the parameter type and must keep the same order, so
    // type 3 is ScalarHalf here and VectorHalf there.
    static const char* const kScalar[] = {"Float", "ScalarInt", "ScalarBool", "ScalarHalf", "ScalarShort"};
    static const char* const kVector[] = {"Vector", "VectorInt", "VectorBool", "VectorHalf", "VectorShort"};
    auto vectors = [&](const std::vector<ParserSubProgram::VectorParameter>& ps) {
        for (const auto& p : ps)
        {
            // A single component uses a scalar keyword and has no trailing count. Wider parameters
            // add their dimension, so a half vector of three at index 2 becomes "VectorHalf 2
            // [name] 3".
            if (p.dim == 1 && p.type != kParserParamFloat)
                o << "      " << kScalar[p.type] << " " << p.index << " [" << p.name << "]\n";
            else if (p.dim == 1)
                o << "      Float " << p.index << " [" << p.name << "]\n";
            else
                o << "      " << kVector[p.type] << " " << p.index << " [" << p.name << "] " << p.dim << "\n";
        }
    };
    // Only the half type has its own matrix keyword; the other types are written as Matrix.
    auto matrices = [&](const std::vector<ParserSubProgram::MatrixParameter>& ps) {
        for (const auto& p : ps)
            o << "      " << (p.type == kParserParamHalf ? "MatrixHalf" : "Matrix") << " " << p.index << " [" << p.name
              << "] " << p.rows << "\n";
    };
    // Loose parameters come before the first ConstBuffer. That statement has no closing mark, and
    // the parameters after it are the buffer's own, so moving these lines below it would make the
    // two kinds impossible to tell apart.
    vectors(sp.vectorParams);
    matrices(sp.matrixParams);
    for (const auto& b : sp.bufferParams)
        o << "      SetBuffer " << b.index << " [" << b.name << "]\n";
    for (const auto& b : sp.constantBufferBindings)
        o << "      BindCB \"" << b.name << "\" " << b.index << "\n";
    for (const auto& cb : sp.constantBuffers)
    {
        o << "      ConstBuffer \"" << cb.name << "\" " << cb.size << "\n";
        vectors(cb.vectorParams);
        matrices(cb.matrixParams);
    }
    // Texture parameters switch the scanner to the texture context, where the words above would
    // not be read as keywords: they come last, before the program text.
    for (const auto& p : sp.textureParams)
        o << "      SetTexture " << p.index << " [" << p.name << "] " << kDims[p.dim] << " " << p.samplerIndex << "\n";
    o << "      \"" << sp.source << "\"\n";
    o << "     }\n";
}

// Writes the state first, then the programs, then the fixed-function texture stages. The keyword
// names are only passed through to PrintSubProgram.
void PrintPass(std::ostream& o, const ParserPass& pass, const std::vector<std::string>& keywordNames)
{
    o << "  Pass {\n";
    PrintState(o, pass.state);
    for (int t = 1; t < kParserShaderTypeCount; ++t)
    {
        // A null slot means the pass has no program of that type, so no block is written for it.
        if (pass.programs[t] == nullptr)
            continue;
        o << "   Program \"" << kProgramTypes[t] << "\" {\n";
        for (const auto& sp : pass.programs[t]->subPrograms)
            PrintSubProgram(o, *sp, keywordNames);
        o << "   }\n";
    }
    for (const ParserSetTexture& st : pass.textures)
    {
        o << "   SetTexture " << Ref(st.textureName) << " {";
        if (st.matrixName.IsValid())
            o << " Matrix " << Ref(st.matrixName);
        if (st.hasConstantColor)
            o << " ConstantColor " << PColor(st.constantColor);
        // One expression sets both descriptors; a second one is stored with its alpha operands forced.
        if (st.colorCombiner == st.alphaCombiner)
            o << " Combine " << PCombine(st.colorCombiner) << " }\n";
        else
            o << " Combine " << PCombine(st.colorCombiner) << ", "
              << PCombine(st.alphaCombiner & ~kParserCombinerAlphaOperands) << " }\n";
    }
    o << "  }\n";
}
} // namespace

// Makes no attempt at valid shader syntax. Types, flags and combiner codes stay numeric, and
// deeper nesting is shown by indentation alone.
std::string Dump(const ParserShader& shader)
{
    std::ostringstream o;
    o << "shader \"" << shader.name << "\" fallback \"" << shader.fallback << "\" off " << shader.fallbackOff
      << " editor \"" << shader.extraName << "\"\n";
    for (const auto& [a, b] : shader.dependencies)
        o << " dependency \"" << a << "\" \"" << b << "\"\n";
    for (const ParserProperty& p : shader.properties)
    {
        // All four values are written whatever the property type, along with the texture fields,
        // so data that the type does not use is visible too.
        o << " property " << p.name << " \"" << p.description << "\" type " << p.type << " flags " << p.flags
          << " values (" << G(p.values[0]) << "," << G(p.values[1]) << "," << G(p.values[2]) << "," << G(p.values[3])
          << ") attributes [";
        for (const auto& a : p.attributes)
            o << a.text << ";";
        o << "] texture \"" << p.texture.defaultTextureName << "\" matrix \"" << p.texture.matrixName << "\" dim "
          << p.texture.dimension << " texgen " << p.texture.texGen << "\n";
    }
    for (const auto& sub : shader.subShaders)
    {
        o << " subshader lod " << sub->lod << " tags " << Tags(sub->tags) << "\n";
        for (const auto& base : sub->passes)
        {
            if (base->type == kParserPassUse)
                o << "  usepass \"" << static_cast<const ParserUsePass&>(*base).name << "\"\n";
            else if (base->type == kParserPassGrab)
            {
                // The type field was tested just before, and that test is what makes the
                // static_cast valid. A new pass type needs its own branch, because the final else
                // treats anything left over as a ParserPass.
                const auto& g = static_cast<const ParserGrabPass&>(*base);
                o << "  grabpass \"" << g.name << "\" texture \"" << g.textureName << "\" tags " << Tags(g.tags)
                  << "\n";
            }
            else
            {
                const auto& pass = static_cast<const ParserPass&>(*base);
                o << "  pass\n";
                DumpState(o, pass.state);
                for (const ParserSetTexture& st : pass.textures)
                    o << "   stage " << Name(st.textureName) << " matrix " << Name(st.matrixName) << " color "
                      << Hex(st.colorCombiner) << " alpha " << Hex(st.alphaCombiner) << " constant "
                      << (st.hasConstantColor ? Vec(st.constantColor) : "-") << "\n";
                // Starts at slot 0, unlike PrintPass, because here the type is written as a number
                // and needs no keyword.
                for (int t = 0; t < kParserShaderTypeCount; ++t)
                {
                    if (pass.programs[t] == nullptr)
                        continue;
                    o << "    program " << t << "\n";
                    for (const auto& sp : pass.programs[t]->subPrograms)
                        DumpSubProgram(o, *sp);
                }
            }
        }
    }
    return o.str();
}

// Rebuilds shader source from the parsed form. Keywords are stored as mask bits, so keywordNames
// is needed to turn them back into words.
std::string Print(const ParserShader& shader, const std::vector<std::string>& keywordNames)
{
    std::ostringstream o;
    o << "Shader \"" << shader.name << "\" {\n";
    if (!shader.properties.empty())
    {
        o << " Properties {\n";
        for (const ParserProperty& p : shader.properties)
        {
            o << "  ";
            // These two attributes are stored as flags, so they are turned back into bracketed
            // text here, ahead of the attributes kept as text.
            if (p.flags & kParserPropHideInInspector)
                o << "[HideInInspector] ";
            if (p.flags & kParserPropPerRendererData)
                o << "[PerRendererData] ";
            for (const auto& a : p.attributes)
                o << "[" << a.text << "] ";
            o << p.name << " (\"" << p.description << "\", ";
            const std::string vec = "(" + Num(p.values[0]) + ", " + Num(p.values[1]) + ", " + Num(p.values[2]) + ", " +
                                    Num(p.values[3]) + ")";
            switch (p.type)
            {
                case kParserPropColor: o << "Color) = " << vec; break;
                case kParserPropVector: o << "Vector) = " << vec; break;
                case kParserPropFloat: o << "Float) = " << Num(p.values[0]); break;
                case kParserPropRange:
                    // For a range, the first value is the default and the next two are the limits.
                    // Values 0.5, 0 and 1 give "Range(0, 1)) = 0.5", where the second parenthesis
                    // closes the one opened after the property name.
                    o << "Range(" << Num(p.values[1]) << ", " << Num(p.values[2]) << ")) = " << Num(p.values[0]);
                    break;
                default:
                    // The remaining types are treated as textures, so their dimension must have a
                    // name in kDims. The braces are written even when there is neither a TexGen
                    // nor a Matrix to put in them.
                    o << kDims[p.texture.dimension] << ") = \"" << p.texture.defaultTextureName << "\" {";
                    if (p.texture.texGen > 0 && p.texture.texGen < 6)
                        o << " TexGen " << kTexGens[p.texture.texGen];
                    if (!p.texture.matrixName.empty())
                        o << " Matrix [" << p.texture.matrixName << "]";
                    o << " }";
                    break;
            }
            o << "\n";
        }
        o << " }\n";
    }
    for (const auto& sub : shader.subShaders)
    {
        o << " SubShader {\n";
        for (size_t i = 0; i < sub->passes.size(); ++i)
        {
            // The sub-shader's own tags and level of detail are those in effect when it closes; set
            // before the last pass they reach no earlier pass.
            if (i + 1 == sub->passes.size())
                o << "  " << PTags(sub->tags) << " LOD " << sub->lod << "\n";
            const ParserBasePass& base = *sub->passes[i];
            if (base.type == kParserPassUse)
                o << "  UsePass \"" << static_cast<const ParserUsePass&>(base).name << "\"\n";
            else if (base.type == kParserPassGrab)
            {
                const auto& g = static_cast<const ParserGrabPass&>(base);
                o << "  GrabPass { ";
                if (!g.name.empty())
                    o << "Name \"" << g.name << "\" ";
                if (!g.textureName.empty())
                    o << "\"" << g.textureName << "\" ";
                o << PTags(g.tags) << " }\n";
            }
            else
                PrintPass(o, static_cast<const ParserPass&>(base), keywordNames);
        }
        o << " }\n";
    }
    if (!shader.fallback.empty())
        o << " Fallback \"" << shader.fallback << "\"\n";
    // Tested separately from the fallback name, so a shader that has both set gets both lines,
    // with Off last.
    if (shader.fallbackOff)
        o << " Fallback Off\n";
    for (const auto& [a, b] : shader.dependencies)
        o << " Dependency \"" << a << "\" = \"" << b << "\"\n";
    if (!shader.extraName.empty())
        o << " CustomEditor \"" << shader.extraName << "\"\n";
    o << "}\n";
    return o.str();
}
} // namespace shadertext
