/*
 * Covers the shared list of stencil copies that StencilMaterial keeps, one entry per pair of base
 * material and id. Add returns a copy set up for the id and counts its holders, and Remove takes
 * one holder away and drops the entry at the last. The list is static, so the fixture's base
 * empties it around each test, and the exact counts here depend on that.
 */
#include <gtest/gtest.h>

#include <string>

#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "scripting-api/rendering/Material.h"
#include "scripting-api/rendering/Shader.h"
#include "scripting-api/ui/graphics/StencilMaterial.h"
#include "tests/Support/LogCapture.h"
#include "tests/scripting-api/ui/graphics/UIGraphicsTest.h"

namespace
{
using KestoEngine::UI::StencilMaterial;

class StencilMaterialTest : public UIGraphicsTest
{
protected:
    // A material named `name` on a shader with the given extra properties.
    static KestoEngine::Material* MaterialWith(const char* name, const std::string& properties)
    {
        // The properties text is pasted into the shader source after _Color, so it must be valid
        // property syntax. An empty string gives a shader without stencil properties, the case Add
        // refuses.
        auto* shader = static_cast<Shader*>(Object::Produce(ClassID(Shader)));
        shader->Reset();
        shader->SetScript("Shader \"Test/Stencil\" { Properties { _MainTex (\"Base\", 2D) = \"white\" {} _Color "
                          "(\"Tint\", Color) = (1, 1, 1, 1) " +
                          properties + " } SubShader { Pass { Tags { \"LightMode\"=\"ShadowCaster\" } } } }");
        auto* material = KestoEngine::Material::New(HandleOf<KestoEngine::Shader>(shader));
        material->set_name(Str(name));
        return material;
    }
    static ::Material* Engine(KestoEngine::Material* m) { return static_cast<::Material*>(EngineObject(m)); }
    static std::string Name(KestoEngine::Material* m) { return Utf8(m->get_name()); }
};

const char* const kStencilProperties =
    "_Stencil (\"Stencil ID\", Float) = 0 _StencilComp (\"Stencil Comparison\", Float) = 8";

TEST_F(StencilMaterialTest, OneCopyPerMaterialAndIdTestingEqualToTheId)
{
    KestoEngine::Material* base = MaterialWith("Panel", kStencilProperties);
    // The copy carries id 1 and comparison 3 in place of the default 8, and its name joins the id
    // and the base's name. The base keeps its 8, so other users of it draw as before.
    KestoEngine::Material* first = StencilMaterial::Add(base, 1);
    ASSERT_NE(nullptr, first);
    EXPECT_NE(base, first);
    EXPECT_EQ("Stencil 1 (Panel)", Name(first));
    EXPECT_FLOAT_EQ(1.0f, Engine(first)->GetFloat(Fennic::FastPropertyName("_Stencil")));
    EXPECT_FLOAT_EQ(3.0f, Engine(first)->GetFloat(Fennic::FastPropertyName("_StencilComp")));
    EXPECT_FLOAT_EQ(8.0f, Engine(base)->GetFloat(Fennic::FastPropertyName("_StencilComp"))) << "the base is untouched";
    EXPECT_EQ(first, StencilMaterial::Add(base, 1));
    KestoEngine::Material* deeper = StencilMaterial::Add(base, 3);
    EXPECT_NE(first, deeper);
    // Three calls to Add leave two entries: the repeated id 1 raised the count of the first entry
    // to 2, and id 3 made its own.
    ASSERT_EQ(2, StencilMaterial::List()->get_Count());
    EXPECT_EQ(2, StencilMaterial::List()->get_Item(0)->count);

    // The copy lives until its last holder gives it back.
    StencilMaterial::Remove(first);
    EXPECT_TRUE(brask::IsAlive(first));
    // The second Remove matches the second Add and takes the count from 1 to 0. The entry leaves
    // the list, and the copy for id 3 moves up to index 0.
    StencilMaterial::Remove(first);
    ASSERT_EQ(1, StencilMaterial::List()->get_Count());
    EXPECT_EQ(deeper, StencilMaterial::List()->get_Item(0)->customMat.Get());
    StencilMaterial::Remove(base); // not a copy: nothing happens
    StencilMaterial::Remove(nullptr);
    EXPECT_EQ(1, StencilMaterial::List()->get_Count());
}

TEST_F(StencilMaterialTest, NoCopyForIdZeroNullOrAMaterialWithoutStencilProperties)
{
    KestoEngine::Material* base = MaterialWith("Panel", kStencilProperties);
    KestoEngine::Material* plain = MaterialWith("Plain", "");
    LogCapture log;
    EXPECT_EQ(nullptr, StencilMaterial::Add(base, 0));
    EXPECT_EQ(nullptr, StencilMaterial::Add(nullptr, 1));
    // Id 0 and a null base are refused silently. This has to be checked before the plain material
    // is tried, since that refusal logs a message.
    EXPECT_EQ(0u, LogCapture::Size());
    EXPECT_EQ(nullptr, StencilMaterial::Add(plain, 1));
    EXPECT_EQ(1, LogCapture::Count("Material Plain doesn't have stencil properties")) << LogCapture::All();
    // A refused call must not leave an entry behind.
    EXPECT_EQ(0, StencilMaterial::List()->get_Count());
}
} // namespace
