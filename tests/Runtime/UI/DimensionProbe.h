#pragma once
// A component that records the rect-transform messages its game object hears, by the object's
// name: "OnRectTransformDimensionsChange" in g_Dimensions, "OnRectTransformRemoved" in g_Removed.
// Include in one source file of a program, and register it with RegisterClass_DimensionProbe
// before the classes start.
#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"

inline std::vector<std::string> g_Dimensions;
inline std::vector<std::string> g_Removed;

constexpr int ClassID_DimensionProbe = 7;

class DimensionProbe : public Component
{
    REGISTER_DERIVED_CLASS(DimensionProbe, Component)

public:
    DimensionProbe(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
    static void InitializeClass()
    {
        GameObject::RegisterMessageHandler(
            ClassID_DimensionProbe, kOnRectTransformDimensionsChange,
            [](void* receiver, int, MessageData&) {
                g_Dimensions.push_back(static_cast<DimensionProbe*>(receiver)->GetGameObject().GetName());
            },
            0);
        GameObject::RegisterMessageHandler(
            ClassID_DimensionProbe, kOnRectTransformRemoved,
            [](void* receiver, int, MessageData&) {
                g_Removed.push_back(static_cast<DimensionProbe*>(receiver)->GetGameObject().GetName());
            },
            0);
    }
    static void CleanupClass() {}
};
IMPLEMENT_CLASS_HAS_INIT(DimensionProbe)
