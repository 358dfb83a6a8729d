// The sprite asset as stored (a hand-assembled stored form read back, and written again to the
// same bytes), and the padding and texture-coordinate rectangles computed from what it stores.
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Graphics/Texture2D.h"
#include "tests/Support/HandAssembledBytes.h"
#include "tests/Support/TransferBytes.h"

namespace
{
class SpriteAsset : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        static const bool registered = [] {
            RegisterAllClasses();
            Object::InitializeAllClasses();
            return true;
        }();
        (void)registered;
    }
    void TearDown() override
    {
        for (Object* object : made)
            DestroySingleObject(object);
    }
    template <class T> T* Make()
    {
        T* object = static_cast<T*>(Object::Produce(T::kClassID));
        made.push_back(object);
        return object;
    }
    std::vector<Object*> made;
};

// "Star": its rectangle, pivot offset, border, pixels per unit and extrude, then the render data
// (no texture, two vertices, three 16-bit indices padded to 4 bytes, the texture rectangle and its
// offset, the settings bits and the UV transform).
std::vector<uint8_t> StoredStar()
{
    std::vector<uint8_t> b;
    PutAlignedString(b, "Star");
    for (float v : {1.0f, 2.0f, 20.0f, 10.0f, 0.5f, -0.5f, 3.0f, 4.0f, 5.0f, 6.0f, 50.0f})
        PutFloat(b, v);
    PutInt(b, 2); // m_Extrude
    PutInt(b, 0); // texture: file id
    PutInt(b, 0); //          path id
    PutInt(b, 2); // vertices
    for (float v : {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f})
        PutFloat(b, v);
    PutInt(b, 3);                              // indices
    for (uint8_t v : {0, 0, 1, 0, 0, 0, 0, 0}) // 0, 1, 0, then two bytes of padding
        b.push_back(v);
    for (float v : {30.0f, 12.0f, 16.0f, 8.0f, 1.0f, 2.0f})
        PutFloat(b, v);
    PutInt(b, 3); // settingsRaw: packed as a rectangle
    for (float v : {50.0f, 10.0f, 50.0f, 20.0f})
        PutFloat(b, v);
    return b;
}

TEST_F(SpriteAsset, TheStoredFormReadsBackFieldByFieldAndIsWrittenAgainUnchanged)
{
    Sprite* sprite = Make<Sprite>();
    const std::vector<uint8_t> stored = StoredStar();
    ReadBackFromBytes(*sprite, stored);
    EXPECT_STREQ("Star", sprite->GetName());
    EXPECT_EQ(Rectf(1, 2, 20, 10), sprite->GetRect());
    EXPECT_EQ(Vector2f(0.5f, -0.5f), sprite->GetOffset());
    EXPECT_EQ(Vector4f(3, 4, 5, 6), sprite->GetBorder());
    EXPECT_EQ(50.0f, sprite->GetPixelsToUnits());
    EXPECT_EQ(2u, sprite->GetExtrude());
    const SpriteRenderData& rd = sprite->GetRenderDataForPlayMode();
    ASSERT_EQ(2u, rd.vertices.size());
    EXPECT_EQ(Vector3f(4, 5, 6), rd.vertices[1].pos);
    EXPECT_EQ((std::vector<UInt16>{0, 1, 0}), rd.indices);
    EXPECT_EQ(Rectf(30, 12, 16, 8), rd.textureRect);
    EXPECT_EQ(Vector2f(1, 2), rd.textureRectOffset);
    EXPECT_EQ(3u, rd.settingsRaw);
    EXPECT_FALSE(rd.IsPackedTightly());
    EXPECT_EQ(Vector4f(50, 10, 50, 20), rd.uvTransform);
    EXPECT_EQ(stored, WriteToBytes(*sprite));
}

TEST_F(SpriteAsset, PaddingAndUVRectanglesFollowTheTextureRectangleBorderAndDeviceSize)
{
    Sprite* sprite = Make<Sprite>();
    ReadBackFromBytes(*sprite, StoredStar());
    // Left 1, bottom 2, right 20 - (1 + 16) = 3, top 10 - (2 + 8) = 0.
    EXPECT_EQ(Vector4f(1, 2, 3, 0), sprite->GetPadding());
    EXPECT_EQ(Vector4f(0, 0, 1, 1), sprite->GetOuterUVs()) << "no texture";
    EXPECT_EQ(Vector4f(0, 0, 1, 1), sprite->GetInnerUVs());

    // The device size counts, not the data size (a texture padded up to a power of two).
    auto* page = Make<Texture2D>();
    page->Reset();
    ASSERT_TRUE(page->InitTexture(60, 30, kTexFormatARGB32, 0, 1));
    page->SetGLSize(64, 32);
    sprite->GetWritableRenderData().texture = page;
    EXPECT_EQ(Vector4f(30.0f / 64, 12.0f / 32, 46.0f / 64, 20.0f / 32), sprite->GetOuterUVs());
    EXPECT_EQ(Vector4f(32.0f / 64, 14.0f / 32, 44.0f / 64, 14.0f / 32), sprite->GetInnerUVs());
}
} // namespace
