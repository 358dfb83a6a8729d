#pragma once
// The list of assets to read ahead of a scene; stored at local id 1 of the scene's shared-assets
// file.
#include <vector>

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

class PreloadData : public NamedObject
{
    REGISTER_DERIVED_CLASS(PreloadData, NamedObject)
    DECLARE_OBJECT_SERIALIZE()

public:
    PreloadData(MemLabelId label, ObjectCreationMode mode);

    // The unused-asset collection never follows the list: being preloaded keeps nothing alive.
    bool ShouldIgnoreInGarbageDependencyTracking() override { return true; }

    std::vector<PPtr<Object>> m_Assets;
};

void RegisterClass_PreloadData();
