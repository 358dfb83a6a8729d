#pragma once
// The design data of the content tree: a small, consistent set of every table of the data-table
// manager's load flows (one entry per table) and the three story-scenario files.
//   - Keys stay unique across the tables merged into one (matches with their sub-tables, chapters,
//     texts with the character and story texts); every character id a row names (skins, gacha
//     cards, collections, chains, scouts, loading characters, colosseum champions) is a character
//     row; every stone's evolution target is a unique stone; collections have an element of 1..7.
//   - Tables are written as the data-table manager writes them (enciphered binary row files) and
//     listed under Path "DB" with the MD5 of their deciphered bytes; the scenarios are stored
//     bundles ("KestoWeb") whose main asset is the scenario text, listed under Path "XML".
// The caller has the script runtime and the data-table manager up; bundles need the engine's
// classes registered and the persistent manager up.
#include <string>
#include <vector>

#include "game/dbmanager/DBManager.h"
#include "tools/content/ContentBuilder.h"

namespace content
{
struct DesignTable
{
    game::eDB table;
    std::string xml; // the table's XML, root named like the table, one element per row
};

// The evolution the tables hold: kEvolvingCharacter evolves by kEvolutionId into kEvolvedCharacter,
// taking one card of each material character and kEvolutionCost gold.
constexpr int kEvolvingCharacter = 30101;
constexpr int kEvolvedCharacter = 30102;
constexpr int kEvolutionMaterials[2] = {30201, 30202};
constexpr int kEvolutionId = 51;
constexpr int kEvolutionCost = 1000;
// A five-star line of two forms (kRecallLine[0] evolves by kRecallLineEvolutions[0] into kRecallLine[1]) and the recall
// reward cards of its first two steps (the second the first's evolved form, by kRecallLineEvolutions[1]): a recall card
// of step 1 used in an enchant of the line's first form makes it the second.
constexpr int kRecallLine[2] = {10111, 20111};
constexpr int kRecallRewards[2] = {11921, 21921};
constexpr int kRecallLineEvolutions[2] = {53, 52};
// The two trainers (manager cards) and their talent skills: the first's makes an enchant cheaper, the second's brings
// it more experience.
constexpr int kTrainers[2] = {60101, 60201};
// The chain sponsor's manager, whose card the sponsor screen shows beside the chain missions (the
// game's SponsorMissionPopup::c_nCMissionManager).
constexpr int kChainSponsorManager = 40182;
constexpr int kTrainerTalents[2] = {6011, 6021};
// The collection book's placeholder character (of the placeholder ids 100001 to 100010), the
// second of fire collection kPlaceholderCollection.
constexpr int kPlaceholderCharacter = 100005;
constexpr int kPlaceholderCollection = 42;

// Every table of the load flows, in eDB order.
const std::vector<DesignTable>& DesignTables();
// The XML of one table.
const std::string& DesignTableXml(game::eDB table);

// The longest of the texts the screens' caption row `key` of the text table holds in its
// languages, so that a button sized by it fits its caption in every one; empty when the table has
// no such caption.
std::string LongestCaptionText(const std::string& key);

// The story-scenario files: "MainStoryK" (the man's), "MainStoryN" (the woman's), "MainStoryC"
// (everyone's); the woman's file has two story events of one match (at the start and after a win).
extern const char* const kStoryFiles[3];
const std::string& StoryScenarioXml(const std::string& name);
// The stored bundle of a story file.
Bytes BuildStoryBundle(const std::string& name);

// Adds every table whose row class this build has to the tree at `version`; the tables added.
std::vector<game::eDB> AddDesignTables(ContentTree& tree, const std::string& version, const std::string& scratchFile);
// Adds the three story bundles to the tree at `version`.
void AddStoryBundles(ContentTree& tree, const std::string& version);
} // namespace content
