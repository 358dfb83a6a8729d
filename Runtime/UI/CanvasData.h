#pragma once
// What a canvas keeps for drawing: the list of its drawing instructions (one per canvas renderer
// element, one closing instruction per stencil mask, one placeholder per nested canvas) and the
// handles through which their owners reach them.
#include <cstdint>
#include <limits>
#include <vector>

#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/UI/UIVertex.h"

namespace UI
{
enum MaskMode : int32_t
{
    kMaskNone = 0,  // a plain element
    kMaskOpen = 1,  // the element of a stencil mask
    kMaskClose = 2, // the instruction that ends a mask after the elements below it
};

struct UIInstruction
{
    int32_t material = 0;
    int32_t texture = 0;
    // The instruction's own index; for a closing instruction the index of its mask's element.
    int32_t orderKey = 0;
    // The element's local space to the canvas's local space.
    Matrix4x4f transform = Matrix4x4f::identity;
    Vector3f boundsMin{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
                       std::numeric_limits<float>::infinity()};
    Vector3f boundsMax{-std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                       -std::numeric_limits<float>::infinity()};
    Rectf canvasRect;
    ColorRGBAf color = ColorRGBAf(1, 1, 1, 1);
    float inheritedAlpha = 1.0F;
    const UIVertex* vertices = nullptr; // the owner's array
    int32_t vertexCount = 0;
    MaskMode maskMode = kMaskNone;
    bool isNestedCanvas = false;
};

struct CanvasData;

// Embedded in its owner (a canvas renderer's element or closing instruction).
struct CanvasHandle
{
    CanvasData* data = nullptr;
    int32_t instructionIndex = -1;
    int32_t slotIndex = -1;
    int32_t eventIndex = -1;
    bool IsAttached() const { return data != nullptr; }
    void Detach() { *this = CanvasHandle(); }
    UIInstruction* Instruction() const;
};

struct CanvasData
{
    Matrix4x4f worldToLocal = Matrix4x4f::identity;
    // One slot per attached owner; null once the owner left.
    std::vector<CanvasHandle*> handles;
    std::vector<UIInstruction> instructions;
    // The batch outputs must be rebuilt.
    bool instructionsChanged = false;
    // Instructions whose vertices alone were copied since the last build: the outputs may be
    // refilled for them (UI::RefillBatchOutput) instead of rebuilt.
    std::vector<int32_t> vertexChanges;
    // The instruction list must be rebuilt from the hierarchy.
    bool orderChanged = false;
};

inline UIInstruction* CanvasHandle::Instruction() const
{
    return data != nullptr ? &data->instructions[instructionIndex] : nullptr;
}

// Appends a new instruction for the handle and attaches it; both change flags set.
void AddCanvasRendererToCanvas(CanvasHandle& handle, CanvasData& data);
// Nulls the handle's slot and detaches it; its instruction stays until the next rebuild.
void RemoveCanvasRendererFromCanvas(CanvasHandle& handle);
// Detaches every handle attached to the data and empties both arrays, keeping their memory.
void ClearCanvasData(CanvasData& data);
// The same, freeing the arrays.
void DestroyCanvasData(CanvasData& data);
} // namespace UI
