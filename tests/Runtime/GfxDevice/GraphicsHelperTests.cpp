// Fixed-function state written with property references: each value resolves through the drawn
// sheet, then the global sheet, then its default, and the device receives the resolved numbers.
#include <vector>

#include <gtest/gtest.h>

#include "External/fennic/Library/SLParserData.h"
#include "External/fennic/Library/fennic.h"
#include "External/fennic/Library/properties.h"
#include "Runtime/GfxDevice/GraphicsHelper.h"
#include "Runtime/GfxDevice/Recording/RecordingGfxDevice.h"

using Fennic::FastPropertyName;
using Fennic::FloatVal;
using Fennic::VectorVal;

namespace
{
// Builds a vector whose components have no property names, so that its numbers are used as they
// stand until a test names the whole or a component.
VectorVal Literal(float r, float g, float b, float a)
{
    VectorVal v;
    const float values[4] = {r, g, b, a};
    for (int i = 0; i < 4; ++i)
        v.val[i] = FloatVal(values[i]);
    return v;
}

class GraphicsHelperTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Resetting first drops what earlier tests left in the global sheet; that sheet is written
        // only after InitFennic.
        Fennic::ResetFennicForTests();
        Fennic::InitFennic();
        m_Sheet = new Fennic::PropertySheet;
        m_Sheet->SetVector(FastPropertyName("_Color"), 0.5F, 0.25F, 1, 1);
        m_Sheet->SetFloat(FastPropertyName("_Shininess"), 0.7F);
        Fennic::g_GlobalProperties->SetFloat(FastPropertyName("_GlobalDensity"), 0.125F);
    }
    void TearDown() override
    {
        // The sheet is let go before the library state it was made under is reset.
        m_Sheet->Release();
        Fennic::ResetFennicForTests();
    }
    Fennic::PropertySheet* m_Sheet = nullptr;
};
} // namespace

TEST_F(GraphicsHelperTest, ColoursResolveAsAWholePropertyOrComponentByComponent)
{
    struct Case
    {
        const char* name;
        VectorVal value;
        std::vector<double> sent;
    };
    VectorVal whole = Literal(9, 9, 9, 9);
    whole.name = FastPropertyName("_Color"); // the components are ignored then
    // One source for each component: red stays the literal 0.1, green is 0.7 from the drawn sheet,
    // blue is 0.125 from the global sheet. Alpha names a property that is set nowhere and becomes
    // 0; its literal 1 is not a fallback.
    VectorVal mixed = Literal(0.1F, 0, 0, 1);
    mixed.val[1].name = FastPropertyName("_Shininess");
    mixed.val[2].name = FastPropertyName("_GlobalDensity");
    mixed.val[3].name = FastPropertyName("_NowhereSet");
    // The literal ones make the difference visible: an unknown name must give zeros, not the
    // numbers written beside it.
    VectorVal missing = Literal(1, 1, 1, 1);
    missing.name = FastPropertyName("_NoSuchColor");
    const Case cases[] = {
        {"literal", Literal(0.25F, 0.5F, 0.75F, 1), {0.25, 0.5, 0.75, 1}},
        {"whole property", whole, {0.5, 0.25, 1, 1}},
        {"sheet, global sheet, default and literal components", mixed, {double(0.1F), double(0.7F), 0.125, 0}},
        {"an unknown whole property reads as the default", missing, {0, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new device for each row, so that exactly one SetColor call can be expected.
        RecordingGfxDevice device;
        GraphicsHelper::SetColor(device, c.value, m_Sheet);
        const std::vector<RecordingGfxDevice::Call> calls = device.FindCalls("SetColor");
        ASSERT_EQ(1u, calls.size());
        ASSERT_EQ(4u, calls[0].args.size());
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(float(c.sent[i]), float(calls[0].args[i])) << "component " << i;
    }
}

TEST_F(GraphicsHelperTest, FogAndMaterialSendTheirResolvedValues)
{
    RecordingGfxDevice device;
    VectorVal color = Literal(0, 0, 0, 0);
    color.name = FastPropertyName("_Color");
    // The start is a plain 10; the end and the density carry literals 0 and 1 that their names
    // override with 0.7 and 0.125.
    GraphicsHelper::EnableFog(device, kFogExp2, FloatVal(10), FloatVal(0, FastPropertyName("_Shininess")),
                              FloatVal(1, FastPropertyName("_GlobalDensity")), color, m_Sheet);
    const std::vector<RecordingGfxDevice::Call> fog = device.FindCalls("EnableFog");
    ASSERT_EQ(1u, fog.size());
    // Recorded arguments are doubles widened from floats. Since the comparison is exact, 0.7 must
    // be written as a widened float, whereas 0.5, 0.25 and 0.125 are the same in both types.
    const std::vector<double> expected = {double(kFogExp2), 0.5, 0.25, 1, 1, 10, double(0.7F), 0.125};
    EXPECT_EQ(expected, fog[0].args) << "mode, colour, start, end, density";

    GraphicsHelper::SetMaterial(device, color, color, color, color, FloatVal(0, FastPropertyName("_Shininess")),
                                m_Sheet);
    const std::vector<RecordingGfxDevice::Call> material = device.FindCalls("SetMaterial");
    ASSERT_EQ(1u, material.size());
    // The recorded call carries the shininess alone, so the four colours passed above are not
    // checked here.
    EXPECT_EQ(std::vector<double>{double(0.7F)}, material[0].args);
}
