#include "tools/content/SampleScenes.h"

#include "tools/builders/PlayDataBuilders.h"
#include "tools/content/SampleBuilders.h"

namespace content
{
const std::vector<SampleScene>& SampleScenes()
{
    static const std::vector<SampleScene> samples = {
        {"animation", "animation: legacy clips on a hierarchy", &BuildAnimationSample, 240},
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
    for (const SampleScene& sample : SampleScenes())
        if (name == sample.name)
            return &sample;
    return nullptr;
}

void BuildSampleMainData(builders::FileBuild& build, const SampleScene& sample)
{
    builders::BuildMainDataManagers(build, {sample.name});
    sample.build(build);
}
} // namespace content
