// The battle atlas maker over the content builder's card-picture bundles in the persistent
// folder: the illustrations load six at a time (the last batch shows what is left and hides the
// rest), each picture and each thumbnail is listed once, reward cards get thumbnails only, the
// finished atlas reaches the thumbnail manager and the callback once, and a second build reuses
// the widget lists.
#include <cstdio>
#include <map>
#include <type_traits>
#include <set>
#include <string>
#include <vector>

#include "game/cards/RarityStarsHelper.h"
#include "game/core/ThumbnailAtlasManager.h"
#include "game/match/BattleAtlasMaker.h"
#include "game/player/InvenCard.h"
#include "game/resources/ResourceManager.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/Support/CardTestWorld.h"
#include "tests/Support/RegisteredShaders.h"
#include "tests/Support/StoredBundles.h"
#include "tests/game/core/ContentTestSupport.h"
#include "tools/content/AtlasBundles.h"
#include "scripting-api/rendering/Material.h"
#include "scripting-api/rendering/Shader.h"
#include "scripting-api/rendering/Texture.h"
#include "zunda/UILabel.h"
#include "zunda/UIAtlas.h"
#include "zunda/UISprite.h"
#include "zunda/UITexture.h"

namespace atlastest
{
// Counts the completions it is told of.
class AtlasProbe : public brask::Object
{
    BRASK_CLASS(AtlasProbe, brask::Object)
public:
    int32_t m_Calls;
    brask::Ref<zunda::UIAtlas> m_Atlas;
    void Done(zunda::UIAtlas* atlas)
    {
        ++m_Calls;
        m_Atlas = atlas;
    }
};
void AtlasProbe::Register(brask::ClassBuilder<AtlasProbe>& c)
{
    c.Name("", "BattleAtlasProbe").Method("Done", &AtlasProbe::Done);
}

namespace
{
using namespace game;
using KestoEngine::GameObject;
using KestoEngine::Vector3;

class BattleAtlasTest : public contenttest::ContentTest
{
protected:
    void SetUp() override
    {
        ContentTest::SetUp();
        // The atlas's material.
        FindOrMakeRegisteredShader("Unlit/Transparent Colored");
        // Characters 1..10 (pictures 1_CS ..); 11 and 12 are reward characters.
        for (int32_t id = 1; id <= 12; ++id)
        {
            Character* c = world.AddCharacter(id, 3, 10, 20, 1.0f);
            c->set_Ch_Image_ID(id);
            c->set_Ch_Season(1);
        }
    }
    // The first season's thumbnail atlas, which the build releases once the thumbnails are drawn.
    static void AddThumbnailAtlas()
    {
        GameObject* go = GameObject::New(brask::String::New("Thumbnail1"));
        auto* atlas = go->AddComponent<zunda::UIAtlas>();
        atlas->set_spriteMaterial(
            KestoEngine::Material::New(KestoEngine::Shader::Find(brask::String::New("Unlit/Transparent Colored"))));
        ThumbnailAtlasManager* thumbs = ThumbnailAtlasManager::get_Instance();
        thumbs->m_ThumbnailAtlasList->Clear();
        thumbs->m_ThumbnailAtlasList->Add(atlas);
    }
    // A maker with `thumbs` thumbnail sprites (each with a star group) and `images` illustration
    // widgets, each widget at its own place.
    BattleAtlasMaker* Maker(int thumbs, int images)
    {
        GameObject* root = GameObject::New(brask::String::New("maker"));
        auto* maker = root->AddComponent<BattleAtlasMaker>();
        auto parent = [&](const char* name) {
            GameObject* go = GameObject::New(brask::String::New(name));
            go->get_transform()->set_parent(root->get_transform());
            return go->get_transform();
        };
        maker->m_ThumbnailsParent = parent("thumbs");
        maker->m_StarsParent = parent("stars");
        maker->m_ImgsParent = parent("imgs");
        auto child = [](KestoEngine::Transform* under, const std::string& name, float x, float y, float size) {
            GameObject* go = GameObject::New(brask::String::New(name));
            go->get_transform()->set_parent(under);
            go->get_transform()->set_localPosition(Vector3(x, y, 0));
            go->get_transform()->set_localScale(Vector3(size, size, 1));
            return go;
        };
        for (int i = 0; i < thumbs; ++i)
        {
            const std::string n = (i < 10 ? "t0" : "t") + std::to_string(i);
            child(maker->m_ThumbnailsParent.Get(), n, -500.0f + 52.0f * i, 480.0f, 52.0f)
                ->AddComponent<zunda::UISprite>();
            child(maker->m_StarsParent.Get(), n, 0, 0, 1);
        }
        for (int i = 0; i < images; ++i)
        {
            const std::string n = (i < 10 ? "i0" : "i") + std::to_string(i);
            GameObject* go = child(maker->m_ImgsParent.Get(), n, -450.0f + 40.0f * (i % 22), -100.0f, 40.0f);
            auto* widget = go->AddComponent<zunda::UITexture>();
            widget->set_enabled(false);
        }
        return maker;
    }
    // Cards of characters `ids`; each picture's bundle stored once, but for the characters in
    // `unstored` (their pictures never arrive).
    BattleAtlasMaker::CardList* Cards(const std::vector<int32_t>& ids, uint8_t upgrades = 0,
                                      const std::set<int32_t>& unstored = {})
    {
        auto* list = BattleAtlasMaker::CardList::New();
        for (int32_t id : ids)
        {
            InvenCard* card = InvenCard::New(0, id, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, upgrades, 0, 0, false);
            list->Add(card);
            const std::string picture = ResourceManager::get_Instance()->GetCardImageCSName(card)->ToUTF8();
            if (unstored.count(id) == 0 && m_Stored.insert(picture).second)
            {
                content::CardPictureSpec spec;
                spec.name = picture;
                spec.width = 8;
                spec.height = 8;
                spec.opaqueColumns = 4;
                WriteFile(PersistentPath(picture), content::BuildCardPictureBundle(spec));
            }
        }
        return list;
    }
    static int Shown(BattleAtlasMaker* maker, int from, int to)
    {
        int shown = 0;
        for (int i = from; i < to; ++i)
            shown += maker->m_ImgTextureList->get_Item(i)->get_gameObject()->get_activeSelf() ? 1 : 0;
        return shown;
    }
    static std::vector<std::string> SpriteNames(zunda::UIAtlas* atlas)
    {
        std::vector<std::string> names;
        for (const auto& s : *atlas->get_spriteList())
            names.push_back(s->name->ToUTF8());
        return names;
    }

    testsupport::BundleLoading loading;
    card_test::CardTestWorld world;
    std::set<std::string> m_Stored;
};

TEST_F(BattleAtlasTest, TwentyCardsOnTwentyTwoWidgetsLoadInBatchesOfSixAndEachPictureIsListedOnce)
{
    BattleAtlasMaker* maker = Maker(24, 22);
    // Twenty team cards over ten characters (each twice), two reward cards.
    std::vector<int32_t> ids;
    for (int i = 0; i < 20; ++i)
        ids.push_back(1 + i % 10);
    BattleAtlasMaker::CardList* rewards = Cards({11, 12});
    auto* probe = brask::NewObject<AtlasProbe>();
    const brask::GCHandle keep(probe);
    AddThumbnailAtlas();
    maker->Make(Cards(ids), rewards, nullptr, BattleAtlasMaker::OnMade::Create(probe, "Done"));
    EXPECT_FALSE(maker->get_IsMakeCompleted());
    // The fourth batch: widgets 18 and 19 shown, 20 and 21 hidden.
    bool sawLastBatch = false;
    EXPECT_TRUE(FramesUntil(
        [&] {
            if (!sawLastBatch && Shown(maker, 18, 20) == 2 && !maker->m_ImgTextureList->get_Item(18)->get_enabled())
                sawLastBatch = Shown(maker, 20, 22) == 0;
            return probe->m_Calls > 0;
        },
        2000));
    EXPECT_TRUE(sawLastBatch);
    EXPECT_EQ(probe->m_Calls, 1);
    ASSERT_NE(probe->m_Atlas, nullptr);
    EXPECT_EQ(maker->get_Atlas(), probe->m_Atlas.Get());
    EXPECT_EQ(ThumbnailAtlasManager::get_Instance()->GetBattleAtlas(), probe->m_Atlas.Get());
    EXPECT_LE(maker->m_MaxIllustrationsAlive, BattleAtlasMaker::ImgCntPerRender);

    // Ten pictures, ten team thumbnails and two reward thumbnails, each once; the thumbnails of a
    // character's two cards share one record.
    const std::vector<std::string> names = SpriteNames(probe->m_Atlas.Get());
    const std::set<std::string> distinct(names.begin(), names.end());
    EXPECT_EQ(distinct.size(), names.size());
    EXPECT_EQ(names.size(), 22u);
    EXPECT_EQ(maker->m_SpriteNames->get_Count(), 22);
    // A record's rectangle: the widget's centre moved to the atlas's top-left origin.
    const zunda::UIAtlas::Sprite* first = probe->m_Atlas->get_spriteList()->get_Item(0).Get();
    EXPECT_FLOAT_EQ(first->outer.x(), 512.0f - 500.0f - 26.0f);
    EXPECT_FLOAT_EQ(first->outer.y(), 512.0f - (480.0f + 26.0f) - 1.0f);
    EXPECT_FLOAT_EQ(first->outer.width(), 52.0f);

    // A second build reuses the widget lists and lists its own records.
    zunda::UISprite* firstThumb = maker->m_ThumbnailSpriteList->get_Item(0).Get();
    AddThumbnailAtlas();
    maker->Make(Cards({1}), nullptr, nullptr, BattleAtlasMaker::OnMade::Create(probe, "Done"));
    EXPECT_EQ(maker->m_ThumbnailSpriteList->get_Item(0).Get(), firstThumb);
    ASSERT_TRUE(FramesUntil([&] { return probe->m_Calls == 2; }, 2000));
    EXPECT_EQ(SpriteNames(probe->m_Atlas.Get()).size(), 2u); // one thumbnail, one picture
    EXPECT_FALSE(maker->m_ThumbnailSpriteList->get_Item(1)->get_gameObject()->get_activeSelf());
}

// A maker read from a level comes with its widget lists made but empty; one whose card pictures
// are not all to be had (a bundle missing after its downloads) still makes its atlas, with the
// pictures that arrived and every thumbnail, the missing pictures' widgets hidden.
TEST_F(BattleAtlasTest, AMakerFromALevelAndMissingPicturesStillMakeTheAtlasOfWhatArrived)
{
    const struct
    {
        const char* what;
        bool listsFromLevel;
        std::set<int32_t> unstored;
        size_t pictures;
    } cases[] = {
        {"lists from the level", true, {}, 3},
        {"one picture missing", false, {2}, 2},
        {"lists from the level, every picture missing", true, {1, 2, 3}, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_Stored.clear();
        for (int32_t id = 1; id <= 3; ++id)
            std::remove(PersistentPath(std::to_string(id) + "_CS").c_str());
        BattleAtlasMaker* maker = Maker(24, 22);
        if (c.listsFromLevel)
        {
            maker->m_ThumbnailSpriteList = BattleAtlasMaker::SpriteWidgets::New();
            maker->m_StarTransList = BattleAtlasMaker::TransformList::New();
            maker->m_ImgTextureList = BattleAtlasMaker::TextureWidgets::New();
        }
        auto* probe = brask::NewObject<AtlasProbe>();
        const brask::GCHandle keep(probe);
        AddThumbnailAtlas();
        maker->Make(Cards({1, 2, 3}, 0, c.unstored), nullptr, nullptr, BattleAtlasMaker::OnMade::Create(probe, "Done"));
        EXPECT_EQ(maker->m_ThumbnailSpriteList->get_Count(), 24);
        EXPECT_EQ(maker->m_ImgTextureList->get_Count(), 22);
        ASSERT_TRUE(FramesUntil([&] { return probe->m_Calls == 1; }, 2000)) << "the atlas was never made";
        size_t thumbnails = 0, pictures = 0;
        for (const std::string& name : SpriteNames(probe->m_Atlas.Get()))
            ++(name.find("_CI,") != std::string::npos ? thumbnails : pictures);
        EXPECT_EQ(thumbnails, 3u);
        EXPECT_EQ(pictures, c.pictures);
        EXPECT_EQ(Shown(maker, 0, 3), static_cast<int>(c.pictures)) << "a missing picture's widget is hidden";
        ThumbnailAtlasManager::get_Instance()->DestroyBattleAtlas();
    }
}

// The thumbnail pass hides the star groups once drawn; a build started while they are hidden (the
// next build of a maker) shows them again, so their stars are made and the build completes.
TEST_F(BattleAtlasTest, ABuildStartedWhileTheStarGroupsAreHiddenShowsThemAndCompletes)
{
    BattleAtlasMaker* maker = Maker(24, 22);
    maker->m_StarsParent->get_gameObject()->SetActive(false);
    auto* probe = brask::NewObject<AtlasProbe>();
    const brask::GCHandle keep(probe);
    AddThumbnailAtlas();
    maker->Make(Cards({1, 2}), nullptr, nullptr, BattleAtlasMaker::OnMade::Create(probe, "Done"));
    ASSERT_TRUE(FramesUntil([&] { return probe->m_Calls == 1; }, 2000));
    RarityStarsHelper* stars = maker->m_StarTransList->get_Item(0)->GetComponent<RarityStarsHelper>();
    ASSERT_NE(stars, nullptr);
    EXPECT_NE(stars->get_Stars(), nullptr);
    EXPECT_FALSE(maker->m_StarsParent->get_gameObject()->get_activeSelf()) << "hidden again after the pass";
}

// Inside the match the season thumbnails are dropped: a thumbnail drawn then comes from the battle
// atlas under the card's battle name when the atlas holds the card, and from the season atlas
// again once that is back.
TEST_F(BattleAtlasTest, WhileTheSeasonThumbnailsAreDroppedTheMatchsThumbnailsComeFromTheBattleAtlas)
{
    BattleAtlasMaker* maker = Maker(24, 22);
    auto* probe = brask::NewObject<AtlasProbe>();
    const brask::GCHandle keep(probe);
    AddThumbnailAtlas();
    maker->Make(Cards({1, 2}), Cards({11}), nullptr, BattleAtlasMaker::OnMade::Create(probe, "Done"));
    ASSERT_TRUE(FramesUntil([&] { return probe->m_Calls == 1; }, 2000));
    ThumbnailAtlasManager* atlases = ThumbnailAtlasManager::get_Instance();
    ASSERT_EQ(atlases->GetThumbnailAtlas(1), nullptr) << "the maker drops the season thumbnails";
    zunda::UIAtlas* battle = atlases->GetBattleAtlas();
    ASSERT_NE(battle, nullptr);

    zunda::UISprite* sprite = GameObject::New(brask::String::New("match thumbnail"))->AddComponent<zunda::UISprite>();
    ResourceManager* names = ResourceManager::get_Instance();
    const struct
    {
        int32_t id;
        bool inBattleAtlas;
    } cases[] = {{1, true}, {2, true}, {11, true}, {5, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id);
        InvenCard* card = InvenCard::New(0, c.id, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, 0, 0, 0, false);
        sprite->set_atlas(nullptr);
        names->SetCharThumbnailImgSpr(sprite, card, false, nullptr);
        const std::string battleName =
            names->GetBattleCharThumbnailImgSprName(card->get_CharInfo(), card->get_UpgradedValueCnt())->ToUTF8();
        if (c.inBattleAtlas)
        {
            EXPECT_EQ(sprite->get_atlas(), battle);
            EXPECT_EQ(sprite->get_spriteName()->ToUTF8(), battleName);
        }
        else
        {
            // A card the atlas lacks keeps the season rule (no season atlas to draw from).
            EXPECT_EQ(sprite->get_atlas(), nullptr);
            EXPECT_EQ(sprite->get_spriteName()->ToUTF8(),
                      names->GetCharThumbnailImgSprName(card->get_CharInfo()->get_Ch_Image_ID())->ToUTF8());
        }
    }
    AddThumbnailAtlas();
    names->SetCharThumbnailImgSpr(
        sprite, InvenCard::New(0, 1, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, 0, 0, 0, false), false, nullptr);
    EXPECT_EQ(sprite->get_atlas(), atlases->GetThumbnailAtlas(1));
}

// ---- The sprite records one widget at a time

class BattleAtlasRecords : public BattleAtlasTest
{
protected:
    void SetUp() override
    {
        BattleAtlasTest::SetUp();
        FindOrMakeRegisteredShader("Unlit/Transparent Colored (ColorMask RGBA)");
        maker = Maker(0, 0);
        maker->m_SpriteInfos = zunda::UIAtlas::SpriteList::New();
        maker->m_SpriteNames = BattleAtlasMaker::StringList::New();
        card = Cards({1})->get_Item(0).Get();
    }
    // A widget of type T at `at` with scale `size` under a parent at the origin, with a material
    // of its own on the plain shader.
    template <class T> T* Widget(Vector3 at, float size, bool withPicture = true)
    {
        GameObject* parent = GameObject::New(brask::String::New("parent"));
        GameObject* go = GameObject::New(brask::String::New("widget"));
        go->get_transform()->set_parent(parent->get_transform());
        go->get_transform()->set_localPosition(at);
        go->get_transform()->set_localScale(Vector3(size, size, 1));
        T* widget = go->AddComponent<T>();
        KestoEngine::Material* material = Material();
        if constexpr (std::is_same_v<T, zunda::UISprite>)
        {
            auto* atlas = GameObject::New(brask::String::New("atlas"))->AddComponent<zunda::UIAtlas>();
            atlas->set_spriteMaterial(material);
            widget->set_atlas(atlas);
        }
        else if constexpr (std::is_same_v<T, zunda::UITexture>)
        {
            widget->set_material(material);
            if (withPicture)
                widget->set_mainTexture(Picture("picture_7"));
        }
        return widget;
    }
    static KestoEngine::Material* Material()
    {
        return KestoEngine::Material::New(KestoEngine::Shader::Find(brask::String::New("Unlit/Transparent Colored")));
    }
    static KestoEngine::Texture2D* Picture(const char* name)
    {
        KestoEngine::Texture2D* picture = KestoEngine::Texture2D::New(4, 4);
        picture->set_name(brask::String::New(name));
        return picture;
    }
    static bool Masked(zunda::UIWidget* widget)
    {
        return widget->get_material()->get_shader()->get_name()->ToUTF8().find(BattleAtlasMaker::ColorMaskRGBAStr) !=
               std::string::npos;
    }
    std::vector<std::string> Records()
    {
        std::vector<std::string> out;
        for (const auto& sprite : *maker->m_SpriteInfos)
        {
            const KestoEngine::Rect r = sprite->outer;
            const KestoEngine::Rect in = sprite->inner;
            char text[160];
            std::snprintf(text, sizeof text, "%s (%g, %g, %g, %g)%s", sprite->name->ToUTF8().c_str(), r.x(), r.y(),
                          r.width(), r.height(),
                          in.x() == r.x() && in.y() == r.y() && in.width() == r.width() ? "" : " inner differs");
            out.push_back(text);
        }
        return out;
    }

    BattleAtlasMaker* maker = nullptr;
    InvenCard* card = nullptr;
};

TEST_F(BattleAtlasRecords, ATextureWidgetIsRecordedByItsPictureAtItsPixelRectangleFromTheTopLeft)
{
    zunda::UITexture* widget = Widget<zunda::UITexture>(Vector3(-412, 412, 0), 100.0f);
    maker->SetSpriteInfo(widget, card);
    EXPECT_EQ(Records(), (std::vector<std::string>{"picture_7 (50, 49, 100, 100)"}));
    EXPECT_TRUE(Masked(widget));
    // The parent's place counts too; y runs downward.
    maker->m_SpriteNames->Clear();
    maker->m_SpriteInfos->Clear();
    widget->get_transform()->get_parent()->set_localPosition(Vector3(12, -12, 0));
    maker->SetSpriteInfo(widget, card);
    EXPECT_EQ(Records(), (std::vector<std::string>{"picture_7 (62, 61, 100, 100)"}));
}

TEST_F(BattleAtlasRecords, ASpriteWidgetIsRecordedByTheCardsBattleThumbnail)
{
    zunda::UISprite* widget = Widget<zunda::UISprite>(Vector3(0, 0, 0), 52.0f);
    maker->SetSpriteInfo(widget, card);
    const std::string thumb = ResourceManager::get_Instance()
                                  ->GetBattleCharThumbnailImgSprName(card->get_CharInfo(), card->get_UpgradedValueCnt())
                                  ->ToUTF8();
    EXPECT_EQ(Records(), (std::vector<std::string>{thumb + " (486, 485, 52, 52)"}));
    EXPECT_TRUE(Masked(widget));
}

TEST_F(BattleAtlasRecords, TwoWidgetsOfOneNameGiveOneRecordAndBothAreColourMasked)
{
    zunda::UITexture* a = Widget<zunda::UITexture>(Vector3(-412, 412, 0), 100.0f);
    zunda::UITexture* b = Widget<zunda::UITexture>(Vector3(100, 0, 0), 100.0f);
    maker->SetSpriteInfo(a, card);
    maker->SetSpriteInfo(b, card);
    EXPECT_EQ(Records(), (std::vector<std::string>{"picture_7 (50, 49, 100, 100)"}));
    EXPECT_TRUE(Masked(a));
    EXPECT_TRUE(Masked(b));
    // Back to the plain shader as a list, in one call.
    auto* list = BattleAtlasMaker::TextureWidgets::New();
    list->Add(a);
    list->Add(b);
    BattleAtlasMaker::RestoreShaders(list);
    EXPECT_FALSE(Masked(a));
    EXPECT_FALSE(Masked(b));
    BattleAtlasMaker::ChangeShaders(list);
    EXPECT_TRUE(Masked(a) && Masked(b));
    BattleAtlasMaker::ChangeShaders(static_cast<BattleAtlasMaker::TextureWidgets*>(nullptr));
    BattleAtlasMaker::RestoreShaders(static_cast<BattleAtlasMaker::SpriteWidgets*>(nullptr));
}

TEST_F(BattleAtlasRecords, AnInactiveWidgetAMissingCardANamelessOrMateriallessWidgetRecordNothing)
{
    struct Case
    {
        const char* what;
        bool inactive, noCard, noName, noMaterial;
    };
    const Case cases[] = {
        {"inactive", true, false, false, false},
        {"no card", false, true, false, false},
        {"no picture", false, false, true, false},
        {"no material (a sprite without an atlas)", false, false, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        zunda::UIWidget* widget = nullptr;
        if (c.noMaterial)
        {
            auto* sprite = Widget<zunda::UISprite>(Vector3(0, 0, 0), 10.0f);
            sprite->set_atlas(nullptr);
            maker->SetSpriteInfo(sprite, card);
            widget = sprite;
        }
        else
        {
            auto* texture = Widget<zunda::UITexture>(Vector3(0, 0, 0), 10.0f, !c.noName);
            if (c.inactive)
                texture->get_gameObject()->SetActive(false);
            maker->SetSpriteInfo(texture, c.noCard ? nullptr : card);
            widget = texture;
        }
        EXPECT_TRUE(Records().empty());
        EXPECT_EQ(maker->m_SpriteNames->get_Count(), 0);
        if (widget->get_material() != nullptr)
        {
            EXPECT_FALSE(Masked(widget)) << "the shader stays";
        }
    }
    // A widget of any other kind records nothing.
    zunda::UILabel* label = GameObject::New(brask::String::New("label"))->AddComponent<zunda::UILabel>();
    maker->SetSpriteInfo(label, card);
    EXPECT_TRUE(Records().empty());
}
} // namespace
} // namespace atlastest
