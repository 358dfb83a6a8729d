#include <gtest/gtest.h>

#include <vector>

#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/ui/graphics/Image.h"
#include "scripting-api/ui/graphics/VertexEffects.h"
#include "tests/scripting-api/ui/layout/UILayoutWorld.h"

namespace uilayout
{
namespace
{
namespace K = KestoEngine;
namespace UI = KestoEngine::UI;

class VertexEffectTest : public UILayoutWorld
{
protected:
    // A 100 x 100 image of the colour on a fresh canvas, its geometry built once.
    UI::Image* NewImage(K::Color color)
    {
        K::Canvas* canvas = NewCanvas("Canvas");
        UI::Image* image = AddGraphic<UI::Image>(NewElement("Image", canvas->get_gameObject(), 100, 100));
        image->set_color(color);
        RenderStep();
        m_Plain = UploadedVertices(image);
        return image;
    }
    std::vector<K::UIVertex> m_Plain;
};

TEST_F(VertexEffectTest, AShadowDrawsATintedOffsetQuadBehindTheGraphic)
{
    const struct
    {
        float alpha;
        bool useGraphicAlpha;
        uint8_t shadowAlpha;
    } cases[] = {
        {1.0f, true, 127},
        {128.0f / 255.0f, true, 63},
        {128.0f / 255.0f, false, 127},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.shadowAlpha);
        UI::Image* image = NewImage(K::Color(1, 1, 1, c.alpha));
        ASSERT_EQ(4u, m_Plain.size());
        UI::Shadow* shadow = image->get_gameObject()->AddComponent<UI::Shadow>();
        shadow->set_useGraphicAlpha(c.useGraphicAlpha);
        RenderStep();
        std::vector<K::UIVertex> out = UploadedVertices(image);
        ASSERT_EQ(8u, out.size());
        for (size_t i = 0; i < 4; ++i)
        {
            EXPECT_FLOAT_EQ(m_Plain[i].position.x + 1, out[i].position.x);
            EXPECT_FLOAT_EQ(m_Plain[i].position.y - 1, out[i].position.y);
            EXPECT_EQ(0, out[i].color.r);
            EXPECT_EQ(c.shadowAlpha, out[i].color.a);
            EXPECT_FLOAT_EQ(m_Plain[i].position.x, out[i + 4].position.x) << "the graphic's own quad last";
            EXPECT_EQ(m_Plain[i].color.a, out[i + 4].color.a);
        }
    }
}

TEST_F(VertexEffectTest, AnOutlineDrawsFourDiagonalCopiesAndADisabledShadowAddsNothing)
{
    UI::Image* image = NewImage(K::Color(1, 1, 1, 1));
    image->get_gameObject()->AddComponent<UI::Shadow>()->set_enabled(false);
    image->get_gameObject()->AddComponent<UI::Outline>();
    RenderStep();
    std::vector<K::UIVertex> out = UploadedVertices(image);
    ASSERT_EQ(20u, out.size());
    const float offsets[4][2] = {{1, -1}, {1, 1}, {-1, -1}, {-1, 1}};
    for (size_t copy = 0; copy < 5; ++copy)
        for (size_t i = 0; i < 4; ++i)
        {
            SCOPED_TRACE(copy * 4 + i);
            const K::UIVertex& v = out[copy * 4 + i];
            float dx = copy < 4 ? offsets[copy][0] : 0;
            float dy = copy < 4 ? offsets[copy][1] : 0;
            EXPECT_FLOAT_EQ(m_Plain[i].position.x + dx, v.position.x);
            EXPECT_FLOAT_EQ(m_Plain[i].position.y + dy, v.position.y);
            EXPECT_EQ(copy < 4 ? 127 : 255, v.color.a);
        }
}

TEST_F(VertexEffectTest, TheEffectDistanceIsClampedAndTinyChangesDirtyNothing)
{
    UI::Image* image = NewImage(K::Color(1, 1, 1, 1));
    UI::Shadow* shadow = image->get_gameObject()->AddComponent<UI::Shadow>();
    shadow->set_effectDistance(K::Vector2(1000, -5));
    EXPECT_FLOAT_EQ(600, shadow->get_effectDistance().x);
    EXPECT_FLOAT_EQ(-5, shadow->get_effectDistance().y);
    RenderStep();
    ASSERT_EQ(0, GraphicQueueCount());
    shadow->set_effectDistance(K::Vector2(600.000005f, -5));
    EXPECT_EQ(0, GraphicQueueCount());
    shadow->set_effectDistance(K::Vector2(2, 2));
    EXPECT_EQ(1, GraphicQueueCount());
}

TEST_F(VertexEffectTest, PositionAsUV1CopiesThePositionAndNothingElse)
{
    UI::Image* image = NewImage(K::Color(1, 1, 1, 1));
    image->get_gameObject()->AddComponent<UI::PositionAsUV1>();
    RenderStep();
    std::vector<K::UIVertex> out = UploadedVertices(image);
    ASSERT_EQ(4u, out.size());
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_FLOAT_EQ(out[i].position.x, out[i].uv1.x);
        EXPECT_FLOAT_EQ(out[i].position.y, out[i].uv1.y);
        EXPECT_FLOAT_EQ(m_Plain[i].uv0.x, out[i].uv0.x);
        EXPECT_EQ(m_Plain[i].color.a, out[i].color.a);
    }

    // A single vertex off the quad's corners.
    UI::PositionAsUV1* effect = image->GetComponent<UI::PositionAsUV1>();
    auto* verts = UI::BaseVertexEffect::VertexList::New();
    K::UIVertex v{};
    v.position = K::Vector3(12.5f, -3, 0);
    v.uv0 = K::Vector2(0.25f, 0.75f);
    verts->Add(v);
    effect->ModifyVertices(verts);
    EXPECT_FLOAT_EQ(12.5f, verts->get_Item(0).uv1.x);
    EXPECT_FLOAT_EQ(-3, verts->get_Item(0).uv1.y);
    EXPECT_FLOAT_EQ(0.25f, verts->get_Item(0).uv0.x);
}
} // namespace
} // namespace uilayout
