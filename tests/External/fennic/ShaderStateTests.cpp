// Render state blocks: conversion of bound values into device records, the stencil faces, which
// blend set-ups the device supports, device state sets per key and what reaches the device when a
// pass's state is applied.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "External/fennic/Library/properties.h"
#include "External/fennic/Library/shaderstate.h"
#include "External/fennic/Library/subshader.h"
#include "tests/External/fennic/RuntimeShaderTestSupport.h"

using namespace Fennic;

namespace
{
// Checks render states from their description up to the calls that reach the device. Some tests
// fill a description by hand and convert it into a device record; the others build a shader from
// text, apply its first pass and read back what the recording device holds. Values bound to a
// property come from the sheet passed along or else from g_GlobalProperties. Capabilities, global
// properties and the stencil switch are globals that tests change, so they must be set before the
// build or apply that reads them. Sheets made with new are given back through Release.
class ShaderStateTest : public RuntimeShaderTest
{
protected:
    // The first pass of the built shader.
    static Pass& FirstRuntimePass(const Built& built) { return *built.shader->GetSubShader(0).GetPass(0); }
};

// A bound float is cut to a whole number and then limited to the range of its field, so one value
// gives different results per field.
TEST_F(ShaderStateTest, BoundValuesAreTruncatedAndClamped)
{
    struct Case
    {
        const char* name;
        float value;
        // The highest factor is 10, so 12.7 is first cut to 12 and then limited to 10, while the
        // blend operation and colour mask still take 12.
        int srcBlend;
        int blendOp;
        unsigned colorMask;
        int cull;
        // Has no limits like the others: -3 stays -3 where they become 0. It is still cut, so 1.9
        // becomes 1.
        float depthBias;
    } cases[] = {
        {"above the ranges", 12.7F, 10, 12, 12, 2, 12.0F},
        {"below the ranges", -3.0F, 0, 0, 0, 0, -3.0F},
        {"inside: truncated toward zero", 1.9F, 1, 1, 1, 1, 1.0F},
    };
    // One property feeds all the bound fields, so a single SetFloat per case changes them
    // together.
    const FastPropertyName bound("_Bound");
    ShaderBlendStateDesc blend;
    blend.srcBlend.name = bound;
    blend.blendOp.name = bound;
    blend.colorMask.name = bound;
    ShaderRasterStateDesc raster;
    raster.cullMode.name = bound;
    raster.depthBias.name = bound;
    PropertySheet* sheet = new PropertySheet();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The descriptions stay the same through the loop; the conversion reads the sheet anew
        // each time.
        sheet->SetFloat(bound, c.value);
        GfxBlendState b;
        blend.ToGfxBlendState(sheet, b);
        EXPECT_EQ(c.srcBlend, b.srcBlend);
        EXPECT_EQ(0, b.dstBlend) << "a literal stays";
        EXPECT_EQ(c.blendOp, b.blendOp);
        EXPECT_EQ(c.colorMask, b.renderTargetWriteMask);
        GfxRasterState r;
        raster.ToGfxRasterState(sheet, r);
        EXPECT_EQ(c.cull, r.cullMode);
        EXPECT_EQ(c.depthBias, r.depthBias);
    }
    sheet->Release();
}

// Values for both faces go to the faces that are not culled. A culled face takes its own values if
// it has some and the defaults otherwise.
TEST_F(ShaderStateTest, StencilFacesFollowTheCullMode)
{
    struct Face
    {
        int comp, pass, fail, zFail;
    };
    const Face kDefaultFace = {8, 0, 0, 0};
    // Four different numbers, so that a mix-up of two fields shows.
    const Face kBoth = {3, 2, 1, 4};
    const Face kFrontOnly = {1, 5, 0, 0};
    struct Case
    {
        const char* name;
        bool both;
        bool frontOnly;
        // 0 culls nothing, 1 the front and 2 the back.
        int cull;
        // Stays false when no operation was given at all.
        bool enabled;
        Face front;
        Face back;
    } cases[] = {
        {"no stencil statement: off", false, false, 2, false, kDefaultFace, kDefaultFace},
        {"both faces with culling off", true, false, 0, true, kBoth, kBoth},
        {"both faces with back culling: the back keeps the defaults", true, false, 2, true, kBoth, kDefaultFace},
        {"both faces with front culling: the front keeps its own", true, true, 1, true, kFrontOnly, kBoth},
        {"front only", false, true, 2, true, kFrontOnly, kDefaultFace},
    };
    auto setOp = [](ShaderStencilStateDesc::OpDesc& op, const Face& f) {
        op.comp = FloatVal(float(f.comp));
        op.pass = FloatVal(float(f.pass));
        op.fail = FloatVal(float(f.fail));
        op.zFail = FloatVal(float(f.zFail));
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ShaderStencilStateDesc desc;
        if (c.both)
            setOp(desc.stencilOp, kBoth);
        if (c.frontOnly)
            setOp(desc.stencilOpFront, kFrontOnly);
        // Zeroed first, as the case sets nothing but the cull mode.
        GfxRasterState raster = {};
        raster.cullMode = c.cull;
        GfxStencilState s;
        // No sheet is passed, because the description holds only literals.
        desc.ToGfxStencilState(nullptr, raster, s);
        EXPECT_EQ(c.enabled, s.stencilEnable);
        EXPECT_EQ(255, s.readMask);
        // The members are filled by position, so this must keep the order of Face: comp, pass,
        // fail, zFail.
        const Face front = {s.stencilFuncFront, s.stencilPassOpFront, s.stencilFailOpFront, s.stencilZFailOpFront};
        const Face back = {s.stencilFuncBack, s.stencilPassOpBack, s.stencilFailOpBack, s.stencilZFailOpBack};
        EXPECT_EQ(c.front.comp, front.comp);
        EXPECT_EQ(c.front.pass, front.pass);
        EXPECT_EQ(c.front.fail, front.fail);
        EXPECT_EQ(c.front.zFail, front.zFail);
        EXPECT_EQ(c.back.comp, back.comp);
        EXPECT_EQ(c.back.pass, back.pass);
        EXPECT_EQ(c.back.fail, back.fail);
        EXPECT_EQ(c.back.zFail, back.zFail);
    }
}

// Builds each text twice, with the capability and without it, so a failure can only come from that
// one flag.
TEST_F(ShaderStateTest, BlendSetUpsNeedTheirCapabilities)
{
    struct Case
    {
        const char* name;
        const char* state;
        // A pointer to a member, which lets one loop switch a different flag per case.
        bool GraphicsCaps::*capability;
    } cases[] = {
        {"reverse subtract", "BlendOp RevSub", &GraphicsCaps::hasBlendSub},
        {"minimum", "BlendOp Min", &GraphicsCaps::hasBlendMinMax},
        {"logical operation", "BlendOp LogicalXor", &GraphicsCaps::hasBlendLogicOps},
        {"source colour as source factor", "Blend SrcColor Zero", &GraphicsCaps::hasBlendSquare},
        {"separate alpha factors", "Blend One One, Zero One", &GraphicsCaps::hasSeparateAlphaBlend},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string text = std::string("Shader \"B\" { SubShader { Pass { ") + c.state + " } } }";
        // Sets the five flags again for each case, which also undoes the one cleared by the case
        // before.
        gGraphicsCaps.hasBlendSub = gGraphicsCaps.hasBlendMinMax = gGraphicsCaps.hasBlendLogicOps = true;
        gGraphicsCaps.hasBlendSquare = gGraphicsCaps.hasSeparateAlphaBlend = true;
        Built with;
        Build(text, with);
        EXPECT_NE(nullptr, with.shader);
        gGraphicsCaps.*c.capability = false;
        // Starts after the first build, so it captures only the messages of the second one.
        ConsoleCapture console;
        Built without;
        Build(text, without);
        EXPECT_EQ(nullptr, without.shader) << "the only pass, and with it the sub-shader, is unsupported";
        // The pass has no Name, hence the empty quotes.
        EXPECT_TRUE(console.Contains("Unsupported: 'B' - Pass '' shader state not supported\n"));
    }
}

// _Own is declared by the shader and _Outside is not, so only a pass that uses _Outside can change
// with values the shader does not hold.
TEST_F(ShaderStateTest, EqualDescriptionsShareDeviceObjectsAndOutsideValuesGetOneSetEach)
{
    Built built;
    Build("Shader \"S\" { Properties { _Own (\"own\", Float) = 5 }"
          " SubShader { Pass { Blend [_Outside] Zero } Pass { Blend [_Outside] Zero } Pass { Blend [_Own] Zero } } }",
          built);
    ASSERT_NE(nullptr, built.shader);
    // Kept as the base for the count at the end.
    const size_t objectsAtLoad = device.GetStateObjectCount();
    // The load-time sets read the global values, all unset: the three passes describe one blend,
    // depth, raster and stencil record, one object each.
    EXPECT_EQ(4u, objectsAtLoad);

    Pass& outside = FirstRuntimePass(built);
    ASSERT_TRUE(outside.GetState().GetDependsOnOutsideProperties());
    EXPECT_FALSE(built.shader->GetSubShader(0).GetPass(2)->GetState().GetDependsOnOutsideProperties());
    EXPECT_EQ(std::vector<int>{FastPropertyName("_Outside").index}, outside.GetState().GetStateProperties());

    struct Step
    {
        float global;
        // Includes the set made at load. The first value 1 therefore gives 2 sets, repeating it
        // adds none, 5 makes it 3, and going back to 1 leaves it at 3.
        size_t sets;
        int srcBlend;
    } steps[] = {{1, 2, 1}, {1, 2, 1}, {5, 3, 5}, {1, 3, 1}};
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.global);
        g_GlobalProperties->SetFloat(FastPropertyName("_Outside"), step.global);
        // No sheet is given, so _Outside is read from the global properties set just above.
        outside.ApplyPass(0, nullptr, nullptr);
        EXPECT_EQ(step.sets, outside.GetState().GetDeviceStates().size());
        ASSERT_NE(nullptr, device.GetBlendState());
        EXPECT_EQ(step.srcBlend, device.GetBlendState()->sourceState.srcBlend);
    }
    // One new blend object per value; going back to 1 reuses the set of that key.
    EXPECT_EQ(objectsAtLoad + 2, device.GetStateObjectCount());
}

TEST_F(ShaderStateTest, AStateReadFromOutsideFollowsEachChangeOfTheSheetItIsAppliedWith)
{
    // The key of such a state is worked out once and kept while neither the drawn sheet's floats
    // nor the global ones change: every change below must still reach the device.
    Built built;
    Build("Shader \"K\" { SubShader { Pass { Blend [_Src] Zero } } }", built);
    ASSERT_NE(nullptr, built.shader);
    Pass& pass = FirstRuntimePass(built);
    ASSERT_TRUE(pass.GetState().GetDependsOnOutsideProperties());
    const FastPropertyName src("_Src");
    g_GlobalProperties->SetFloat(src, 1);
    // Two sheets with equal values: the steps tell them apart once the first one changes.
    PropertySheet* first = new PropertySheet;
    PropertySheet* second = new PropertySheet;
    first->SetFloat(src, 5);
    second->SetFloat(src, 5);
    // Declared before the steps, whose lambdas capture these pointers by reference and may replace
    // them.
    PropertySheet* replaced = nullptr;
    struct Step
    {
        const char* name;
        std::function<PropertySheet*()> sheet; // the sheet applied, after its change
        int srcBlend;
    };
    const Step steps[] = {
        {"the first sheet", [&] { return first; }, 5},
        {"again, unchanged", [&] { return first; }, 5},
        {"its value changed",
         [&] {
             first->SetFloat(src, 3);
             return first;
         },
         3},
        {"another sheet of another value", [&] { return second; }, 5},
        {"no sheet: the global value", [&] { return nullptr; }, 1},
        {"the global value changed",
         [&] {
             g_GlobalProperties->SetFloat(src, 4);
             return nullptr;
         },
         4},
        {"a sheet without the value reads the global one", [&] { return new PropertySheet; }, 4},
        {"the first sheet given the global value",
         [&] {
             first->SetFloat(src, 4);
             return first;
         },
         4},
        // A sheet made where a released one lay is a new sheet, whatever its address.
        {"a released sheet's successor",
         [&] {
             // Releasing first lets the new sheet land at the same address. A key remembered by
             // address alone would still give 4 instead of 6. The pointer is cleared so that the
             // cleanup below skips it.
             first->Release();
             first = nullptr;
             replaced = new PropertySheet;
             replaced->SetFloat(src, 6);
             return replaced;
         },
         6},
    };
    // Holds sheets that a step returns without keeping a pointer to them.
    std::vector<PropertySheet*> made;
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        // Called once per step and before the comparison below, since the call itself may change
        // first and replaced.
        PropertySheet* sheet = step.sheet();
        if (sheet != nullptr && sheet != first && sheet != second && sheet != replaced)
            made.push_back(sheet);
        pass.ApplyPass(0, sheet, nullptr);
        ASSERT_NE(nullptr, device.GetBlendState());
        EXPECT_EQ(step.srcBlend, device.GetBlendState()->sourceState.srcBlend);
    }
    for (PropertySheet* sheet : made)
        sheet->Release();
    // Null entries are skipped, such as first after its release in the last step.
    for (PropertySheet* sheet : {first, second, replaced})
        if (sheet != nullptr)
            sheet->Release();
}

// The pass has no programs, so applying it must also set up the fixed-function combiners and
// return the pass's own channels.
TEST_F(ShaderStateTest, ApplyingAStateSetsFogLightingColourAndStencil)
{
    Built built;
    Build("Shader \"F\" { Properties { _Tint (\"tint\", Color) = (0.5, 0.25, 1, 1) }"
          " SubShader { Pass { Color [_Tint] Fog { Mode Linear } Stencil { Ref 3 Comp Equal } } } }",
          built);
    ASSERT_NE(nullptr, built.shader);
    Pass& pass = FirstRuntimePass(built);
    struct Case
    {
        const char* name;
        bool allowStencil;
        int stencilCalls;
    } cases[] = {{"stencil allowed", true, 1}, {"global stencil switch off", false, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Read when the state is applied, so the same built pass serves both cases.
        g_GlobalAllowShaderStencil = c.allowStencil;
        // Without this the counts would include the calls of the build and of the previous case.
        device.ClearRecording();
        const ChannelAssigns* channels = pass.ApplyPass(0, built.shader->GetDefaultProperties(), nullptr);
        ASSERT_NE(nullptr, channels);
        EXPECT_EQ(&pass.GetDefaultChannels(), channels) << "no programs: the pass's own wiring";
        EXPECT_EQ(1, device.CountCalls("EnableFog"));
        EXPECT_EQ(c.stencilCalls, device.CountCalls("SetStencilState"));
        EXPECT_EQ(1, device.CountCalls("SetTextureCombiners")) << "no fragment program";
    }
    // The switch is a global and would stay off for later tests.
    g_GlobalAllowShaderStencil = true;
    // Still the values of the first case: with the switch off no stencil call was made, so the
    // device kept them.
    EXPECT_EQ(3, device.GetStencilRef());
    EXPECT_TRUE(device.GetStencilState()->sourceState.stencilEnable);
}

TEST_F(ShaderStateTest, ColourAndMaterialFollowTheirPropertiesAtEveryApplyAndLiteralsStay)
{
    // Literal colours and materials are worked out once at load; one that follows a property must
    // still show each change of the sheet at the next apply.
    const FastPropertyName tint("_Tint"), shine("_Shine");
    // The same sheet change is made in each case. Literals must ignore it, bound values must
    // follow it, and the third case shows that colour and material are decided separately.
    struct Case
    {
        const char* name;
        const char* pass;
        Vector4f firstColor, secondColor; // the device's colour before and after the sheet changes
        float firstShininess, secondShininess;
    } cases[] = {
        {"literals",
         "Color (0.5, 0.25, 1, 1) Lighting On Material { Shininess 0.7 }",
         {0.5F, 0.25F, 1, 1},
         {0.5F, 0.25F, 1, 1},
         0.7F,
         0.7F},
        {"both bound",
         "Color [_Tint] Lighting On Material { Shininess [_Shine] }",
         {1, 0, 0, 1},
         {0, 1, 0, 0.5F},
         0.25F,
         0.75F},
        {"bound colour, literal material",
         "Color [_Tint] Lighting On Material { Shininess 0.7 }",
         {1, 0, 0, 1},
         {0, 1, 0, 0.5F},
         0.7F,
         0.7F},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Built built;
        Build(std::string("Shader \"M\" { SubShader { Pass { ") + c.pass + " } } }", built);
        ASSERT_NE(nullptr, built.shader);
        Pass& pass = FirstRuntimePass(built);
        PropertySheet* sheet = new PropertySheet;
        sheet->SetVector(tint, 1, 0, 0, 1);
        sheet->SetFloat(shine, 0.25F);
        for (int apply = 0; apply < 2; ++apply)
        {
            SCOPED_TRACE(apply == 0 ? "first apply" : "after the sheet changed");
            // Changes the sheet between two applies of the same pass, so a value remembered from
            // the first apply would show.
            if (apply == 1)
            {
                sheet->SetVector(tint, 0, 1, 0, 0.5F);
                sheet->SetFloat(shine, 0.75F);
            }
            device.ClearRecording();
            pass.ApplyPass(0, sheet, nullptr);
            const Vector4f& color = apply == 0 ? c.firstColor : c.secondColor;
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(color[i], device.GetColor()[i]) << "component " << i;
            const std::vector<RecordingGfxDevice::Call> material = device.FindCalls("SetMaterial");
            // The material is sent once per apply, even when it is a literal that has not changed.
            ASSERT_EQ(1U, material.size());
            // The first argument of the recorded call is the shininess.
            EXPECT_FLOAT_EQ(apply == 0 ? c.firstShininess : c.secondShininess, material[0].args[0]);
        }
        sheet->Release();
    }
}
} // namespace
