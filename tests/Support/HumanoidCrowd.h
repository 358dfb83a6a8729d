#pragma once
// Synthetic humanoids for the avatar tests and benchmarks: one avatar constant over the synthetic
// humanoid of TorvelSkeletons.h and one controller asset that all of them share (layer 0 a
// directional 2D tree of four swaying clips with IK on the feet, layer 1 a single clip at half
// weight), and a crowd of rigs, each an optimized animator with its own place in the tree,
// stepped through the animator's update.
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorManager.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/torvel/animation/avatar.h"
#include "Runtime/torvel/crc32.h"
#include "tests/Support/TestGameObjects.h"
#include "tests/Support/TorvelClips.h"
#include "tests/Support/TorvelControllers.h"
#include "tests/Support/TorvelSkeletons.h"

namespace humanoidcrowd
{
constexpr std::uint32_t kX = 0x5801, kY = 0x5902;
constexpr std::uint32_t kClipCount = 5;
constexpr std::uint32_t kSwayCurves = 8;

// A looping second of eight body muscles swaying at 30 Hz (each clip its own phase), the root
// held at (0, 1, 0).
inline torvelclips::ClipSpec SwayClip(std::uint32_t variant)
{
    torvelclips::ClipSpec spec;
    constexpr std::uint32_t kFrames = 31;
    spec.denseCurves = kSwayCurves;
    for (std::uint32_t f = 0; f < kFrames; ++f)
        for (std::uint32_t c = 0; c < kSwayCurves; ++c)
            spec.dense.push_back(0.4f * std::sin(0.2f * float(f) + float(c) + 0.7f * float(variant)));
    spec.constants = {0, 1, 0, 0, 0, 0, 1};
    for (std::uint32_t c = 0; c < kSwayCurves; ++c)
        spec.slots.push_back({torvel::animation::s_BodyMuscleSlot + 3 * c, std::int32_t(c)});
    for (std::uint32_t i = 0; i < 7; ++i)
        spec.slots.push_back({torvel::animation::s_RootSlot + i, std::int32_t(kSwayCurves + i)});
    spec.loopTime = true;
    return spec;
}

// A float parameter written straight into the animator's controller memory; false without
// controller state or for another kind.
inline bool SetFloat(Animator& animator, std::uint32_t id, float value)
{
    if (!animator.HasControllerState())
        return false;
    const Animator::TorvelDataSet& set = animator.GetDataSet();
    const torvel::ValueArrayConstant& table = *set.m_ControllerConstant->m_Values;
    const std::int32_t index = torvel::FindValueIndex(&table, id);
    if (index < 0 || table.m_ValueArray[index].m_Type != torvel::kFloatType)
        return false;
    set.m_AvatarMemory->m_ControllerMemory->m_Values->m_FloatValues[table.m_ValueArray[index].m_Index] = value;
    return true;
}

// Both phases of the animator update over the animators, with the jobs on scheduler.
inline void UpdateAnimators(std::vector<Animator*>& animators, float deltaTime, JobScheduler* scheduler)
{
    AnimatorManager::SetJobScheduler(scheduler);
    Animator::UpdateAvatars(animators.data(), animators.size(), deltaTime, true, true, 0.0f);
    AnimatorManager::SetJobScheduler(nullptr);
}

// The shared assets: clips, the awoken controller with its bindings, the avatar holding its
// constant.
struct SharedAssets
{
    torvel::memory::ChainedAllocator arena{1 << 18};
    std::vector<AnimationClip*> clips;
    AnimatorController* controller = nullptr;
    torvel::animation::AvatarConstant* avatarConstant = nullptr;
    Avatar* avatar = nullptr;

    SharedAssets()
    {
        using namespace torvelcontrollers;
        std::vector<PPtr<AnimationClip>> references;
        for (std::uint32_t i = 0; i < kClipCount; ++i)
        {
            auto* clip = static_cast<AnimationClip*>(Object::Produce(ClassID(AnimationClip)));
            clip->Reset();
            clip->SetName(("Sway" + std::to_string(i)).c_str());
            clip->SetAnimationType(3);
            torvelclips::BuildMuscleClip(*clip, SwayClip(i));
            torvelclips::SetWalkMeasures(*clip->GetMuscleClip(), 0.1f * float(i));
            clips.push_back(clip);
            references.push_back(PPtr<AnimationClip>(clip));
        }
        controller = static_cast<AnimatorController*>(Object::Produce(ClassID(AnimatorController)));
        controller->Reset();
        controller->SetName("Crowd");
        torvel::memory::ChainedAllocator& a = controller->GetAllocator();
        NodeSpec root;
        root.blendType = 1;
        root.xID = kX;
        root.yID = kY;
        root.positions = {Vector2f(1, 0), Vector2f(0, 1), Vector2f(-1, 0), Vector2f(0, -1)};
        std::vector<NodeSpec> directional = {root};
        for (std::uint32_t i = 0; i < 4; ++i)
        {
            directional[0].children.push_back(i + 1);
            NodeSpec leaf;
            leaf.clip = i;
            directional.push_back(leaf);
        }
        StateSpec moving{10, {{directional, 0}}, {}};
        moving.ikOnFeet = true;
        StateMachineConstant* base = BuildMachine(a, {moving}, {});
        StateMachineConstant* upper = BuildMachine(a, {StateSpec{20, {{Leaf(4), 4}}, {}}}, {});
        ControllerConstant* constant = BuildController(a, {base, upper}, {LayerSpec{0, 0, 1}, LayerSpec{1, 0, 0.5f}},
                                                       {{kX, torvel::kFloatType}, {kY, torvel::kFloatType}});
        controller->SetControllerConstant(constant, 1 << 14);
        controller->SetAnimationClips(references);
        controller->AwakeFromLoad(kDidLoadFromDisk);

        torvel::human::Human* human = torvelfixtures::SyntheticHumanoid(arena);
        torvel::skeleton::Skeleton* skeleton = human->m_Skeleton.Get();
        torvel::skeleton::SkeletonPose* pose = human->m_SkeletonPose.Get();
        avatarConstant =
            torvel::animation::CreateAvatarConstant(skeleton, pose, pose, human, nullptr, -1, math::xform(), arena);
        avatar = static_cast<Avatar*>(Object::Produce(ClassID(Avatar)));
        avatar->Reset();
        avatar->SetName("Crowd");
        avatar->SetAsset(avatarConstant, 0);
    }
    ~SharedAssets()
    {
        DestroySingleObject(avatar);
        DestroySingleObject(controller);
        for (AnimationClip* clip : clips)
            DestroySingleObject(clip);
    }
};

// count rigs, each an optimized animator on its own game object; rig r stands at (r, 0, 0) and
// blends toward its own direction of the tree.
struct Crowd
{
    std::vector<GameObject*> rigs;
    std::vector<Animator*> list;

    Crowd(SharedAssets& assets, int count)
    {
        for (int r = 0; r < count; ++r)
        {
            GameObject* go = NewGameObjectWithTransform(("Humanoid" + std::to_string(r)).c_str());
            go->GetTransformPtr()->SetLocalPosition(Vector3f(float(r), 0, 0));
            auto* animator = static_cast<Animator*>(AddComponent(*go, ClassID(Animator), nullptr, nullptr));
            animator->SetHasTransformHierarchy(false);
            animator->SetAvatar(assets.avatar);
            animator->SetRuntimeAnimatorController(assets.controller);
            animator->AwakeFromLoad(kDefaultAwakeFromLoad);
            const float angle = 6.2831853f * float(r) / float(count);
            SetFloat(*animator, kX, std::cos(angle));
            SetFloat(*animator, kY, 0.7f * std::sin(angle));
            rigs.push_back(go);
            list.push_back(animator);
        }
    }
    ~Crowd()
    {
        for (GameObject* go : rigs)
            DestroyObjectHighLevel(go);
    }
    void Update(float deltaTime, JobScheduler* scheduler) { UpdateAnimators(list, deltaTime, scheduler); }
};
} // namespace humanoidcrowd
