// The draw call's uploads: the vertex limits and their messages, the alternating meshes with the
// index list built once per quad count, and the clip shader variants.
#include <gc/gc.h>
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Shaders/Material.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "tests/zunda/ZundaWorld.h"
#include "zunda/UIGeometry.h"

namespace zundatest
{
namespace
{
using KestoEngine::Color32;
using KestoEngine::Vector2;
using KestoEngine::Vector3;
using zunda::BetterList;
using zunda::UIDrawCall;

class ZundaDrawCall : public ZundaWorld
{
protected:
    void SetUp() override
    {
        ZundaWorld::SetUp();
        // The batch lists live in a geometry the collector is told about.
        zunda::UIGeometry* geometry = zunda::UIGeometry::New();
        keep = brask::GCHandle(geometry);
        verts = geometry->verts.Get();
        uvs = geometry->uvs.Get();
        cols = geometry->cols.Get();
        dc = NewObject("_UIDrawCall [Atlas]")->AddComponent<UIDrawCall>();
        dc->set_material(NewMaterial("Atlas", "Unlit/Transparent Colored (SoftClip)"));
    }
    void Batch(int32_t count)
    {
        verts->Clear();
        uvs->Clear();
        cols->Clear();
        for (int32_t i = 0; i < count; ++i)
        {
            verts->Add(Vector3(float(i), 0, 0));
            uvs->Add(Vector2(0, 0));
            cols->Add(Color32(255, 255, 255, 255));
        }
    }

    brask::GCHandle keep;
    BetterList<Vector3>* verts = nullptr;
    BetterList<Vector2>* uvs = nullptr;
    BetterList<Color32>* cols = nullptr;
    UIDrawCall* dc = nullptr;
};

TEST_F(ZundaDrawCall, BatchesBelowTheLimitInQuadsUploadAndOthersClearTheMesh)
{
    struct Case
    {
        int32_t count;
        bool uploads;
        const char* error;
    };
    const Case cases[] = {
        {8, true, nullptr},
        {6, false, "UIWidgets must fill the buffer with 4 vertices per quad. Found 6"},
        {64996, true, nullptr},
        {65000, false, "Too many vertices on one panel: 65000"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.count);
        Batch(8);
        dc->Set(verts, nullptr, nullptr, uvs, cols);
        LogCapture::Lines().clear();
        Batch(c.count);
        dc->Set(verts, nullptr, nullptr, uvs, cols);
        Mesh* shown = ShownMesh(dc);
        ASSERT_NE(nullptr, shown);
        EXPECT_EQ(c.uploads ? c.count : 0, shown->GetVertexCount());
        if (c.error != nullptr)
            EXPECT_TRUE(LogCapture::Contains(c.error)) << LogCapture::All();
        else
            EXPECT_EQ(c.count / 4 * 6, int(shown->GetTotalndexCount()));
    }
    Batch(8);
    cols->Pop(); // colours short of the vertices
    dc->Set(verts, nullptr, nullptr, uvs, cols);
    EXPECT_TRUE(LogCapture::Contains("4 vertices per quad. Found 8"));
}

TEST_F(ZundaDrawCall, SameCountUploadsAlternateMeshesAndReuseTheirTriangles)
{
    Batch(8);
    dc->Set(verts, nullptr, nullptr, uvs, cols);
    Mesh* first = ShownMesh(dc);
    EXPECT_EQ(1, IndexUploadsWhenDrawn(first)); // new mesh: its triangles are given once
    dc->Set(verts, nullptr, nullptr, uvs, cols);
    Mesh* second = ShownMesh(dc);
    ASSERT_NE(first, second);
    EXPECT_EQ(1, IndexUploadsWhenDrawn(second));
    EXPECT_EQ(std::string("Mesh1 for Atlas"), first->GetName());
    EXPECT_TRUE(first->IsDynamic());

    dc->Set(verts, nullptr, nullptr, uvs, cols);
    EXPECT_EQ(0, IndexUploadsWhenDrawn(first));
    dc->Set(verts, nullptr, nullptr, uvs, cols);
    EXPECT_EQ(0, IndexUploadsWhenDrawn(second));
    EXPECT_EQ(12u, second->GetTotalndexCount());
    EXPECT_EQ(4, dc->get_triangles());

    Batch(12); // a new quad count rebuilds the indices for the next mesh
    dc->Set(verts, nullptr, nullptr, uvs, cols);
    EXPECT_EQ(1, IndexUploadsWhenDrawn(first));
    EXPECT_EQ(18u, first->GetTotalndexCount());
}

TEST_F(ZundaDrawCall, ABatchWhoseCountChangesWithinTheMostItHeldMakesNoNewArrays)
{
    // Widgets shown and hidden, labels given texts of other lengths: once the batch held its most
    // vertices, its arrays and index list keep their room, and each mesh shows the batch it was given.
    Batch(16);
    dc->Set(verts, nullptr, nullptr, uvs, cols);
    dc->Set(verts, nullptr, nullptr, uvs, cols); // both meshes of the pair made
    const size_t before = GC_get_total_bytes();
    for (int round = 0; round < 3; ++round)
        for (int32_t count : {8, 12, 4, 4, 16, 8})
        {
            SCOPED_TRACE(count);
            Batch(count);
            verts->buffer->Data()[count - 1] = Vector3(float(round), 7, 0);
            dc->Set(verts, nullptr, nullptr, uvs, cols);
            Mesh* shown = ShownMesh(dc);
            ASSERT_NE(nullptr, shown);
            ASSERT_EQ(count, shown->GetVertexCount());
            std::vector<uint32_t> triangles;
            shown->GetTriangles(triangles);
            ASSERT_EQ(size_t(count / 4 * 6), triangles.size());
            EXPECT_EQ((std::vector<uint32_t>{uint32_t(count - 4), uint32_t(count - 3), uint32_t(count - 2),
                                             uint32_t(count - 2), uint32_t(count - 1), uint32_t(count - 4)}),
                      std::vector<uint32_t>(triangles.end() - 6, triangles.end()));
            std::vector<Vector3f> positions(static_cast<size_t>(count));
            shown->ExtractVertexArray(positions.data());
            EXPECT_EQ(Vector3f(1, 0, 0), positions[1]);
            EXPECT_EQ(Vector3f(float(round), 7, 0), positions[static_cast<size_t>(count - 1)]);
            EXPECT_EQ(count / 2, dc->get_triangles());
        }
    EXPECT_EQ(before, GC_get_total_bytes()) << "bytes of the collected heap made by the refills";
    // A colour patch of the head of a shrunk batch reaches the mesh shown.
    Batch(8);
    dc->Set(verts, nullptr, nullptr, uvs, cols);
    const Color32 red[4] = {Color32(255, 0, 0, 255), Color32(255, 0, 0, 255), Color32(255, 0, 0, 255),
                            Color32(255, 0, 0, 255)};
    ASSERT_TRUE(dc->PatchColors(4, red, 4));
    EXPECT_FALSE(dc->PatchColors(8, red, 4)) << "past the batch, within the arrays' room";
    dc->CommitPatches();
    Mesh* shown = ShownMesh(dc);
    ASSERT_EQ(8, shown->GetVertexCount());
    std::vector<ColorRGBA32> colors(8);
    shown->ExtractColorArray(colors.data());
    EXPECT_EQ(ColorRGBA32(255, 255, 255, 255), colors[3]);
    EXPECT_EQ(ColorRGBA32(255, 0, 0, 255), colors[4]);
}

TEST_F(ZundaDrawCall, ClippingLooksUpTheVariantOfTheBaseShaderOrFallsBackToNone)
{
    Batch(4);
    dc->Set(verts, nullptr, nullptr, uvs, cols);
    dc->set_clipping(UIDrawCall::Clipping::AlphaClip);
    dc->set_clipRange(KestoEngine::Vector4(10, 20, 50, 25));
    dc->set_clipSoftness(Vector2(0, 5));
    dc->OnWillRenderObject();
    EXPECT_FALSE(dc->get_isClipped()); // no " (AlphaClip)" variant yet
    EXPECT_EQ(UIDrawCall::Clipping::None, dc->get_clipping());

    AddShader("Unlit/Transparent Colored (AlphaClip)");
    dc->set_clipping(UIDrawCall::Clipping::AlphaClip);
    dc->OnWillRenderObject();
    ASSERT_TRUE(dc->get_isClipped());
    KestoEngine::Material* clipped = dc->mClippedMat.Get();
    EXPECT_EQ("Unlit/Transparent Colored (AlphaClip)", clipped->get_shader()->get_name()->ToUTF8());
    // What the script material handed the engine material.
    ::Material& engineClipped = ReadOnlyScriptingObjectOfType<::Material>(clipped).GetReference();
    const Fennic::FastPropertyName mainTex("_MainTex");
    EXPECT_EQ(Vector2f(-10.0f / 50, -20.0f / 25), engineClipped.GetTextureOffset(mainTex));
    EXPECT_EQ(Vector2f(1.0f / 50, 1.0f / 25), engineClipped.GetTextureScale(mainTex));
    EXPECT_EQ(ColorRGBAf(1000, 5, 0, 0), engineClipped.GetColor(Fennic::FastPropertyName("_ClipSharpness")));
    KestoEngine::MeshRenderer* ren = dc->get_gameObject()->GetComponent<KestoEngine::MeshRenderer>();
    EXPECT_EQ(clipped, ren->get_sharedMaterial());

    // A moved clip range reaches the material at the next draw, and so do the values the draw
    // call last set once the clipped material has taken the shared one's properties again.
    dc->set_clipRange(KestoEngine::Vector4(4, 8, 20, 40));
    dc->OnWillRenderObject();
    EXPECT_EQ(Vector2f(-4.0f / 20, -8.0f / 40), engineClipped.GetTextureOffset(mainTex));
    EXPECT_EQ(ColorRGBAf(1000, 8, 0, 0), engineClipped.GetColor(Fennic::FastPropertyName("_ClipSharpness")));
    AddShader("Unlit/Depth Cutout");
    dc->set_depthPass(true); // the materials are made again before the next draw
    dc->OnWillRenderObject();
    ASSERT_EQ(clipped, dc->mClippedMat.Get());
    EXPECT_EQ(Vector2f(-4.0f / 20, -8.0f / 40), engineClipped.GetTextureOffset(mainTex));
    EXPECT_EQ(Vector2f(1.0f / 20, 1.0f / 40), engineClipped.GetTextureScale(mainTex));
    dc->set_depthPass(false);

    dc->set_clipping(UIDrawCall::Clipping::None);
    dc->OnWillRenderObject();
    EXPECT_FALSE(dc->get_isClipped());
    EXPECT_EQ(dc->get_material(), ren->get_sharedMaterial());
}
} // namespace
} // namespace zundatest
