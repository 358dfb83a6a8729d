#pragma once
// The engine side of the battle atlas acceptance and benchmark: in the running player on the game's
// build, a battle atlas maker on a layer of its own with its own orthographic camera (one widget
// unit per atlas pixel), 24 thumbnail sprites over a thumbnail atlas of coloured squares made here,
// and 24 illustration widgets; both teams' cards and the reward cards have pictures of their own
// colour stored as picture bundles in the persistent folder. Neutral header.
#include <string>
#include <vector>

namespace atlasaccept
{
struct Pixel
{
    int r = -1, g = -1, b = -1;
};

// One sprite record of the finished atlas: its name, the colour its picture has and the atlas's
// pixel at the record's centre.
struct Record
{
    std::string name;
    Pixel expected;
    Pixel shown;
};

// Makes the maker, its camera and widgets, the thumbnail atlas and the pictures of characters
// 1..`characters` (stored once); false, with the reason in `error`, when something is missing.
bool BuildMaker(int characters, std::string& error);
// Starts Make for two teams of `perTeam` cards each (the user's cards of characters 1.., the
// rival's continuing the count) and the reward characters `rewards`.
void StartMake(int perTeam, const std::vector<int>& rewards);
// Starts Make for `illustrations` team cards (characters 1.. in turn, no rewards), as the benchmark
// does; the thumbnail atlas is made again first (each build releases it).
void StartMakeOf(int illustrations);
// Makes the maker as a level gives it (its widget lists made but empty) and removes the stored
// pictures of the characters `missing`, whose loads the bundle manager then gives up; call after
// BuildMaker, before StartMake.
void AsReadFromALevelWithout(const std::vector<int>& missing);
bool Completed();
int CallbackCalls();
// The atlas handed to the callback is the maker's and the thumbnail manager's battle atlas.
bool AtlasIsTheManagers();
// The atlas texture's width, height and whether its format is ARGB32.
int AtlasWidth();
int AtlasHeight();
bool AtlasIsARGB32();
std::vector<Record> Records();
// The most illustration textures alive at once during the last build, counted over the live
// textures named as the pictures at every pass (Completed) and right after each render of the
// maker's camera.
int MaxIllustrationTexturesAlive();
// Counts the live picture textures now (called by the tests between frames as well).
void CountIllustrationTextures();
// Destroys the maker, its camera, the atlas and the pictures' files.
void RemoveMaker();
} // namespace atlasaccept
