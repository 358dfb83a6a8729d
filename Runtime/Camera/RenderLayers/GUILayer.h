#pragma once
// Retained screen-space elements and the camera component that draws them. A GUIElement (a
// GUIText or a GUITexture) is placed by its transform in viewport coordinates (0 to 1 across the
// camera) and belongs, while enabled and active, to one registry shared by all scenes. Every
// camera whose game object has an enabled GUILayer draws the registry's elements on the layers it
// sees after its scene, larger local z on top, and the layer answers which element lies under a
// screen point.
#include <set>
#include <utility>
#include <vector>

#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"

class Camera;

class GUIElement : public Behaviour
{
    REGISTER_DERIVED_ABSTRACT_CLASS(GUIElement, Behaviour)

public:
    GUIElement(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}

    // Queue this element's entry into / removal from the registry; applied at the next draw.
    void AddToManager() override;
    void RemoveFromManager() override;

    virtual void RenderGUIElement(const Rectf& cameraRect) = 0;
    // The element's rectangle in pixels, y up from the bottom.
    virtual Rectf GetScreenRect(const Rectf& cameraRect) = 0;

    // Whether the point lies in the screen rectangle (left and bottom edges inside).
    bool HitTest(const Vector2f& point, const Rectf& cameraRect);

protected:
    // The transform's world position and lossy scale, and its local z.
    Vector3f GetElementPosition() const;
    Vector3f GetElementScale() const;
};

class GUILayer : public Behaviour
{
    REGISTER_DERIVED_CLASS(GUILayer, Behaviour)

public:
    GUILayer(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}

    static void InitializeClass();
    static void CleanupClass();

    void AddToManager() override {}
    void RemoveFromManager() override {}

    // Draws the registry's elements for the camera of this game object.
    void RenderGUILayer();
    // The element under a screen point, or null: the largest local z wins, the first in instance-id
    // order among equal ones; layer 2 is never answered.
    GUIElement* HitTest(const Vector2f& screenPoint);

    // The registry: element instance ids in order, and the adds (true) and removes waiting.
    struct Elements
    {
        std::set<int> members;
        std::vector<std::pair<bool, int>> pending;
    };
    static Elements* ms_GUIElements;
    // Applies the waiting adds and removes in order.
    static void ApplyDelayed();
    // Tests: empties the registry.
    static void ResetForTests();
};

void RegisterClass_GUIElement();
void RegisterClass_GUILayer();
