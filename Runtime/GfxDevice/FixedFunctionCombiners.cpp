/*
 * Turns a texture combiner descriptor into a shading-language statement that assigns to the
 * variable color. AddTextureCombinerBody decodes the descriptor into an operation, three sources
 * with their operands and a scale, then streams the expression piece by piece, calling
 * AddTexOperandSrc for the arguments. The spelling supplies the type and colour names and selects
 * the Metal rules. An unknown source or operation is logged and replaced with ones, so the
 * statement still comes out complete.
 */
#include "Runtime/GfxDevice/FixedFunctionCombiners.h"

#include <algorithm> // std::min
#include <ostream>

#include "Runtime/Utilities/LogAssert.h" // ErrorString, printf_console

const CombinerSpelling kCombinerSpellingGLES = {"vec4", "vec3", "float", "_glesTextureEnvColor", "v_color", false};
const CombinerSpelling kCombinerSpellingMetal = {"float4",        "float3", "float", "mtl_u.textureEnvColor",
                                                 "mtl_i.v_color", true};

namespace
{
const char* ChannelSuffix(combiner::Channels channels)
{
    switch (channels)
    {
        case combiner::kChannelsRGB: return ".rgb";
        case combiner::kChannelsAlpha: return ".a";
        default: return "";
    }
}

const char* ChannelType(combiner::Channels channels, const CombinerSpelling& spelling)
{
    switch (channels)
    {
        case combiner::kChannelsRGB: return spelling.vec3;
        case combiner::kChannelsAlpha: return spelling.scalar;
        default: return spelling.vec4;
    }
}
} // namespace

// The source is written as a four-component expression in parentheses and the swizzle follows, so
// that it applies to the complement as well: one minus alpha of the texture, read as RGB, gives
// (vec4(1.0) - texture).aaa.
void AddTexOperandSrc(std::ostream& out, int unit, combiner::Channels channels, combiner::Operand operand,
                      combiner::Source source, const CombinerSpelling& spelling)
{
    out << "(";
    if (operand == combiner::kOperOneMinusColor || operand == combiner::kOperOneMinusAlpha)
        out << spelling.vec4 << "(1.0) - ";
    switch (source)
    {
        case combiner::kSrcPrevious: out << "prev"; break;
        case combiner::kSrcTexture: out << "texture"; break;
        case combiner::kSrcConstant: out << spelling.constantColor << unit; break;
        case combiner::kSrcPrimaryColor: out << spelling.primaryColor; break;
        default:
            printf_console("Error: Unsupported combiner source %d\n", static_cast<int>(source));
            out << spelling.vec4 << "(1.0)";
            break;
    }
    out << ")";
    static const char* const kColorSwizzles[] = {".rgba", ".rgb", ".a"};
    // Alpha operands repeat alpha to the width being read, so they combine with colour operands of
    // the same width.
    static const char* const kAlphaSwizzles[] = {".aaaa", ".aaa", ".a"};
    // The channels double as the swizzle index: 0 gives four components, 1 three and 2 one; the
    // cap keeps larger values inside the tables.
    const int channel = std::min(static_cast<int>(channels), 2);
    if (operand == combiner::kOperColor || operand == combiner::kOperOneMinusColor)
        out << kColorSwizzles[channel];
    else if (operand == combiner::kOperAlpha || operand == combiner::kOperOneMinusAlpha)
        out << kAlphaSwizzles[channel];
}

void AddTextureCombinerBody(std::ostream& out, int unit, unsigned descriptor, combiner::Channels channels,
                            const CombinerSpelling& spelling)
{
    int operation = 0;
    int sources[3] = {};
    int operands[3] = {};
    int scale = 1;
    combiner::DecodeTextureCombinerDescriptor(descriptor, operation, sources, operands, scale, true);

    const bool dot3 = operation == combiner::kOpDot3 || operation == combiner::kOpDot3RGBA;
    // OpenGL ES: the colour statement of a dot3 combiner already wrote alpha.
    if (dot3 && channels == combiner::kChannelsAlpha && !spelling.metalRules)
        return;
    if (operation == combiner::kOpReserved10 && !spelling.metalRules)
    {
        ErrorString("Combiner function not supported by OpenGLES, defaulting to LERP!");
        operation = combiner::kOpLerp;
    }

    // readAs is separate from the statement's channels because dot3 reads its arguments as RGB
    // even where it writes alpha.
    auto operand = [&](int argument, combiner::Channels readAs) {
        AddTexOperandSrc(out, unit, readAs, static_cast<combiner::Operand>(operands[argument]),
                         static_cast<combiner::Source>(sources[argument]), spelling);
    };
    // In OpenGL ES a dot3 statement for RGB drops the suffix and assigns all four channels; the
    // dot3 case also picks its constructor from this value, so both sides have the same width.
    const combiner::Channels written = dot3 && !spelling.metalRules ? combiner::kChannelsRGBA : channels;
    const char* const type = ChannelType(channels, spelling);
    out << "        color" << ChannelSuffix(written) << " = ";
    switch (operation)
    {
        case combiner::kOpReplace: operand(0, channels); break;
        case combiner::kOpModulate:
            operand(0, channels);
            out << " * ";
            operand(1, channels);
            break;
        case combiner::kOpAdd:
        case combiner::kOpAddSigned:
        case combiner::kOpSubtract:
            // The parentheses let the scale appended at the end multiply the whole sum, not just
            // its last term.
            out << "(";
            operand(0, channels);
            out << (operation == combiner::kOpSubtract ? " - " : " + ");
            operand(1, channels);
            if (operation == combiner::kOpAddSigned)
                out << " - " << type << "(0.5)";
            out << ")";
            break;
        case combiner::kOpLerp:
        {
            // The blend factor is always read as alpha (or one minus alpha).
            int factor = operands[2];
            // Relies on each alpha operand directly following its colour counterpart in the
            // enumeration, so adding one changes only the channel read and keeps the complement.
            if (factor == combiner::kOperColor || factor == combiner::kOperOneMinusColor)
                factor++;
            // mix(x, y, f) is x * (1 - f) + y * f, so argument 1 goes first: a factor of 1 yields
            // argument 0 and a factor of 0 yields argument 1.
            out << "mix(";
            operand(1, channels);
            out << ", ";
            operand(0, channels);
            out << ", ";
            AddTexOperandSrc(out, unit, channels, static_cast<combiner::Operand>(factor),
                             static_cast<combiner::Source>(sources[2]), spelling);
            out << ")";
            break;
        }
        case combiner::kOpDot3:
        case combiner::kOpDot3RGBA:
        {
            // Metal writes the result only to the statement's channels; the dot3 form keeping the
            // first operand's alpha is for four-channel statements.
            const bool keepAlpha = operation == combiner::kOpDot3 && written == combiner::kChannelsRGBA;
            if (keepAlpha)
                out << spelling.vec4 << "(" << spelling.vec3 << "(";
            else
                out << ChannelType(written, spelling) << "(";
            // Both arguments hold vectors packed into 0 to 1. Subtracting 0.5 centres them at half
            // length, which the 4 makes up for: (1, 0.5, 0.5) with itself gives 4 * 0.25 = 1.
            out << "4.0 * dot(";
            operand(0, combiner::kChannelsRGB);
            out << " - " << spelling.vec3 << "(0.5), ";
            operand(1, combiner::kChannelsRGB);
            out << " - " << spelling.vec3 << "(0.5))";
            if (keepAlpha)
            {
                out << "), ";
                operand(0, combiner::kChannelsAlpha);
            }
            out << ")";
            break;
        }
        case combiner::kOpMulAdd:
        case combiner::kOpMulSub:
            // Argument 2 is the multiplier and argument 1 the term added or subtracted, as in a0 *
            // a2 + a1.
            out << "(";
            operand(0, channels);
            out << " * ";
            operand(2, channels);
            out << (operation == combiner::kOpMulAdd ? " + " : " - ");
            operand(1, channels);
            out << ")";
            break;
        default:
            printf_console(spelling.metalRules ? "Error: Unknown combiner operation %d\n"
                                               : "Error: Unsupported combiner operation %d\n",
                           operation);
            out << type << "(1.0)";
            break;
    }
    if (scale != 1)
        out << " * float(" << scale << ".0)";
    out << ";\n";
}
