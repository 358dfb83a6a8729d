/*
 * Builds one scene with a camera and a single panel object, whose slider period is set to four
 * seconds.
 */
#include "tools/content/SampleBuilders.h"

#include "game/samples/SampleGui.h"
#include "tools/content/SampleParts.h"

namespace content
{
void BuildGuiSample(builders::FileBuild& build)
{
    SceneObjects scene(build);
    SampleCamera(scene, Vector3f(0, 0, -10), Vector3f(0, 0, 0), SampleColour(20, 60, 64));
    auto* gui = scene.Behaviour<game::SampleGui>(scene.Object("GUI"));
    gui->period = 4.0f;
}
} // namespace content
