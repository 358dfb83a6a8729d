#pragma once
// UIAtlas: names rectangles (sprites) on one texture and owns the material that sprite widgets and
// atlas fonts draw with. An atlas may forward everything to a replacement atlas, so a whole set of
// widgets switches atlas by changing one reference.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/math/Shapes.h"
#include "stand-ins/brask/ClassLibrary.h"
#include "zunda/BetterList.h"

namespace KestoEngine
{
class Material;
class Texture;
} // namespace KestoEngine

namespace zunda
{
class UIAtlas : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(UIAtlas, KestoEngine::ZedaDurerurod)
public:
    enum class Coordinates : int32_t
    {
        Pixels = 0,
        TexCoords = 1,
    };

    // One atlas entry.
    class Sprite : public brask::Object
    {
        BRASK_CLASS(Sprite, brask::Object)
    public:
        brask::Ref<brask::String> name;
        KestoEngine::Rect outer;
        KestoEngine::Rect inner;
        bool rotated;
        float paddingLeft;
        float paddingRight;
        float paddingTop;
        float paddingBottom;

        void Ctor();
        static Sprite* New();
        bool get_hasPadding()
        {
            return paddingLeft != 0.0f || paddingRight != 0.0f || paddingTop != 0.0f || paddingBottom != 0.0f;
        }
    };
    using SpriteList = System::Collections::Generic::List<brask::Ref<Sprite>>;

    brask::Ref<KestoEngine::Material> material;
    brask::Ref<SpriteList> sprites;
    Coordinates mCoordinates;
    float mPixelSize;
    brask::Ref<UIAtlas> mReplacement;
    int32_t mPMA;

    void Ctor();

    KestoEngine::Material* get_spriteMaterial();
    void set_spriteMaterial(KestoEngine::Material* value);
    bool get_premultipliedAlpha();
    SpriteList* get_spriteList();
    void set_spriteList(SpriteList* value);
    KestoEngine::Texture* get_texture();
    KestoEngine::Texture* get_alphaMap();
    void set_alphaMap(KestoEngine::Texture* value);
    Coordinates get_coordinates();
    void set_coordinates(Coordinates value);
    float get_pixelSize();
    void set_pixelSize(float value);
    UIAtlas* get_replacement() { return mReplacement.Get(); }
    void set_replacement(UIAtlas* value);

    Sprite* GetSprite(brask::String* name);
    BetterList<brask::Ref<brask::String>>* GetListOfSprites();
    BetterList<brask::Ref<brask::String>>* GetListOfSprites(brask::String* match);
    bool References(UIAtlas* atlas);
    static bool CheckIfRelated(UIAtlas* a, UIAtlas* b);
    void MarkAsDirty();
    static int32_t CompareString(brask::String* a, brask::String* b);

    // GetSprite's index of the sprite list by name (not script fields): open addressing over a
    // power-of-two table, each entry the name's hash in the high half and the sprite's place plus
    // one in the low half (0: empty), built for the list and list version it names. A list of
    // fewer than kIndexedSprites is searched in order.
    static constexpr int32_t kIndexedSprites = 8;
    brask::Ref<brask::Array<int64_t>> mNameIndex;
    brask::Ref<SpriteList> mIndexedList;
    int32_t mIndexedVersion;

private:
    // The end of the replacement chain.
    UIAtlas* Final();
    // The first sprite of `list` named `name` found through the index (built anew when the list or
    // its version changed); null when the index holds none of that name.
    Sprite* FindIndexed(SpriteList* list, brask::String* name);
    void BuildNameIndex(SpriteList* list);
};
} // namespace zunda
BRASK_ENUM(zunda::UIAtlas::Coordinates)
