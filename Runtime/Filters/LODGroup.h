#pragma once
// A level-of-detail group: up to eight levels, highest detail first, each with the renderers that
// draw it and the share of the screen height the group must exceed for the level to be drawn.
// While active the group owns one selection record in the LOD group manager and writes its index
// and each renderer's level bits into the renderers' scene nodes; culling draws a listed renderer
// only when its level bits meet the group's mask for the camera.
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Serialize/SerializeTraits.h"

class Renderer;

class LODGroup : public Component
{
    REGISTER_DERIVED_CLASS(LODGroup, Component)
    DECLARE_OBJECT_SERIALIZE()

public:
    struct LODRenderer
    {
        DECLARE_SERIALIZE(LODRenderer)
        PPtr<Renderer> renderer;
    };
    struct LOD
    {
        DECLARE_SERIALIZE(LOD)
        float screenRelativeHeight = 0.0F;
        std::vector<LODRenderer> renderers;
    };

    LODGroup(MemLabelId label, ObjectCreationMode mode);
    ~LODGroup() override;

    static void InitializeClass();
    static void CleanupClass() {}

    void Reset() override;
    void SmartReset() override;
    void CheckConsistency() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Deactivate(DeactivateOperation operation) override;

    // Registers with the manager (index 0 when disabled) and claims the listed renderers.
    void Create();
    void Cleanup();
    // Cleanup and Create again when registered.
    void SyncLODGroupManager();

    Vector3f GetWorldReferencePoint() const;
    float GetWorldSpaceScale() const;
    void GetLODGroupIndexAndMask(Renderer* renderer, unsigned* index, unsigned* mask) const;
    void RemoveFromCachedRenderers(Renderer* renderer);
    void NotifyLODGroupManagerIndexChange(int index);
    void OnTransformChanged(int changeMask);

    const std::vector<LOD>& GetLODs() const { return m_LODs; }
    void SetLODs(const std::vector<LOD>& lods);
    int GetLODCount() const { return static_cast<int>(m_LODs.size()); }
    const LOD& GetLOD(int i) const { return m_LODs[i]; }
    float GetSize() const { return m_Size; }
    void SetSize(float size) { m_Size = size; }
    const Vector3f& GetLocalReferencePoint() const { return m_LocalReferencePoint; }
    void SetLocalReferencePoint(const Vector3f& point) { m_LocalReferencePoint = point; }
    float GetScreenRelativeTransitionHeight() const { return m_ScreenRelativeTransitionHeight; }
    void SetScreenRelativeTransitionHeight(float height) { m_ScreenRelativeTransitionHeight = height; }
    bool GetEnabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    int GetManagerIndex() const { return m_ManagerIndex; }
    const std::vector<Renderer*>& GetCachedRenderers() const { return m_CachedRenderers; }

private:
    void RegisterCachedRenderers();
    void ClearCachedRenderers();

    Vector3f m_LocalReferencePoint = Vector3f::zero;
    float m_Size = 1.0F;
    std::vector<LOD> m_LODs;
    int m_ManagerIndex = -1;
    bool m_Enabled = true;
    float m_ScreenRelativeTransitionHeight = 0.0F;
    std::vector<Renderer*> m_CachedRenderers;
};

void RegisterClass_LODGroup();
