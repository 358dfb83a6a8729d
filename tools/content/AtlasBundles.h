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
};

// A card picture's bundle: the main asset a game object named after it carrying the toolkit's
// atlas (one sprite over the whole picture), whose material has the combining shader, the colour
// texture as "_MainTex" and the alpha map as "_AlphaMap".
Bytes BuildCardPictureBundle(const CardPictureSpec& spec);

// The game's thumbnail seasons and icon sets, with the sprites the design data names.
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
// The match's card pictures of the design data's characters: the duel's cut-out ("<id>_CO") and
// the scorer's and line-up card's picture ("<id>_CS"), a colour of their own per character.
std::vector<CardPictureSpec> MatchCardPictures();
// Lists and stores every one of them, the match's card pictures, the title and battle backgrounds,
// the guide's pages and the event package's pictures under the path "Atlas" at `version`.
void AddAtlasBundles(ContentTree& tree, const std::string& version);
} // namespace content
