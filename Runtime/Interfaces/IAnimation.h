#pragma once
// The animation module's interface; read also from job threads during skinning.
#include <cstddef>

class Component;
class Matrix4x4f;

class IAnimation
{
public:
    // One skin-matrix job's function, as the animation module hands it out.
    typedef void (*CalculateAnimatorSkinMatricesFunc)(void* skinMatricesTask);

    // The animator's global skeleton pose; null when it has none.
    virtual const void* GetGlobalSpaceSkeletonPose(const Component& animator) = 0;
    virtual void CalculateWorldSpaceMatricesMainThread(Component& animator, const unsigned short* indices,
                                                       unsigned long count, Matrix4x4f* outMatrices) = 0;
    virtual CalculateAnimatorSkinMatricesFunc GetCalculateAnimatorSkinMatricesFunc() = 0;
    virtual bool PathHashesToIndices(Component& animator, const unsigned int* hashes, unsigned long count,
                                     unsigned short* outIndices) = 0;
    virtual ~IAnimation() = default;
};

IAnimation* GetAnimationInterface();
// Replaces any earlier instance; the module installs null at its clean-up.
void SetAnimationInterface(IAnimation* animation);
