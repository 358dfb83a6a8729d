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
