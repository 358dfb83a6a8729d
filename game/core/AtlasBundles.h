#pragma once
// The numbered atlas bundles that the content server delivers apart from the built-in resources
// ("HeroineAtlas1", "StoryEventAddition1", ...): every file stored on the device is loaded in number
// order, a file the patch list offers but the device lacks is fetched (not waited for: its atlas
// joins when the download ends), and the first number that is neither ends the walk. A stored file
// whose MD5 differs from the patch list's value is fetched again; an atlas draws with the shader
// that combines its colour texture with its alpha map.
#include <cstdint>
#include <string>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"
#include "stand-ins/brask/Coroutine.h"

namespace zunda
{
class UIAtlas;
}

namespace game::atlasbundles
{
using AtlasList = System::Collections::Generic::List<brask::Ref<zunda::UIAtlas>>;
using ObjectList = System::Collections::Generic::List<brask::Ref<KestoEngine::Object>>;

// The shader of the atlases.
constexpr const char* c_strCombineShader = "Custom/Combine RGB and Alpha";

// Where a walk puts what it loads, and whom it tells.
struct Target
{
    // Runs the loads' coroutines and receives the downloads' ends.
    KestoEngine::ZedaDurerurod* owner = nullptr;
    // The owner's method (one string argument, the file name) called when a fetch of a file the
    // device lacked ends, and the one called when a stale file's fetch ends.
    const char* downloadEnd = nullptr;
    const char* refetchEnd = nullptr;
    brask::Ref<AtlasList> atlases;
    // The bundles loaded, for their release; none to keep them unlisted.
    brask::Ref<ObjectList> bundles;
    // Waits one frame after each file loaded (the story player spreads its loads over frames).
    bool frameAfterLoad = false;
};

// "{prefix}{n}".
brask::String* FileName(const char* prefix, int32_t n);
// The walk over prefix 1, 2, 3, ...; `fetchStarted` (may be null) counts the fetches it starts,
// stale files' included. The prefix is a constant of the caller's: a walk stopped before its end
// leaves its frame to the collector, which runs no destructor, so the frame owns no native memory.
brask::Enumerator Walk(Target target, const char* prefix, int32_t* fetchStarted);
// Loads one stored file into the target's lists; fetches it again when its MD5 is stale (true in
// `*refetched` when not null).
brask::Enumerator Load(Target target, brask::String* filename, bool* refetched);
// A carrier object "DownLoadObject{name}", kept across scene loads, fetching the file; the owner's
// `endMethod` gets the file name when the download is done.
void Fetch(KestoEngine::ZedaDurerurod* owner, brask::String* filename, const char* endMethod);
// The first atlas holding a sprite of that name, in list order.
zunda::UIAtlas* Find(AtlasList* atlases, brask::String* spriteName);
// Lets every atlas and bundle go: each atlas's alpha map and material texture cleared and its
// material dropped, each bundle unloaded with what was made from it; both lists emptied.
void Release(AtlasList* atlases, ObjectList* bundles);
} // namespace game::atlasbundles
