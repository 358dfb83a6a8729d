#include "tools/content/AtlasBundles.h"

#include <algorithm>
#include <array>
#include <functional>
#include <utility>
#include <stdexcept>

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/Serialization/ZedaDurerurodTransfer.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/rendering/Material.h"
#include "tools/builders/BuilderRegistry.h"
#include "tools/builders/BuiltinShaders.h"
#include "tools/webstream/AssetBundleWriter.h"
#include "tools/webstream/WebStreamWriter.h"
#include "zunda/UIAtlas.h"

namespace content
{
namespace
{
// The bundle's objects start at path id 2, after the AssetBundle object.
constexpr SInt32 kFirstPathID = 2;
// The side of a card thumbnail, in pixels.
constexpr int kThumbnailCell = 104;

int PowerOfTwoAtLeast(int n)
{
    int p = 1;
    while (p < n)
        p *= 2;
    return p;
}

// A colour of its own for each sprite name, opaque.
void CellColour(const std::string& name, uint8_t rgba[4])
{
    uint32_t h = 2166136261u;
    for (char c : name)
        h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    rgba[0] = static_cast<uint8_t>(64 + (h & 0x7f));
    rgba[1] = static_cast<uint8_t>(64 + ((h >> 8) & 0x7f));
    rgba[2] = static_cast<uint8_t>(64 + ((h >> 16) & 0x7f));
    rgba[3] = 255;
}

// The objects of the bundle's inner file under consecutive path ids, each one a bundle asset.
class AtlasFile
{
public:
    explicit AtlasFile(const std::string& path) : m_Build(path, builders::BuildOptions()) {}
    ~AtlasFile() { builders::DestroyBuiltObjects(m_Build); }
    AtlasFile(const AtlasFile&) = delete;
    AtlasFile& operator=(const AtlasFile&) = delete;

    template <class T> T* Produce(const std::string& assetPath)
    {
        T* object = m_Build.Produce<T>(m_Next++);
        m_Assets.push_back({assetPath, object});
        return object;
    }
    const std::vector<AssetBundleAsset>& Assets() const { return m_Assets; }

private:
    builders::FileBuild m_Build;
    SInt32 m_Next = kFirstPathID;
    std::vector<AssetBundleAsset> m_Assets;
};

// Writes the bundle of an atlas named `name`: its game object (the main asset) with a transform and
// the toolkit's atlas behaviour, then what `fill` adds to the atlas (sprites, textures, the
// material and its shader), under the prefix "Assets/Atlas/<name>".
Bytes WriteAtlasBundle(const std::string& name,
                       const std::function<void(AtlasFile&, zunda::UIAtlas&, const std::string&)>& fill)
{
    // The atlas's script fields are written through the engine's script-field transfer.
    InstallZedaDurerurodTransfer();
    const std::string inner = "CAB-" + name;
    const std::string prefix = "Assets/Atlas/" + name;
    std::vector<UInt8> file;
    {
        AtlasFile objects(inner);
        auto* go = objects.Produce<GameObject>(prefix + ".prefab");
        go->SetName(name.c_str());
        auto* transform = objects.Produce<Transform>(prefix + "/transform");
        GameObject::AddComponentInternal(*go, *transform);

        ScriptingClass* klass = reinterpret_cast<ScriptingClass*>(zunda::UIAtlas::StaticClass());
        auto* script = objects.Produce<MonoScript>("Assets/Atlas/UIAtlas.cs");
        script->Init(klass);
        script->Rebuild(klass);
        auto* behaviour = objects.Produce<ZedaDurerurod>(prefix + "/atlas");
        behaviour->SetScript(PPtr<MonoScript>(script), nullptr);
        GameObject::AddComponentInternal(*go, *behaviour);
        auto* atlas = reinterpret_cast<zunda::UIAtlas*>(behaviour->GetInstance());
        atlas->sprites = zunda::UIAtlas::SpriteList::New();
        fill(objects, *atlas, prefix);

        auto* bundle = static_cast<::AssetBundle*>(Object::Produce(ClassID(AssetBundle)));
        bundle->Reset();
        bundle->SetName(name.c_str());
        file = BuildAssetBundleFile(inner, bundle, objects.Assets());
        DestroySingleObject(bundle);
    }
    return BuildWebStreamContainer(std::vector<WebStreamInnerFile>{{inner, Bytes(file.begin(), file.end())}},
                                   WebStreamContainerOptions());
}

// A clamped RGBA32 texture of the bundle, all pixels clear.
Texture2D* AddTexture(AtlasFile& objects, const std::string& path, const std::string& name, int width, int height)
{
    auto* texture = objects.Produce<Texture2D>(path);
    texture->SetName(name.c_str());
    if (!texture->InitTexture(width, height, kTexFormatRGBA32))
        throw std::runtime_error("the atlas texture could not be made");
    texture->GetSettings().m_WrapMode = kTexWrapClamp;
    uint8_t* pixels = texture->GetRawImageData();
    std::fill(pixels, pixels + static_cast<size_t>(width) * height * 4, 0);
    return texture;
}

// The atlas's material on a shader stored in the bundle as text (parsed when the player loads it),
// with its textures written as a loaded material carries them.
void AddMaterial(AtlasFile& objects, zunda::UIAtlas& atlas, const std::string& prefix, const std::string& name,
                 const std::string& shaderText, const std::vector<std::pair<const char*, Texture2D*>>& textures)
{
    auto* shader = objects.Produce<Shader>(prefix + ".shader");
    shader->SetName(name.c_str());
    shader->SetScriptDontDirty(shaderText);
    auto* material = objects.Produce<Material>(prefix + ".mat");
    material->SetName(name.c_str());
    material->SetShader(shader);
    for (const auto& [property, texture] : textures)
        material->GetSavedProperties().m_TexEnvs[Fennic::FastPropertyName(property)].m_Texture = PPtr<Texture>(texture);
    atlas.material = static_cast<KestoEngine::Material*>(Scripting::ScriptingWrapperFor(material));
}

// One sprite of the atlas over `cell`, its outer and inner rectangles alike.
void AddSprite(zunda::UIAtlas& atlas, const std::string& name, const KestoEngine::Rect& cell)
{
    zunda::UIAtlas::Sprite* sprite = zunda::UIAtlas::Sprite::New();
    sprite->name = brask::String::New(name);
    sprite->outer = cell;
    sprite->inner = cell;
    atlas.sprites->Add(sprite);
}

// The named shader's text as the play data registers it.
std::string NamedShaderText(const std::string& name)
{
    for (const auto& [shaderName, text] : builders::NamedShaders())
        if (shaderName == name)
            return text;
    throw std::logic_error("no shader named " + name);
}
} // namespace

std::array<uint8_t, 3> AtlasCellColour(const std::string& sprite)
{
    uint8_t rgba[4];
    CellColour(sprite, rgba);
    return {rgba[0], rgba[1], rgba[2]};
}

Bytes BuildAtlasBundle(const AtlasBundleSpec& spec)
{
    if (spec.sprites.empty() || spec.cell <= 0)
        throw std::invalid_argument("an atlas bundle needs sprites and a cell size");
    return WriteAtlasBundle(spec.name, [&spec](AtlasFile& objects, zunda::UIAtlas& atlas, const std::string& prefix) {
        const int cells = static_cast<int>(spec.sprites.size());
        const int width = PowerOfTwoAtLeast(cells * spec.cell);
        const int height = PowerOfTwoAtLeast(spec.cell);
        Texture2D* texture = AddTexture(objects, prefix + ".png", spec.name, width, height);
        uint8_t* pixels = texture->GetRawImageData();
        for (int i = 0; i < cells; ++i)
        {
            uint8_t rgba[4];
            CellColour(spec.sprites[static_cast<size_t>(i)], rgba);
            // Image rows run bottom-up; the atlas's rectangles top-down from the first row.
            for (int y = height - spec.cell; y < height; ++y)
                for (int x = i * spec.cell; x < (i + 1) * spec.cell; ++x)
                    std::copy(rgba, rgba + 4, pixels + (static_cast<size_t>(y) * width + x) * 4);
            AddSprite(atlas, spec.sprites[static_cast<size_t>(i)],
                      KestoEngine::Rect(static_cast<float>(i * spec.cell), 0.0f, static_cast<float>(spec.cell),
                                        static_cast<float>(spec.cell)));
        }
        AddMaterial(objects, atlas, prefix, spec.name, builders::BuildAtlasShaderText(""), {{"_MainTex", texture}});
    });
}

Bytes BuildCardPictureBundle(const CardPictureSpec& spec)
{
    if (spec.width <= 0 || spec.height <= 0 || spec.opaqueColumns < 0 || spec.opaqueColumns > spec.width)
        throw std::invalid_argument("a card picture needs a size and opaque columns within it");
    return WriteAtlasBundle(spec.name, [&spec](AtlasFile& objects, zunda::UIAtlas& atlas, const std::string& prefix) {
        Texture2D* colour = AddTexture(objects, prefix + ".png", spec.name, spec.width, spec.height);
        Texture2D* alpha = AddTexture(objects, prefix + "_A.png", spec.name + "_A", spec.width, spec.height);
        uint8_t* rgb = colour->GetRawImageData();
        uint8_t* mask = alpha->GetRawImageData();
        for (int y = 0; y < spec.height; ++y)
            for (int x = 0; x < spec.width; ++x)
            {
                const size_t at = (static_cast<size_t>(y) * spec.width + x) * 4;
                std::copy(spec.colour, spec.colour + 3, rgb + at);
                rgb[at + 3] = 255;
                const uint8_t opacity = x < spec.opaqueColumns ? 255 : 0;
                std::fill(mask + at, mask + at + 3, opacity);
                mask[at + 3] = 255;
            }
        AddSprite(atlas, spec.name,
                  KestoEngine::Rect(0.0f, 0.0f, static_cast<float>(spec.width), static_cast<float>(spec.height)));
        AddMaterial(objects, atlas, prefix, spec.name, NamedShaderText(kCardPictureShader),
                    {{"_MainTex", colour}, {"_AlphaMap", alpha}});
    });
}

const std::vector<AtlasBundleSpec>& GameAtlasBundles()
{
    // The thumbnails of the design data's characters, the boss-point icons 0 (a player's before
    // any event gave one) to 3, the skill rows' icons and the event box's icon.
    static const std::vector<AtlasBundleSpec> bundles = {
        {"ThumbnailSeason1", {"10101_CI", "10102_CI", "0_CI"}, kThumbnailCell},
        {"ThumbnailSeason2", {"10201_CI", "10301_CI"}, kThumbnailCell},
        {"BossIcon", {"Trans_Ev_Icon_0", "Trans_Ev_Icon_1", "Trans_Ev_Icon_2", "Trans_Ev_Icon_3"}},
        {"SkillIcon", {"icon_77", "icon_78"}},
        {"EventBoxIcon", {"icon_box"}},
    };
    return bundles;
}

namespace
{
// A card picture opaque over its whole width in one colour.
CardPictureSpec OpaquePicture(const std::string& name, const std::array<uint8_t, 3>& colour)
{
    CardPictureSpec picture;
    picture.name = name;
    for (int i = 0; i < 3; ++i)
        picture.colour[i] = colour[static_cast<size_t>(i)];
    picture.opaqueColumns = picture.width;
    return picture;
}
} // namespace

std::vector<CardPictureSpec> BattleBackgroundPictures()
{
    // The design data's match background ("bg_field") as the battle scene names it: an opaque
    // lawn green over the whole picture.
    return {OpaquePicture("battle_bg_field", {46, 140, 62})};
}

std::vector<CardPictureSpec> TitleBackgroundPictures()
{
    // Each in a colour of its own and none near the white of the title's texts, so a version label
    // drawn over any of them shows.
    return {OpaquePicture("title2_bg01", {30, 50, 150}),   // the sky: deep blue
            OpaquePicture("title2_bg02", {220, 200, 60}),  // the moon: yellow
            OpaquePicture("title2_bg03", {60, 120, 50}),   // the ground: dark green
            OpaquePicture("title2_bg04", {130, 50, 140})}; // the stadium: purple
}

std::vector<CardPictureSpec> GuidePictures()
{
    const std::array<uint8_t, 3> colours[] = {
        {200, 90, 40}, {60, 150, 210}, {90, 170, 70}, {170, 80, 170}, {210, 180, 50}};
    std::vector<CardPictureSpec> pictures;
    for (const char* form : {"", "en_"})
        for (size_t page = 0; page < std::size(colours); ++page)
            pictures.push_back(
                OpaquePicture(std::string(form) + "GuidePopup_0" + std::to_string(page + 1), colours[page]));
    return pictures;
}

std::vector<CardPictureSpec> EventPackagePictures()
{
    // The event package 2 above the highest crystal pack, in the Korean form and each language's.
    std::vector<CardPictureSpec> pictures;
    for (const char* form : {"ios_", "en_", "fr_", "de_", "zh_CN_", "zh_TW_"})
        pictures.push_back(OpaquePicture(std::string(form) + "EVENT_premium_popup02", {120, 60, 190}));
    return pictures;
}

std::vector<CardPictureSpec> MatchCardPictures()
{
    const std::pair<const char*, std::array<uint8_t, 3>> characters[] = {
        {"10101", {220, 60, 40}}, {"10102", {40, 90, 220}}, {"10201", {60, 200, 80}}, {"10301", {230, 210, 40}}};
    std::vector<CardPictureSpec> pictures;
    for (const auto& [id, colour] : characters)
        for (const char* kind : {"_CO", "_CS"})
            pictures.push_back(OpaquePicture(std::string(id) + kind, colour));
    return pictures;
}

void AddAtlasBundles(ContentTree& tree, const std::string& version)
{
    for (const CardPictureSpec& picture : MatchCardPictures())
        tree.AddPatchFile({std::nullopt, version, "Atlas", picture.name, std::nullopt}, FileKind::Bundle,
                          BuildCardPictureBundle(picture));
    for (const AtlasBundleSpec& spec : GameAtlasBundles())
        tree.AddPatchFile({std::nullopt, version, "Atlas", spec.name, std::nullopt}, FileKind::Bundle,
                          BuildAtlasBundle(spec));
    for (const CardPictureSpec& picture : TitleBackgroundPictures())
        tree.AddPatchFile({std::nullopt, version, "Atlas", picture.name, std::nullopt}, FileKind::Bundle,
                          BuildCardPictureBundle(picture));
    for (const CardPictureSpec& picture : BattleBackgroundPictures())
        tree.AddPatchFile({std::nullopt, version, "Atlas", picture.name, std::nullopt}, FileKind::Bundle,
                          BuildCardPictureBundle(picture));
    for (const CardPictureSpec& picture : GuidePictures())
        tree.AddPatchFile({std::nullopt, version, "Atlas", picture.name, std::nullopt}, FileKind::Bundle,
                          BuildCardPictureBundle(picture));
    for (const CardPictureSpec& picture : EventPackagePictures())
        tree.AddPatchFile({std::nullopt, version, "Atlas", picture.name, std::nullopt}, FileKind::Bundle,
                          BuildCardPictureBundle(picture));
}
} // namespace content
