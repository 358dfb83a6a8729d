/*
 * Fills, stores and looks up a fixed table of 32 named traversal costs. Reset writes the defaults
 * through SetLayer, and Transfer saves or loads the entries one by one under the names from
 * LayerFieldName. Each entry carries its own edit bits, which decide whether its name and cost are
 * marked editable in the type tree. Readers reach the table through the two free functions at the
 * end, which look it up in the manager context on each call.
 */
#include "Runtime/NavMesh/NavMeshLayers.h"

#include <cstdio>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Utilities/LogAssert.h"

IMPLEMENT_CLASS(NavMeshLayers)
IMPLEMENT_OBJECT_SERIALIZE(NavMeshLayers)

namespace
{
// Type-tree meta flags of the table's entries.
constexpr TransferMetaFlags kLayerNotEditable = 16;
constexpr TransferMetaFlags kLayerHiddenNotEditable = 17;

// The entries' field names, "Built-in Layer 0" to 2 and "User Layer 0" to 28; kept for the process
// because type trees keep the names they are given.
const char* LayerFieldName(int index)
{
    // Built on the first call and not changed afterwards, so the c_str() pointers handed out stay
    // valid.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        char name[32];
        for (int i = 0; i < NavMeshLayers::kLayerCount; ++i)
        {
            if (i < 3)
                std::snprintf(name, sizeof(name), "Built-in Layer %d", i);
            else
                std::snprintf(name, sizeof(name), "User Layer %d", i - 3);
            n.emplace_back(name);
        }
        return n;
    }();
    return names[index].c_str();
}
} // namespace

template <class TransferFunction> void NavMeshLayers::NavMeshLayerData::Transfer(TransferFunction& transfer)
{
    // The flags come from the editType held before this transfer, because editType itself is
    // transferred last. An entry with editType 2 gets a locked name and an editable cost.
    transfer.Transfer(name, "name", (editType & kEditName) ? TransferMetaFlags(0) : kLayerNotEditable);
    transfer.Transfer(cost, "cost", (editType & kEditCost) ? TransferMetaFlags(0) : kLayerNotEditable);
    transfer.Transfer(editType, "editType", kLayerHiddenNotEditable);
}

NavMeshLayers::NavMeshLayers(MemLabelId label, ObjectCreationMode mode) : Super(label, mode)
{
    for (NavMeshLayerData& layer : m_Layers)
        layer.name.clear();
}

void NavMeshLayers::SetLayer(int index, const std::string& name, float cost, int editType)
{
    // The index goes straight to the array, so it must be in 0 to 31.
    m_Layers[index].name = name;
    m_Layers[index].cost = cost;
    m_Layers[index].editType = editType;
}

void NavMeshLayers::Reset()
{
    Super::Reset();
    // Built-in layers keep fixed names. Layer 1 gets no edit bits, so its cost is locked too,
    // while user layers get both bits (1 | 2 = 3).
    SetLayer(0, "Default", 1.0f, kEditCost);
    SetLayer(1, "Not Walkable", 1.0f, 0);
    SetLayer(2, "Jump", 2.0f, kEditCost);
    for (int i = 3; i < kLayerCount; ++i)
        SetLayer(i, "", 1.0f, kEditName | kEditCost);
}

float NavMeshLayers::GetLayerCost(int index) const
{
    if (index < 0 || index >= kLayerCount)
    {
        ErrorString("Index out of bounds");
        return 0.0f;
    }
    return m_Layers[index].cost;
}

template <class TransferFunction> void NavMeshLayers::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    for (int i = 0; i < kLayerCount; ++i)
        transfer.Transfer(m_Layers[i], LayerFieldName(i));
}

NavMeshLayers* GetNavMeshLayersPtr()
{
    return dynamic_pptr_cast<NavMeshLayers*>(GetManagerPtrFromContext(ManagerContext::kNavMeshLayers));
}

NavMeshLayers& GetNavMeshLayers()
{
    // Call this only once the global managers are loaded, as it dereferences the slot directly.
    return *GetNavMeshLayersPtr();
}
