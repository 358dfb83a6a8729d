/*
 * Serializes substance graphs into one byte vector: magic, version and graph count, then each
 * graph's name, inputs and outputs. Lists and strings carry a count in front, and nothing is
 * padded, so field order alone defines the layout.
 */
#include "tools/builders/SubstancePackageBuilder.h"

#include <cstring>

#include "stand-ins/substance/SubstancePackageFormat.h"

namespace builders
{
namespace
{
// Lowest byte first on any host: 0x01020304 is appended as 04 03 02 01.
void U32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(v >> (8 * i)));
}
void F32(std::vector<uint8_t>& out, float f)
{
    uint32_t v;
    std::memcpy(&v, &f, 4);
    U32(out, v);
}
// The length counts bytes and no terminator follows; an empty string is four zero bytes.
void Text(std::vector<uint8_t>& out, const std::string& s)
{
    U32(out, uint32_t(s.size()));
    out.insert(out.end(), s.begin(), s.end());
}
} // namespace

std::vector<uint8_t> BuildSubstancePackage(const std::vector<SubstanceGraph>& graphs)
{
    std::vector<uint8_t> out;
    U32(out, substancekit::kPackageMagic);
    U32(out, substancekit::kPackageVersion);
    U32(out, uint32_t(graphs.size()));
    for (const SubstanceGraph& g : graphs)
    {
        Text(out, g.name);
        U32(out, uint32_t(g.inputs.size()));
        for (const SubstanceGraphInput& in : g.inputs)
        {
            U32(out, in.identifier);
            U32(out, in.type);
            Text(out, in.name);
            // All four floats are written whatever the input type, so a value takes 16 bytes.
            for (float v : in.value)
                F32(out, v);
        }
        U32(out, uint32_t(g.outputs.size()));
        for (const SubstanceGraphOutput& o : g.outputs)
        {
            U32(out, o.identifier);
            U32(out, o.kind);
            U32(out, o.colorInput);
            U32(out, o.imageInput);
            // Colours are raw bytes without a count, which makes an output 32 bytes: six integers
            // and two colours.
            out.insert(out.end(), o.colorA, o.colorA + 4);
            out.insert(out.end(), o.colorB, o.colorB + 4);
            U32(out, o.log2Width);
            U32(out, o.log2Height);
        }
    }
    return out;
}
} // namespace builders
