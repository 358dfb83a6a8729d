// The battle atlas maker over the content builder's card-picture bundles in the persistent
// folder: the illustrations load six at a time (the last batch shows what is left and hides the
// rest), each picture and each thumbnail is listed once, reward cards get thumbnails only, the
// finished atlas reaches the thumbnail manager and the callback once, and a second build reuses
// the widget lists.
#include <map>
#include <set>
#include <string>
#include <vector>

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
    // Cards of characters `ids`; each picture's bundle stored once.
    BattleAtlasMaker::CardList* Cards(const std::vector<int32_t>& ids, uint8_t upgrades = 0)
    {
        auto* list = BattleAtlasMaker::CardList::New();
        for (int32_t id : ids)
        {
            InvenCard* card = InvenCard::New(0, id, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, upgrades, 0, 0, false);
            list->Add(card);
            const std::string picture = ResourceManager::get_Instance()->GetCardImageCSName(card)->ToUTF8();
            if (m_Stored.insert(picture).second)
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
} // namespace
} // namespace atlastest
