// Atlases: the replacement chain, the loop it never forms, sprite lookups and matches, pixel sizes
// and the switch between pixel and texture coordinates.
#include <gtest/gtest.h>

#include "Runtime/Graphics/Texture2D.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "tests/zunda/ZundaWorld.h"
#include "zunda/UIAtlas.h"

namespace zundatest
{
namespace
{
using KestoEngine::Rect;
using zunda::UIAtlas;

class ZundaAtlas : public ZundaWorld
{
protected:
    static UIAtlas* NewAtlas(const char* name, std::initializer_list<const char*> sprites)
    {
        UIAtlas* atlas = NewObject(name)->AddComponent<UIAtlas>();
        for (const char* s : sprites)
        {
            UIAtlas::Sprite* sprite = UIAtlas::Sprite::New();
            sprite->name = Str(s);
            atlas->get_spriteList()->Add(sprite);
        }
        return atlas;
    }
    static std::vector<std::string> Names(zunda::BetterList<brask::Ref<brask::String>>* list)
    {
        std::vector<std::string> names;
        for (const brask::Ref<brask::String>& s : *list)
            names.push_back(Utf8(s.Get()));
        return names;
    }
};

TEST_F(ZundaAtlas, AReplacementAnswersForTheAtlasAndNeverFormsATwoAtlasLoop)
{
    UIAtlas* a = NewAtlas("A", {"a"});
    UIAtlas* b = NewAtlas("B", {"b", "btn"});
    a->set_spriteMaterial(NewMaterial("A material"));
    b->set_spriteMaterial(NewMaterial("B material"));
    b->set_pixelSize(2.0f);
    a->set_replacement(b);
    EXPECT_EQ(b->get_spriteMaterial(), a->get_spriteMaterial());
    EXPECT_EQ(2.0f, a->get_pixelSize());
    EXPECT_EQ(b->get_spriteList(), a->get_spriteList());
    EXPECT_EQ(nullptr, a->GetSprite(Str("a")));
    EXPECT_NE(nullptr, a->GetSprite(Str("btn")));
    EXPECT_TRUE(UIAtlas::CheckIfRelated(b, a));

    b->set_replacement(a); // B's link to A would close a loop: A's link to B goes first
    EXPECT_EQ(nullptr, a->get_replacement());
    EXPECT_EQ(a, b->get_replacement());
    a->set_replacement(a); // itself counts as none
    EXPECT_EQ(nullptr, a->get_replacement());
    EXPECT_EQ(a->get_spriteMaterial(), b->get_spriteMaterial());
}

// A list long enough to be looked up through its index: each name finds the first sprite of that
// name, also after sprites are added, inserted before, put in another's place, taken away or
// renamed where they stand.
TEST_F(ZundaAtlas, ALongListFindsTheFirstSpriteOfTheNameAsItStandsNow)
{
    UIAtlas* atlas = NewAtlas("A", {"frame_00", "frame_01", "frame_02", "frame_03", "frame_04", "frame_05", "frame_06",
                                    "frame_07", "frame_08", "frame_03", "icon", "frame_10"});
    UIAtlas::SpriteList* list = atlas->get_spriteList();
    list->Add(nullptr);                // a hole in the list
    list->Add(UIAtlas::Sprite::New()); // a sprite without a name
    const auto at = [list](int32_t i) { return list->get_Item(i).Get(); };
    const auto find = [atlas](const char* name) { return atlas->GetSprite(Str(name)); };
    EXPECT_EQ(at(0), find("frame_00"));
    EXPECT_EQ(at(3), find("frame_03")); // the first of two
    EXPECT_EQ(at(11), find("frame_10"));
    EXPECT_EQ(nullptr, find("frame_09"));
    EXPECT_EQ(nullptr, find("frame_1"));

    UIAtlas::Sprite* replacing = UIAtlas::Sprite::New();
    replacing->name = Str("frame_05");
    list->set_Item(2, replacing); // an earlier sprite of the name, put where another stood
    EXPECT_EQ(replacing, find("frame_05"));
    EXPECT_EQ(nullptr, find("frame_02"));
    UIAtlas::Sprite* inserted = UIAtlas::Sprite::New();
    inserted->name = Str("frame_10");
    list->Insert(1, inserted);
    EXPECT_EQ(inserted, find("frame_10"));
    UIAtlas::Sprite* added = UIAtlas::Sprite::New();
    added->name = Str("frame_09");
    list->Add(added);
    EXPECT_EQ(added, find("frame_09"));
    UIAtlas::Sprite* icon = find("icon");
    list->Remove(icon);
    EXPECT_EQ(nullptr, find("icon"));

    // Renamed in place: the list's version stays, the lookups follow the names.
    UIAtlas::Sprite* four = find("frame_04");
    four->name = Str("renamed");
    EXPECT_EQ(nullptr, find("frame_04"));
    EXPECT_EQ(four, find("renamed"));
    icon->name = Str("frame_08");
    list->Insert(0, icon); // now first of the name
    EXPECT_EQ(icon, find("frame_08"));
}

TEST_F(ZundaAtlas, SpritesAreFoundByExactNameOrByEveryKeyword)
{
    UIAtlas* atlas = NewAtlas("A", {"", "btn_Red_on", "BtnRed", "red btn", "green"});
    EXPECT_EQ(nullptr, atlas->GetSprite(Str("")));
    EXPECT_EQ(nullptr, atlas->GetSprite(Str("btnred")));
    EXPECT_NE(nullptr, atlas->GetSprite(Str("BtnRed")));
    // The whole name: neither a start of one nor one with more after it.
    EXPECT_EQ(nullptr, atlas->GetSprite(Str("BtnRe")));
    EXPECT_EQ(nullptr, atlas->GetSprite(Str("BtnRedX")));
    EXPECT_EQ(nullptr, atlas->GetSprite(Str("gree")));
    struct Case
    {
        const char* match;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"btn RED", {"btn_Red_on", "BtnRed", "red btn"}},
        {"RED BTN", {"red btn"}}, // equal to one name ignoring case: that one only
        {"", {"btn_Red_on", "BtnRed", "red btn", "green"}},
        {"blue", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.names, Names(atlas->GetListOfSprites(Str(c.match)))) << c.match;
}

TEST_F(ZundaAtlas, PixelSizesAreClampedAndCoordinatesNeedATexture)
{
    UIAtlas* atlas = NewAtlas("A", {"panel"});
    atlas->set_pixelSize(10);
    EXPECT_EQ(4.0f, atlas->get_pixelSize());
    atlas->set_pixelSize(0.1f);
    EXPECT_EQ(0.25f, atlas->get_pixelSize());

    UIAtlas::Sprite* sprite = atlas->GetSprite(Str("panel"));
    sprite->outer = Rect(0, 0, 256, 128);
    sprite->inner = Rect(8, 8, 240, 112);
    atlas->set_coordinates(UIAtlas::Coordinates::TexCoords);
    EXPECT_TRUE(LogCapture::Contains("Can't switch coordinates until the atlas material has a valid texture"));
    EXPECT_EQ(UIAtlas::Coordinates::Pixels, atlas->get_coordinates());

    KestoEngine::Material* material = NewMaterial("Atlas");
    Texture2D* texture = static_cast<Texture2D*>(Object::Produce(ClassID(Texture2D)));
    texture->Reset();
    texture->InitTexture(512, 256, kTexFormatRGBA32);
    material->set_mainTexture(HandleOf<KestoEngine::Texture>(texture));
    atlas->set_spriteMaterial(material);
    atlas->set_coordinates(UIAtlas::Coordinates::TexCoords);
    EXPECT_EQ(Rect(0, 0.5f, 0.5f, 0.5f), sprite->outer);
    atlas->set_coordinates(UIAtlas::Coordinates::Pixels);
    EXPECT_EQ(Rect(0, 0, 256, 128), sprite->outer);
    EXPECT_EQ(Rect(8, 8, 240, 112), sprite->inner);
}
} // namespace
} // namespace zundatest
