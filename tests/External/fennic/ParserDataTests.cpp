// The parse-tree records and the error set: defaults, adders, channel checks, and the order and
// de-duplication of errors.
#include <gtest/gtest.h>

#include "External/fennic/Library/FennicErrors.h"
#include "External/fennic/Library/SLParserData.h"
#include "tests/External/fennic/ShaderParserTestSupport.h"

using namespace Fennic;

namespace
{
// A fresh library and keyword registry.
using ParserDataTest = ShaderParserTest;

// Line and warning flag both count towards a record's identity, so of the four calls only the
// second is a duplicate.
TEST(ShaderErrorsTest, SameRecordTwiceIsKeptOnce)
{
    ShaderErrors errors;
    errors.AddShaderError("a", 3, false);
    errors.AddShaderError("a", 3, false);
    errors.AddShaderError("a", 4, false);
    errors.AddShaderError("a", 3, true);
    EXPECT_EQ(3u, errors.GetErrors().size());
}

TEST(ShaderErrorsTest, ErrorsListBeforeWarningsThenByLineThenMessage)
{
    ShaderErrors errors;
    errors.AddShaderError("w", 1, true);
    errors.AddShaderError("b", 7, false);
    errors.AddShaderError("z", -1, false);
    errors.AddShaderError("a", 7, false);
    std::vector<std::string> order;
    for (const ShaderErrors::ShaderError& e : errors.GetErrors())
        order.push_back(e.message);
    EXPECT_EQ((std::vector<std::string>{"z", "a", "b", "w"}), order);
    const ShaderErrors::ShaderError& first = *errors.GetErrors().begin();
    // The first record is "z", added without extra data, so its extra fields show their defaults.
    EXPECT_EQ(-1, first.extraValue);
    EXPECT_TRUE(first.extraText1.empty() && first.extraText2.empty());
}

TEST(ShaderErrorsTest, HasErrorsAndClearNonProgramErrors)
{
    ShaderErrors errors;
    errors.AddShaderError("warn", 1, true);
    EXPECT_FALSE(errors.HasErrors());
    errors.AddShaderError("parse", 2, false);
    // The fourth argument marks an error as coming from a program. Only such records survive
    // ClearNonProgramErrors, which drops the warning as well as the parse error.
    errors.AddShaderError("gpu", 3, false, true);
    EXPECT_TRUE(errors.HasErrors());
    errors.ClearNonProgramErrors();
    // Fatal because the next line reads the first record, which an empty set doesn't have.
    ASSERT_EQ(1u, errors.GetErrors().size());
    EXPECT_EQ("gpu", errors.GetErrors().begin()->message);
}

TEST_F(ParserDataTest, DefaultStateHasTheLanguageDefaults)
{
    ParserShaderState s;
    CreateDefaultShaderState(s);
    EXPECT_EQ(1.0F, s.srcBlend.val);
    EXPECT_EQ(0.0F, s.dstBlend.val);
    EXPECT_EQ(1.0F, s.srcBlendAlpha.val);
    EXPECT_EQ(0.0F, s.dstBlendAlpha.val);
    EXPECT_EQ(4.0F, s.depthFunc.val);
    EXPECT_EQ(1.0F, s.depthWrite.val);
    EXPECT_EQ(2.0F, s.cullMode.val);
    // 15 has the four lowest bits set.
    EXPECT_EQ(15.0F, s.colorMask.val);
    EXPECT_FALSE(s.lighting);
    EXPECT_EQ(-1, s.fogMode);
    EXPECT_EQ(-1, s.programOption);
    // A state value is either a literal or a property looked up by name. Index -1 means no
    // property, so val counts.
    EXPECT_EQ(-1, s.depthFunc.name.index);
    // The general, front and back stencil operations are separate records, and each must get the
    // same defaults.
    for (const ParsedStencilOp* op : {&s.stencilOp, &s.stencilOpFront, &s.stencilOpBack})
    {
        EXPECT_EQ(8.0F, op->comp.val);
        EXPECT_EQ(0.0F, op->pass.val);
        EXPECT_EQ(0.0F, op->fail.val);
        EXPECT_EQ(0.0F, op->zFail.val);
    }
    EXPECT_EQ(255.0F, s.stencilReadMask.val);
    EXPECT_EQ(255.0F, s.stencilWriteMask.val);
    EXPECT_EQ(1.0F, s.diffuse.val[3].val);
    EXPECT_EQ(0.0F, s.diffuse.val[0].val);
    // Fog values come from the device's built-in fog properties.
    EXPECT_EQ(FastPropertyName("kesto_FogStart"), s.fogStart.name);
    // The fog names carry the vector tag, so they refer to the built-in table and not to an
    // ordinary interned name.
    EXPECT_TRUE(s.fogStart.name.IsBuiltinVector());
    EXPECT_EQ(FastPropertyName("kesto_FogEnd"), s.fogEnd.name);
    EXPECT_EQ(FastPropertyName("kesto_FogDensity"), s.fogDensity.name);
    EXPECT_EQ(FastPropertyName("kesto_FogColor"), s.fogColor.name);
    EXPECT_EQ(0u, s.channels.boundComponents);
    // -1 means that no channel feeds the component.
    EXPECT_EQ(-1, s.channels.sourceOf[1]);
}

// Each row pairs a source channel with a target component. Both accepted and refused pairs are
// listed, because the rule isn't a simple range: channel 2 may go to 2 and 28 but not to 5.
TEST(ParserBindChannelsTest, CheckChannelBindingTable)
{
    struct Case
    {
        int channel, component;
        bool ok;
    } cases[] = {
        {0, 1, true},  {1, 3, true},  {2, 2, true},  {3, 4, true},  {4, 12, true}, {5, 7, true},
        {5, 0, true},  {1, 13, true}, {2, 28, true}, {0, 3, false}, {1, 2, false}, {3, 1, false},
        {2, 5, false}, {6, 4, false}, {5, 13, true}, {0, 2, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.channel << " to " << c.component);
        // A new set for each case, so that a refusal can't make the next accepted pair look wrong.
        ShaderErrors errors;
        EXPECT_EQ(c.ok, CheckChannelBinding(c.channel, c.component, &errors));
        EXPECT_EQ(c.ok, errors.IsEmpty());
    }
}

TEST(ParserBindChannelsTest, RefusedBindingKeepsTheEarlierOne)
{
    ShaderErrors errors;
    ParserBindChannels b;
    b.Bind(2, 2, true, &errors); // colour to colour
    b.Bind(1, 2, true, &errors); // normal to colour: refused
    // sourceOf is indexed by component and holds the channel feeding it. The refused call must
    // leave both this entry and the channel mask alone.
    EXPECT_EQ(2, b.sourceOf[2]);
    EXPECT_EQ(1u << 2, b.boundChannels);
    ASSERT_EQ(1u, errors.GetErrors().size());
    EXPECT_EQ("Invalid channel binding (1 to 2)", errors.GetErrors().begin()->message);
    EXPECT_EQ(0, errors.GetErrors().begin()->line);

    // Without the check anything binds; component 0 records only the channel.
    b.Bind(1, 2, false, nullptr);
    b.Bind(5, 0, false, nullptr);
    // Channel 1 has now replaced channel 2 as the source of component 2.
    EXPECT_EQ(1, b.sourceOf[2]);
    EXPECT_EQ(-1, b.sourceOf[0]);
    // Channel bits only accumulate: channel 2 stays set although it no longer feeds a component.
    // Bits 1, 2 and 5 give 2 + 4 + 32 = 38.
    EXPECT_EQ((1u << 2) | (1u << 1) | (1u << 5), b.boundChannels);
    EXPECT_EQ(1u << 2, b.boundComponents);

    ParserBindChannels merged;
    merged.Bind(0, 1, false, nullptr);
    // Adds the bindings of b to those already present: component 1 keeps channel 0, and component
    // 2 comes in with channel 1.
    merged.MergeWith(b);
    EXPECT_EQ(0, merged.sourceOf[1]);
    EXPECT_EQ(1, merged.sourceOf[2]);
    EXPECT_EQ((1u << 1) | (1u << 2), merged.boundComponents);
}

TEST(ParserPropertyTest, FlagAttributesAnyCaseOthersKept)
{
    ParserProperties props;
    // The attributes mix flags with ordinary ones. A flag is recognised in any case, becomes a bit
    // and leaves the list, while the others stay in order with their text unchanged.
    props.AddRangeProperty("_R", "R", {"hideininspector", "Header", "PERRENDERERDATA", "Space"}, 0.5F, 0, 2);
    props.AddColorProperty("_C", "C", {}, SimpleVec4{1, 2, 3, 4});
    ParserTextureProperty tex;
    tex.defaultTextureName = "white";
    tex.dimension = kTexDimCUBE;
    props.AddTextureProperty("_T", "T", {}, tex);
    ASSERT_EQ(3u, props.props.size());
    const ParserProperty& r = props.props[0];
    // Two flag attributes were given, and their bits add up to 1 + 2 = 3.
    EXPECT_EQ(3u, r.flags);
    ASSERT_EQ(2u, r.attributes.size());
    EXPECT_EQ("Header", r.attributes[0].text);
    EXPECT_EQ("Space", r.attributes[1].text);
    EXPECT_EQ(kParserPropRange, r.type);
    // A range keeps its default in slot 0 and its limits after it, so the upper limit 2 is in slot
    // 2.
    EXPECT_EQ(0.5F, r.values[0]);
    EXPECT_EQ(2.0F, r.values[2]);
    EXPECT_EQ(kTexDimAny, r.texture.dimension);
    EXPECT_EQ(4.0F, props.props[1].values[3]);
    EXPECT_EQ(kParserPropTexture, props.props[2].type);
    EXPECT_EQ(kTexDimCUBE, props.props[2].texture.dimension);
    EXPECT_EQ("white", props.props[2].texture.defaultTextureName);
}

TEST_F(ParserDataTest, ParametersAfterAConstantBufferJoinIt)
{
    ParserSubProgram sp;
    sp.AddVectorParam(kParserParamFloat, 0, 4, "_Before");
    // From here on vector and matrix parameters go into this buffer instead of the sub-program's
    // own lists, so the order of the calls decides where a parameter ends up.
    sp.SetConstBuffer("CB", 64);
    sp.AddVectorParam(kParserParamHalf, 1, 2, "_After");
    sp.AddMatrixParam(kParserParamFloat, 2, "_M", 3);
    // The binding is a record of its own, joined to the buffer by name. The texture and buffer
    // parameters that follow stay with the sub-program even though a constant buffer is open.
    sp.BindCB("CB", 1);
    sp.AddTextureParam(5, "_Tex", kTexDim2D, 1);
    sp.AddBufferParam(2, "_Buf");
    ASSERT_EQ(1u, sp.vectorParams.size());
    EXPECT_EQ("_Before", sp.vectorParams[0].name);
    EXPECT_TRUE(sp.matrixParams.empty());
    ASSERT_EQ(1u, sp.constantBuffers.size());
    EXPECT_EQ(64, sp.constantBuffers[0].size);
    ASSERT_EQ(1u, sp.constantBuffers[0].vectorParams.size());
    EXPECT_EQ(2, sp.constantBuffers[0].vectorParams[0].dim);
    EXPECT_EQ(3, sp.constantBuffers[0].matrixParams[0].rows);
    EXPECT_EQ(1, sp.constantBufferBindings[0].index);
    EXPECT_EQ(1, sp.textureParams[0].samplerIndex);
    EXPECT_EQ(2, sp.bufferParams[0].index);
}

TEST_F(ParserDataTest, LaterKeywordsReplaceEarlierOnes)
{
    ParserSubProgram sp;
    sp.SetKeywords({"A_KW", "B_KW"});
    // Both names were registered by SetKeywords, so Create here serves to look up their numbers.
    const ShaderKeyword a = keywords::Create("A_KW");
    const ShaderKeyword b = keywords::Create("B_KW");
    EXPECT_TRUE(sp.keywords.IsEnabled(a));
    EXPECT_TRUE(sp.keywords.IsEnabled(b));
    sp.SetKeywords({"C_KW"});
    // Comparing the whole mask shows that the bits of A_KW and B_KW are gone, not just that C_KW
    // was added. The shift is done in 64 bits to match the mask.
    EXPECT_EQ(uint64_t(1) << keywords::Create("C_KW"), sp.keywords.GetMask());
}
} // namespace
