/*
 * Connects animation curves to blend-shape weights. GenerateBinding turns a curve's attribute into
 * a name hash, BindValue resolves that hash to a channel index on the target's mesh, and the float
 * accessors then use the index directly. One instance, held in gBinding, is registered with the
 * animation binding cache and owned here.
 */
#include "Runtime/Filters/Deformation/BlendShapeAnimationBinding.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/Filters/Deformation/SkinnedMeshFilter.h"
#include "Runtime/Filters/Mesh/Mesh.h"

namespace
{
const char kBlendShapePrefix[] = "blendShape.";
const char kWeightsPathPrefix[] = "m_BlendShapeWeights.Array.data[";

BlendshapePropertyBinding* gBinding = nullptr;

// The channel index travels inside the valuePtr field, put there by BindValue. It is a number and
// must not be dereferenced; a null pointer simply means channel 0.
int ChannelOf(const BoundCurve& bound)
{
    return static_cast<int>(reinterpret_cast<intptr_t>(bound.valuePtr));
}

SkinnedMeshRenderer& RendererOf(const BoundCurve& bound)
{
    return *static_cast<SkinnedMeshRenderer*>(bound.target);
}
} // namespace

float BlendshapePropertyBinding::GetFloatValue(const BoundCurve& bound) const
{
    return RendererOf(bound).GetBlendShapeWeight(static_cast<unsigned>(ChannelOf(bound)));
}

void BlendshapePropertyBinding::SetFloatValue(const BoundCurve& bound, float value) const
{
    RendererOf(bound).SetBlendShapeWeight(static_cast<unsigned>(ChannelOf(bound)), value);
}

bool BlendshapePropertyBinding::GenerateBinding(const std::string& attribute, bool isPPtrCurve,
                                                GenericBinding& binding) const
{
    const size_t prefix = sizeof(kBlendShapePrefix) - 1;
    if (isPPtrCurve || attribute.compare(0, prefix, kBlendShapePrefix) != 0)
        return false;
    // Only the part after the prefix is hashed: "blendShape.Smile" stores the hash of "Smile",
    // which BindValue looks up among the mesh's channels.
    binding.attribute = BlendShapeNameHash(attribute.substr(prefix));
    return true;
}

int BlendshapePropertyBinding::BindValue(Object& target, const GenericBinding& binding, BoundCurve& bound) const
{
    if (!target.IsDerivedFrom<SkinnedMeshRenderer>())
        return -1;
    auto& renderer = static_cast<SkinnedMeshRenderer&>(target);
    Mesh* mesh = renderer.GetMesh();
    if (mesh == nullptr)
        return -1;
    const int index = GetChannelIndex(mesh->GetBlendShapeData(), static_cast<unsigned>(binding.attribute));
    if (index < 0)
        return -1;
    // The bound curve is written only after every check has passed, so a result of -1 leaves it
    // untouched. The index is fixed from here on; a later mesh with fewer channels is caught by
    // the renderer's own range checks.
    bound.target = &target;
    bound.valuePtr = reinterpret_cast<void*>(static_cast<intptr_t>(index));
    bound.bindingInterface = const_cast<BlendshapePropertyBinding*>(this);
    bound.bindKind = kBlendShapeBindingIndex;
    return kBindFloatValue;
}

std::string BlendshapePropertyBinding::SerializedPropertyPathToCurveAttribute(Object& target, const char* path) const
{
    const size_t prefix = sizeof(kWeightsPathPrefix) - 1;
    if (path == nullptr || std::strncmp(path, kWeightsPathPrefix, prefix) != 0)
        return std::string();
    // strtol stops at the closing bracket: "m_BlendShapeWeights.Array.data[3]" gives 3, and the
    // result is the name of channel 3 behind the curve prefix.
    const long index = std::strtol(path + prefix, nullptr, 10);
    if (!target.IsDerivedFrom<SkinnedMeshRenderer>())
        return std::string();
    Mesh* mesh = static_cast<SkinnedMeshRenderer&>(target).GetMesh();
    if (mesh == nullptr || index >= static_cast<long>(mesh->GetBlendShapeChannelCount()))
        return std::string();
    return std::string(kBlendShapePrefix) + GetChannelName(mesh->GetBlendShapeData(), static_cast<int>(index));
}

std::string BlendshapePropertyBinding::CurveAttributeToSerializedPath(const BoundCurve& bound) const
{
    return std::string(kWeightsPathPrefix) + std::to_string(ChannelOf(bound)) + "]";
}

void InitializeBlendShapeAnimationBindingInterface()
{
    if (gBinding != nullptr)
        return;
    // Without a cache nothing is allocated and gBinding stays null, so a later call can still
    // install the binding.
    GenericAnimationBindingCache* cache = GetGenericAnimationBindingCache();
    if (cache == nullptr)
        return;
    gBinding = KESTO_NEW(BlendshapePropertyBinding, kMemAnimation)();
    cache->RegisterIAnimationBinding(ClassID(SkinnedMeshRenderer), kBlendShapeBindingIndex, gBinding);
}

void CleanupBlendShapeAnimationBindingInterface()
{
    if (gBinding == nullptr)
        return;
    // The cache entry is cleared before the object is freed, otherwise the cache would keep a
    // dangling pointer.
    if (GenericAnimationBindingCache* cache = GetGenericAnimationBindingCache())
        cache->RegisterIAnimationBinding(ClassID(SkinnedMeshRenderer), kBlendShapeBindingIndex, nullptr);
    KESTO_DELETE(gBinding, kMemAnimation);
    gBinding = nullptr;
}

void ResetBlendShapeAnimationBindingForTests()
{
    CleanupBlendShapeAnimationBindingInterface();
    // The cache has to exist first, because the initialisation below returns without installing
    // anything when there is none.
    if (GetGenericAnimationBindingCache() == nullptr)
        ResetGenericAnimationBindingCacheForTests();
    InitializeBlendShapeAnimationBindingInterface();
}
