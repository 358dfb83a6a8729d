// The engine side of the battle atlas acceptance and benchmark (BattleAtlasEngineSide.h).
#include "tests/Acceptance/BattleAtlasEngineSide.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <set>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "game/core/ThumbnailAtlasManager.h"
#include "game/match/BattleAtlasMaker.h"
#include "game/match/Card.h"
#include "game/match/User.h"
#include "game/player/InvenCard.h"
#include "game/resources/ResourceManager.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/rendering/Camera.h"
#include "scripting-api/rendering/Material.h"
#include "scripting-api/rendering/Shader.h"
#include "scripting-api/rendering/Texture.h"
#include "scripting-api/services/Application.h"
#include "tests/Support/CardTestWorld.h"
#include "tools/content/AtlasBundles.h"
#include "zunda/UIAtlas.h"
#include "zunda/UIPanel.h"
#include "zunda/UISprite.h"
#include "zunda/UITexture.h"

namespace atlasaccept
{
// Counts the completions it is told of.
class AtlasProbe : public brask::Object
{
    BRASK_CLASS(AtlasProbe, brask::Object)
public:
    // Reset makes a new probe before each build, so the count belongs to one build: Completed
    // waits for it to pass zero, and CallbackCalls reports it so that a second completion shows
    // up.
    int32_t m_Calls;
    // The atlas from the latest completion; AtlasTexture, Records and AtlasIsTheManagers all read
    // it from here, so it is null until the callback has come.
    brask::Ref<zunda::UIAtlas> m_Atlas;
    void Done(zunda::UIAtlas* atlas)
    {
        ++m_Calls;
        m_Atlas = atlas;
    }
};
void AtlasProbe::Register(brask::ClassBuilder<AtlasProbe>& c)
{
    // The callback is bound by this string: StartMake and StartMakeOf pass "Done" to
    // OnMade::Create, so the name must change in all three places together.
    c.Name("", "BattleAtlasAcceptProbe").Method("Done", &AtlasProbe::Done);
}

// On the maker's camera: counts the live picture textures right after each of its renders, when a
// batch's pictures are all loaded and before the maker lets them go.
class AtlasRenderCounter : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(AtlasRenderCounter, KestoEngine::ZedaDurerurod)
public:
    // The engine calls this on scripts that share an object with a camera, which is why BuildMaker
    // adds the component to the camera's own object.
    void OnPostRender() { CountIllustrationTextures(); }
};
void AtlasRenderCounter::Register(brask::ClassBuilder<AtlasRenderCounter>& c)
{
    c.Name("", "BattleAtlasRenderCounter").Method("OnPostRender", &AtlasRenderCounter::OnPostRender);
}

namespace
{
using KestoEngine::GameObject;
using KestoEngine::Vector3;

// The layer of the maker's widgets, the only one its camera sees.
constexpr int kLayer = 26;
// Two teams of 11 and two rewards fill these exactly: 11 + 11 + 2 = 24.
constexpr int kThumbSlots = 24;
constexpr int kImageSlots = 24;
constexpr int kThumbSide = 16; // a thumbnail square in the thumbnail atlas
// Sets the width of the thumbnail strip and the upper limit BuildMaker puts on its character
// count.
constexpr int kMaxCharacters = 48;

std::unique_ptr<card_test::CardTestWorld> gCards;
brask::Ref<GameObject> gRoot;
brask::Ref<GameObject> gCameraObject;
// The thumbnail atlases made for the builds so far (the sprites of the last build still use its).
std::vector<brask::Ref<GameObject>> gThumbnailAtlases;
brask::Ref<game::BattleAtlasMaker> gMaker;
brask::Ref<AtlasProbe> gProbe;
::Camera* gCamera = nullptr;
// Names of the picture files written and not yet removed. They serve twice:
// CountIllustrationTextures recognises live pictures by them, and RemoveMaker deletes the files.
std::set<std::string> gStored;
int gCharacters = 0;
int gMaxAlive = 0;

// A picture's colour and its thumbnail's, distinct for every character.
Pixel PictureColour(int id)
{
    // The remainders keep red in 40..239, green in 30..239 and blue in 20..239, so the values fit
    // the uint8_t casts in BuildMaker. Character 4 gets (52, 208, 136).
    return Pixel{40 + (id * 53) % 200, 30 + (id * 97) % 210, 20 + (id * 29) % 220};
}
Pixel ThumbnailColour(int id)
{
    // Subtracting in red and blue sets the thumbnail apart from the same character's picture:
    // character 4 gets (86, 88, 188) here against (52, 208, 136) there. The lowest possible
    // channel is 20 and the highest 250.
    return Pixel{250 - (id * 41) % 200, 20 + (id * 67) % 200, 240 - (id * 13) % 200};
}

std::string PersistentPath(const std::string& name)
{
    return KestoEngine::Application::get_persistentDataPath()->ToUTF8() + "/" + name;
}

// Position and scale are set after the parent, so they are values in the parent's space. With
// onLayer false the object keeps its default layer, which the atlas camera's mask leaves out.
GameObject* Child(KestoEngine::Transform* under, const std::string& name, float x, float y, float size, bool onLayer)
{
    GameObject* go = GameObject::New(brask::String::New(name));
    if (onLayer)
        go->set_layer(kLayer);
    go->get_transform()->set_parent(under);
    go->get_transform()->set_localPosition(Vector3(x, y, 0));
    go->get_transform()->set_localScale(Vector3(size, size, 1));
    return go;
}

// The maker, its camera and the thumbnail atlas stay when the start-up road loads its next level.
void KeepAcrossLevels(GameObject* go)
{
    KestoEngine::Object::DontDestroyOnLoad(reinterpret_cast<KestoEngine::Object*>(go));
}

std::string Slot(const char* prefix, int i)
{
    // Padding to two digits makes the order by name equal the order by number for indices below
    // 100: "t03" comes before "t11".
    return std::string(prefix) + (i < 10 ? "0" : "") + std::to_string(i);
}

// The first season's thumbnail atlas: one coloured square per character, named as the game's
// thumbnails are.
void MakeThumbnailAtlas()
{
    // One row of 48 squares, 768 pixels wide; character 3 has columns 32 to 47. All 48 are painted
    // however many characters the build has.
    const int width = kThumbSide * kMaxCharacters;
    KestoEngine::Texture2D* texture = KestoEngine::Texture2D::New(width, kThumbSide);
    GameObject* holder = GameObject::New(brask::String::New("ThumbnailSeason1"));
    KeepAcrossLevels(holder);
    // Earlier holders stay in this list and are destroyed together in RemoveMaker, not when the
    // next atlas is made.
    gThumbnailAtlases.emplace_back(holder);
    auto* atlas = holder->AddComponent<zunda::UIAtlas>();
    // The rectangles below are given in texture pixels, so the atlas has to be in pixel mode.
    atlas->set_coordinates(zunda::UIAtlas::Coordinates::Pixels);
    auto* sprites = zunda::UIAtlas::SpriteList::New();
    for (int id = 1; id <= kMaxCharacters; ++id)
    {
        const Pixel c = ThumbnailColour(id);
        for (int y = 0; y < kThumbSide; ++y)
            for (int x = 0; x < kThumbSide; ++x)
                texture->SetPixel((id - 1) * kThumbSide + x, y,
                                  KestoEngine::Color(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f));
        zunda::UIAtlas::Sprite* sprite = zunda::UIAtlas::Sprite::New();
        sprite->name = game::ResourceManager::get_Instance()->GetCharThumbnailImgSprName(id);
        // The square takes the texture's full height, so it covers the same pixels whether y is
        // counted from the top or from the bottom.
        sprite->outer = KestoEngine::Rect(static_cast<float>((id - 1) * kThumbSide), 0, kThumbSide, kThumbSide);
        sprite->inner = sprite->outer;
        sprites->Add(sprite);
    }
    // SetPixel changes only the texture's copy in memory; Apply sends it to the graphics device,
    // and without it the squares would not be drawn in their colours.
    texture->Apply();
    KestoEngine::Material* material =
        KestoEngine::Material::New(KestoEngine::Shader::Find(brask::String::New("Unlit/Transparent Colored")));
    material->set_mainTexture(texture);
    atlas->set_spriteMaterial(material);
    atlas->set_spriteList(sprites);
    game::ThumbnailAtlasManager* thumbs = game::ThumbnailAtlasManager::get_Instance();
    // Cleared first so that the new atlas is the only entry and no lookup can meet one from an
    // earlier build.
    thumbs->m_ThumbnailAtlasList->Clear();
    thumbs->m_ThumbnailAtlasList->Add(atlas);
}

game::InvenCard* CardOf(int id)
{
    return game::InvenCard::New(0, id, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, 0, 0, 0, false);
}

game::User* Team(int from, int count)
{
    game::User* user = brask::NewObject<game::User>();
    user->m_CardList = game::User::CardList::New();
    for (int i = 0; i < count; ++i)
    {
        game::Card* card = game::Card::New();
        // Ids run on from `from`: Team(12, 11) holds characters 12 to 22.
        card->data = CardOf(from + i);
        user->m_CardList->Add(card);
    }
    return user;
}

::Texture2D* NativeTexture(KestoEngine::Texture* texture)
{
    return texture == nullptr ? nullptr
                              : dynamic_cast<::Texture2D*>(Scripting::GetCachedPtrFromScriptingWrapper(
                                    reinterpret_cast<BraskObject*>(texture)));
}

// Gives null as soon as one link is missing (probe, atlas, material), so before completion the
// size queries return 0, AtlasIsARGB32 returns false and Records is empty.
KestoEngine::Texture2D* AtlasTexture()
{
    zunda::UIAtlas* atlas = gProbe != nullptr ? gProbe->m_Atlas.Get() : nullptr;
    KestoEngine::Material* material = atlas != nullptr ? atlas->get_spriteMaterial() : nullptr;
    return material != nullptr ? static_cast<KestoEngine::Texture2D*>(material->get_mainTexture()) : nullptr;
}

void Reset()
{
    // A level's data-table manager hands its own rows to the lookups when it is made: the maker's
    // characters go back in before every build.
    if (gCards != nullptr)
        gCards->Install();
    // The peak is kept per build; without this a later build would report an earlier one's higher
    // count.
    gMaxAlive = 0;
    gProbe = brask::NewObject<AtlasProbe>();
}
} // namespace

// Must succeed before StartMake, StartMakeOf or AsReadFromALevelWithout, which use gMaker
// unchecked. A false return can leave files or the camera object behind; RemoveMaker copes with
// such a half-made state.
bool BuildMaker(int characters, std::string& error)
{
    if (KestoEngine::Shader::Find(brask::String::New(game::BattleAtlasMaker::c_AtlasShaderName)) == nullptr)
    {
        error = "the game's build has no atlas shader";
        return false;
    }
    // The thumbnail strip has squares for characters 1 to 48 only, so a request for 60 becomes 48.
    gCharacters = std::min(characters, kMaxCharacters);
    // The world empties the rows' lookups when it goes: the old one goes before the new is made.
    gCards.reset();
    gCards = std::make_unique<card_test::CardTestWorld>();
    for (int id = 1; id <= gCharacters; ++id)
    {
        game::Character* c = gCards->AddCharacter(id, 3, 10, 20, 1.0f);
        // The image id equals the character id, so the picture's name starts with it ("4_CS" for
        // character 4) and Records can read the character back from a record's name.
        c->set_Ch_Image_ID(id);
        c->set_Ch_Season(1);
        content::CardPictureSpec spec;
        spec.name = game::ResourceManager::get_Instance()->GetCardImageCSName(c, 0, 0)->ToUTF8();
        const Pixel colour = PictureColour(id);
        spec.colour[0] = static_cast<uint8_t>(colour.r);
        spec.colour[1] = static_cast<uint8_t>(colour.g);
        spec.colour[2] = static_cast<uint8_t>(colour.b);
        spec.width = 8;
        spec.height = 8;
        // As many opaque columns as the picture is wide: no transparent part can fall on the pixel
        // that Records samples.
        spec.opaqueColumns = 8;
        const content::Bytes bytes = content::BuildCardPictureBundle(spec);
        std::ofstream out(PersistentPath(spec.name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out.good())
        {
            error = "cannot store " + spec.name;
            return false;
        }
        gStored.insert(spec.name);
    }

    // The camera: one unit a pixel of the 1024-pixel target, seeing the maker's layer only.
    GameObject* cameraObject = GameObject::New(brask::String::New("atlas camera"));
    gCameraObject = cameraObject;
    KeepAcrossLevels(cameraObject);
    cameraObject->set_layer(kLayer);
    cameraObject->get_transform()->set_position(Vector3(0, 0, -10));
    auto* scriptCamera = cameraObject->AddComponent<KestoEngine::Camera>();
    cameraObject->AddComponent<AtlasRenderCounter>();
    // The component is a script wrapper; the settings below are made on the native camera behind
    // it.
    gCamera = dynamic_cast<::Camera*>(Scripting::GetCachedPtrFromScriptingWrapper(
        reinterpret_cast<BraskObject*>(static_cast<brask::Object*>(scriptCamera))));
    if (gCamera == nullptr)
    {
        error = "the atlas camera could not be made";
        return false;
    }
    gCamera->SetClearFlags(::Camera::kSolidColor);
    gCamera->SetBackgroundColor(ColorRGBAf(0, 0, 0, 0));
    gCamera->SetCullingMask(1u << kLayer);
    gCamera->SetOrthographic(true);
    // The orthographic size is half the visible height: 1024 / 2 = 512 shows y from -512 to 512,
    // which is what makes one unit one pixel.
    gCamera->SetOrthographicSize(game::BattleAtlasMaker::c_nDefaultSize / 2.0f);
    // A disabled camera is left out of the normal frame rendering and draws only when it is told
    // to render.
    gCamera->SetEnabled(false);

    // The maker under a panel: thumbnails of 40 along the top, illustrations of 80 in rows below;
    // the star groups stay off the camera's layer.
    gRoot = GameObject::New(brask::String::New("atlas root"));
    gRoot->set_layer(kLayer);
    KeepAcrossLevels(gRoot.Get());
    gRoot->AddComponent<zunda::UIPanel>();
    GameObject* makerObject = Child(gRoot->get_transform(), "maker", 0, 0, 1, true);
    gMaker = makerObject->AddComponent<game::BattleAtlasMaker>();
    gMaker->m_CameraForRenderTexture = scriptCamera;
    gMaker->m_ThumbnailsParent = Child(makerObject->get_transform(), "thumbs", 0, 0, 1, true)->get_transform();
    gMaker->m_StarsParent = Child(makerObject->get_transform(), "stars", 0, 0, 1, false)->get_transform();
    gMaker->m_ImgsParent = Child(makerObject->get_transform(), "imgs", 0, 0, 1, true)->get_transform();
    for (int i = 0; i < kThumbSlots; ++i)
    {
        // Slots are 40 wide and 40 apart, so they touch without overlapping: slot 0 is at x = -480
        // and slot 23 at 440, within the camera's 512 units to each side.
        Child(gMaker->m_ThumbnailsParent.Get(), Slot("t", i), -480.0f + 40.0f * static_cast<float>(i), 480.0f, 40.0f,
              true)
            ->AddComponent<zunda::UISprite>();
        Child(gMaker->m_StarsParent.Get(), Slot("t", i), 0, 0, 1, false);
    }
    for (int i = 0; i < kImageSlots; ++i)
    {
        // Eleven to a row, with whole-number division choosing the row. Slot 13 is column 2 of row
        // 1: x = -440 + 176 = -264, y = 300 - 100 = 200. The steps of 88 and 100 leave gaps
        // between pictures of 80, so a neighbour's colour cannot reach a record's centre.
        GameObject* go = Child(gMaker->m_ImgsParent.Get(), Slot("i", i), -440.0f + 88.0f * static_cast<float>(i % 11),
                               300.0f - 100.0f * static_cast<float>(i / 11), 80.0f, true);
        go->AddComponent<zunda::UITexture>()->set_enabled(false);
    }
    return true;
}

void StartMake(int perTeam, const std::vector<int>& rewards)
{
    // Comes before Make because the callback is bound to the probe that Reset creates.
    Reset();
    MakeThumbnailAtlas();
    auto* rewardIds = game::BattleAtlasMaker::IntList::New();
    for (int id : rewards)
        rewardIds->Add(id);
    // With perTeam 11 the user has characters 1 to 11 and the rival 12 to 22. The result comes
    // later, so callers run passes until Completed is true.
    gMaker->Make(Team(1, perTeam), Team(1 + perTeam, perTeam), rewardIds, nullptr,
                 game::BattleAtlasMaker::OnMade::Create(gProbe.Get(), "Done"));
}

void StartMakeOf(int illustrations)
{
    Reset();
    MakeThumbnailAtlas();
    auto* cards = game::BattleAtlasMaker::CardList::New();
    for (int i = 0; i < illustrations; ++i)
        cards->Add(CardOf(1 + i % std::max(1, gCharacters)));
    gMaker->Make(cards, nullptr, nullptr, game::BattleAtlasMaker::OnMade::Create(gProbe.Get(), "Done"));
}

void AsReadFromALevelWithout(const std::vector<int>& missing)
{
    // The lists are replaced by empty ones, not by null, while the widgets themselves stay under
    // their parents.
    gMaker->m_ThumbnailSpriteList = game::BattleAtlasMaker::SpriteWidgets::New();
    gMaker->m_StarTransList = game::BattleAtlasMaker::TransformList::New();
    gMaker->m_ImgTextureList = game::BattleAtlasMaker::TextureWidgets::New();
    for (int id : missing)
    {
        const std::string name = game::ResourceManager::get_Instance()->GetCardImageCSName(CardOf(id))->ToUTF8();
        std::remove(PersistentPath(name).c_str());
        // Forgetting the name as well keeps the picture out of the live count and out of
        // RemoveMaker's deletions.
        gStored.erase(name);
    }
}

bool Completed()
{
    // Polling is part of the measurement: each call also samples the live pictures, so the peak
    // depends on this being called between passes.
    CountIllustrationTextures();
    return gProbe != nullptr && gProbe->m_Calls > 0;
}

int CallbackCalls()
{
    return gProbe != nullptr ? gProbe->m_Calls : 0;
}

bool AtlasIsTheManagers()
{
    zunda::UIAtlas* atlas = gProbe != nullptr ? gProbe->m_Atlas.Get() : nullptr;
    return atlas != nullptr && gMaker->get_Atlas() == atlas &&
           game::ThumbnailAtlasManager::get_Instance()->GetBattleAtlas() == atlas;
}

int AtlasWidth()
{
    KestoEngine::Texture2D* t = AtlasTexture();
    return t != nullptr ? t->get_width() : 0;
}

int AtlasHeight()
{
    KestoEngine::Texture2D* t = AtlasTexture();
    return t != nullptr ? t->get_height() : 0;
}

bool AtlasIsARGB32()
{
    ::Texture2D* t = NativeTexture(AtlasTexture());
    return t != nullptr && t->GetTextureFormat() == kTexFormatARGB32;
}

std::vector<Record> Records()
{
    std::vector<Record> out;
    KestoEngine::Texture2D* texture = AtlasTexture();
    if (texture == nullptr)
        return out;
    const float w = static_cast<float>(texture->get_width()), h = static_cast<float>(texture->get_height());
    for (const auto& s : *gProbe->m_Atlas->get_spriteList())
    {
        Record r;
        r.name = s->name->ToUTF8();
        // Thumbnails are named "<picture>_CI,<stars>,<step>", pictures "<picture>_CS".
        int id = 0;
        const bool thumbnail = r.name.find("_CI,") != std::string::npos;
        // Reading stops at the first character that is not a digit, so "15_CS" gives 15.
        std::sscanf(r.name.c_str(), "%d", &id);
        r.expected = thumbnail ? ThumbnailColour(id) : PictureColour(id);
        // The record's rectangle has a top-left origin, the texture a bottom-left one.
        const float cx = s->outer.x() + s->outer.width() / 2.0f;
        const float cyTop = s->outer.y() + s->outer.height() / 2.0f;
        const float u = (std::floor(cx) + 0.5f) / w;
        // Flips the row and aims at a pixel's middle, where bilinear sampling blends in no
        // neighbour. For an 80 x 80 record at (100, 200) in a 1024 atlas the centre is (140, 240):
        // u = 140.5 / 1024, and row 240 from the top is row 783 from the bottom, so v = 783.5 /
        // 1024.
        const float v = (std::floor(h - cyTop - 1.0f) + 0.5f) / h;
        const KestoEngine::Color c = texture->GetPixelBilinear(u, v);
        // Adding 0.5 before the cast rounds to the nearest value instead of cutting down.
        r.shown = Pixel{static_cast<int>(c.r * 255.0f + 0.5f), static_cast<int>(c.g * 255.0f + 0.5f),
                        static_cast<int>(c.b * 255.0f + 0.5f)};
        out.push_back(r);
    }
    return out;
}

void CountIllustrationTextures()
{
    std::vector<int> ids;
    ::Object::FindAllDerivedObjects(ClassID(Texture2D), &ids);
    int alive = 0;
    for (int id : ids)
        if (::Object* o = ::Object::IDToPointer(id))
            alive += gStored.count(o->GetName()) != 0 ? 1 : 0;
    // Keeps the highest sample, as the count falls again when pictures are released.
    gMaxAlive = std::max(gMaxAlive, alive);
}

int MaxIllustrationTexturesAlive()
{
    return gMaxAlive;
}

// Every step accepts what was never made, so it can follow a failed BuildMaker or run twice.
void RemoveMaker()
{
    game::ThumbnailAtlasManager::get_Instance()->DestroyBattleAtlas();
    if (gRoot != nullptr)
        KestoEngine::Object::DestroyImmediate(gRoot.Get());
    gRoot = nullptr;
    if (gCameraObject != nullptr)
        KestoEngine::Object::DestroyImmediate(gCameraObject.Get());
    gCameraObject = nullptr;
    for (const brask::Ref<GameObject>& holder : gThumbnailAtlases)
        if (holder != nullptr)
            KestoEngine::Object::DestroyImmediate(holder.Get());
    gThumbnailAtlases.clear();
    // The maker was a component under gRoot and gCamera belonged to gCameraObject, so both are
    // already destroyed; only the references are cleared here.
    gMaker = nullptr;
    gProbe = nullptr;
    gCamera = nullptr;
    for (const std::string& name : gStored)
        std::remove(PersistentPath(name).c_str());
    gStored.clear();
    gCards.reset();
}
} // namespace atlasaccept

namespace accept
{
// BattleHudAcceptanceTests.cpp defines this same function with an empty body, so the two files
// have to be linked into separate programs.
void RegisterTestScripts()
{
    // As the match's hand-over prepares the maker.
    game::BattleAtlasMaker::StaticClass();
    atlasaccept::AtlasProbe::StaticClass();
    atlasaccept::AtlasRenderCounter::StaticClass();
}
} // namespace accept
