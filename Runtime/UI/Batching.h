#pragma once
// Turning a canvas's instruction list into meshes: instructions of one material and texture are
// brought together wherever no overlapping element of another kind lies between them, runs of
// them become batches (one draw each), and each run of batches under 65,536 vertices becomes one
// mesh with a sub-mesh per batch, in canvas space, with colours and alpha baked in. A nested
// canvas keeps a slot of its own, so it is drawn in its place.
#include <map>
#include <memory>
#include <vector>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Geometry/AABB.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/UI/CanvasData.h"

class Material;
class MaterialPropertyBlock;
class Mesh;

namespace UI
{
// One batch of the sorted instructions.
struct BatchInstructions
{
    int vertexCount = 0;
    const UIInstruction* first = nullptr;
    int instructionCount = 0;
    bool drawable = true; // false for a nested canvas's placeholder
};

// One mesh and its slots (one per batch, sub-mesh i for slot i).
struct BatchOutput
{
    BatchOutput();
    ~BatchOutput();
    BatchOutput(BatchOutput&&) noexcept;
    BatchOutput& operator=(BatchOutput&&) noexcept;

    std::vector<PPtr<Material>> materials;
    // A block that sets "_MainTex", or null.
    std::vector<std::unique_ptr<MaterialPropertyBlock>> propertyBlocks;
    Mesh* mesh = nullptr;
    std::vector<bool> nested;

    // What the build drew of each instruction, in vertex order: kept so that an element whose
    // vertices alone change (a caret hidden and shown again) can be refilled without a rebuild.
    struct Drawn
    {
        int32_t instruction = 0; // its index in the canvas's instruction list
        int32_t slot = 0;
        int32_t firstVertex = 0;
        int32_t vertexCount = 0;
        int32_t sourceOffset = -1; // its source vertices in `drawnSources`, -1 when not kept
        bool hidden = false;       // its quads are left out of the slot's indices
    };
    std::vector<Drawn> drawn;
    std::vector<UIVertex> drawnSources;
    float builtAlpha = 1.0F;
    bool builtLinear = false;

    int GetSlotCount() const { return static_cast<int>(materials.size()); }
    // The mesh's bounds, an all-zero box without a mesh.
    AABB GetMeshBounds() const;
};
typedef std::map<unsigned, BatchOutput> BatchOutputs;

// Drawable: vertices and a material, or a nested canvas.
bool IsDrawable(const UIInstruction& instruction);
// Writes the drawable instructions to `out` in batching order; answers how many. With `order`,
// each written instruction's index in `instructions` goes to the same place of it.
int SortForBatching(const UIInstruction* instructions, int count, UIInstruction* out, int* order = nullptr);
void PrepareBatches(const UIInstruction* first, const UIInstruction* last, std::vector<BatchInstructions>& batches);
// Rebuilds all outputs of a canvas from its instructions under the canvas alpha.
void CreateBatchOutput(const UIInstruction* instructions, int count, float alpha, BatchOutputs& outputs);
// Builds one output from `count` batches. With `sorted` (the array the batches point into) and
// `order` (each sorted instruction's index in the canvas's list), the output keeps what it drew
// of each instruction for RefillBatchOutput.
void GenerateInternalBatch(const BatchInstructions* batches, int count, BatchOutput& output, float alpha,
                           const UIInstruction* sorted = nullptr, const int* order = nullptr);
// Brings the outputs up to date for instructions whose vertices alone changed since the last
// build, without rebuilding them, where that gives the meshes a rebuild would draw the same way: an
// instruction that stops being drawable has its quads left out of its slot's indices, and one
// drawn again with the very vertices it had at the build has them put back. Answers false, with
// nothing changed, for any other change (the caller rebuilds then).
bool RefillBatchOutput(const UIInstruction* instructions, int count, float alpha, const std::vector<int32_t>& changed,
                       BatchOutputs& outputs);
// Destroys every output's mesh and empties its slots; the entries stay.
void DestroyBatchOutput(BatchOutputs& outputs);
// How many times a canvas's outputs were rebuilt (CreateBatchOutput) since the start; tests and
// benchmarks tell a rebuild by it.
long long BatchOutputBuilds();
} // namespace UI
