#pragma once
// Atlas bundles of the content tree: a stored bundle ("KestoWeb") whose main asset is a game object
// named after the bundle carrying the toolkit's atlas, with its sprite list, its material, the
// material's shader and a texture of flat-coloured cells, one per sprite. The thumbnail and icon
// sets the game downloads are made so ("ThumbnailSeason1", "ThumbnailSeason2", "BossIcon",
// "SkillIcon", "EventBoxIcon"). The caller has the engine's classes, the script runtime with the
// toolkit's classes and the persistent manager up.
// Card pictures are made the same way: their atlas's material draws a colour texture through an
// alpha map with the combining shader.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/content/ContentBuilder.h"

namespace content
{
struct AtlasBundleSpec
{
    std::string name;                 // the bundle's, its object's and its atlas's name
    std::vector<std::string> sprites; // in cell order
    int cell = 32;                    // the side of each sprite's square cell, in pixels
    bool portraits = false;           // each cell a portrait over its colour instead of flat (but
                                      // the placeholder of no picture, "0_…")
    char32_t glyph = 0;               // a pictogram of the icon font drawn in white over each
                                      // cell's colour (an icon a person tells), none when 0
    std::vector<char32_t> glyphs;     // each sprite's own pictogram, in sprite order, in place of
                                      // `glyph` where given and not 0
};

Bytes BuildAtlasBundle(const AtlasBundleSpec& spec);
// The one colour of a sprite's cell in such a bundle (made from its name), for the frames' checks.
std::array<uint8_t, 3> AtlasCellColour(const std::string& sprite);

// The shader a card picture's material draws with: the colour of "_MainTex", the alpha of
// "_AlphaMap"'s red channel.
constexpr const char* kCardPictureShader = "Custom/Combine RGB and Alpha";

struct CardPictureSpec
{
    std::string name;                   // the picture's name ("<picture id>_CS"), its bundle's and atlas's
    uint8_t colour[3] = {220, 120, 40}; // the colour texture's one colour
    int width = 64, height = 64;        // both textures' size
    int opaqueColumns = 32;             // the alpha map is opaque left of this column, clear from it on
    int markBand = -1;                  // the one of eight horizontal bands, from the top, drawn
                                        // lighter as the picture's mark; none when negative
    bool portrait = false;              // a face drawn over the colour, the mark behind it
    bool pitch = false;                 // a pitch's white lines drawn over the colour (a guide page)
};

// A card's generated portrait: a face with hair and a shirt over the card's colour. The face and
// the ground are the colour itself, so the picture's middle and most of it show the colour, and
// the hair, the shirt and the ink of the face's outline, eyes and smile are shades of it. `x` and
// `y` are the texel's centre in [0, 1], y down from the top; returns whether the texel is the
// ground behind the face (where a mark band is drawn).
bool PortraitTexel(float x, float y, const uint8_t colour[3], uint8_t out[3]);

// Whether the texel (`x`, `y`) of a `width` by `height` picture lies on a pitch's lines: its
// outline, halfway line, centre circle and both penalty boxes, about two texels wide.
bool PitchLineTexel(int x, int y, int width, int height);

// A card picture's bundle: the main asset a game object named after it carrying the toolkit's
// atlas (one sprite over the whole picture), whose material has the combining shader, the colour
// texture as "_MainTex" and the alpha map as "_AlphaMap".
Bytes BuildCardPictureBundle(const CardPictureSpec& spec);

// The game's thumbnail seasons and icon sets, with the sprites the design data names (the
// thumbnails of the characters' pictures in the atlas of their season).
const std::vector<AtlasBundleSpec>& GameAtlasBundles();
// The battle backgrounds' pictures, stored as card pictures are (their names "battle_" + background).
std::vector<CardPictureSpec> BattleBackgroundPictures();
// The title's four backgrounds ("title2_bg01" sky, "02" moon, "03" ground, "04" stadium), stored
// as card pictures are, each one opaque colour of its own.
std::vector<CardPictureSpec> TitleBackgroundPictures();
// The in-match guide's five pages in the Korean form ("GuidePopup_01".."05") and the English one
// ("en_GuidePopup_01".., which a language of no form of its own takes), stored as card pictures
// are, each page one opaque colour of its own.
std::vector<CardPictureSpec> GuidePictures();
// The event package box's picture of the event package 2 ("EVENT_premium_popup02") in the Korean
// form ("ios_…") and each language's ("en_…", "fr_…", "de_…", "zh_CN_…", "zh_TW_…").
std::vector<CardPictureSpec> EventPackagePictures();
// The gacha tab's banners: the friend-point tab's ("gachaBanner_FP_manager") and, for each gacha
// event of the design data, one a main colour ("gachaBanner_event_red" … "_legend" and its
// Gacha_id), each a portrait in the middle over a colour of its own, wider than high.
std::vector<CardPictureSpec> GachaBannerPictures();
// The picture of each design-data character that has one (its Ch_Image_ID, not 0), with its
// season (Ch_Season), in row order, each picture once.
struct CharacterPicture
{
    int picture = 0;
    int season = 0;
};
std::vector<CharacterPicture> CharacterPictures();
// The card pictures of those characters: the cut-out ("<picture>_CO") and the card picture
// ("<picture>_CS"), both opaque in a colour of the picture's own (AtlasCellColour of the picture
// id) with a lighter band as its mark (band picture % 8), so each card shows its own, and the
// card's portrait over them.
std::vector<CardPictureSpec> CharacterCardPictures();
// The version of a patch-list file fetched on demand: the patch step fetches only files above the
// player's patch version, which is never below 0, so only a load that finds the file missing
// downloads it.
constexpr const char* kOnDemandVersion = "0";
// Lists and stores every one of them under the path "Atlas": the characters' card pictures at
// kOnDemandVersion; the thumbnail seasons and icon sets, the title and battle backgrounds, the
// guide's pages and the event package's pictures at `version`, which the patch step fetches.
void AddAtlasBundles(ContentTree& tree, const std::string& version);
} // namespace content
