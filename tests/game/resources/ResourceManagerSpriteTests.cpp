// The resource names that act on widgets in the toolkit's test world: the team-rank mark, the
// sprite's original scale from its atlas entry, and the card picture moved by its art's facing.
#include <gtest/gtest.h>

#include "game/resources/ResourceManager.h"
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
class ResourceManagerSprites : public zundatest::ZundaWorld
{
protected:
    void SetUp() override
    {
        ZundaWorld::SetUp();
        root = NewObject("Panel");
        root->AddComponent<zunda::UIPanel>();
        rm = game::ResourceManager::get_Instance();
    }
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
    zunda::UIAtlas* atlas =
        testatlas::MakeAtlas("Cards", 64, 16,
                             {{"card", KestoEngine::Rect(0, 0, 40, 10), KestoEngine::Rect(6, 0, 28, 10),
                               KestoEngine::Color32(255, 255, 255, 255)}});
    zunda::UISprite* noAtlas = Sprite("NoAtlas");
    rm->SetSpriteOriginScale(noAtlas);
    EXPECT_EQ(noAtlas->get_transform()->get_localScale(), Vector3(7.0f, 9.0f, 1.0f));

    zunda::UISprite* unknown = Sprite("Unknown");
    unknown->set_atlas(atlas);
    unknown->set_spriteName(Str("none"));
    rm->SetSpriteOriginScale(unknown);
    EXPECT_EQ(unknown->get_transform()->get_localScale(), Vector3(7.0f, 9.0f, 1.0f));

    zunda::UISprite* card = Sprite("Card");
    card->set_atlas(atlas);
    card->set_spriteName(Str("card"));
    rm->SetSpriteOriginScale(card);
    EXPECT_EQ(card->get_transform()->get_localScale(), Vector3(28.0f, 10.0f, 1.0f));
}

TEST_F(ResourceManagerSprites, CardPictureMovesByTheFacingOfItsSkinOrCharacter)
{
    KGameObject* img = NewObject("Img", root.Get());
    KTransform* tr = img->get_transform();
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
    const Case cases[] = {{game::eChRotation::L, false, game::eChRotation::C, 1.0f},
                          {game::eChRotation::R, false, game::eChRotation::C, -1.0f},
                          {game::eChRotation::C, false, game::eChRotation::C, 0.0f},
                          {game::eChRotation::L, true, game::eChRotation::R, -1.0f}}; // the skin's facing wins
    for (const Case& c : cases)
    {
        tr->set_localPosition(Vector3(5.0f, 2.0f, 3.0f));
        character->set_Ch_Rotation(c.charRotation);
        skin->set_Ch_Rotation(c.skinRotation);
        rm->AdjustPositionFriendListCardImg(tr, character, c.withSkin ? skin : nullptr);
        EXPECT_EQ(tr->get_localPosition(), Vector3(c.x, 2.0f, 3.0f));
    }
    tr->set_localPosition(Vector3(5.0f, 2.0f, 3.0f));
    rm->AdjustPositionFriendListCardImg(tr, nullptr, nullptr);
    EXPECT_EQ(tr->get_localPosition(), Vector3(5.0f, 2.0f, 3.0f));
}
} // namespace
