// Channel assigns: which mesh channel feeds which program input, and the channel names of shader
// text.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "Runtime/GfxDevice/ChannelAssigns.h"

namespace
{
// The tests build channel assigns from lists of bindings and check the views kept of them: a bit
// map of bound program inputs, a bit map of mesh channels used, the channel behind an input, and a
// flag for direct wiring. Binding updates these together, while unbinding treats the maps
// differently. The last test covers the separate lookup from shader text to channel.
typedef std::pair<ShaderChannel, VertexComponent> Binding;

// Bindings are made in list order, and nothing resets the direct flag between them.
ChannelAssigns Make(const std::vector<Binding>& bindings)
{
    ChannelAssigns assigns;
    for (const Binding& binding : bindings)
        assigns.Bind(binding.first, binding.second);
    return assigns;
}

TEST(ChannelAssignsTest, EmptyValue)
{
    const ChannelAssigns assigns;
    EXPECT_EQ(0u, assigns.GetTargetMap());
    EXPECT_EQ(0u, assigns.GetSourceMap());
    // With no bindings there is nothing indirect, so the empty value counts as directly wired.
    EXPECT_TRUE(assigns.IsDirectlyWired());
    for (int component = 0; component < kVertexCompCount; ++component)
        EXPECT_EQ(kShaderChannelNone, assigns.GetSourceForTarget(static_cast<VertexComponent>(component)));
}

TEST(ChannelAssignsTest, BindingsAndDirectWiring)
{
    struct Case
    {
        const char* name;
        std::vector<Binding> bindings;
        uint32_t targetMap;
        uint32_t sourceMap;
        bool direct;
    };
    // Target bits are numbered by component and source bits by channel. Vertex and normal are
    // components 1 and 3, giving 2 + 8 = 10, and channels 0 and 1, giving 1 + 2 = 3. In 0xEE bits
    // 0 and 4 stay clear because no channel here is wired to those components. The tangent counts
    // as direct on texture unit 2 and not on unit 1.
    const Case cases[] = {
        {"vertex and normal to their own inputs",
         {{kShaderChannelVertex, kVertexCompVertex}, {kShaderChannelNormal, kVertexCompNormal}},
         10,
         3,
         true},
        {"tangent to texture unit 2", {{kShaderChannelTangent, kVertexCompTexCoord2}}, 1u << 7, 1u << 5, true},
        {"tangent to texture unit 1", {{kShaderChannelTangent, kVertexCompTexCoord1}}, 1u << 6, 1u << 5, false},
        {"every channel wired directly",
         {{kShaderChannelVertex, kVertexCompVertex},
          {kShaderChannelColor, kVertexCompColor},
          {kShaderChannelNormal, kVertexCompNormal},
          {kShaderChannelTexCoord0, kVertexCompTexCoord0},
          {kShaderChannelTexCoord1, kVertexCompTexCoord1},
          {kShaderChannelTangent, kVertexCompTexCoord2}},
         0xEE,
         0x3F,
         true},
        {"normal to component 0 marks the channel only", {{kShaderChannelNormal, kVertexCompNone}}, 0, 2, false},
        {"a direct binding after an indirect one stays indirect",
         {{kShaderChannelColor, kVertexCompTexCoord0}, {kShaderChannelVertex, kVertexCompVertex}},
         (1u << 5) | (1u << 1),
         5,
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const ChannelAssigns assigns = Make(c.bindings);
        EXPECT_EQ(c.targetMap, assigns.GetTargetMap());
        EXPECT_EQ(c.sourceMap, assigns.GetSourceMap());
        EXPECT_EQ(c.direct, assigns.IsDirectlyWired());
        for (const Binding& binding : c.bindings)
        {
            if (binding.second != kVertexCompNone)
            {
                EXPECT_EQ(binding.first, assigns.GetSourceForTarget(binding.second));
            }
        }
    }
    // Component 0 means no input, so the channel bound to it cannot be read back.
    EXPECT_EQ(kShaderChannelNone, Make({{kShaderChannelNormal, kVertexCompNone}}).GetSourceForTarget(kVertexCompNone));
}

TEST(ChannelAssignsTest, UnbindRecomputesDirectWiringAndKeepsTheSourceMap)
{
    ChannelAssigns assigns =
        Make({{kShaderChannelVertex, kVertexCompVertex}, {kShaderChannelColor, kVertexCompTexCoord0}});
    EXPECT_FALSE(assigns.IsDirectlyWired());
    // Removing the one indirect binding turns the flag on again. Binding never does that, so the
    // flag must be worked out afresh from what remains.
    assigns.Unbind(kVertexCompTexCoord0);
    EXPECT_TRUE(assigns.IsDirectlyWired());
    EXPECT_EQ(1u << 1, assigns.GetTargetMap());
    // 5 is bit 0 for the vertex channel plus bit 2 for colour, although nothing reads colour any
    // more.
    EXPECT_EQ(5u, assigns.GetSourceMap()) << "the colour channel stays marked";
    EXPECT_EQ(kShaderChannelNone, assigns.GetSourceForTarget(kVertexCompTexCoord0));
}

TEST(ChannelAssignsTest, BindingsOutsideTheTablesAreNotMade)
{
    ChannelAssigns assigns;
    // Channels end at 5 for the tangent, so 6 is the first value outside. The next two calls pass
    // a component past the end and the "none" channel; all three must leave the value equal to an
    // empty one.
    assigns.Bind(static_cast<ShaderChannel>(6), kVertexCompVertex);
    assigns.Bind(kShaderChannelVertex, static_cast<VertexComponent>(kVertexCompCount));
    assigns.Bind(kShaderChannelNone, kVertexCompVertex);
    EXPECT_EQ(ChannelAssigns(), assigns);
}

TEST(ChannelAssignsTest, ChannelNames)
{
    struct Case
    {
        const char* name;
        ShaderChannel channel;
    };
    // Case is ignored but the length must match, so a trailing space fails. The first texture
    // coordinate is written without a number, and "TEXCOORD0" is not a name.
    const Case cases[] = {
        {"VERTEX", kShaderChannelVertex},
        {"vertex", kShaderChannelVertex},
        {"VeRtEx", kShaderChannelVertex},
        {"normal", kShaderChannelNormal},
        {"Color", kShaderChannelColor},
        {"TEXCOORD", kShaderChannelTexCoord0},
        {"texcoord1", kShaderChannelTexCoord1},
        {"tangent", kShaderChannelTangent},
        {"TEXCOORD0", kShaderChannelNone},
        {"position", kShaderChannelNone},
        {"", kShaderChannelNone},
        {"VERTEX ", kShaderChannelNone},
        {"COLOUR", kShaderChannelNone},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.channel, GetShaderChannelFromName(c.name));
    }
    // The characters ` and { sit directly before a and after z, so a range check off by one would
    // change them.
    EXPECT_EQ("AZ09_[`{", ToUpper("az09_[`{"));
    EXPECT_EQ("\xE9X", ToUpper("\xE9x")) << "bytes outside a-z stay";
}
} // namespace
