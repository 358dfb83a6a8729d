// Material property blocks: appending, replacing in place, kind mismatches, colour-space
// conversion and growth out of caller storage.
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/Support/ColorSpaceScope.h"
#include "tests/Support/LogCapture.h"

#include "Runtime/Math/ColorSpaceConversion.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"

using Fennic::FastPropertyName;

namespace
{
// Checks a material property block as two arrays: property records, and one flat float buffer the
// records point into by offset. The tests fill a block through the Add and Replace calls, then
// read it back through the Find calls or from the raw arrays. A Replace that meets the same name
// stored as another kind is observed through the captured log. Values turns a found pointer into a
// vector so that a whole entry compares at once; a null pointer gives an empty vector, so a missed
// lookup fails the comparison instead of being read through.
std::vector<float> Values(const float* values, int count)
{
    return values != nullptr ? std::vector<float>(values, values + count) : std::vector<float>();
}
} // namespace

TEST(MaterialPropertyBlock, AddAppendsAndFindReturnsTheFirstEntry)
{
    MaterialPropertyBlock block;
    const FastPropertyName color("_Color");
    block.AddPropertyVector(color, Vector4f(1, 0, 0, 1));
    // The same name again: Add does not look for an existing entry, so this becomes a second
    // record, and lookups keep returning the first.
    block.AddPropertyVector(color, Vector4f(0, 1, 0, 1));
    block.AddPropertyFloat(FastPropertyName("_Glossiness"), 0.25F);
    Matrix4x4f matrix;
    matrix.m_Data[12] = 3;
    block.AddPropertyMatrix(FastPropertyName("_Transform"), matrix);
    block.AddPropertyTexture(FastPropertyName("_MainTex"), kTexDimCUBE, TextureID(-7));

    EXPECT_EQ(5u, block.GetPropertyCount());
    // In floats: two vectors, one float, a 4x4 matrix and one slot for the texture id, 26 in all.
    EXPECT_EQ(4u + 4 + 1 + 16 + 1, block.GetBufferCount());
    EXPECT_EQ((std::vector<float>{1, 0, 0, 1}), Values(block.FindVector(color), 4));
    EXPECT_EQ(0.25F, *block.FindFloat(FastPropertyName("_Glossiness")));
    EXPECT_EQ(3.0F, block.Find(FastPropertyName("_Transform"), 4, 4, 1)[12]);
    EXPECT_EQ(nullptr, block.FindVector(FastPropertyName("_Glossiness"))) << "rows and cols must match";

    // Entries keep the order they were added in, so the texture, added fifth, is at index 4.
    const MaterialPropertyBlock::Property& texture = block.GetPropertiesBegin()[4];
    EXPECT_EQ(kTexDimCUBE, texture.texDim);
    int32_t bits = 0;
    // The id is stored as raw bits in a float slot. Copying the bytes reads them back unchanged,
    // where a float-to-int conversion would give another number.
    std::memcpy(&bits, block.GetBufferBegin() + texture.offset, sizeof(bits));
    EXPECT_EQ(-7, bits) << "the id's low 32 bits";
}

TEST(MaterialPropertyBlock, ReplaceOverwritesInPlaceOrReportsAnotherKind)
{
    LogCapture log;
    MaterialPropertyBlock block;
    const FastPropertyName offset("_Offset");
    // Nothing is stored under this name yet, so the call creates a four-component entry with zeros
    // around component 2.
    block.ReplacePartialFloatProperty(offset, 0.5F, 4, 2);
    EXPECT_EQ((std::vector<float>{0, 0, 0.5F, 0}), Values(block.FindVector(offset), 4));
    // Now the entry exists: only component 0 is written, and the 0.5 at component 2 survives.
    block.ReplacePartialFloatProperty(offset, 1.0F, 4, 0);
    EXPECT_EQ((std::vector<float>{1, 0, 0.5F, 0}), Values(block.FindVector(offset), 4));
    EXPECT_EQ(1u, block.GetPropertyCount());

    // The name holds four components, so replacing it with a single float is a kind mismatch: it
    // is logged and the stored data stays as it was.
    block.ReplacePropertyFloat(offset, 9.0F);
    EXPECT_EQ(1, LogCapture::Count("The material property is different from already stored property."));
    EXPECT_EQ((std::vector<float>{1, 0, 0.5F, 0}), Values(block.FindVector(offset), 4)) << "unchanged";

    // Arguments outside the layout are ignored.
    for (const auto& [cols, component] : {std::pair<int, int>{0, 0}, {5, 0}, {2, 2}, {4, 4}})
    {
        SCOPED_TRACE(std::to_string(cols) + " cols, component " + std::to_string(component));
        // Column counts 0 and 5 are refused, and components 2 of 2 and 4 of 4 are each one past
        // the last index.
        block.ReplacePartialFloatProperty(FastPropertyName("_Ignored"), 1.0F, static_cast<uint8_t>(cols),
                                          static_cast<uint8_t>(component));
        EXPECT_EQ(1u, block.GetPropertyCount());
    }

    const FastPropertyName texture("_MainTex");
    block.ReplacePropertyTexture(texture, kTexDim2D, TextureID(5));
    // Another texture dimension is not another kind: the record is updated in place and the count
    // stays at two.
    block.ReplacePropertyTexture(texture, kTexDimCUBE, TextureID(6));
    EXPECT_EQ(2u, block.GetPropertyCount());
    EXPECT_EQ(kTexDimCUBE, block.GetPropertiesBegin()[1].texDim);
    block.ReplacePropertyVector(texture, Vector4f(1, 1, 1, 1));
    // The count runs over the whole test: one message from the float above, one from this vector
    // aimed at a texture.
    EXPECT_EQ(2, LogCapture::Count("The material property is different from already stored property."));
}

TEST(MaterialPropertyBlock, ColoursAreStoredLinearInLinearSpace)
{
    struct Case
    {
        const char* what;
        ColorSpace space;
        float stored;
    };
    // The input is 0.5 in both cases. The sRGB curve gives ((0.5 + 0.055) / 1.055)^2.4 = 0.21404
    // in linear space; gamma space stores it untouched.
    const Case cases[] = {{"linear", kLinearColorSpace, 0.21404F}, {"gamma", kGammaColorSpace, 0.5F}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Must be open before the colour is added, because the conversion happens on the way in,
        // and still open for GetColor, which converts back.
        ColorSpaceScope scope(c.space);
        MaterialPropertyBlock block;
        const FastPropertyName tint("_Tint");
        block.AddPropertyColor(tint, ColorRGBAf(0.5F, 0.5F, 0.5F, 0.5F));
        const float* stored = block.FindVector(tint);
        ASSERT_NE(nullptr, stored);
        EXPECT_NEAR(c.stored, stored[0], 0.00001F);
        EXPECT_NEAR(c.stored, stored[2], 0.00001F);
        EXPECT_EQ(0.5F, stored[3]) << "alpha is never converted";
        ColorRGBAf back;
        ASSERT_TRUE(block.GetColor(tint, back));
        EXPECT_NEAR(0.5F, back.r, 0.0001F);
        EXPECT_EQ(0.5F, back.a);

        // Component 3 is where AddPropertyColor left alpha alone; here it is converted like the
        // others, so linear space stores 0.21404.
        block.ReplacePartialFloatColorProperty(FastPropertyName("_Fade"), 0.5F, 4, 3);
        EXPECT_NEAR(c.stored, block.FindVector(FastPropertyName("_Fade"))[3], 0.00001F)
            << "a partial colour converts whatever the component";
    }
    MaterialPropertyBlock block;
    block.AddPropertyFloat(FastPropertyName("_OnlyAFloat"), 1.0F);
    ColorRGBAf unused;
    EXPECT_FALSE(block.GetColor(FastPropertyName("_OnlyAFloat"), unused));
}

TEST(MaterialPropertyBlock, GrowingOutOfCallerStorageMovesToOwnedStorage)
{
    MaterialPropertyBlock::Property properties[4];
    float buffer[4];
    {
        MaterialPropertyBlock filler;
        for (int i = 0; i < 4; ++i)
            filler.AddPropertyFloat(FastPropertyName(("_Slot" + std::to_string(i)).c_str()), 10.0F + i);
        // The filler supplies valid records with their offsets, and the values 10 to 13. Once
        // copied, it can go out of scope.
        std::memcpy(properties, filler.GetPropertiesBegin(), sizeof(properties));
        std::memcpy(buffer, filler.GetBufferBegin(), sizeof(buffer));
    }
    // Both arrays are handed over full, four of four, so the next Add has to grow both.
    MaterialPropertyBlock block(properties, 4, buffer, 4);
    EXPECT_FALSE(block.OwnsProperties());
    block.ReplacePropertyFloat(FastPropertyName("_Slot1"), 21.0F);
    EXPECT_FALSE(block.OwnsBuffer()) << "a replacement stays in the caller's storage";
    EXPECT_EQ(21.0F, buffer[1]);

    block.AddPropertyFloat(FastPropertyName("_Fifth"), 5.0F);
    EXPECT_TRUE(block.OwnsProperties());
    // The record array doubles from 4 to 8, unlike the float buffer.
    EXPECT_EQ(8u, block.GetPropertyCapacity());
    EXPECT_EQ(5u, block.GetBufferCapacity()) << "the buffer grows to exactly what is needed";
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(properties[i].name, block.GetPropertiesBegin()[i].name);
        // Slot 1 must show 21, the value replaced before the move, which proves the current
        // contents were carried over.
        EXPECT_EQ(i == 1 ? 21.0F : 10.0F + i,
                  *block.FindFloat(FastPropertyName(("_Slot" + std::to_string(i)).c_str())));
    }
    EXPECT_EQ(5.0F, *block.FindFloat(FastPropertyName("_Fifth")));
}
