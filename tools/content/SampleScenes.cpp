/*
 * Keeps the samples in one fixed table and answers every question from it: the list of names, the
 * lookup by name and the build of a chosen sample. A caller looks up a row, tests the pointer for
 * null, then passes the row on by reference to be built through its function pointer.
 */
#include "tools/content/SampleScenes.h"

#include "tools/builders/PlayDataBuilders.h"
#include "tools/content/SampleBuilders.h"

namespace content
{
const std::vector<SampleScene>& SampleScenes()
{
    // Built on the first call and kept until the program exits, never changed, so a pointer to a
    // row stays valid. Rows fill the struct by position: name, area, build, frames.
    static const std::vector<SampleScene> samples = {
        {"animation", "animation: legacy clips on a hierarchy", &BuildAnimationSample, 240},
        {"animator", "the animator: a controller's two states handing over on their exit time", &BuildAnimatorSample,
         240},
        {"skinning", "skinning: skinned meshes bent by their bones", &BuildSkinningSample, 240},
        {"shadows", "shadows: a directional light's hard shadows", &BuildShadowsSample, 360},
        {"deferred", "deferred rendering under a skybox", &BuildDeferredSample, 300},
        {"lod", "levels of detail switched by distance", &BuildLODSample, 360},
        {"occlusion", "occlusion culling behind a closed door", &BuildOcclusionSample, 240},
        {"sprites", "sprites: tinted sprite renderers", &BuildSpritesSample, 240},
        {"lines", "lines and trails", &BuildLinesSample, 240},
        {"textmesh", "text meshes of the built-in font", &BuildTextMeshSample, 300},
        {"canvas", "canvas UI: images and text on an overlay canvas", &BuildCanvasSample, 240},
        {"imgui", "immediate-mode GUI: a box, a window, a label, a button, a slider", &BuildGuiSample, 240},
        {"physics2d", "2D physics and joints: bodies, a motor hinge, a pendulum, a spring, a rope",
         &BuildPhysics2DSample, 300},
        {"cloth", "cloth: a flag hung from pegs in the wind", &BuildClothSample, 300},
        {"crowd", "navigation crowd: two teams of agents crossing a field", &BuildCrowdSample, 360},
        {"audio", "spatial audio and its effects: an echoing emitter circling the listener in a hall",
         &BuildAudioSample, 480},
        {"multiplayer", "multiplayer: two players, the second one's cube moved over the network",
         &BuildMultiplayerSample, 480},
        {"terrain", "terrain: splatted hills under a flying camera", &BuildTerrainSample, 360},
    };
    return samples;
}

std::vector<std::string> SampleSceneNames()
{
    std::vector<std::string> names;
    for (const SampleScene& sample : SampleScenes())
        names.emplace_back(sample.name);
    return names;
}

const SampleScene* FindSampleScene(const std::string& name)
{
    // An exact, case-sensitive match of the text, first row winning: "lod" passes five rows and
    // returns the sixth, "LOD" finds none.
    for (const SampleScene& sample : SampleScenes())
        if (name == sample.name)
            return &sample;
    return nullptr;
}

void BuildSampleMainData(builders::FileBuild& build, const SampleScene& sample)
{
    // The managers go in first because a SceneObjects numbers its objects from the build's next
    // free path id, taken when it is constructed.
    builders::BuildMainDataManagers(build, {sample.name});
    sample.build(build);
}
} // namespace content
