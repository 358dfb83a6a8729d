#include "tools/content/AtlasBundles.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <regex>
#include <utility>
#include <stdexcept>
#include <string_view>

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
#include "tools/content/ContentDesignData.h"
#include "tools/content/MatchFixture.h" // the held characters' passive skills
#include "tools/builders/BuiltinShaders.h"
#include "tools/builders/IconFont.h"
#include "tools/builders/ScriptClasses.h"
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
// The icon font's question mark, on the thumbnail of a character without a picture.
constexpr char32_t kUnknownPictureGlyph = 0xf128;
// The widest row of cells an atlas texture holds, in pixels.
constexpr int kAtlasRowWidth = 2048;
// A card picture's mark: one of this many horizontal bands, drawn lighter.
constexpr int kPictureBands = 8;

int PowerOfTwoAtLeast(int n)
{
    int p = 1;
    while (p < n)
        p *= 2;
    return p;
}

// A colour of its own for each sprite name, opaque.
// A character's thumbnail ("<picture>_CI") takes the colour of its card pictures (the picture id's,
// CharacterCardPictures), so a card reads as the same card on its thumbnail as on its face.
std::string ColourName(const std::string& name)
{
    constexpr std::string_view kThumbnail = "_CI";
    if (name.size() <= kThumbnail.size() || !name.ends_with(kThumbnail))
        return name;
    const std::string picture = name.substr(0, name.size() - kThumbnail.size());
    return std::all_of(picture.begin(), picture.end(), [](char c) { return c >= '0' && c <= '9'; }) ? picture : name;
}

void CellColour(const std::string& sprite, uint8_t rgba[4])
{
    const std::string name = ColourName(sprite);
    uint32_t h = 2166136261u;
    for (char c : name)
        h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    rgba[0] = static_cast<uint8_t>(64 + (h & 0x7f));
    rgba[1] = static_cast<uint8_t>(64 + ((h >> 8) & 0x7f));
    rgba[2] = static_cast<uint8_t>(64 + ((h >> 16) & 0x7f));
    rgba[3] = 255;
}

// Signed distances of the portrait's shapes, in picture units (negative inside).
float Ellipse(float x, float y, float cx, float cy, float rx, float ry)
{
    // Scaled to the smaller radius: near enough an edge's distance for shapes this round.
    return (std::hypot((x - cx) / rx, (y - cy) / ry) - 1.0f) * std::min(rx, ry);
}

// How much of a texel of `size` picture units a shape of signed distance `d` covers.
float Cover(float d, float size)
{
    return std::clamp(0.5f - d / size, 0.0f, 1.0f);
}

void Mix(uint8_t out[3], const uint8_t ink[3], float cover)
{
    for (int i = 0; i < 3; ++i)
        out[i] = static_cast<uint8_t>(std::lround(out[i] + (ink[i] - out[i]) * cover));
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

        ScriptingClass* klass = builders::ScriptClassOf<zunda::UIAtlas>();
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
} // namespace

bool PortraitTexel(float x, float y, const uint8_t colour[3], uint8_t out[3])
{
    // A texel's size in picture units for the smoothing of the edges (pictures are 64 to 128
    // texels wide).
    constexpr float kTexel = 1.0f / 96.0f;
    constexpr float kInk = 0.02f;
    uint8_t hair[3], shirt[3], ink[3];
    for (int i = 0; i < 3; ++i)
    {
        hair[i] = static_cast<uint8_t>(colour[i] * 2 / 5);
        shirt[i] = static_cast<uint8_t>(colour[i] * 3 / 5);
        ink[i] = static_cast<uint8_t>(colour[i] / 5);
    }
    std::copy(colour, colour + 3, out);
    const float face = Ellipse(x, y, 0.5f, 0.5f, 0.2f, 0.24f);
    const float head = Ellipse(x, y, 0.5f, 0.44f, 0.27f, 0.28f);
    const float body = Ellipse(x, y, 0.5f, 1.08f, 0.42f, 0.3f);
    // The shirt's shoulders, the hair behind the face and over its brow.
    Mix(out, shirt, Cover(body, kTexel));
    Mix(out, hair, Cover(std::max(head, y - 0.5f), kTexel));
    const float fringe = std::max(face, y - 0.36f);
    const float skin = std::max(face, -fringe);
    Mix(out, colour, Cover(skin, kTexel));
    Mix(out, ink, Cover(std::fabs(face) - kInk / 2.0f, kTexel) * Cover(-fringe, kTexel));
    // The eyes either side of the middle and the smile under it (the lower half of a ring).
    for (float eye : {0.42f, 0.58f})
        Mix(out, ink, Cover(Ellipse(x, y, eye, 0.47f, 0.025f, 0.035f), kTexel));
    Mix(out, ink, Cover(std::max(std::fabs(std::hypot(x - 0.5f, y - 0.55f) - 0.08f) - kInk / 2.0f, 0.57f - y), kTexel));
    return face > 0.0f && head > 0.0f && body > 0.0f;
}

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
        // Cells run in rows of at most kAtlasRowWidth pixels, so a season of many cards keeps a
        // texture every device takes.
        const int columns = std::min(cells, std::max(1, kAtlasRowWidth / spec.cell));
        const int rows = (cells + columns - 1) / columns;
        const int width = PowerOfTwoAtLeast(columns * spec.cell);
        const int height = PowerOfTwoAtLeast(rows * spec.cell);
        Texture2D* texture = AddTexture(objects, prefix + ".png", spec.name, width, height);
        uint8_t* pixels = texture->GetRawImageData();
        // The pictogram keeps a few pixels clear of the cell's edge, so a scaled icon's filtering
        // never takes in its neighbour.
        const auto draw = [&spec](char32_t code) {
            return code != 0 ? builders::IconFont().Draw(code, spec.cell, std::max(1, spec.cell / 10))
                             : builders::IconCell{};
        };
        const builders::IconCell common = draw(spec.glyph);
        for (int i = 0; i < cells; ++i)
        {
            // The placeholder of no picture ("0_…") among portraits is a flat cell with a question
            // mark: a card not yet revealed, never an empty frame.
            const bool placeholder = spec.portraits && spec.sprites[static_cast<size_t>(i)].rfind("0_", 0) == 0;
            char32_t own = static_cast<size_t>(i) < spec.glyphs.size() ? spec.glyphs[static_cast<size_t>(i)] : 0;
            if (placeholder && own == 0)
                own = kUnknownPictureGlyph;
            const builders::IconCell glyph = own != 0 ? draw(own) : common;
            uint8_t rgba[4];
            CellColour(spec.sprites[static_cast<size_t>(i)], rgba);
            const bool portrait = spec.portraits && !placeholder;
            const int left = (i % columns) * spec.cell;
            const int top = (i / columns) * spec.cell;
            // Image rows run bottom-up; the atlas's rectangles top-down from the first row.
            for (int y = height - top - spec.cell; y < height - top; ++y)
                for (int x = left; x < left + spec.cell; ++x)
                {
                    uint8_t* texel = pixels + (static_cast<size_t>(y) * width + x) * 4;
                    std::copy(rgba, rgba + 4, texel);
                    if (portrait)
                    {
                        const float cell = static_cast<float>(spec.cell);
                        PortraitTexel((static_cast<float>(x - left) + 0.5f) / cell,
                                      (static_cast<float>(height - top - 1 - y) + 0.5f) / cell, rgba, texel);
                    }
                    if (glyph.size > 0)
                    {
                        const int cover = glyph.At(x - left, height - top - 1 - y);
                        for (int k = 0; k < 3; ++k)
                            texel[k] = static_cast<uint8_t>((texel[k] * (255 - cover) + 255 * cover) / 255);
                    }
                }
            AddSprite(atlas, spec.sprites[static_cast<size_t>(i)],
                      KestoEngine::Rect(static_cast<float>(left), static_cast<float>(top),
                                        static_cast<float>(spec.cell), static_cast<float>(spec.cell)));
        }
        AddMaterial(objects, atlas, prefix, spec.name, builders::BuildAtlasShaderText(""), {{"_MainTex", texture}});
    });
}

bool PitchLineTexel(int x, int y, int width, int height)
{
    const float px = static_cast<float>(x) + 0.5f;
    const float py = static_cast<float>(y) + 0.5f;
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const float half = std::max(1.0f, h / 96.0f); // half a line's width
    const float margin = h * 0.08f;
    const auto near = [half](float a, float b) { return std::fabs(a - b) <= half; };
    const float left = margin, right = w - margin, bottom = margin, top = h - margin;
    const bool withinY = py >= bottom - half && py <= top + half;
    const bool withinX = px >= left - half && px <= right + half;
    // The outline and the halfway line.
    if (withinY && (near(px, left) || near(px, right) || near(px, w / 2.0f)))
        return true;
    if (withinX && (near(py, bottom) || near(py, top)))
        return true;
    // The centre circle.
    const float radius = h * 0.16f;
    if (near(std::hypot(px - w / 2.0f, py - h / 2.0f), radius))
        return true;
    // The penalty boxes: as deep as the circle is wide, half the pitch's height across.
    const float boxDepth = radius * 1.6f, boxHalf = h * 0.22f;
    const bool boxY = std::fabs(py - h / 2.0f) <= boxHalf + half;
    for (const float goal : {left, right})
    {
        const float front = goal == left ? left + boxDepth : right - boxDepth;
        const bool boxX = px >= std::min(goal, front) - half && px <= std::max(goal, front) + half;
        if ((boxY && near(px, front)) || (boxX && near(std::fabs(py - h / 2.0f), boxHalf)))
            return true;
    }
    return false;
}

Bytes BuildCardPictureBundle(const CardPictureSpec& spec)
{
    if (spec.width <= 0 || spec.height <= 0 || spec.opaqueColumns < 0 || spec.opaqueColumns > spec.width)
        throw std::invalid_argument("a card picture needs a size and opaque columns within it");
    if (spec.markBand >= kPictureBands)
        throw std::invalid_argument("a card picture's mark lies beyond its bands");
    return WriteAtlasBundle(spec.name, [&spec](AtlasFile& objects, zunda::UIAtlas& atlas, const std::string& prefix) {
        Texture2D* colour = AddTexture(objects, prefix + ".png", spec.name, spec.width, spec.height);
        Texture2D* alpha = AddTexture(objects, prefix + "_A.png", spec.name + "_A", spec.width, spec.height);
        uint8_t* rgb = colour->GetRawImageData();
        uint8_t* mask = alpha->GetRawImageData();
        // The mark's band, counted from the picture's top (image rows run bottom-up), lighter by
        // half towards white.
        uint8_t light[3];
        for (int i = 0; i < 3; ++i)
            light[i] = static_cast<uint8_t>((spec.colour[i] + 255) / 2);
        const int bandRows = std::max(1, spec.height / kPictureBands);
        for (int y = 0; y < spec.height; ++y)
            for (int x = 0; x < spec.width; ++x)
            {
                const size_t at = (static_cast<size_t>(y) * spec.width + x) * 4;
                bool marked = spec.markBand >= 0 && (spec.height - 1 - y) / bandRows == spec.markBand;
                std::copy(spec.colour, spec.colour + 3, rgb + at);
                // A picture wider than high holds the portrait in its middle square, the colour
                // either side of it.
                const int side = std::min(spec.width, spec.height);
                const int column = x - (spec.width - side) / 2;
                if (spec.portrait && column >= 0 && column < side)
                    marked = PortraitTexel((static_cast<float>(column) + 0.5f) / static_cast<float>(side),
                                           (static_cast<float>(spec.height - 1 - y) + 0.5f) /
                                               static_cast<float>(spec.height),
                                           spec.colour, rgb + at) &&
                             marked;
                if (marked)
                    std::copy(light, light + 3, rgb + at);
                if (spec.pitch && PitchLineTexel(x, y, spec.width, spec.height))
                    std::fill(rgb + at, rgb + at + 3, uint8_t{245});
                rgb[at + 3] = 255;
                const uint8_t opacity = x < spec.opaqueColumns ? 255 : 0;
                std::fill(mask + at, mask + at + 3, opacity);
                mask[at + 3] = 255;
            }
        AddSprite(atlas, spec.name,
                  KestoEngine::Rect(0.0f, 0.0f, static_cast<float>(spec.width), static_cast<float>(spec.height)));
        AddMaterial(objects, atlas, prefix, spec.name, builders::BuildCombineShaderText("", false),
                    {{"_MainTex", colour}, {"_AlphaMap", alpha}});
    });
}

std::vector<CharacterPicture> CharacterPictures()
{
    // The design data's character rows, each one element with its attributes on one line.
    static const std::regex row("<Character ([^>]*)/>");
    static const std::regex picture("Ch_Image_ID=\"([0-9]+)\"");
    static const std::regex season("Ch_Season=\"([0-9]+)\"");
    std::vector<CharacterPicture> pictures;
    const std::string& xml = DesignTableXml(game::eDB::CHARACTER);
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), row); it != std::sregex_iterator(); ++it)
    {
        const std::string attributes = (*it)[1];
        std::smatch found;
        if (!std::regex_search(attributes, found, picture) || std::stoi(found[1]) == 0)
            continue;
        CharacterPicture entry;
        entry.picture = std::stoi(found[1]);
        if (std::regex_search(attributes, found, season))
            entry.season = std::stoi(found[1]);
        if (std::none_of(pictures.begin(), pictures.end(),
                         [&entry](const CharacterPicture& p) { return p.picture == entry.picture; }))
            pictures.push_back(entry);
    }
    return pictures;
}

namespace
{
AtlasBundleSpec SkillIcons()
{
    AtlasBundleSpec icons{"SkillIcon", {}, 32};
    const std::pair<const char*, char32_t> fixed[] = {
        {"icon_77", 0xf0e7},   // bolt
        {"icon_78", 0xf06d},   // fire
        {"icon_7801", 0xf135}, // rocket
        {"icon_7802", 0xf005}, // star
        {"icon_7803", 0xf0e3}, // gavel
    };
    for (const auto& [sprite, code] : fixed)
    {
        icons.sprites.push_back(sprite);
        icons.glyphs.push_back(code);
    }
    for (const matchfixture::PassiveSkill& skill : matchfixture::kPassiveSkills)
    {
        icons.sprites.push_back(skill.icon);
        icons.glyphs.push_back(skill.glyph);
    }
    return icons;
}
} // namespace

const std::vector<AtlasBundleSpec>& GameAtlasBundles()
{
    // The thumbnails of the design data's characters of each season ("<picture>_CI"), the first
    // season's with the blank "0_CI" of a character without a picture; a second season, so the
    // manager's enumeration of seasons goes past the first; the boss-point icons 0 (a player's
    // before any event gave one) to 3, the skill rows' icons and the event box's icon.
    static const std::vector<AtlasBundleSpec> bundles = [] {
        // Each character's thumbnail is its portrait.
        AtlasBundleSpec first{"ThumbnailSeason1", {"0_CI"}, kThumbnailCell, true};
        AtlasBundleSpec second{"ThumbnailSeason2", {}, kThumbnailCell, true};
        for (const CharacterPicture& p : CharacterPictures())
            if (p.season == 1 || p.season == 2)
                (p.season == 1 ? first : second).sprites.push_back(std::to_string(p.picture) + "_CI");
        if (second.sprites.empty())
            second.sprites.push_back("0_CI");
        return std::vector<AtlasBundleSpec>{
            first,
            second,
            // Each boss-point icon a white star over its colour.
            {"BossIcon",
             {"Trans_Ev_Icon_0", "Trans_Ev_Icon_1", "Trans_Ev_Icon_2", "Trans_Ev_Icon_3"},
             32,
             false,
             0xf005},
            // The skills' icons by their rows' Sk_icon, each its pictogram over its colour: the
            // design data's own, the match fixture's (MatchFixtureRows.cpp) and the specialize
            // slots' passive skills (matchfixture::kPassiveSkills).
            SkillIcons(),
            {"EventBoxIcon", {"icon_box"}},
        };
    }();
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

// The match guide's pages' size: the popup's picture's proportions (720 by 400).
constexpr int kGuidePictureWidth = 288;
constexpr int kGuidePictureHeight = 160;

std::vector<CardPictureSpec> GuidePictures()
{
    const std::array<uint8_t, 3> colours[] = {
        {200, 90, 40}, {60, 150, 210}, {90, 170, 70}, {170, 80, 170}, {210, 180, 50}};
    std::vector<CardPictureSpec> pictures;
    for (const char* form : {"", "en_"})
        for (size_t page = 0; page < std::size(colours); ++page)
        {
            // Each page a pitch's lines over its colour, in the popup's proportions.
            CardPictureSpec picture =
                OpaquePicture(std::string(form) + "GuidePopup_0" + std::to_string(page + 1), colours[page]);
            picture.width = kGuidePictureWidth;
            picture.height = kGuidePictureHeight;
            picture.opaqueColumns = picture.width;
            picture.pitch = true;
            pictures.push_back(picture);
        }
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

// The gacha banners' size: the banner picture's proportions (320 by 120).
constexpr int kGachaBannerWidth = 200;
constexpr int kGachaBannerHeight = 75;

std::vector<CardPictureSpec> GachaBannerPictures()
{
    // Each a colour of its own, dark enough for the white caption of the voice button over it.
    const struct
    {
        const char* colour;
        std::array<uint8_t, 3> rgb;
    } banners[] = {{"red", {150, 40, 40}},     {"green", {40, 120, 60}},   {"blue", {40, 70, 160}},
                   {"yellow", {140, 110, 20}}, {"violet", {110, 50, 150}}, {"legend", {160, 100, 30}}};
    const auto banner = [](const std::string& name, const std::array<uint8_t, 3>& rgb) {
        CardPictureSpec picture = OpaquePicture(name, rgb);
        picture.width = kGachaBannerWidth;
        picture.height = kGachaBannerHeight;
        picture.opaqueColumns = picture.width;
        picture.portrait = true;
        return picture;
    };
    std::vector<CardPictureSpec> pictures{banner("gachaBanner_FP_manager", {40, 100, 120})};
    static const std::regex id("<GachaEvent [^>]*Gacha_id=\"([0-9]+)\"");
    const std::string& xml = DesignTableXml(game::eDB::GACHA_EVENT);
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), id); it != std::sregex_iterator(); ++it)
        for (const auto& entry : banners)
            pictures.push_back(banner(std::string("gachaBanner_event_") + entry.colour + (*it)[1].str(), entry.rgb));
    return pictures;
}

std::vector<CardPictureSpec> CharacterCardPictures()
{
    std::vector<CardPictureSpec> pictures;
    for (const CharacterPicture& p : CharacterPictures())
    {
        const std::string id = std::to_string(p.picture);
        for (const char* kind : {"_CO", "_CS"})
        {
            // Both cuts of a character in its colour with its mark, so the two tell the same card.
            CardPictureSpec picture = OpaquePicture(id + kind, AtlasCellColour(id));
            picture.markBand = p.picture % kPictureBands;
            picture.portrait = true;
            pictures.push_back(picture);
        }
    }
    return pictures;
}

void AddAtlasBundles(ContentTree& tree, const std::string& version)
{
    // The characters' pictures come on demand, when a card view first asks for one, so a first
    // start does not wait for the pictures of every card of the design data.
    for (const CardPictureSpec& picture : CharacterCardPictures())
        tree.AddPatchFile({std::nullopt, kOnDemandVersion, "Atlas", picture.name, std::nullopt}, FileKind::Bundle,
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
    for (const CardPictureSpec& picture : GachaBannerPictures())
        tree.AddPatchFile({std::nullopt, version, "Atlas", picture.name, std::nullopt}, FileKind::Bundle,
                          BuildCardPictureBundle(picture));
    for (const CardPictureSpec& picture : EventPackagePictures())
        tree.AddPatchFile({std::nullopt, version, "Atlas", picture.name, std::nullopt}, FileKind::Bundle,
                          BuildCardPictureBundle(picture));
}
} // namespace content
