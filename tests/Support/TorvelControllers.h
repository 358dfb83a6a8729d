#pragma once
// Small controllers for tests, benchmarks and fixture writers: the builders of
// tools/content/ControllerBuilders.h (parameters, states with their blend trees, transitions with
// conditions) under this namespace's names, and Instance, what the animator makes for one
// character of the controller: the animation set of its clips, the controller memory and
// workspace and the avatar records the per-frame driver reads.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "Runtime/torvel/animation/avatar.h"
#include "Runtime/torvel/animation/blendtree.h"
#include "tests/Support/ControllerFixtures.h"
#include "tools/content/ControllerBuilders.h"

namespace torvelcontrollers
{
using namespace torvel;
using namespace torvel::animation;
using namespace torvel::statemachine;
using controllerbuilders::Array;
using controllerbuilders::BuildController;
using controllerbuilders::BuildMachine;
using controllerbuilders::BuildParameters;
using controllerbuilders::BuildState;
using controllerbuilders::BuildTransition;
using controllerbuilders::BuildTree;
using controllerbuilders::Condition;
using controllerbuilders::LayerSpec;
using controllerbuilders::Leaf;
using controllerbuilders::New;
using controllerbuilders::NewArray;
using controllerbuilders::NodeSpec;
using controllerbuilders::Parameter;
using controllerbuilders::PointerArray;
using controllerbuilders::StateSpec;
using controllerbuilders::TransitionSpec;

// What the animator makes for one character of the controller, from the allocator.
struct Instance
{
    AnimationSet set;
    AvatarInput input;
    AvatarMemory avatarMemory;
    AvatarWorkspace avatarWorkspace;
    ControllerMemory* memory = nullptr;
    ControllerWorkspace* workspace = nullptr;
    const ControllerConstant* controller = nullptr;

    void Evaluate(float deltaTime)
    {
        input.m_DeltaTime = deltaTime;
        EvaluateAvatarSM(nullptr, &input, nullptr, &avatarMemory, &avatarWorkspace, controller, &set);
    }
    StateMachineMemory& Machine(std::uint32_t i = 0) { return *memory->m_StateMachineMemory[i]; }
    StateMachineOutput& Output(std::uint32_t i = 0) { return *workspace->m_StateMachineOutput[i]; }
    // The bool value of a bool or trigger parameter.
    bool& Bool(std::uint32_t id)
    {
        const ValueArrayConstant& table = *controller->m_Values;
        return memory->m_Values->m_BoolValues[table.m_ValueArray[FindValueIndex(&table, id)].m_Index];
    }
    float& Float(std::uint32_t id)
    {
        const ValueArrayConstant& table = *controller->m_Values;
        return memory->m_Values->m_FloatValues[table.m_ValueArray[FindValueIndex(&table, id)].m_Index];
    }
};

inline Instance* BuildInstance(memory::Allocator& a, const ControllerConstant& c,
                               const std::vector<const ClipMuscleConstant*>& clips)
{
    Instance* instance = New<Instance>(a, 16);
    instance->controller = &c;
    instance->set.m_MaxBlendState = ComputeMaxBlendState(&c);
    instance->set.m_ClipConstArray =
        NewArray<AnimationSetClip>(a, std::uint32_t(std::max<std::size_t>(clips.size(), 1)), 8);
    for (std::size_t i = 0; i < clips.size(); ++i)
        instance->set.m_ClipConstArray[i].m_Clip = clips[i];
    instance->input.m_GotoStateInfos = NewArray<GotoStateInfo>(a, std::max<std::uint32_t>(c.m_LayerCount, 1), 4);

    // The controller objects as the animator creates them (no animated values here).
    ControllerMemory* memory = CreateControllerMemory(&c, nullptr, &instance->set, nullptr, a);
    instance->memory = memory;
    instance->avatarMemory.m_ControllerMemory.Set(memory);
    ControllerWorkspace* workspace = CreateControllerWorkspace(&c, nullptr, &instance->set, nullptr, a);
    instance->workspace = workspace;
    instance->avatarWorkspace.m_ControllerWorkspace = workspace;
    return instance;
}
} // namespace torvelcontrollers
