// A card picture as the full-size card loads it: the content builder's stored bundle, opened with
// AssetBundle.CreateFromMemory by the bundle manager, gives the texture widget its atlas's
// material with the colour texture and the alpha map, opaque on the columns asked for and clear
// after them. Sizes and columns that make no picture are refused. Two cards of the design table
// show two pictures of their own; a card whose picture is not there leaves its widget blank.
#include <array>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>

#include "game/core/AssetBundleManager.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/rendering/Material.h"
#include "scripting-api/rendering/Texture.h"
#include "tests/Support/StoredBundles.h"
#include "tests/game/core/ContentTestSupport.h"
#include "tools/content/AtlasBundles.h"
#include "tools/content/MatchFixture.h"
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

// The content build's picture of the design table's character `id` ("<picture>_CS" of its row).
content::CardPictureSpec TablePicture(int32_t id)
{
    for (const content::CardPictureSpec& picture : content::CharacterCardPictures())
        if (picture.name == std::to_string(id) + "_CS")
            return picture;
    ADD_FAILURE() << "no card picture of character " << id;
    return {};
}

TEST_F(CardPictureBundleTest, TwoCardsOfTheTableShowTwoPicturesAndACardWithoutOneKeepsItsWidgetBlank)
{
    // Two held cards of the design data (each row its own picture id), stored as the on-demand
    // download stores them.
    const content::CardPictureSpec first = TablePicture(content::matchfixture::kHeldFirstId);
    const content::CardPictureSpec second = TablePicture(content::matchfixture::kHeldFirstId + 1);
    for (const content::CardPictureSpec* picture : {&first, &second})
        WriteFile(PersistentPath(picture->name), content::BuildCardPictureBundle(*picture));
    struct Shown
    {
        brask::Ref<GameObject> go;
        brask::Ref<zunda::UITexture> widget;
    };
    const auto load = [](const std::string& name) {
        Shown shown{GameObject::New(brask::String::New(name.c_str())), nullptr};
        shown.widget = shown.go->AddComponent<zunda::UITexture>();
        shown.widget->set_enabled(false);
        game::AssetBundleManager::get_Instance()->ExecutePlayTextureAssetLoad(
            shown.go.Get(), brask::String::New(name.c_str()),
            KestoEngine::TypeOfClass(brask::ClassOf<zunda::UITexture>()), game::eASSETSHADER::NONE);
        return shown;
    };
    Shown a = load(first.name);
    Shown b = load(second.name);
    // The collection book's placeholder has no picture (0): "0_CS" is neither stored nor listed.
    Shown none = load("0_CS");
    ASSERT_TRUE(FramesUntil([&] {
        return a.widget->get_enabled() && b.widget->get_enabled() &&
               game::AssetBundleManager::get_Instance()->GetCreateingAssetBundle(brask::String::New("0_CS")) == nullptr;
    }));

    // Each widget draws its own card's colour, and the mark stands in another band: both read
    // in the picture's second column, the ground beside the portrait.
    const auto texelAt = [](const Shown& shown, float u, float v) {
        return TextureOf(shown.widget->get_material(), "_MainTex")->GetPixelBilinear(u, v);
    };
    const auto texel = [&texelAt](const Shown& shown, float v) {
        return texelAt(shown,
                       1.0f / static_cast<float>(TextureOf(shown.widget->get_material(), "_MainTex")->get_width()), v);
    };
    const auto bandCentre = [](const content::CardPictureSpec& picture, int band) {
        // Bands count from the top; texture v runs from the bottom row.
        const int rows = picture.height / 8;
        return 1.0f - (static_cast<float>(band * rows) + rows / 2.0f) / static_cast<float>(picture.height);
    };
    ASSERT_NE(first.markBand, second.markBand);
    for (const auto& [shown, picture, other] : {std::tuple{&a, &first, &second}, std::tuple{&b, &second, &first}})
    {
        SCOPED_TRACE(picture->name);
        const KestoEngine::Color plain = texel(*shown, bandCentre(*picture, other->markBand));
        EXPECT_NEAR(plain.r * 255.0f, picture->colour[0], 0.5f);
        EXPECT_NEAR(plain.g * 255.0f, picture->colour[1], 0.5f);
        EXPECT_NEAR(plain.b * 255.0f, picture->colour[2], 0.5f);
        const KestoEngine::Color mark = texel(*shown, bandCentre(*picture, picture->markBand));
        EXPECT_GT(mark.r + mark.g + mark.b, plain.r + plain.g + plain.b + 0.2f) << "the mark is lighter";
        // The portrait: its face in the card's colour at the middle, its hair above the brow and
        // its eyes darker.
        const KestoEngine::Color face = texelAt(*shown, 0.5f, 0.5f);
        EXPECT_NEAR(face.r * 255.0f, picture->colour[0], 0.5f);
        const KestoEngine::Color hair = texelAt(*shown, 0.5f, 1.0f - 0.25f);
        EXPECT_LT(hair.r + hair.g + hair.b, plain.r + plain.g + plain.b - 0.3f) << "no hair drawn";
        const KestoEngine::Color eye = texelAt(*shown, 0.42f, 1.0f - 0.47f);
        EXPECT_LT(eye.r + eye.g + eye.b, plain.r + plain.g + plain.b - 0.3f) << "no eye drawn";
    }
    const auto colourOf = [](const content::CardPictureSpec& picture) {
        return std::array<uint8_t, 3>{picture.colour[0], picture.colour[1], picture.colour[2]};
    };
    EXPECT_NE(colourOf(first), colourOf(second));

    // The missing picture ends its load without a result: the widget stays off with no material,
    // and no load object is left behind.
    EXPECT_FALSE(none.widget->get_enabled());
    EXPECT_EQ(none.widget->get_material(), nullptr);
    EXPECT_EQ(CountNamed("TextureLoadObject0_CS"), 0);
}

TEST_F(CardPictureBundleTest, EveryGachaBannerTheTabsNameIsStoredWithTheFaceInTheMiddleOfAWidePicture)
{
    // The names the gacha tabs ask for: the friend-point tab's, and the rare tab's six of the
    // design data's event 12.
    std::map<std::string, content::CardPictureSpec> stored;
    for (const content::CardPictureSpec& picture : content::GachaBannerPictures())
        stored[picture.name] = picture;
    std::set<std::array<uint8_t, 3>> colours;
    for (const char* name :
         {"gachaBanner_FP_manager", "gachaBanner_event_red12", "gachaBanner_event_green12", "gachaBanner_event_blue12",
          "gachaBanner_event_yellow12", "gachaBanner_event_violet12", "gachaBanner_event_legend12"})
    {
        ASSERT_EQ(stored.count(name), 1u) << name;
        const content::CardPictureSpec& picture = stored[name];
        colours.insert({picture.colour[0], picture.colour[1], picture.colour[2]});
    }
    EXPECT_EQ(colours.size(), 7u) << "each banner in a colour of its own";

    const content::CardPictureSpec& red = stored["gachaBanner_event_red12"];
    ASSERT_GT(red.width, red.height);
    WriteFile(PersistentPath(red.name), content::BuildCardPictureBundle(red));
    brask::Ref<GameObject> go = GameObject::New(brask::String::New("banner"));
    brask::Ref<zunda::UITexture> widget = go->AddComponent<zunda::UITexture>();
    widget->set_enabled(false);
    game::AssetBundleManager::get_Instance()->ExecutePlayTextureAssetLoad(
        go.Get(), brask::String::New(red.name.c_str()), KestoEngine::TypeOfClass(brask::ClassOf<zunda::UITexture>()),
        game::eASSETSHADER::NONE);
    ASSERT_TRUE(FramesUntil([&] { return widget->get_enabled() && widget->get_material() != nullptr; }));
    KestoEngine::Texture2D* colour = TextureOf(widget->get_material(), "_MainTex");
    ASSERT_NE(colour, nullptr);
    const auto sum = [colour](float u, float v) {
        const KestoEngine::Color c = colour->GetPixelBilinear(u, v);
        return (c.r + c.g + c.b) * 255.0f;
    };
    const float plain = static_cast<float>(red.colour[0] + red.colour[1] + red.colour[2]);
    // The face in the banner's colour at the middle, the hair above its brow darker; at the
    // hair's height beside the face's square the colour stays plain (the face is not stretched
    // over the width).
    EXPECT_NEAR(sum(0.5f, 0.5f), plain, 1.5f);
    EXPECT_LT(sum(0.5f, 0.78f), plain - 60.0f) << "no hair drawn";
    const float square = static_cast<float>(red.height) / static_cast<float>(red.width);
    EXPECT_NEAR(sum(0.5f - square * 0.45f, 0.7f), plain, 1.5f);
    EXPECT_NEAR(sum(0.5f + square * 0.45f, 0.7f), plain, 1.5f);
}

TEST(CardPictureBundles, SizesAndColumnsThatMakeNoPictureAreRefused)
{
    struct Case
    {
        int width, height, opaqueColumns, markBand;
    };
    for (const Case& c :
         {Case{0, 4, 0, -1}, Case{4, 0, 0, -1}, Case{4, 4, -1, -1}, Case{4, 4, 5, -1}, Case{4, 4, 4, 8}})
    {
        content::CardPictureSpec spec;
        spec.name = "1_CS";
        spec.width = c.width;
        spec.height = c.height;
        spec.opaqueColumns = c.opaqueColumns;
        spec.markBand = c.markBand;
        EXPECT_THROW(content::BuildCardPictureBundle(spec), std::invalid_argument)
            << c.width << " x " << c.height << ", " << c.opaqueColumns << ", mark " << c.markBand;
    }
}
} // namespace
} // namespace contenttest
