// Writes the scene the animation acceptance loads into the running player:
//   make-animation-fixtures <folder>
// - "animation.kesto": the clip, the animated object with the Animation holding the clip, the
//   mixed object and the controller (AnimationFixtures.h);
// - "animator-controllers.kesto": the controller with its damaged copies and a bystander
//   (AnimationFixtures.h);
// - "legacy-animation.kesto": the walker with its Animation, clips and listener
//   (LegacyAnimationFixtures.h);
// - "torvel-states.kesto": the jump controller with its clip, the streamed clip and the walk
//   (TorvelStatesFixtures.h);
// - "avatar-bindings.kesto": the avatar, two binding clips and a hierarchy (AnimationFixtures.h);
// - "avatar-controller.kesto": the trigger controller with its two holding clips and the rig with
//   its lamp (AvatarFixtures.h);
// - "avatar-controller.bundle": the same controller with its clips in an asset bundle
//   (AvatarFixtures.h);
// - "animator-dancer.kesto": the dancer with its animator, controller and two clips
//   (AnimatorFixtures.h).
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/torvel/crc32.h"
#include "tests/Support/AvatarBytes.h"
#include "tests/Support/TorvelClips.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "tests/Acceptance/AnimationFixtures.h"
#include "tests/Acceptance/AnimatorFixtures.h"
#include "tests/Acceptance/AvatarFixtures.h"
#include "tests/Acceptance/FixtureWriter.h"
#include "tests/Acceptance/LegacyAnimationFixtures.h"
#include "tests/Acceptance/TorvelStatesFixtures.h"
#include "Runtime/Misc/AssetBundle.h"
#include "tools/webstream/AssetBundleWriter.h"
#include "tools/webstream/WebStreamWriter.h"

namespace
{
// A legacy loop clip of length 1 whose position curve rises from 0 to 2 on `axis`, on a reset clip.
void BuildRiseClip(AnimationClip& clip, const char* name, int axis)
{
    clip.SetName(name);
    clip.SetAnimationType(1);
    clip.SetWrapMode(kWrapModeLoop);
    AnimationClip::Vector3Curve position;
    // Only the chosen component becomes 2, so axis 0 ends at (2, 0, 0) and axis 1 at (0, 2, 0).
    // The index goes straight into a three-component vector and must be 0 to 2.
    Vector3f to(0, 0, 0);
    to[axis] = 2;
    KeyframeTpl<Vector3f> start(0.0F, Vector3f(0, 0, 0)), end(1.0F, to);
    // Flat tangents at both keys make the rise ease in and out. As a cubic Hermite curve it passes
    // 0.3125 at a quarter of the way, not 0.5, and reaches 1 at the middle.
    start.inSlope = start.outSlope = end.inSlope = end.outSlope = Vector3f(0, 0, 0);
    // Keys go straight into the container, with no sorting here, so they must be pushed in time
    // order.
    position.curve.GetKeys().push_back(start);
    position.curve.GetKeys().push_back(end);
    clip.GetPositionCurves().push_back(position);
}

// Adds two "Step" events to the rise along axis 0. WriteLegacyAnimationScene puts the StepListener
// behaviour on the same object as the Animation that plays this clip.
void BuildWalkClip(AnimationClip& clip)
{
    BuildRiseClip(clip, accept::kWalkClip, 0);
    for (int i = 0; i < 2; ++i)
    {
        AnimationEvent event;
        event.time = accept::kStepTimes[i];
        event.functionName = "Step";
        event.data = accept::kStepData[i];
        // The index and the event's own time travel as parameters, so a receiver can tell the
        // events apart: the second one carries 1 and kStepTimes[1].
        event.intParameter = i;
        event.floatParameter = accept::kStepTimes[i];
        clip.GetEvents().push_back(event);
    }
}

// The same rise on axis 1 and without events, so in the legacy scene "Step" can come only from the
// walk clip.
void BuildWaveClip(AnimationClip& clip)
{
    BuildRiseClip(clip, accept::kWaveClip, 1);
}

// A game object with its transform and one behaviour of each named script, in order.
GameObject* MakeObject(accept::FixtureScene& scene, SInt32& pathID, const char* name,
                       std::initializer_list<MonoScript*> scripts)
{
    // The caller's counter moves on by one for the object, one for its transform and one per
    // script. Starting at N with two scripts uses N to N + 3 and leaves N + 4 for whatever the
    // caller makes next.
    auto* gameObject = scene.Produce<GameObject>(ClassID(GameObject), pathID++);
    gameObject->SetName(name);
    // The transform is attached before the behaviours. Callers that build a hierarchy fetch it
    // with GetTransformPtr, so it must be there for every object.
    GameObject::AddComponentInternal(*gameObject, *scene.Produce<Component>(ClassID(Transform), pathID++));
    for (MonoScript* script : scripts)
    {
        auto* behaviour = scene.Produce<ZedaDurerurod>(ClassID(ZedaDurerurod), pathID++);
        GameObject::AddComponentInternal(*gameObject, *behaviour);
        behaviour->GetScriptInternal() = PPtr<MonoScript>(script);
    }
    // Activation follows the components added here. Anything a caller attaches afterwards, such as
    // a light or an animator, joins an object that is already active.
    gameObject->Activate();
    return gameObject;
}

bool WriteAnimationScene(const std::string& path)
{
    accept::FixtureScene scene(path);
    // The clip is made first but filled only after "Animated" exists, because BuildSourceClip
    // needs that object.
    auto* clip = scene.Produce<AnimationClip>(ClassID(AnimationClip), accept::kClipPathID);
    SInt32 pathID = accept::kClipPathID + 1;
    // Captures the counter by reference, so the three scripts take the ids kClipPathID + 1 to
    // kClipPathID + 3.
    auto script = [&](const char* name) {
        auto* made = scene.Produce<MonoScript>(ClassID(MonoScript), pathID++);
        made->Init("", name, "", "Assembly-CSharp.dll", false);
        return made;
    };
    MonoScript* floatReceiver = script("EventFloatReceiver");
    MonoScript* keeper = script("EventKeeper");
    MonoScript* pairReceiver = script("EventPairReceiver");
    // The counter jumps to a fixed id here. The two objects below have two scripts each and so
    // take eight ids, kAnimatedPathID to kAnimatedPathID + 7, which the other fixed ids of this
    // scene must stay clear of.
    pathID = accept::kAnimatedPathID;
    GameObject* animated = MakeObject(scene, pathID, "Animated", {floatReceiver, keeper});
    MakeObject(scene, pathID, "Mixed", {pairReceiver, floatReceiver});
    accept::BuildSourceClip(*clip, animated);
    auto* controller = scene.Produce<AnimatorController>(ClassID(AnimatorController), accept::kControllerPathID);
    accept::BuildSourceController(*controller, accept::kControllerName, clip);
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
    // Ids simply count up in creation order: walk 1, wave 2, listener 3, walker 4, transform 5,
    // animation 6, behaviour 7. A new object in the middle shifts all later ids.
    SInt32 pathID = 1;
    auto* walk = scene.Produce<AnimationClip>(ClassID(AnimationClip), pathID++);
    BuildWalkClip(*walk);
    auto* wave = scene.Produce<AnimationClip>(ClassID(AnimationClip), pathID++);
    BuildWaveClip(*wave);
    auto* listener = scene.Produce<MonoScript>(ClassID(MonoScript), pathID++);
    listener->Init("", "StepListener", "", "Assembly-CSharp.dll", false);

    // Assembled by hand rather than with MakeObject, which would add the behaviour ahead of the
    // Animation and activate the object before the Animation is attached. Here the order is
    // transform, Animation, behaviour, then activation.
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

bool WriteControllerScene(const std::string& path)
{
    accept::FixtureScene scene(path);
    // Every controller starts out the same apart from its name and id, and is built with a null
    // clip, so this scene contains no clip. What sets the damaged ones apart is done afterwards,
    // in memory or on the written bytes.
    auto controller = [&](SInt32 pathID, const char* name) {
        auto* made = scene.Produce<AnimatorController>(ClassID(AnimatorController), pathID);
        accept::BuildSourceController(*made, name, nullptr);
        return made;
    };
    controller(accept::kGoodControllerPathID, accept::kControllerName);
    controller(accept::kCutShortPathID, "CutShort");
    controller(accept::kCountRaisedPathID, "CountRaised");
    // This one is damaged in memory, so its bytes are well formed and only the value is wrong. The
    // chain of indexes relies on BuildSourceController making a third state with at least one
    // transition. States count from 0, so with three of them 3 is one past the last.
    AnimatorController* past = controller(accept::kPastStatesPathID, "PastStates");
    past->GetControllerConstant()
        ->m_StateMachineArray[0]
        ->m_StateConstantArray[2]
        ->m_TransitionConstantArray[0]
        ->m_DestinationState = 3;
    SInt32 pathID = accept::kBystanderPathID;
    MakeObject(scene, pathID, "Bystander", {});
    // The callback edits serialized bodies picked by id and leaves the objects in memory alone.
    // The good controller, "PastStates" and the bystander match neither branch and keep their
    // bytes.
    return scene.Write([](SInt32 pathID, std::vector<UInt8>& body) {
        if (pathID == accept::kCutShortPathID)
            body.resize(body.size() / 2);
        else if (pathID == accept::kCountRaisedPathID)
        {
            // The name "CountRaised" (4 + 12 bytes), the stored size, then the layer count.
            const size_t layerCount = 4 + 12 + 4;
            // Read as a little-endian 32-bit number, the four bytes FF FF FF 0F give 0x0FFFFFFF,
            // or 268435455 layers.
            body[layerCount] = 0xFF;
            body[layerCount + 1] = 0xFF;
            body[layerCount + 2] = 0xFF;
            body[layerCount + 3] = 0x0F;
        }
    });
}
// A clip whose dense curves (one frame: 1, 2, 3) feed the Light fields of "a/b" in `order`.
void BuildBindingClip(AnimationClip& clip, const char* name, const int (&order)[3])
{
    clip.SetName(name);
    clip.SetAnimationType(2);
    torvelclips::ClipSpec spec;
    // The curve count, the values of the single frame and the bindings added below must all stay
    // at three.
    spec.denseCurves = 3;
    spec.dense = {1, 2, 3};
    torvelclips::BuildMuscleClip(clip, spec);
    // Bindings pair with curves by position. The order {0, 1, 2} sends 1, 2, 3 to fields 0, 1, 2,
    // while {2, 0, 1} sends 1 to field 2, 2 to field 0 and 3 to field 1.
    for (int field : order)
    {
        GenericBinding binding;
        // A binding stores CRC-32 hashes instead of text, so the path must match the hierarchy
        // letter for letter. It leaves out the root object's own name.
        binding.path = torvel::processCRC32("a/b");
        binding.attribute = torvel::processCRC32(accept::kBindingFields[field]);
        binding.classID = static_cast<uint16_t>(ClassID(Light));
        clip.GetBindingConstant().genericBindings.push_back(binding);
    }
}

bool WriteAvatarBindingScene(const std::string& path)
{
    accept::FixtureScene scene(path);
    // The object mainly reserves the id: its whole serialized body is replaced during the write,
    // including the name set here.
    scene.Produce<Avatar>(ClassID(Avatar), accept::kAvatarPathID)->SetName("Hero");
    BuildBindingClip(*scene.Produce<AnimationClip>(ClassID(AnimationClip), accept::kFirstBindingClip), "First",
                     {0, 1, 2});
    BuildBindingClip(*scene.Produce<AnimationClip>(ClassID(AnimationClip), accept::kSecondBindingClip), "Second",
                     {2, 0, 1});
    SInt32 pathID = accept::kBindingRootPathID;
    GameObject* root = MakeObject(scene, pathID, "root", {});
    GameObject* a = MakeObject(scene, pathID, "a", {});
    GameObject* b = MakeObject(scene, pathID, "b", {});
    // The parenting makes "a/b" the path of the third object as seen from the root, which is the
    // path hashed in BuildBindingClip. The light must sit on that object for the bindings to find
    // their fields.
    a->GetTransformPtr()->SetParent(root->GetTransformPtr());
    b->GetTransformPtr()->SetParent(a->GetTransformPtr());
    auto* light = scene.Produce<Light>(ClassID(Light), pathID++);
    GameObject::AddComponentInternal(*b, *light);
    // The avatar goes into the file exactly as assembled by hand, repeated key and all.
    return scene.Write([](SInt32 id, std::vector<UInt8>& body) {
        if (id == accept::kAvatarPathID)
        {
            const std::vector<uint8_t> bytes = avatarbytes::AvatarBytes().Build();
            body.assign(bytes.begin(), bytes.end());
        }
    });
}

bool WriteTorvelStatesScene(const std::string& path)
{
    accept::FixtureScene scene(path);
    auto* run = scene.Produce<AnimationClip>(ClassID(AnimationClip), accept::kJumpClipPathID);
    accept::BuildJumpClip(*run);
    auto* controller = scene.Produce<AnimatorController>(ClassID(AnimatorController), accept::kJumpControllerPathID);
    accept::BuildJumpController(*controller, run);
    accept::BuildStreamedClip(*scene.Produce<AnimationClip>(ClassID(AnimationClip), accept::kStreamedClipPathID));
    // The accept:: prefix matters, since the unqualified name would pick the legacy walk clip
    // defined above.
    accept::BuildWalkClip(*scene.Produce<AnimationClip>(ClassID(AnimationClip), accept::kWalkClipPathID));
    return scene.Write();
}
bool WriteAvatarControllerScene(const std::string& path)
{
    accept::FixtureScene scene(path);
    AnimationClip* clips[2];
    for (int i = 0; i < 2; ++i)
    {
        clips[i] = scene.Produce<AnimationClip>(ClassID(AnimationClip), accept::kHoldClipPathIDs[i]);
        accept::BuildHoldClip(*clips[i], i);
    }
    // The controller takes pointers to both clips, so they are produced and filled first. Their
    // order in the call is their index order.
    accept::BuildGoController(
        *scene.Produce<AnimatorController>(ClassID(AnimatorController), accept::kGoControllerPathID), clips[0],
        clips[1]);
    SInt32 pathID = accept::kRigPathID;
    GameObject* rig = MakeObject(scene, pathID, "Rig", {});
    // The lamp is a direct child of the rig, so its object name doubles as its path from the rig.
    GameObject* lamp = MakeObject(scene, pathID, accept::kLampPath, {});
    lamp->GetTransformPtr()->SetParent(rig->GetTransformPtr());
    // The rig and the lamp use two ids each, which puts the light at kRigPathID + 4.
    GameObject::AddComponentInternal(*lamp, *scene.Produce<Light>(ClassID(Light), pathID++));
    return scene.Write();
}
bool WriteAnimatorDancerScene(const std::string& path)
{
    accept::FixtureScene scene(path);
    AnimationClip* clips[2];
    for (int i = 0; i < 2; ++i)
    {
        clips[i] = scene.Produce<AnimationClip>(ClassID(AnimationClip), accept::kBoxClipPathIDs[i]);
        accept::BuildBoxClip(*clips[i], i);
    }
    auto* controller = scene.Produce<AnimatorController>(ClassID(AnimatorController), accept::kDancerControllerPathID);
    accept::BuildDancerController(*controller, clips[0], clips[1]);
    SInt32 pathID = accept::kDancerPathID;
    GameObject* dancer = MakeObject(scene, pathID, "Dancer", {});
    GameObject* box = MakeObject(scene, pathID, "Box", {});
    box->GetTransformPtr()->SetParent(dancer->GetTransformPtr());
    auto* animator = scene.Produce<Animator>(ClassID(Animator), pathID++);
    // In this mode the animator advances with the fixed physics step instead of once per rendered
    // frame.
    animator->SetUpdateMode(Animator::kUpdateAnimatePhysics);
    // The controller is assigned before the animator joins the dancer, which MakeObject has
    // already activated.
    animator->SetRuntimeAnimatorController(controller);
    GameObject::AddComponentInternal(*dancer, *animator);
    return scene.Write();
}

// A bundle of one inner file: the bundle object, then the controller as main asset and its clips.
bool WriteAvatarControllerBundle(const std::string& path)
{
    // The same name labels the object set, the bundle file and the container entry, so it is kept
    // in one place.
    const std::string inner = "CAB-avatar-controller";
    // The ids the objects take in the inner file: the bundle object is 1, the assets follow in order.
    accept::FixtureScene objects(inner);
    AnimationClip* clips[2];
    for (int i = 0; i < 2; ++i)
    {
        // Clips get ids 3 and 4 and the controller below gets 2, matching the asset list passed to
        // BuildAssetBundleFile: controller, HoldLow, HoldHigh. Reordering that list means
        // renumbering here.
        clips[i] = objects.Produce<AnimationClip>(ClassID(AnimationClip), 3 + i);
        accept::BuildHoldClip(*clips[i], i);
    }
    auto* controller = objects.Produce<AnimatorController>(ClassID(AnimatorController), 2);
    accept::BuildGoController(*controller, clips[0], clips[1]);
    // Made outside the object set, so it is given no id there, and it is reset by hand before it
    // is named.
    auto* bundle = static_cast<AssetBundle*>(Object::Produce(ClassID(AssetBundle)));
    bundle->Reset();
    bundle->SetName("avatar-controller");
    const std::vector<UInt8> file = BuildAssetBundleFile(inner, bundle,
                                                         {{"Assets/Goer.controller", controller},
                                                          {"Assets/HoldLow.anim", clips[0]},
                                                          {"Assets/HoldHigh.anim", clips[1]}});
    const std::vector<uint8_t> container =
        BuildWebStreamContainer({{inner, std::vector<uint8_t>(file.begin(), file.end())}}, WebStreamContainerOptions());
    // Binary mode keeps Windows from turning each 0x0A byte into two bytes, which would corrupt
    // the container.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(container.data()), std::streamsize(container.size()));
    // If the file could not be opened, the stream is already in a failed state, the write does
    // nothing and this gives false.
    return bool(out);
}
} // namespace

int main(int argc, char* argv[])
{
    return accept::FixtureWriterMain(argc, argv, "make-animation-fixtures", [](const std::filesystem::path& folder) {
        // The chain stops at the first writer that returns false. Files written before it stay in
        // the folder and the later ones are not attempted.
        return WriteAnimationScene((folder / accept::kAnimationScene).string()) &&
               WriteControllerScene((folder / accept::kControllerScene).string()) &&
               WriteLegacyAnimationScene((folder / accept::kLegacyAnimationScene).string()) &&
               WriteTorvelStatesScene((folder / accept::kTorvelStatesScene).string()) &&
               WriteAvatarBindingScene((folder / accept::kAvatarBindingScene).string()) &&
               WriteAvatarControllerScene((folder / accept::kAvatarControllerScene).string()) &&
               WriteAvatarControllerBundle((folder / accept::kAvatarControllerBundle).string()) &&
               WriteAnimatorDancerScene((folder / accept::kAnimatorDancerScene).string());
    });
}
