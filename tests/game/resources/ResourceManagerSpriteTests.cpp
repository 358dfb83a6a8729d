// The resource names that act on widgets in the toolkit's test world: the team-rank mark, the
// sprite's original scale from its atlas entry, the card picture moved by its art's facing, and
// the thumbnails and icons drawn from the atlas manager's atlases.
#include <gtest/gtest.h>

#include "game/cards/RarityStarsHelper.h"
#include "game/core/ThumbnailAtlasManager.h"
#include "game/player/PlayerAssetManager.h"
#include "game/resources/ResourceManager.h"
#include "game/data/RowLoader.h"
#include "game/tables/TableHolders.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/Support/TestAtlas.h"
#include "tests/zunda/ZundaWorld.h"
#include "zunda/UIAtlas.h"
#include "zunda/UIPanel.h"
#include "zunda/UISprite.h"

using KestoEngine::Vector3;
using KGameObject = KestoEngine::GameObject;
using KTransform = KestoEngine::Transform;

namespace
{
// Gives each test a panel as the root of its widgets and the resource manager to call.
// ResourceManagerAtlases builds on it, so a change to this set-up reaches the tests of both
// fixtures.
class ResourceManagerSprites : public zundatest::ZundaWorld
{
protected:
    void SetUp() override
    {
        // The world comes first, because NewObject below creates its objects in it.
        ZundaWorld::SetUp();
        root = NewObject("Panel");
        root->AddComponent<zunda::UIPanel>();
        rm = game::ResourceManager::get_Instance();
    }
    // Each sprite hangs under the panel and starts with the scale 7 by 9, which no atlas entry in
    // these tests has. A test can therefore tell a scale left alone from one that was set. The
    // parent matters too: the rarity stars look for their place on it when no other is given.
    zunda::UISprite* Sprite(const char* name)
    {
        KGameObject* go = NewObject(name, root.Get());
        go->get_transform()->set_localScale(Vector3(7.0f, 9.0f, 1.0f));
        return go->AddComponent<zunda::UISprite>();
    }
    brask::Ref<KGameObject> root;
    game::ResourceManager* rm = nullptr;
};

TEST_F(ResourceManagerSprites, TeamRankMarkNamesTheLowerCaseRank)
{
    zunda::UISprite* mark = Sprite("Rank");
    // The capacities are out of order and share one sprite, so every call has to replace the name
    // left by the one before.
    const std::pair<int32_t, const char*> cases[] = {
        {6500, "RankMark_aaa"}, {999, "RankMark_d"}, {12000, "RankMark_sss"}};
    for (const auto& [capacity, name] : cases)
    {
        rm->SetSprTeamCapacity(mark, capacity);
        EXPECT_EQ(mark->get_spriteName()->ToUTF8(), name);
    }
}

TEST_F(ResourceManagerSprites, OriginScaleFromTheAtlasEntryOnlyWhenThereIsOne)
{
    // The entry has two rectangles, 40 by 10 and, inside it, 28 by 10 starting at x 6. Their
    // different widths show which one the scale is taken from.
    zunda::UIAtlas* atlas =
        testatlas::MakeAtlas("Cards", 64, 16,
                             {{"card", KestoEngine::Rect(0, 0, 40, 10), KestoEngine::Rect(6, 0, 28, 10),
                               KestoEngine::Color32(255, 255, 255, 255)}});
    zunda::UISprite* noAtlas = Sprite("NoAtlas");
    rm->SetSpriteOriginScale(noAtlas);
    EXPECT_EQ(noAtlas->get_transform()->get_localScale(), Vector3(7.0f, 9.0f, 1.0f));

    zunda::UISprite* unknown = Sprite("Unknown");
    unknown->set_atlas(atlas);
    // The atlas is there but holds no entry of this name, the second way in which the scale must
    // stay as it was.
    unknown->set_spriteName(Str("none"));
    rm->SetSpriteOriginScale(unknown);
    EXPECT_EQ(unknown->get_transform()->get_localScale(), Vector3(7.0f, 9.0f, 1.0f));

    zunda::UISprite* card = Sprite("Card");
    card->set_atlas(atlas);
    card->set_spriteName(Str("card"));
    rm->SetSpriteOriginScale(card);
    // The width is 28, from the inner rectangle, not the 40 of the outer one.
    EXPECT_EQ(card->get_transform()->get_localScale(), Vector3(28.0f, 10.0f, 1.0f));
}

TEST_F(ResourceManagerSprites, CardPictureMovesByTheFacingOfItsSkinOrCharacter)
{
    KGameObject* img = NewObject("Img", root.Get());
    KTransform* tr = img->get_transform();
    // The expected shifts belong to this x scale: at 8 the picture goes to 1, -1 or 0. Another
    // scale here would call for other numbers in the table below.
    tr->set_localScale(Vector3(8.0f, 1.0f, 1.0f));
    game::Character* character = game::Character::New();
    game::CharacterSkin* skin = game::CharacterSkin::New();
    struct Case
    {
        game::eChRotation charRotation;
        bool withSkin;
        game::eChRotation skinRotation;
        float x;
    };
    // Without a skin the character's facing decides: L gives 1, R gives -1 and C gives 0. The
    // skin's facing in those rows is only a filler, as a null skin is passed.
    const Case cases[] = {{game::eChRotation::L, false, game::eChRotation::C, 1.0f},
                          {game::eChRotation::R, false, game::eChRotation::C, -1.0f},
                          {game::eChRotation::C, false, game::eChRotation::C, 0.0f},
                          {game::eChRotation::L, true, game::eChRotation::R, -1.0f}}; // the skin's facing wins
    for (const Case& c : cases)
    {
        // Put back before each case, so that x must be replaced and not added to: starting from 5,
        // facing L ends at 1, not at 6. The y of 2 and z of 3 have to survive.
        tr->set_localPosition(Vector3(5.0f, 2.0f, 3.0f));
        character->set_Ch_Rotation(c.charRotation);
        skin->set_Ch_Rotation(c.skinRotation);
        rm->AdjustPositionFriendListCardImg(tr, character, c.withSkin ? skin : nullptr);
        EXPECT_EQ(tr->get_localPosition(), Vector3(c.x, 2.0f, 3.0f));
    }
    tr->set_localPosition(Vector3(5.0f, 2.0f, 3.0f));
    // With neither a character nor a skin there is no facing to go by, and even x keeps its 5.
    rm->AdjustPositionFriendListCardImg(tr, nullptr, nullptr);
    EXPECT_EQ(tr->get_localPosition(), Vector3(5.0f, 2.0f, 3.0f));
}
} // namespace

namespace
{
using game::Character;
using game::CharacterSkin;
namespace TableHolders = game::TableHolders;
using game::ThumbnailAtlasManager;

// Adds an atlas manager filled by hand with small atlases, so that a test can check which atlas a
// sprite was given by looking at its name.
class ResourceManagerAtlases : public ResourceManagerSprites
{
protected:
    void SetUp() override
    {
        ResourceManagerSprites::SetUp();
        // Reset before the instance is fetched, so the lists filled below belong to a manager that
        // holds nothing from an earlier test.
        ThumbnailAtlasManager::ResetForTests();
        atlases = ThumbnailAtlasManager::get_Instance();
        // Only seasons 1 and 2 are held. A test that needs a season without an atlas uses 3, so
        // adding a third one here would break it.
        for (const char* name : {"ThumbnailSeason1", "ThumbnailSeason2"})
            atlases->m_ThumbnailAtlasList->Add(Atlas(name));
        atlases->m_BossIconAtlas = Atlas("BossIcon");
        atlases->m_SkillIconAtlas = Atlas("SkillIcon");
    }
    // Undoes the shared state the tests change: the atlas manager, the row tables and the boss
    // icon number. The base class goes last, the reverse of SetUp.
    void TearDown() override
    {
        ThumbnailAtlasManager::ResetForTests();
        TableHolders::Reset();
        game::PlayerAssetManager::get_Instance().set_BossPointIcon(0);
        ResourceManagerSprites::TearDown();
    }
    // The single entry "x" only gives the atlas some content. Names such as "501_CI" are not in
    // it, so the tests compare the sprite's name and atlas, not a drawn picture.
    static zunda::UIAtlas* Atlas(const char* name)
    {
        return testatlas::MakeAtlas(name, 16, 16,
                                    {{"x", KestoEngine::Rect(0, 0, 8, 8), KestoEngine::Rect(0, 0, 8, 8),
                                      KestoEngine::Color32(255, 255, 255, 255)}});
    }
    static std::string AtlasName(zunda::UISprite* sprite)
    {
        return sprite->get_atlas() != nullptr ? sprite->get_atlas()->get_name()->ToUTF8() : std::string("<none>");
    }
    brask::Ref<ThumbnailAtlasManager> atlases;
};

TEST_F(ResourceManagerAtlases, ThumbnailsTakeThePictureAndSeasonOfTheSkinOrEvolutionOrTheCharacter)
{
    // Character 10101 has three skin slots: 700 has no row, 701 has picture 901 in season 2, and
    // 702 has a row with season 0. Its first evolution leads through Evol_ID 1 to character 10102,
    // with picture 502 in season 2. Each source thus has its own picture number, and the result
    // shows which one was used.
    const char* characters =
        "<C>"
        "<Character Ch_ID=\"10101\" Ch_Number=\"10101\" Ch_Image_ID=\"501\" Ch_Season=\"1\" Ch_Evolution1=\"1\" "
        "Ch_Skin1=\"700\" Ch_Skin2=\"701\" Ch_Skin3=\"702\"/>"
        "<Character Ch_ID=\"10102\" Ch_Number=\"10101\" Ch_Image_ID=\"502\" Ch_Season=\"2\"/>"
        "</C>";
    const char* evolutions = "<E><Evolution Evol_ID=\"1\" Evol_Result=\"10102\"/></E>";
    const char* skins = "<S><CharacterSkin skin_id=\"701\" image_id=\"901\" Ch_Season=\"2\"/>"
                        "<CharacterSkin skin_id=\"702\" image_id=\"902\" Ch_Season=\"0\"/></S>";
    TableHolders::SetCharacters(game::KeyRows<Character>(game::ReadXmlRows(Character::kRowClass, characters)));
    TableHolders::SetEvolutions(
        game::KeyRows<game::Evolution>(game::ReadXmlRows(game::Evolution::kRowClass, evolutions)));
    TableHolders::SetCharacterSkins(game::KeyRows<CharacterSkin>(game::ReadXmlRows(CharacterSkin::kRowClass, skins)));
    Character* c = TableHolders::GetCharacter(10101);
    ASSERT_NE(c, nullptr);
    struct Case
    {
        const char* what;
        uint8_t basic, special;
        const char* atlas;
        const char* sprite;
    };
    // The special number picks a skin slot and goes before the basic one. Special 2 is slot 2,
    // skin 701, so 901 in season 2. Basic 2 with special 0 takes the first evolution, character
    // 10102, so 502. A special number that leads to no usable skin ends at the character's own
    // 501, even when basic is 2.
    const Case cases[] = {
        {"the character itself", 0, 0, "ThumbnailSeason1", "501_CI"},
        {"the special skin's picture in its season", 0, 2, "ThumbnailSeason2", "901_CI"},
        {"a skin row of season 0: the character's own", 0, 3, "ThumbnailSeason1", "501_CI"},
        {"a skin slot without its row: the character's own, not the evolution", 2, 1, "ThumbnailSeason1", "501_CI"},
        {"the basic skin's evolution character", 2, 0, "ThumbnailSeason2", "502_CI"},
        {"a slot beyond the skins (server data): the character's own", 0, 4, "ThumbnailSeason1", "501_CI"},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.what);
        // A new sprite for each case, so that no atlas or name is carried over from the one
        // before.
        zunda::UISprite* thumb = Sprite("Thumb");
        rm->SetCharThumbnailImgSpr(thumb, c, 0, false, nullptr, k.basic, k.special);
        EXPECT_EQ(AtlasName(thumb), k.atlas);
        EXPECT_EQ(thumb->get_spriteName()->ToUTF8(), k.sprite);
    }
    // An atlas of the right name stays, whichever object it is; a season not held gives none.
    zunda::UISprite* named = Sprite("Named");
    // A second object with the name of the held season 1 atlas. Comparing the pointers afterwards
    // shows that the name decided and the atlas was not swapped.
    zunda::UIAtlas* sameName = Atlas("ThumbnailSeason1");
    named->set_atlas(sameName);
    rm->SetCharThumbnailImgSpr(named, c, 0, false, nullptr, 0, 0);
    EXPECT_EQ(named->get_atlas(), sameName);
    // This changes the row inside the shared table, which TearDown clears. Season 3 has no atlas,
    // so the sprite loses the one it had while its picture name is still set.
    c->set_Ch_Season(3);
    rm->SetCharThumbnailImgSpr(named, c, 0, false, nullptr, 0, 0);
    EXPECT_EQ(named->get_atlas(), nullptr);
    EXPECT_EQ(named->get_spriteName()->ToUTF8(), "501_CI");
    // No character: nothing changes.
    rm->SetCharThumbnailImgSpr(named, static_cast<Character*>(nullptr), 0, true, nullptr, 0, 0);
    EXPECT_EQ(named->get_spriteName()->ToUTF8(), "501_CI");
}

TEST_F(ResourceManagerAtlases, RarityStarsGoOnTheStarParentOnceWithTheThumbnailAsBackground)
{
    const char* characters =
        "<C>"
        "<Character Ch_ID=\"1\" Ch_Number=\"1\" Ch_Image_ID=\"11\" Ch_Season=\"1\" Ch_Value=\"4\"/>"
        "<Character Ch_ID=\"2\" Ch_Number=\"2\" Ch_Image_ID=\"12\" Ch_Season=\"1\" Ch_Value=\"5\" "
        "Ch_Sorttype=\"3\"/>"
        "</C>";
    TableHolders::SetCharacters(game::KeyRows<Character>(game::ReadXmlRows(Character::kRowClass, characters)));
    zunda::UISprite* thumb = Sprite("Thumb");
    // The 2 is the upgrade count and true asks for the stars. No star parent is given, so they go
    // on the sprite's parent, the panel: rarity 4 plus 2 upgrades makes 6.
    rm->SetCharThumbnailImgSpr(thumb, TableHolders::GetCharacter(1), 2, true, nullptr, 0, 0);
    auto* stars = root->GetComponent<game::RarityStarsHelper>();
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(stars->get_BackGroundObj(), thumb->get_gameObject());
    EXPECT_EQ(stars->m_Value, 6);
    EXPECT_EQ(stars->m_EvolStep, 0);
    // A special card shows its own rarity, whatever its upgrades; the helper is reused.
    rm->SetCharThumbnailImgSpr(thumb, TableHolders::GetCharacter(2), 2, true, nullptr, 0, 0);
    // The same pointer means that the second call filled the helper already there and did not add
    // another to the panel.
    EXPECT_EQ(root->GetComponent<game::RarityStarsHelper>(), stars);
    // Character 2 differs by its Ch_Sorttype of 3: its rarity 5 stays 5 and does not become 7 with
    // the two upgrades.
    EXPECT_EQ(stars->m_Value, 5);
    // A star parent given takes the stars instead.
    KGameObject* other = NewObject("Other", root.Get());
    rm->SetCharThumbnailImgSpr(thumb, TableHolders::GetCharacter(1), 0, true, other->get_transform(), 0, 0);
    ASSERT_NE(other->GetComponent<game::RarityStarsHelper>(), nullptr);
    EXPECT_EQ(other->GetComponent<game::RarityStarsHelper>()->m_Value, 4);
    // The panel's helper still has the 5 of the call before, so a given star parent leaves it
    // alone.
    EXPECT_EQ(stars->m_Value, 5);
}

TEST_F(ResourceManagerAtlases, BossAndSkillIconsComeFromTheirAtlases)
{
    // The stored number is the default: the call without a number gives icon 4, and the explicit 7
    // further down takes its place.
    game::PlayerAssetManager::get_Instance().set_BossPointIcon(4);
    zunda::UISprite* boss = Sprite("Boss");
    rm->SetBossPointIconSpr(boss);
    EXPECT_EQ(AtlasName(boss), "BossIcon");
    EXPECT_EQ(boss->get_spriteName()->ToUTF8(), "Trans_Ev_Icon_4");
    rm->SetBossPointIconSpr(boss, 7);
    EXPECT_EQ(boss->get_spriteName()->ToUTF8(), "Trans_Ev_Icon_7");
    EXPECT_EQ(boss->get_atlas(), atlases->GetBossIconAtlas());

    zunda::UISprite* skill = Sprite("Skill");
    // Starts on a thumbnail atlas, so the check shows that a wrong atlas is replaced, not just
    // that a missing one is filled in.
    skill->set_atlas(atlases->GetThumbnailAtlas(1));
    rm->SetSkillIconSpr(skill, Str("icon_77"));
    EXPECT_EQ(skill->get_atlas(), atlases->GetSkillIconAtlas());
    EXPECT_EQ(skill->get_spriteName()->ToUTF8(), "icon_77");
}
} // namespace
