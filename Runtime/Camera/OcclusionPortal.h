#pragma once
// The occlusion components: a portal opens and closes a gate of the scene's baked occlusion data
// while its game object is active (the scene assigns its gate index when it builds its occlusion
// state), and an area carries authoring data that nothing reads at run time.
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Math/Vector3.h"

class OcclusionPortal : public Component
{
    REGISTER_DERIVED_CLASS(OcclusionPortal, Component)
    DECLARE_OBJECT_SERIALIZE()

public:
    OcclusionPortal(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Deactivate(DeactivateOperation operation) override;

    // Open without a game object or while it is inactive; otherwise as m_Open says.
    bool CalculatePortalEnabled() const;

    bool GetOpen() const { return m_Open; }
    void SetOpen(bool open);
    int GetPortalIndex() const { return m_PortalIndex; }
    void SetPortalIndex(int index) { m_PortalIndex = index; }
    const Vector3f& GetCenter() const { return m_Center; }
    const Vector3f& GetSize() const { return m_Size; }

private:
    bool m_Open = true;
    Vector3f m_Center = Vector3f::zero;
    Vector3f m_Size = Vector3f::one;
    int m_PortalIndex = -1;
};

class OcclusionArea : public Component
{
    REGISTER_DERIVED_CLASS(OcclusionArea, Component)
    DECLARE_OBJECT_SERIALIZE()

public:
    OcclusionArea(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
    void Reset() override;

    const Vector3f& GetSize() const { return m_Size; }
    const Vector3f& GetCenter() const { return m_Center; }
    bool GetIsViewVolume() const { return m_IsViewVolume; }

private:
    Vector3f m_Size = Vector3f::one;
    Vector3f m_Center = Vector3f::zero;
    bool m_IsViewVolume = true;
};

void RegisterClass_OcclusionPortal();
void RegisterClass_OcclusionArea();
