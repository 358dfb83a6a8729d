// The text mesh component: its geometry placed from the cached layout by anchor, alignment,
// character size and the font's pixel scale; the mesh handed to a MeshRenderer added later; the
// built-in font when none is set; the rebuild after a font texture rebuild.
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Filters/Misc/TextMesh.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/Recording/RecordingGfxDevice.h"
#include "Runtime/IMGUI/TextMeshGenerator2.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "tests/Support/EngineMessages.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TestGameObjects.h"

namespace
{
Font* gBuiltin = nullptr;

class TextMeshTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartEngineClassesWithMessagesOnce(); }
    void SetUp() override
    {
        SetGfxDevice(&device);
        TextMeshGenerator2::Flush();
        font = MakeFont();
        gBuiltin = font;
        Font::Services services;
        services.builtinFont = [] { return gBuiltin; };
        services.rebuildTextMeshes = &TextMesh::ApplyToAllMeshes;
        Font::SetServices(services);
    }
    void TearDown() override
    {
        TextMeshGenerator2::Flush();
        DestroyAllGameObjectsAndComponents();
        DestroySingleObject(font);
        Font::SetServices(Font::Services());
        gBuiltin = nullptr;
        SetGfxDevice(nullptr);
    }
    // A static font of 10-pixel glyphs: 'A' 6 wide, 'B' 8 wide, space 4, pixel scale 0.1.
    static Font* MakeFont()
    {
        Font* f = static_cast<Font*>(Object::Produce(ClassID(Font)));
        f->Reset();
        f->SetFontSize(10);
        f->SetAsciiStartOffset(32);
        f->SetLineSpacing(12.0F);
        f->SetPixelScale(0.1F);
        std::vector<Font::CharacterInfo> rects;
        for (auto [code, width] : {std::pair<int, float>{'A', 6.0F}, {'B', 8.0F}, {' ', 4.0F}})
        {
            Font::CharacterInfo info;
            info.index = code - 32;
            info.width = width;
            info.vert = Rectf(0.0F, 0.0F, width, -10.0F);
            info.uv = Rectf(0.0F, 0.0F, 0.1F, 0.1F);
            rects.push_back(info);
        }
        f->GetCharacterRects() = rects;
        f->CacheRects();
        return f;
    }
    // An active game object with a text mesh (and a MeshRenderer unless asked otherwise).
    TextMesh* NewTextMesh(const char* text, bool withRenderer = true)
    {
        GameObject* go = NewGameObjectWithTransform("text", true);
        auto* mesh = static_cast<TextMesh*>(Object::Produce(ClassID(TextMesh)));
        mesh->Reset();
        mesh->SetText(text);
        go->AddComponentInternal(mesh);
        if (withRenderer)
            AddComponent(*go, ClassID(MeshRenderer));
        return mesh;
    }
    static std::vector<Vector3f> Positions(const Mesh& mesh)
    {
        std::vector<Vector3f> out(mesh.GetVertexCount());
        if (!out.empty())
            mesh.ExtractVertexArray(out.data());
        return out;
    }
    static MeshRenderer* RendererOf(TextMesh& text) { return text.GetGameObject().QueryComponent<MeshRenderer>(); }

    RecordingGfxDevice device;
    Font* font = nullptr;
};

TEST_F(TextMeshTest, UpperLeftTextTurnsTheCachedLayoutYUpAtPixelScale)
{
    TextMesh* text = NewTextMesh("AB");
    text->SetFont(font);
    text->SetOffsetZ(2.0F);
    text->ApplyToMesh();
    const std::vector<Vector3f> cached = Positions(
        *TextMeshGenerator2::Get(u"AB", font, 0, 0, 0, 4, 1, true, false, ColorRGBA32(255, 255, 255, 255), 0, 0)
             .GetMesh());
    const std::vector<Vector3f> placed = Positions(*text->GetMesh());
    ASSERT_EQ(cached.size(), placed.size());
    ASSERT_FALSE(cached.empty());
    bool tenDown = false;
    for (size_t i = 0; i < cached.size(); ++i)
    {
        EXPECT_NEAR(0.1F * cached[i].x, placed[i].x, 1e-5F);
        EXPECT_NEAR(-0.1F * cached[i].y, placed[i].y, 1e-5F);
        EXPECT_NEAR(2.0F + 0.1F * cached[i].z, placed[i].z, 1e-5F);
        if (cached[i].y == 10.0F)
        {
            tenDown = true;
            EXPECT_NEAR(-1.0F, placed[i].y, 1e-5F);
        }
    }
    EXPECT_TRUE(tenDown);
    // The renderer draws the component's own mesh, whose box follows the geometry.
    EXPECT_EQ(PPtr<Mesh>(text->GetMesh()), RendererOf(*text)->GetSharedMesh());
    const AABB& cachedBox =
        TextMeshGenerator2::Get(u"AB", font, 0, 0, 0, 4, 1, true, false, ColorRGBA32(255, 255, 255, 255), 0, 0)
            .GetMesh()
            ->GetBounds();
    EXPECT_NEAR(-0.1F * cachedBox.GetMax().y, text->GetMesh()->GetBounds().GetMin().y, 1e-4F);
    EXPECT_NEAR(0.1F * cachedBox.GetMax().x, text->GetMesh()->GetBounds().GetMax().x, 1e-4F);
}

TEST_F(TextMeshTest, MiddleCentreTextIsCentredOnTheOrigin)
{
    TextMesh* text = NewTextMesh("AB");
    text->SetAnchor(4);
    text->SetAlignment(1);
    text->SetCharacterSize(2.0F);
    text->ApplyToMesh();
    const AABB& box = text->GetMesh()->GetBounds();
    EXPECT_NEAR(0.0F, box.GetCenter().x, 1e-4F);
    // 14 pixels wide at 0.1 × 2 per pixel.
    EXPECT_NEAR(2.8F, box.GetMax().x - box.GetMin().x, 1e-4F);
}

TEST_F(TextMeshTest, WithoutAFontTheBuiltinFontLaysItOut)
{
    TextMesh* text = NewTextMesh("A");
    EXPECT_EQ(font, text->GetFont());
    text->ApplyToMesh();
    // The glyph's quad and the layout's closing quad.
    EXPECT_EQ(8, text->GetMesh()->GetVertexCount());
}

TEST_F(TextMeshTest, ARendererAddedLaterGetsTheMeshAtOnceAndAMissingOneIsSkipped)
{
    TextMesh* text = NewTextMesh("A", false);
    text->ApplyToMesh(); // no renderer: nothing to give the mesh to
    EXPECT_EQ(nullptr, text->GetGameObject().QueryComponent<MeshRenderer>());
    AddComponent(text->GetGameObject(), ClassID(MeshRenderer));
    EXPECT_EQ(PPtr<Mesh>(text->GetMesh()), RendererOf(*text)->GetSharedMesh());
}

TEST_F(TextMeshTest, AFontTextureRebuildRebuildsEveryTextMesh)
{
    TextMesh* text = NewTextMesh("A");
    text->ApplyToMesh();
    text->SetText("AB A");
    const int before = text->GetMesh()->GetVertexCount();
    font->ApplyToMeshes();
    EXPECT_EQ(before + 12, text->GetMesh()->GetVertexCount());
}
} // namespace

namespace
{
TEST_F(TextMeshTest, AMeshDeletedBeforeItsComponentIsMadeAgainAndNotDeletedTwice)
{
    // At shut-down the engine deletes every object in id order: the mesh may go first.
    TextMesh* text = NewTextMesh("A");
    Mesh* first = text->GetMesh();
    const int firstID = first->GetInstanceID();
    delete_object_internal(first);
    Mesh* again = text->GetMesh();
    ASSERT_NE(nullptr, again);
    EXPECT_NE(firstID, again->GetInstanceID());
    text->ApplyToMesh();
    EXPECT_EQ(8, again->GetVertexCount());
    // Deleting the component now takes only the live mesh with it.
    const int againID = again->GetInstanceID();
    DestroySingleObject(text);
    EXPECT_EQ(nullptr, Object::IDToPointer(againID));
}
} // namespace
