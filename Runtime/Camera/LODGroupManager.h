#pragma once
// The level-of-detail group manager: one compact selection record per active LOD group (record 0
// is reserved for "no group" and always selects nothing), the bias applied to every group's
// screen-size thresholds and the highest level of detail groups may skip to. Once per camera,
// culling asks it for one level mask and one fade per record. The quality settings set bias and
// level whenever a quality level is applied. The groups add, update and remove their records
// (those operations are defined with the group).
#include "Runtime/Math/Vector3.h"
#include "Runtime/Utilities/dynamic_array.h"

class LODGroup;
struct CullingParameters;

class LODGroupManager
{
public:
    static constexpr int kMaximumLODLevels = 8;

    struct LODSelectionData
    {
        Vector3f worldReferencePoint = Vector3f::zero;
        float maxDistanceSqr = 0.0F;
        float lodDistances[kMaximumLODLevels] = {};
        int lodCount = 0;
        float fadeDistance = 0.0F;
        LODGroup* owner = nullptr;
    };

    LODGroupManager();

    void SetLODBias(float bias) { m_LODBias = bias; }
    float GetLODBias() const { return m_LODBias; }
    void SetMaximumLOD(int level) { m_MaximumLODLevel = level; }
    int GetMaximumLOD() const { return m_MaximumLODLevel; }

    // The group's index becomes the new record's; the record is filled from the group.
    void AddLODGroup(LODGroup& group, const Vector3f& worldReferencePoint, float worldSize);
    void UpdateLODGroupParameters(int index, LODGroup& group, const Vector3f& worldReferencePoint, float worldSize);
    // The last record moves into the group's slot (its group is told its new index).
    void RemoveLODGroup(LODGroup& group);
    void SetWorldReferencePoint(int index, const Vector3f& point)
    {
        m_SelectionData[index].worldReferencePoint = point;
    }

    // One mask byte and one fade per record, record 0 always 0; both arrays hold GetLODGroupCount().
    void CalculateLODMasks(const CullingParameters& params, unsigned char* masks, float* fades) const;

    // Records including the reserved one.
    int GetLODGroupCount() const { return static_cast<int>(m_SelectionData.size()); }
    const LODSelectionData& GetSelectionData(int index) const { return m_SelectionData[index]; }

private:
    dynamic_array<LODSelectionData> m_SelectionData;
    float m_LODBias = 1.0F;
    int m_MaximumLODLevel = 0;
};

// The manager, or null before it is created.
LODGroupManager* GetLODGroupManagerPtr();
// The manager, created first when the start-up has not made it yet.
LODGroupManager& GetLODGroupManager();
// Run-time start-up and clean-up hooks; a test calls both for a fresh manager.
void CreateLODGroupManager();
void ReleaseLODGroupManager();
