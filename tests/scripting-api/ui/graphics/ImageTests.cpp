/*
 * Checks Image and RawImage as components on a canvas, from their setters to the vertices that
 * reach the canvas renderer. A test builds an image with NewImage, gives it a sprite made by
 * SpriteOf over a texture from Filled, and sets its properties. RenderStep must run before
 * UploadedVertices, since setters alone upload nothing. Preferred sizes, fill values and raycast
 * answers are read straight from the component and need no render step.
 */
#include <gtest/gtest.h>

#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Graphics/Texture2D.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/rendering/Sprite.h"
#include "scripting-api/rendering/Texture.h"
#include "scripting-api/ui/graphics/Image.h"
#include "scripting-api/ui/graphics/RawImage.h"
#include "tests/scripting-api/ui/graphics/UIGraphicsWorld.h"

namespace uigraphics
{
namespace
{
namespace K = KestoEngine;
namespace UI = KestoEngine::UI;

// Textures and sprites are built in memory, so a test picks exact sizes, borders and alpha values
// without asset files. The sprite is made as an engine object and handed back through its script
// wrapper, while the texture goes the opposite way, from wrapper to engine object.
class ImageTest : public UIGraphicsWorld
{
protected:
    // A texture of the size, every pixel of the colour.
    static K::Texture2D* Filled(int w, int h, K::Color c)
    {
        K::Texture2D* t = K::Texture2D::New(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                t->SetPixel(x, y, c);
        t->Apply();
        return t;
    }
    // A sprite over the whole texture with the border (left, bottom, right, top) in pixels.
    static K::Sprite* SpriteOf(K::Texture2D* texture, K::Vector4 border, float pixelsPerUnit = 100.0f)
    {
        // The sprite is put together by hand: Initialize sets the rectangle, border and scale, and
        // the render data is then given the texture and the same rectangle in pixels. Both must
        // cover the whole texture for the uvs to run from 0 to 1.
        auto* tex = static_cast<::Texture2D*>(Scripting::GetCachedPtrFromScriptingWrapper(texture));
        auto* sprite = static_cast<::Sprite*>(Object::Produce(ClassID(Sprite)));
        const Rectf rect(0, 0, float(tex->GetDataWidth()), float(tex->GetDataHeight()));
        sprite->Initialize(rect, Vector2f(0, 0), Vector4f(border.x, border.y, border.z, border.w), pixelsPerUnit);
        sprite->GetWritableRenderData().texture = PPtr<::Texture2D>(tex);
        sprite->GetWritableRenderData().textureRect = rect;
        return static_cast<K::Sprite*>(Scripting::ScriptingWrapperFor(sprite));
    }
    UI::Image* NewImage(float w, float h)
    {
        // Each call makes a canvas of its own, so images made in a loop do not share one.
        K::Canvas* canvas = NewCanvas("Canvas");
        return AddGraphic<UI::Image>(NewElement("Image", canvas->get_gameObject(), w, h));
    }
};

TEST_F(ImageTest, WithoutASpriteAWhiteQuadOverTheRectangle)
{
    // The rectangle is centred on its pivot: 100 x 40 spans x from -50 to 50 and y from -20 to 20.
    // That gives -50 at the first corner and 20 at the opposite one.
    for (UI::Image::Type type : {UI::Image::Type::Simple, UI::Image::Type::Sliced, UI::Image::Type::Filled})
    {
        SCOPED_TRACE(int(type));
        UI::Image* image = NewImage(100, 40);
        image->set_type(type);
        RenderStep();
        const std::vector<K::UIVertex> v = UploadedVertices(image);
        ASSERT_EQ(4u, v.size());
        EXPECT_FLOAT_EQ(-50.0f, v[0].position.x);
        EXPECT_FLOAT_EQ(20.0f, v[2].position.y);
        EXPECT_EQ(K::Texture2D::get_whiteTexture(), image->get_mainTexture());
    }
}

TEST_F(ImageTest, SlicedImagesLeaveTheCentreOutAndReportTheirBorders)
{
    UI::Image* image = NewImage(200, 100);
    image->set_sprite(SpriteOf(Filled(32, 32, K::Color(1, 0, 0, 1)), K::Vector4{10, 8, 12, 8}));
    image->set_type(UI::Image::Type::Sliced);
    // A sliced image asks only for room for its borders: 10 + 12 = 22 across and 8 + 8 = 16 up. As
    // a simple image it asks for the full 32 pixels of the sprite.
    EXPECT_FLOAT_EQ(22.0f, image->get_preferredWidth());
    EXPECT_FLOAT_EQ(16.0f, image->get_preferredHeight());
    image->set_type(UI::Image::Type::Simple);
    EXPECT_FLOAT_EQ(32.0f, image->get_preferredWidth());
    image->set_type(UI::Image::Type::Sliced);
    image->set_fillCenter(false);
    RenderStep();
    // Nine quads less the centre one, at four vertices each.
    EXPECT_EQ(8u * 4u, UploadedVertices(image).size());
}

TEST_F(ImageTest, FillSettersKeepTheirValuesInRange)
{
    UI::Image* image = NewImage(10, 10);
    image->set_fillMethod(UI::FillMethod::Radial90);
    image->set_fillOrigin(3);
    // Setting the method resets the origin only when the method really changes. Origin 3 is valid
    // for Radial90 but not for Horizontal, which has just two sides, so the change below has to
    // put it back to 0.
    image->set_fillMethod(UI::FillMethod::Radial90);
    EXPECT_EQ(3, image->get_fillOrigin()) << "the same method leaves the origin";
    image->set_fillMethod(UI::FillMethod::Horizontal);
    EXPECT_EQ(0, image->get_fillOrigin());
    image->set_fillAmount(1.5f);
    EXPECT_FLOAT_EQ(1.0f, image->get_fillAmount());
    // Loaded values out of range.
    image->m_FillOrigin = 2;
    image->m_FillAmount = -1.0f;
    image->OnAfterDeserialize();
    EXPECT_EQ(0, image->get_fillOrigin());
    EXPECT_FLOAT_EQ(0.0f, image->get_fillAmount());
}

TEST_F(ImageTest, AlphaThresholdAgainstTheSpritePixels)
{
    struct Case
    {
        const char* name;
        float alpha;
        bool hit;
    };
    // The limit is inclusive: alpha equal to the threshold is a hit, and only a lower one lets the
    // ray through.
    for (const Case& c : {Case{"alpha at the threshold", 0.5f, true}, Case{"alpha below it", 0.49f, false}})
    {
        SCOPED_TRACE(c.name);
        UI::Image* image = NewImage(100, 100);
        image->set_sprite(SpriteOf(Filled(4, 4, K::Color(1, 1, 1, c.alpha)), K::Vector4{0, 0, 0, 0}));
        image->set_eventAlphaThreshold(0.5f);
        EXPECT_EQ(c.hit, image->IsRaycastLocationValid(PixelOf(0, 0), nullptr));
    }
}

TEST_F(ImageTest, AnUnreadableTextureAcceptsTheHitWithAnError)
{
    UI::Image* image = NewImage(100, 100);
    // Alpha 0 would miss the 0.5 threshold if the pixels could be read, so a hit can only come
    // from the unreadable path. The texture is made unreadable after Filled has written its
    // pixels.
    K::Texture2D* texture = Filled(4, 4, K::Color(1, 1, 1, 0));
    static_cast<::Texture2D*>(Scripting::GetCachedPtrFromScriptingWrapper(texture))->SetIsReadable(false);
    image->set_sprite(SpriteOf(texture, K::Vector4{0, 0, 0, 0}));
    image->set_eventAlphaThreshold(0.5f);
    EXPECT_TRUE(image->IsRaycastLocationValid(PixelOf(0, 0), nullptr));
    EXPECT_EQ(1, LogCapture::Count("Using clickAlphaThreshold lower than 1 on Image whose sprite texture cannot be "
                                   "read. "))
        << LogCapture::All();
    EXPECT_EQ(1, LogCapture::Count(" Also make sure to disable sprite packing for this sprite."));
}

TEST_F(ImageTest, RawImageEndsShortOnAnOddTextureSize)
{
    K::Canvas* canvas = NewCanvas("Canvas");
    K::RectTransform* rect = NewElement("Raw", canvas->get_gameObject(), 202, 64);
    // With the pivot in the corner the rectangle starts at 0, so the positions below are plain
    // widths and heights.
    rect->set_pivot(K::Vector2(0, 0));
    UI::RawImage* raw = AddGraphic<UI::RawImage>(rect);
    raw->set_texture(Filled(101, 64, K::Color(1, 1, 1, 1)));
    RenderStep();
    const std::vector<K::UIVertex> v = UploadedVertices(raw);
    ASSERT_EQ(4u, v.size());
    EXPECT_FLOAT_EQ(0.0f, v[0].position.x);
    // The odd width 101 is set against the next even number, 102, so the quad ends at about 200.02
    // instead of 202. The height 64 is even and reaches the full 64.
    EXPECT_FLOAT_EQ(101.0f / 102.0f * 202.0f, v[2].position.x);
    EXPECT_FLOAT_EQ(64.0f, v[2].position.y);

    raw->set_uvRect(K::Rect(0.5f, 0, 0.5f, 1));
    raw->SetNativeSize();
    // Half of 101 is 50.5. Rounding halves to the even number would give 50 and fail here.
    EXPECT_FLOAT_EQ(51.0f, rect->get_rect().m_Width) << "half of 101, rounded away from zero";
}
} // namespace
} // namespace uigraphics
