#pragma once
// The sample scenes: one build per area of the engine that no scene of the game shows, each a
// first scene a person recognises in its frames, something in it moving. make-play-data
// --sample NAME writes a build whose first scene is the named sample (after the main data's
// managers); scripts/play --sample NAME runs it through the player with its frames and sound.
#include <string>
#include <vector>

#include "tools/builders/BuilderRegistry.h"

namespace content
{
struct SampleScene
{
    const char* name;                          // what --sample takes
    const char* area;                          // the engine's area it shows, as --sample list prints it
    void (*build)(builders::FileBuild& build); // the first scene's objects, after the managers
    int frames;                                // how many frames scripts/play runs it for
};

// Every sample, in the order --sample list prints them.
const std::vector<SampleScene>& SampleScenes();
std::vector<std::string> SampleSceneNames();
// Null for a name no sample has.
const SampleScene* FindSampleScene(const std::string& name);

// The main data of the sample's build: the managers listing its one level, then its scene.
void BuildSampleMainData(builders::FileBuild& build, const SampleScene& sample);
} // namespace content
