// A card picture as the full-size card loads it: the content builder's stored bundle, opened with
// AssetBundle.CreateFromMemory by the bundle manager, gives the texture widget its atlas's
// material with the colour texture and the alpha map, opaque on the columns asked for and clear
// after them. Sizes and columns that make no picture are refused.
#include <stdexcept>
#include <string>

#include "game/core/AssetBundleManager.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/rendering/Material.h"
#include "scripting-api/rendering/Texture.h"
#include "tests/Support/StoredBundles.h"
#include "tests/game/core/ContentTestSupport.h"
#include "tools/content/AtlasBundles.h"
#include "zunda/UITexture.h"

namespace contenttest
{
namespace
{
using KestoEngine::GameObject;

class CardPictureBundleTest : public ContentTest
{
protected:
    testsupport::BundleLoading loading;
};

KestoEngine::Texture2D* TextureOf(KestoEngine::Material* material, const char* property)
{
    return static_cast<KestoEngine::Texture2D*>(material->GetTexture(brask::String::New(property)));
}

TEST_F(CardPictureBundleTest, TheStoredPictureGivesTheWidgetTheCombiningMaterialWithItsColourAndAlphaMap)
{
    content::CardPictureSpec spec;
    spec.name = "10101_CS";
    spec.width = 8;
    spec.height = 4;
    spec.opaqueColumns = 3;
    WriteFile(PersistentPath(spec.name), content::BuildCardPictureBundle(spec));

    brask::Ref<GameObject> go = GameObject::New(brask::String::New("picture"));
    brask::Ref<zunda::UITexture> widget = go->AddComponent<zunda::UITexture>();
    widget->set_enabled(false);
    game::AssetBundleManager::get_Instance()->ExecutePlayTextureAssetLoad(
        go.Get(), brask::String::New(spec.name.c_str()), KestoEngine::TypeOfClass(brask::ClassOf<zunda::UITexture>()),
        game::eASSETSHADER::NONE);
    ASSERT_TRUE(FramesUntil([&] { return widget->get_enabled() && widget->get_material() != nullptr; }));

    // The shader is parsed for the device the player draws on (the running player's acceptance
    // shows its name); here the material's textures are what counts.
    KestoEngine::Material* material = widget->get_material();
    KestoEngine::Texture2D* colour = TextureOf(material, "_MainTex");
    KestoEngine::Texture2D* alpha = TextureOf(material, "_AlphaMap");
    ASSERT_NE(colour, nullptr);
    ASSERT_NE(alpha, nullptr);
    ASSERT_EQ(alpha->get_width(), spec.width);
    // The alpha map's red channel: opaque left of the column asked for, clear from it on.
    for (int x = 0; x < spec.width; ++x)
    {
        // Texel x exactly: the sampler reads texel centres at whole multiples of the texel size.
        const float u = static_cast<float>(x) / static_cast<float>(spec.width);
        EXPECT_FLOAT_EQ(alpha->GetPixelBilinear(u, 0.5f).r, x < spec.opaqueColumns ? 1.0f : 0.0f) << "column " << x;
        const KestoEngine::Color c = colour->GetPixelBilinear(u, 0.5f);
        EXPECT_NEAR(c.r * 255.0f, spec.colour[0], 0.5f);
        EXPECT_NEAR(c.g * 255.0f, spec.colour[1], 0.5f);
        EXPECT_NEAR(c.b * 255.0f, spec.colour[2], 0.5f);
    }
}

TEST(CardPictureBundles, SizesAndColumnsThatMakeNoPictureAreRefused)
{
    struct Case
    {
        int width, height, opaqueColumns;
    };
    for (const Case& c : {Case{0, 4, 0}, Case{4, 0, 0}, Case{4, 4, -1}, Case{4, 4, 5}})
    {
        content::CardPictureSpec spec;
        spec.name = "1_CS";
        spec.width = c.width;
        spec.height = c.height;
        spec.opaqueColumns = c.opaqueColumns;
        EXPECT_THROW(content::BuildCardPictureBundle(spec), std::invalid_argument)
            << c.width << " x " << c.height << ", " << c.opaqueColumns;
    }
}
} // namespace
} // namespace contenttest
