/*
 * Ties canvas renderers to a canvas's instruction list through handles. Attaching appends an
 * instruction and a slot and stores their indexes in the handle. Handle and data point at each
 * other, so neither may move while attached.
 */
#include "Runtime/UI/CanvasData.h"

namespace UI
{
void AddCanvasRendererToCanvas(CanvasHandle& handle, CanvasData& data)
{
    handle.slotIndex = static_cast<int32_t>(data.handles.size());
    handle.instructionIndex = static_cast<int32_t>(data.instructions.size());
    handle.data = &data;
    data.instructions.emplace_back();
    data.handles.push_back(&handle);
    data.instructionsChanged = true;
    data.orderChanged = true;
}

void RemoveCanvasRendererFromCanvas(CanvasHandle& handle)
{
    CanvasData* data = handle.data;
    if (data == nullptr)
        return;
    // The slot is nulled rather than erased, since erasing would shift the slots that later
    // handles have stored.
    data->handles[handle.slotIndex] = nullptr;
    handle.Detach();
    data->instructionsChanged = true;
    data->orderChanged = true;
}

void ClearCanvasData(CanvasData& data)
{
    for (CanvasHandle* h : data.handles)
        if (h != nullptr && h->data == &data)
            h->Detach();
    data.handles.clear();
    data.instructions.clear();
    data.vertexChanges.clear();
}

void DestroyCanvasData(CanvasData& data)
{
    ClearCanvasData(data);
    std::vector<CanvasHandle*>().swap(data.handles);
    std::vector<UIInstruction>().swap(data.instructions);
    std::vector<int32_t>().swap(data.vertexChanges);
}
} // namespace UI
