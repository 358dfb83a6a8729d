#pragma once
// The level-of-detail group manager: the bias applied to every group's screen-size thresholds and
// the highest level of detail that groups may skip to. The quality settings set both when a level
// is applied; the manager exists once the rendering side creates it.
class LODGroupManager
{
public:
    void SetLODBias(float bias) { m_LODBias = bias; }
    float GetLODBias() const { return m_LODBias; }
    void SetMaximumLOD(int level) { m_MaximumLOD = level; }
    int GetMaximumLOD() const { return m_MaximumLOD; }

private:
    float m_LODBias = 1.0f;
    int m_MaximumLOD = 0;
};

// The manager, or null before it is created.
LODGroupManager* GetLODGroupManagerPtr();
void CreateLODGroupManager();
void ReleaseLODGroupManager();
