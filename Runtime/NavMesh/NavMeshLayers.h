#pragma once
// The project-wide table of the 32 navigation area types: a name and a traversal cost per layer,
// loaded with the global settings (manager-context slot). Layer 1 is the unwalkable layer.
#include <string>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Serialize/SerializeTraits.h"

class NavMeshLayers : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(NavMeshLayers, GlobalGameManager)
    DECLARE_OBJECT_SERIALIZE()

public:
    enum
    {
        kLayerCount = 32,
        kNotWalkable = 1,
    };
    enum EditType
    {
        kEditName = 1,
        kEditCost = 2,
    };

    struct NavMeshLayerData
    {
        DECLARE_SERIALIZE(NavMeshLayerData)
        std::string name;
        float cost = 1.0f;
        int editType = 0;
    };

    NavMeshLayers(MemLabelId label, ObjectCreationMode mode);

    // Both keep the loaded table as it is.
    void AwakeFromLoad(AwakeFromLoadMode) override {}
    void CheckConsistency() override {}
    void Reset() override;

    // The cost of a layer; "Index out of bounds" (error) and 0 outside 0..31.
    float GetLayerCost(int index) const;
    const NavMeshLayerData& GetLayer(int index) const { return m_Layers[index]; }
    void SetLayer(int index, const std::string& name, float cost, int editType);

private:
    NavMeshLayerData m_Layers[kLayerCount];
};

// The table in its manager-context slot; null before the global managers are loaded.
NavMeshLayers* GetNavMeshLayersPtr();
NavMeshLayers& GetNavMeshLayers();

void RegisterClass_NavMeshLayers();
