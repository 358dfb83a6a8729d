// The shared OpenGL ES state mirror: unit invalidation, texture-coordinate generation needs and the
// redundant-program skip, and the uniform buffers, against a driver that exists only in the GL
// table.
#include <gtest/gtest.h>

#include "Runtime/GfxDevice/opengles/DeviceStateGLES.h"
#include "Runtime/GfxDevice/opengles/ExtensionsGLES.h" // gExtFuncGLES
#include "stand-ins/uikit/gl/GLFunctions.h"

namespace
{
// The GL functions live in a global table, so each test installs the counting driver for itself
// and puts the real functions back afterwards. Tests that ran later would otherwise call the fake.
class DeviceStateGLESTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FakeGLDriver driver;
        driver.version = "OpenGL ES 3.0 FakeDriver 1.2";
        InstallFakeGLDriver(driver);
        SetGLCallCounting(true);
        // Reset last, so that calls made while the driver was being installed do not show up in a
        // test's counts.
        ResetGLCallCounts();
    }
    void TearDown() override { RestoreGLFunctions(); }
};

// A unit with every field holding a real value.
TextureUnitStateGLES UsedUnit()
{
    // The values are chosen to differ from what an invalidated unit holds, so that a field the
    // invalidation forgets is noticed.
    TextureUnitStateGLES unit;
    unit.matrix.m_Data[12] = 3.0F;
    for (float& c : unit.color)
        c = 0.5F;
    unit.bias = 0.0F;
    unit.texID = 7;
    unit.combColor = 0x01010000;
    unit.combAlpha = 0x01010000;
    unit.texDim = kTexDimCUBE;
    // Set through the function rather than the field, so that the normal flag is turned on with
    // the mode. The position flag stays off, as cube reflection does not need it.
    gles::SetTexGen(unit, kTexGenCubeReflect);
    unit.identityMatrix = false;
    unit.isProjected = true;
    return unit;
}

// The unknown values lie outside what a caller would set: colours of -1, a bias of a million, ids
// with all bits on. The next real setting then compares as different and is sent to GL. The matrix
// is the exception: it goes back to identity, and identityMatrix agrees with it.
void ExpectUnknownUnit(const TextureUnitStateGLES& unit)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(Matrix4x4f::identity.m_Data[i], unit.matrix.m_Data[i]) << i;
    for (float c : unit.color)
        EXPECT_EQ(-1.0F, c);
    EXPECT_EQ(1000000.0F, unit.bias);
    EXPECT_EQ(0xFFFFFFFFu, unit.texID);
    EXPECT_EQ(0xFFFFFFFFu, unit.combColor);
    EXPECT_EQ(0xFFFFFFFFu, unit.combAlpha);
    EXPECT_EQ(kTexDimNone, unit.texDim);
    EXPECT_EQ(kTexGenUnknown, unit.texGen);
    EXPECT_TRUE(unit.identityMatrix);
    EXPECT_FALSE(unit.isProjected);
    EXPECT_FALSE(unit.posForTexGen);
    EXPECT_FALSE(unit.nrmForTexGen);
}
} // namespace

TEST_F(DeviceStateGLESTest, InvalidatedUnitHoldsValuesNoSettingEquals)
{
    TextureUnitStateGLES unit = UsedUnit();
    gles::Invalidate(unit);
    ExpectUnknownUnit(unit);
    SCOPED_TRACE("a new unit");
    // A new unit must start out just as unknown, because nothing has been sent to GL for it yet.
    ExpectUnknownUnit(TextureUnitStateGLES());
}

TEST_F(DeviceStateGLESTest, TexGenModesNeedPositionOrNormal)
{
    // Object and eye linear coordinates are made from the position; sphere map, cube reflection
    // and cube normal need the normal; no generation needs neither.
    struct Case
    {
        TexGenMode mode;
        bool position;
        bool normal;
    } cases[] = {
        {kTexGenNone, false, false},     {kTexGenSphereMap, false, true},   {kTexGenObject, true, false},
        {kTexGenEyeLinear, true, false}, {kTexGenCubeReflect, false, true}, {kTexGenCubeNormal, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(c.mode));
        // Start from the opposite flags so a stale flag shows.
        TextureUnitStateGLES unit;
        unit.posForTexGen = !c.position;
        unit.nrmForTexGen = !c.normal;
        // Both flags have to be written on every call, including the one that becomes false.
        gles::SetTexGen(unit, c.mode);
        EXPECT_EQ(c.mode, unit.texGen);
        EXPECT_EQ(c.position, unit.posForTexGen);
        EXPECT_EQ(c.normal, unit.nrmForTexGen);
    }
}

TEST_F(DeviceStateGLESTest, ProgramIsMadeCurrentOnlyWhenItChanges)
{
    DeviceStateGLES state;
    // A new state does not know the current program, so the first call reaches GL and the second,
    // with the same program, is skipped.
    gles::UseGLSLProgram(state, 5);
    gles::UseGLSLProgram(state, 5);
    EXPECT_EQ(1u, GetGLCallCount(kGL_UseProgram));
    gles::UseGLSLProgram(state, 6);
    EXPECT_EQ(2u, GetGLCallCount(kGL_UseProgram));
    EXPECT_EQ(6u, state.activeProgram);

    // After invalidation the program is unknown: the same program is made current again.
    gles::InvalidateSharedState(state);
    gles::UseGLSLProgram(state, 6);
    EXPECT_EQ(3u, GetGLCallCount(kGL_UseProgram));
    // Program 0 is a real value too.
    gles::InvalidateSharedState(state);
    gles::UseGLSLProgram(state, 0);
    // Unknown is kept as 0xFFFFFFFF. If it were 0, this call would look redundant and the old
    // program would stay current.
    EXPECT_EQ(4u, GetGLCallCount(kGL_UseProgram));
}

TEST_F(DeviceStateGLESTest, InvalidatingTheSharedStateForgetsEverySetting)
{
    DeviceStateGLES state;
    // Each field gets a value other than the one it is reset to; vertexColorPresent is therefore
    // set to false, since its reset value is true.
    for (TextureUnitStateGLES& unit : state.textures)
        unit = UsedUnit();
    state.textureCount = 4;
    state.activeProgram = 3;
    for (int& type : state.lightType)
        type = 2;
    state.vertexLightCount = 3;
    state.colorMaterial = kColorMatEmission;
    state.lighting = true;
    state.separateSpecular = true;
    state.vertexColorPresent = false;
    state.alphaFunc = kFuncLess;

    gles::InvalidateSharedState(state);
    for (int i = 0; i < kMaxTextureUnitsGLES; ++i)
    {
        SCOPED_TRACE(i);
        ExpectUnknownUnit(state.textures[i]);
    }
    EXPECT_EQ(0, state.textureCount);
    EXPECT_EQ(0xFFFFFFFFu, state.activeProgram);
    // The light types go back to 1, not to 0.
    for (int type : state.lightType)
        EXPECT_EQ(1, type);
    EXPECT_EQ(0, state.vertexLightCount);
    // 255 marks the colour material and the alpha function as unknown, so the next real value
    // differs from it.
    EXPECT_EQ(255, state.colorMaterial);
    EXPECT_FALSE(state.lighting);
    EXPECT_FALSE(state.separateSpecular);
    EXPECT_TRUE(state.vertexColorPresent);
    EXPECT_EQ(255, state.alphaFunc);
}

namespace
{
class ConstantBuffersGLESTest : public DeviceStateGLESTest
{
protected:
    void SetUp() override
    {
        // The base has to run first: it fills the GL table with the counted functions, and the
        // next step copies one of them.
        DeviceStateGLESTest::SetUp();
        // The 3.0 table takes the core entry, here the counted one.
        m_Table.glBindBufferBase = gGL.BindBufferBase;
        gExtFuncGLES = &m_Table;
    }
    void TearDown() override
    {
        // The buffers are cleared while the fake driver and the extension table are still in
        // place. The global pointer is then reset, because the table it points to is a member and
        // goes away with the test.
        m_CBs.Clear();
        gExtFuncGLES = nullptr;
        DeviceStateGLESTest::TearDown();
    }
    ExtFuncGLES m_Table;
    ConstantBuffersGLES m_CBs;
};
} // namespace

TEST_F(ConstantBuffersGLESTest, BlocksOfOneNameAndSizeShareABuffer)
{
    m_CBs.SetCBInfo(7, 64);
    m_CBs.SetCBInfo(7, 64);
    EXPECT_EQ(1u, m_CBs.GetBuffers().size());
    EXPECT_EQ(1u, GetGLCallCount(kGL_GenBuffers));
    // The key holds the name in the low 16 bits and the size above them: 7 + 64 * 65536 = 4194311.
    EXPECT_EQ(7 | 64 << 16, m_CBs.GetKeys()[0]);

    struct Case
    {
        const char* name;
        int property;
        int size;
        int expectedRows;
    } cases[] = {
        {"another size", 7, 128, 2},
        {"another name", 8, 64, 3},
        // Sizes 1 << 16 apart have the same key; they still get buffers of their own.
        {"a size whose key wraps", 7, 64 + (1 << 16), 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_CBs.SetCBInfo(c.property, c.size);
        EXPECT_EQ(size_t(c.expectedRows), m_CBs.GetBuffers().size());
        // New buffers are added at the end, so the newest one is in row count - 1. For the size
        // with the wrapping key this also shows that the lookup compares the size itself, as the
        // key would lead to row 0.
        EXPECT_EQ(c.expectedRows - 1, m_CBs.FindAndBindCB(c.property, -1, c.size));
    }
    // A name that was never declared gives -1, which SetCBConstant ignores.
    EXPECT_EQ(-1, m_CBs.FindAndBindCB(9, 0, 64));
}

TEST_F(ConstantBuffersGLESTest, OnlyChangedCopiesAreSentAndOnlyBoundOnesBound)
{
    m_CBs.SetCBInfo(1, 16);
    m_CBs.SetCBInfo(2, 16);
    // The second argument is the bind index. The second buffer is never looked up, so it keeps -1
    // and is sent but not bound.
    const int first = m_CBs.FindAndBindCB(1, 3, 16);
    ASSERT_EQ(0, first);
    m_CBs.UpdateBuffers(); // both new copies are dirty
    EXPECT_EQ(2u + 2u, GetGLCallCount(kGL_BufferData)) << "two at creation, two sent";
    EXPECT_EQ(1u, GetGLCallCount(kGL_BindBufferBase));
    EXPECT_EQ(3, m_CBs.GetBuffers()[0].bindIndex);
    EXPECT_EQ(-1, m_CBs.GetBuffers()[1].bindIndex);

    ResetGLCallCounts();
    const float value = 0.0F;
    // Writes are compared with the copy, and an equal one does not make it dirty. The binding is
    // still made again on each update.
    m_CBs.SetCBConstant(first, 4, &value, 4); // equal to the zeroed copy
    m_CBs.UpdateBuffers();
    EXPECT_EQ(0u, GetGLCallCount(kGL_BufferData));
    EXPECT_EQ(1u, GetGLCallCount(kGL_BindBufferBase));

    ResetGLCallCounts();
    const float negativeZero = -0.0F; // another bit pattern
    // As floats 0.0 and -0.0 are equal, but the sign bit differs, so the comparison has to be on
    // bytes for this write to be noticed.
    m_CBs.SetCBConstant(first, 4, &negativeZero, 4);
    // Forgetting the binds does not drop the changed data: the buffer is sent but no longer bound.
    m_CBs.ResetBinds();
    m_CBs.UpdateBuffers();
    EXPECT_EQ(1u, GetGLCallCount(kGL_BufferData));
    EXPECT_EQ(0u, GetGLCallCount(kGL_BindBufferBase));
}

TEST_F(ConstantBuffersGLESTest, WritesOutsideACopyAreDropped)
{
    m_CBs.SetCBInfo(1, 16);
    // A new copy starts dirty. Sending it first clears the flag, so that the checks below can tell
    // a dropped write from an accepted one.
    m_CBs.UpdateBuffers();
    // None of the bytes is 0, so an accepted write would differ from the zeroed copy and mark it
    // dirty.
    const unsigned char bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    struct Case
    {
        const char* name;
        int row;
        int offset;
        int size;
    } cases[] = {
        {"missing buffer", -1, 0, 4}, {"row past the end", 1, 0, 4},     {"negative offset", 0, -4, 4},
        {"past the end", 0, 12, 8},   {"offset past the end", 0, 16, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The end of the write counts, not just its start: offset 12 with 8 bytes would reach 20
        // in a copy of 16.
        m_CBs.SetCBConstant(c.row, c.offset, bytes, c.size);
        EXPECT_FALSE(m_CBs.GetBuffers()[0].dirty);
    }
    m_CBs.SetCBConstant(0, 8, bytes, 8); // the last eight bytes fit
    EXPECT_TRUE(m_CBs.GetBuffers()[0].dirty);
    // Offset 8 plus 8 bytes ends at exactly 16, so the last source byte, 8, lands at index 15.
    EXPECT_EQ(8, m_CBs.GetBuffers()[0].data[15]);
}
