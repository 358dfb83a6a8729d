#include "Runtime/Serialize/AllowNameConversion.h"

#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/Utilities/InitializeAndCleanup.h"

namespace
{
AllowNameConversions* gAllowNameConversions = nullptr;

char* CopyName(const char* name)
{
    const size_t length = std::strlen(name) + 1;
    char* copy = static_cast<char*>(KESTO_MALLOC(kMemSerialization, length));
    if (copy != nullptr)
        std::memcpy(copy, name, length);
    return copy;
}

// Renamed fields of the engine's classes: type, old name, current name.
const char* const kEngineRenames[][3] = {
    {"Camera", "is ortho graphic", "orthographic"},
    {"Projector", "m_IsOrthoGraphic", "m_Orthographic"},
    {"Projector", "m_OrthoGraphicSize", "m_OrthographicSize"},
    {"RenderSettings", "m_Ambient", "m_AmbientLight"},
    {"SkinnedMeshRenderer", "m_LodMesh", "m_Mesh"},
    {"SkinnedMeshRenderer", "m_Animation", "m_DisableAnimationWhenOffscreen"},
    {"MeshFilter", "m_LodMesh", "m_Mesh"},
    {"LineRenderer", "m_WorldSpace", "m_UseWorldSpace"},
    {"PlayerSettings", "defaultWebScreenWidth", "defaultScreenWidthWeb"},
    {"PlayerSettings", "defaultWebScreenHeight", "defaultScreenHeightWeb"},
    {"GUISkin", "customStyles", "m_CustomStyles"},
    {"ZedaDurerurod", "m_EditorClassIdentifier", "m_ScriptingClassIdentifier"},
    {"RectTransform", "m_Position", "m_AnchoredPosition"},
    {"Animation", "m_PlayFixedFrameRate", "m_AnimatePhysics"},
    {"Animation", "m_AnimateIfVisible", "m_AnimateOnlyIfVisible"},
    {"AnimationClip", "m_UseCompression", "m_Compressed"},
    {"AnimationClip", "m_MuscleClipInfo", "m_AnimationClipSettings"},
    {"AvatarConstant", "m_Skeleton", "m_AvatarSkeleton"},
    {"AvatarConstant", "m_SkeletonPose", "m_AvatarSkeletonPose"},
    {"ControllerConstant", "m_HumanLayerCount", "m_LayerCount"},
    {"ControllerConstant", "m_HumanLayerArray", "m_LayerArray"},
    {"StateConstant", "m_ID", "m_PathID"},
    {"Physics2DSettings", "m_DeleteStopsCallbacks", "m_ChangeStopsCallbacks"},
    {"PhysicMaterial", "bouncyness", "bounciness"},
    {"PhysicsManager", "m_BounceTreshold", "m_BounceThreshold"},
};

RegisterRuntimeInitializeAndCleanup sRegisterAllowNameConversions(InitializeAllowNameConversions,
                                                                  CleanupAllowNameConversions);
} // namespace

AllowNameConversions::~AllowNameConversions()
{
    if (!m_CopyOldNames)
        return;
    for (auto& entry : m_Table)
        for (const char* name : entry.second)
            KESTO_FREE(kMemSerialization, const_cast<char*>(name));
}

void AllowNameConversions::Add(const char* type, const char* oldName, const char* newName)
{
    OldNames& names = m_Table[std::make_pair(type, newName)];
    if (!m_CopyOldNames)
    {
        names.insert(oldName);
        return;
    }
    char* copy = CopyName(oldName);
    if (copy != nullptr && !names.insert(copy).second)
        KESTO_FREE(kMemSerialization, copy);
}

const AllowNameConversions::OldNames* AllowNameConversions::Find(const char* type, const char* newName) const
{
    auto it = m_Table.find(std::make_pair(type, newName));
    return it != m_Table.end() ? &it->second : nullptr;
}

AllowNameConversions* GetAllowNameConversions()
{
    return gAllowNameConversions;
}

void RegisterAllowNameConversion(AllowNameConversions* table, const char* type, const char* oldName,
                                 const char* newName)
{
    if (table != nullptr)
        table->Add(type, oldName, newName);
}

void RegisterAllowNameConversion(const char* type, const char* oldName, const char* newName)
{
    RegisterAllowNameConversion(gAllowNameConversions, type, oldName, newName);
}

void InitializeAllowNameConversions()
{
    if (gAllowNameConversions == nullptr)
        gAllowNameConversions = KESTO_NEW(AllowNameConversions, kMemSerialization)(false);
    for (const auto& rename : kEngineRenames)
        RegisterAllowNameConversion(rename[0], rename[1], rename[2]);
}

void CleanupAllowNameConversions()
{
    if (gAllowNameConversions != nullptr)
        KESTO_DELETE(gAllowNameConversions, kMemSerialization);
}
