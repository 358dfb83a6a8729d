// Writes the scene the animation acceptance loads into the running player:
//   make-animation-fixtures <folder>
// - "animation.kesto": the clip, the animated object and the mixed object (AnimationFixtures.h);
// - "legacy-animation.kesto": the walker with its Animation, clips and listener
//   (LegacyAnimationFixtures.h).
#include <filesystem>
#include <string>

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "tests/Acceptance/AnimationFixtures.h"
#include "tests/Acceptance/FixtureWriter.h"
#include "tests/Acceptance/LegacyAnimationFixtures.h"

namespace
{
// A legacy loop clip of length 1 whose position curve rises from 0 to 2 on `axis`, on a reset clip.
void BuildRiseClip(AnimationClip& clip, const char* name, int axis)
{
    clip.SetName(name);
    clip.SetAnimationType(1);
    clip.SetWrapMode(kWrapModeLoop);
    AnimationClip::Vector3Curve position;
    Vector3f to(0, 0, 0);
    to[axis] = 2;
    KeyframeTpl<Vector3f> start(0.0F, Vector3f(0, 0, 0)), end(1.0F, to);
    start.inSlope = start.outSlope = end.inSlope = end.outSlope = Vector3f(0, 0, 0);
    position.curve.GetKeys().push_back(start);
    position.curve.GetKeys().push_back(end);
    clip.GetPositionCurves().push_back(position);
}

void BuildWalkClip(AnimationClip& clip)
{
    BuildRiseClip(clip, accept::kWalkClip, 0);
    for (int i = 0; i < 2; ++i)
    {
        AnimationEvent event;
        event.time = accept::kStepTimes[i];
        event.functionName = "Step";
        event.data = accept::kStepData[i];
        event.intParameter = i;
        event.floatParameter = accept::kStepTimes[i];
        clip.GetEvents().push_back(event);
    }
}

void BuildWaveClip(AnimationClip& clip)
{
    BuildRiseClip(clip, accept::kWaveClip, 1);
}

// A game object with its transform and one behaviour of each named script, in order.
GameObject* MakeObject(accept::FixtureScene& scene, SInt32& pathID, const char* name,
                       std::initializer_list<MonoScript*> scripts)
{
    auto* gameObject = scene.Produce<GameObject>(ClassID(GameObject), pathID++);
    gameObject->SetName(name);
    GameObject::AddComponentInternal(*gameObject, *scene.Produce<Component>(ClassID(Transform), pathID++));
    for (MonoScript* script : scripts)
    {
        auto* behaviour = scene.Produce<ZedaDurerurod>(ClassID(ZedaDurerurod), pathID++);
        GameObject::AddComponentInternal(*gameObject, *behaviour);
        behaviour->GetScriptInternal() = PPtr<MonoScript>(script);
    }
    gameObject->Activate();
    return gameObject;
}

bool WriteAnimationScene(const std::string& path)
{
    accept::FixtureScene scene(path);
    auto* clip = scene.Produce<AnimationClip>(ClassID(AnimationClip), accept::kClipPathID);
    SInt32 pathID = accept::kClipPathID + 1;
    auto script = [&](const char* name) {
        auto* made = scene.Produce<MonoScript>(ClassID(MonoScript), pathID++);
        made->Init("", name, "", "Assembly-CSharp.dll", false);
        return made;
    };
    MonoScript* floatReceiver = script("EventFloatReceiver");
    MonoScript* keeper = script("EventKeeper");
    MonoScript* pairReceiver = script("EventPairReceiver");
    pathID = accept::kAnimatedPathID;
    GameObject* animated = MakeObject(scene, pathID, "Animated", {floatReceiver, keeper});
    MakeObject(scene, pathID, "Mixed", {pairReceiver, floatReceiver});
    accept::BuildSourceClip(*clip, animated);
    // The component that keeps the clip loaded; it plays nothing by itself.
    auto* holder = scene.Produce<Animation>(ClassID(Animation), accept::kClipHolderPathID);
    GameObject::AddComponentInternal(*animated, *holder);
    holder->SetPlayAutomatically(false);
    holder->SetClip(clip);
    holder->SetClips({PPtr<AnimationClip>(clip)});
    return scene.Write();
}

bool WriteLegacyAnimationScene(const std::string& path)
{
    accept::FixtureScene scene(path);
    SInt32 pathID = 1;
    auto* walk = scene.Produce<AnimationClip>(ClassID(AnimationClip), pathID++);
    BuildWalkClip(*walk);
    auto* wave = scene.Produce<AnimationClip>(ClassID(AnimationClip), pathID++);
    BuildWaveClip(*wave);
    auto* listener = scene.Produce<MonoScript>(ClassID(MonoScript), pathID++);
    listener->Init("", "StepListener", "", "Assembly-CSharp.dll", false);

    auto* walker = scene.Produce<GameObject>(ClassID(GameObject), pathID++);
    walker->SetName(accept::kWalkerName);
    GameObject::AddComponentInternal(*walker, *scene.Produce<Component>(ClassID(Transform), pathID++));
    auto* animation = scene.Produce<Animation>(ClassID(Animation), pathID++);
    GameObject::AddComponentInternal(*walker, *animation);
    animation->SetClip(walk);
    animation->SetClips({PPtr<AnimationClip>(walk), PPtr<AnimationClip>(wave)});
    animation->SetWrapMode(kWrapModeLoop);
    animation->SetPlayAutomatically(true);
    auto* behaviour = scene.Produce<ZedaDurerurod>(ClassID(ZedaDurerurod), pathID++);
    GameObject::AddComponentInternal(*walker, *behaviour);
    behaviour->GetScriptInternal() = PPtr<MonoScript>(listener);
    walker->Activate();
    return scene.Write();
}
} // namespace

int main(int argc, char* argv[])
{
    return accept::FixtureWriterMain(argc, argv, "make-animation-fixtures", [](const std::filesystem::path& folder) {
        return WriteAnimationScene((folder / accept::kAnimationScene).string()) &&
               WriteLegacyAnimationScene((folder / accept::kLegacyAnimationScene).string());
    });
}
