// Fixed-function texture combiners on an OpenGL ES device (built once per device): the stages'
// environments and constant colours read from a property sheet and applied to the unit records
// the generated programs are made from, capped at the GPU's texture-coordinate sets, and a stage
// drawn through the generated program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "External/fennic/Library/TextureBinding.h"
#include "External/fennic/Library/fennic.h" // InitFennic, ResetFennicForTests
#include "External/fennic/Library/properties.h"
#include "Runtime/GfxDevice/opengles/CombinersGLES.h"
#include "Runtime/GfxDevice/opengles/TextureNameGLES.h"
#include "tests/Runtime/GfxDevice/opengles/GLESDeviceFixture.h"

namespace
{
// Stage i's colour: literal for i % 3 == 0, a colour property for 1, float properties for 2.
Vector4f StageColor(int i)
{
    return Vector4f(0.01F * float(i), 0.5F, 1.0F - 0.01F * float(i), 0.25F);
}

struct CombinerStages
{
    Fennic::PropertySheet& sheet = *new Fennic::PropertySheet;
    std::vector<Fennic::TextureBinding> bindings;

    ~CombinerStages() { sheet.Release(); }
    CombinerStages(const CombinerStages&) = delete;
    CombinerStages& operator=(const CombinerStages&) = delete;
    explicit CombinerStages(int count) : bindings(size_t(count))
    {
        for (int i = 0; i < count; ++i)
        {
            Fennic::TextureBinding& binding = bindings[size_t(i)];
            binding.texName = Fennic::FastPropertyName(("_StageTex" + std::to_string(i)).c_str());
            binding.colorCombiner = 0x100u + unsigned(i);
            binding.alphaCombiner = 0x200u + unsigned(i);
            const Vector4f color = StageColor(i);
            if (i % 3 == 1)
            {
                binding.constantColor.name = Fennic::FastPropertyName(("_StageTint" + std::to_string(i)).c_str());
                sheet.SetVector(binding.constantColor.name, color.x, color.y, color.z, color.w);
                continue;
            }
            for (int c = 0; c < 4; ++c)
            {
                if (i % 3 == 0)
                {
                    binding.constantColor.val[c].val = color[c];
                    continue;
                }
                const std::string name = "_StageTint" + std::to_string(i) + "_" + std::to_string(c);
                binding.constantColor.val[c].name = Fennic::FastPropertyName(name.c_str());
                sheet.SetFloat(binding.constantColor.val[c].name, color[c]);
            }
        }
    }
};

class GLESCombiners : public GLESDeviceFixture
{
protected:
    void SetUp() override
    {
        Fennic::ResetFennicForTests();
        Fennic::InitFennic();
        GLESDeviceFixture::SetUp();
    }
    void TearDown() override
    {
        GLESDeviceFixture::TearDown();
        Fennic::ResetFennicForTests();
    }
};

TEST_F(GLESCombiners, StagesBeyondTheCoordinateSetsAreReadButNotApplied)
{
    struct Case
    {
        const char* name;
        int stages;
        int texCoordSets;
        int appliedUnits;
    };
    const Case cases[] = {
        {"10 stages on 8 coordinate sets", 10, 8, 8},
        {"3 stages on 8 coordinate sets", 3, 8, 3},
        {"more environments than the stack holds", 30, 30, 30},
        {"more colours than the stack holds", 130, 8, 8},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        gGraphicsCaps.maxTexCoords = c.texCoordSets;
        CombinerStages stages(c.stages);
        // Stage 0 shows a texture the device has a GL name for.
        const TextureID texture = m_Device->CreateTextureID();
        const unsigned name = PrepareTextureGLES(texture, kTexDim2D);
        stages.sheet.SetRectTextureID(stages.bindings[0].texName, texture, 4, 4, 0.25F, 0.25F, 1.0F, 1.0F);
        // The record as the device's own would hold them; the devices refuse this many stages
        // for their vertex inputs, which is not what is looked at here.
        TextureCombinersGLES record;
        record.count = c.stages;
        record.texEnvs = stages.bindings.data();
        // Every unit unknown, then (where the device keeps them) every unit's position bit set.
        m_Device->InvalidateState();
        for (int unit = 0; unit < kMaxTextureUnitsGLES; ++unit)
            m_Device->SetTextureTransform(unit, kTexDim2D, kTexGenObject, true, nullptr);
        const DeviceStateGLESCommon& state = m_Device->GetState();
        const uint32_t positionsBefore = state.texGenPositionMask;

        m_Device->SetTextureCombiners(TextureCombinersHandle(&record), &stages.sheet);

        EXPECT_EQ(c.appliedUnits, state.textureCount);
        EXPECT_EQ(name, state.textures[0].texID);
        for (int unit = 0; unit < c.appliedUnits; ++unit)
        {
            const TextureUnitStateGLES& applied = state.textures[unit];
            const Vector4f expected = StageColor(unit);
            for (int channel = 0; channel < 4; ++channel)
                EXPECT_FLOAT_EQ(expected[channel], applied.color[channel]) << "unit " << unit;
            EXPECT_EQ(0x100u + unsigned(unit), applied.combColor) << "unit " << unit;
            EXPECT_EQ(0x200u + unsigned(unit), applied.combAlpha) << "unit " << unit;
        }
        for (int unit = c.appliedUnits; unit < kMaxTextureUnitsGLES; ++unit)
        {
            EXPECT_EQ(~0u, state.textures[unit].combColor) << "unit " << unit;
            EXPECT_EQ(-1.0F, state.textures[unit].color[0]) << "unit " << unit;
        }
        // The bits of units from the applied count up to the coordinate sets are cleared, those
        // above stay.
        const uint32_t upToSets = c.texCoordSets >= 32 ? ~0u : (1u << c.texCoordSets) - 1u;
        const uint32_t belowApplied = c.appliedUnits >= 32 ? ~0u : (1u << c.appliedUnits) - 1u;
        EXPECT_EQ(0u, state.texGenPositionMask & upToSets & ~belowApplied);
        EXPECT_EQ(positionsBefore & ~upToSets, state.texGenPositionMask & ~upToSets);
        EXPECT_FALSE(m_Device->IsShaderActive(kShaderFragment));
        EXPECT_EQ(0, state.activeTextureUnit);
        m_Device->DeleteTexture(texture);
    }
}

TEST_F(GLESCombiners, TheDeviceMakesRecordsWithinItsVertexInputs)
{
    CombinerStages stages(8);
    const int fit = gGraphicsCaps.gles.maxAttributes - 4; // position, normal and colour beside
    TextureCombinersHandle fits = m_Device->CreateTextureCombiners(fit, stages.bindings.data(), nullptr, false, false);
    ASSERT_TRUE(fits.IsValid());
    EXPECT_EQ(fit, static_cast<const TextureCombinersGLES*>(fits.object)->count);
    TextureCombinersHandle tooMany =
        m_Device->CreateTextureCombiners(fit + 1, stages.bindings.data(), nullptr, false, false);
    EXPECT_FALSE(tooMany.IsValid());
    m_Device->DeleteTextureCombiners(fits);
    EXPECT_FALSE(fits.IsValid());
}

TEST_F(GLESCombiners, AStageOfTheConstantColourDrawsThatColour)
{
    // Colour and alpha replaced by the stage's constant (source 2), scale 1.
    const unsigned kConstantColor = 0x01020000u;
    const unsigned kConstantAlpha = 0x01060004u;
    CombinerStages stages(1);
    stages.bindings[0].colorCombiner = kConstantColor;
    stages.bindings[0].alphaCombiner = kConstantAlpha;
    stages.sheet.SetVector(Fennic::FastPropertyName("_StageTint0"), 0.25F, 0.5F, 0.75F, 1.0F);
    stages.bindings[0].constantColor.name = Fennic::FastPropertyName("_StageTint0");
    TextureCombinersHandle combiners =
        m_Device->CreateTextureCombiners(1, stages.bindings.data(), nullptr, false, false);
    ASSERT_TRUE(combiners.IsValid());
    UseFixedFunction();
    VBO* vbo = MakeTriangle(glestest::kLowerLeft);
    m_Device->SetTextureCombiners(combiners, &stages.sheet);
    DrawTriangleFrame(*vbo);
    const std::vector<uint8_t> pixels = Capture();
    const uint8_t expected[3] = {64, 128, 191};
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(expected[c], Pixel(pixels, 4, 4)[c], 1) << "channel " << c;
    EXPECT_EQ(255, Pixel(pixels, 28, 28)[2]) << "outside the triangle the clear stays";
    m_Device->DeleteVBO(vbo);
    m_Device->DeleteTextureCombiners(combiners);
}
} // namespace
