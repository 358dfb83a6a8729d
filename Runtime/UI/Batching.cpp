/*
 * Turns a canvas's list of UI instructions into meshes with one submesh per draw batch.
 * CreateBatchOutput drives a build: instructions are sorted by overlap depth so that equal
 * material and texture pairs can become neighbours, neighbours are joined into batches, and runs
 * of batches are baked into outputs below the vertex limit. Each baked output also records which
 * instruction went to which vertices. RefillBatchOutput uses that record to hide or show
 * instructions by rewriting indices alone, and returns false when a full build is needed. The
 * working buffers are thread_local and reused between calls.
 */
#include "Runtime/UI/Batching.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>

#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Math/ColorSpaceConversion.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

namespace UI
{
namespace
{
// Caps a mixed group. A run of one kind may grow past it: ten equal drawable instructions make a
// group of ten, and the first instruction of another kind then ends the group instead of making it
// mixed.
constexpr int kMaxGroupMembers = 8;
// A mesh's total must stay below this, so its highest possible index is 65534, which fits the
// 16-bit index format.
constexpr int kVertexLimit = 65536;
// An instruction's source vertices are kept for a refill up to this many (a caret, a highlight, a
// short label); a longer one changing rebuilds its canvas.
constexpr int kKeptSourceVertices = 64;
// Counts full builds; a refill does not add to it. It is atomic because the total is shared while
// the build buffers are per thread.
std::atomic<long long> gOutputBuilds{0};

// A group of instructions searched for overlaps.
struct DepthGroup
{
    std::vector<int> members;
    // The highest orderKey among the members. An instruction drawn over the group gets this plus
    // one as its depth.
    int key = 0;
    // The union of the members' rects, used as a first test before the members are compared one by
    // one.
    Rectf rect;
    // Set once an instruction of another kind, or a nested canvas, has been met while the group
    // was filling.
    bool mixed = false;
};

struct DepthEntry
{
    // The position in the source array. It survives the sort, where it breaks ties and leads back
    // to the instruction.
    int index = 0;
    int depth = -1;
    bool computed = false;
};

bool SameKind(const UIInstruction& a, const UIInstruction& b)
{
    // Only the two ids are compared. Nested canvases are not told apart here, so callers test
    // isNestedCanvas themselves.
    return a.material == b.material && a.texture == b.texture;
}

// Touching counts as overlapping.
bool Overlaps(const Rectf& a, const Rectf& b)
{
    return a.x + a.width >= b.x && b.x + b.width >= a.x && a.y + a.height >= b.y && b.y + b.height >= a.y;
}

Rectf Union(const Rectf& a, const Rectf& b)
{
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return Rectf(x0, y0, x1 - x0, y1 - y0);
}

// The group's key when instruction x is drawn over one of its members, else -1.
int HighestCollider(const DepthGroup& g, const UIInstruction* instructions, int x)
{
    const UIInstruction& ix = instructions[x];
    // A hit on the union rect proves nothing yet, since the union also covers gaps between
    // members; it only decides whether the member loop is worth running.
    if (g.key > x || !Overlaps(g.rect, ix.canvasRect))
        return -1;
    const UIInstruction& first = instructions[g.members.front()];
    // An instruction of the same kind as an unmixed group may overlap it without going a level up:
    // both can share a batch, where index order still draws the later one on top.
    if (!g.mixed && (g.members.front() == x || (SameKind(ix, first) && !ix.isNestedCanvas)))
        return -1;
    for (int m : g.members)
        if (Overlaps(instructions[m].canvasRect, ix.canvasRect))
            return g.key;
    return -1;
}

// The depth of instruction x: one above the newest group it is drawn over, 0 over none, -1 when it
// is not drawn. The newest group is left out while it is not mixed.
bool CalculateDepth(DepthEntry& entry, const std::vector<DepthGroup>& groups, const UIInstruction* instructions, int x)
{
    entry.computed = true;
    if (!IsDrawable(instructions[x]))
    {
        entry.depth = -1;
        return false;
    }
    entry.depth = 0;
    for (size_t g = groups.size(); g-- > 0;)
    {
        if (g + 1 == groups.size() && !groups[g].mixed)
            continue;
        const int key = HighestCollider(groups[g], instructions, x);
        if (key != -1)
        {
            // The depth comes from the group's highest key even when x touches a member with a
            // lower one: key 4 gives depth 5. The search ends at the first hit, so older groups
            // have no say after it.
            entry.depth = key + 1;
            break;
        }
    }
    return true;
}

ColorRGBAf ToActiveSpace(const ColorRGBAf& c, bool linear)
{
    return linear ? GammaToLinearSpace(c) : c;
}

uint8_t ToByte(float v)
{
    // Clamping first keeps the cast in range; adding a half rounds to the nearest step, so 0.5
    // gives floor(127.5 + 0.5) = 128.
    v = std::clamp(v, 0.0F, 1.0F);
    return static_cast<uint8_t>(std::floor(v * 255.0F + 0.5F));
}
} // namespace

BatchOutput::BatchOutput() = default;
// Does not destroy the mesh object: that goes through DestroySingleObject, in DestroyBatchOutput
// or in a later build, so outputs must be emptied before they are dropped.
BatchOutput::~BatchOutput() = default;
BatchOutput::BatchOutput(BatchOutput&&) noexcept = default;
BatchOutput& BatchOutput::operator=(BatchOutput&&) noexcept = default;

AABB BatchOutput::GetMeshBounds() const
{
    return mesh != nullptr ? mesh->GetBounds() : AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
}

long long BatchOutputBuilds()
{
    return gOutputBuilds.load();
}

bool IsDrawable(const UIInstruction& i)
{
    // A nested canvas passes without vertices or a material, because it must keep its place in the
    // drawing order.
    return (i.vertexCount != 0 && i.material != 0) || i.isNestedCanvas;
}

// Take A, B and C with order keys 0, 1 and 2, where A and C are of one kind and B, of another,
// overlaps only A. A opens a group at depth 0; B makes it mixed, hits A and gets depth 1; C hits
// no member and gets depth 0. The result is A, C, B: two batches instead of three. The out array,
// and order when it is not null, need room for count entries, and out must not be the source
// array.
int SortForBatching(const UIInstruction* instructions, int count, UIInstruction* out, int* order)
{
    std::vector<DepthEntry> entries(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        entries[i].index = i;
    std::vector<DepthGroup> groups;
    int i = 0;
    // The inner loop below computes entries ahead of i, so the next group starts at the first
    // entry it left alone. Returns count when none is left.
    auto nextUncomputed = [&](int from) {
        while (from < count && entries[from].computed)
            ++from;
        return from;
    };
    while (i < count)
    {
        if (!CalculateDepth(entries[i], groups, instructions, i))
        {
            i = nextUncomputed(i + 1);
            continue;
        }
        DepthGroup& opened = groups.emplace_back();
        opened.members.push_back(i);
        opened.key = instructions[i].orderKey;
        opened.rect = instructions[i].canvasRect;
        if (instructions[i].isNestedCanvas)
        {
            // A nested canvas may draw anywhere: everything after it that overlaps anything is above.
            const float big = std::numeric_limits<float>::max();
            // Half of the range on each side keeps x + width finite in the overlap test.
            opened.rect = Rectf(-big / 2, -big / 2, big, big);
            i = nextUncomputed(i + 1);
            continue;
        }
        for (int j = i + 1; j < count; ++j)
        {
            DepthGroup& g = groups.back();
            const int size = static_cast<int>(g.members.size());
            // A full mixed group closes before j is looked at; j stays uncomputed and opens the
            // next group.
            if (g.mixed && size == kMaxGroupMembers)
                break;
            if (!SameKind(instructions[j], instructions[i]) || instructions[j].isNestedCanvas)
            {
                if (size >= kMaxGroupMembers)
                    break;
                // Must be set before the depth of j is worked out: CalculateDepth passes over an
                // unmixed newest group, and j has to be tested against the members already in it.
                g.mixed = true;
            }
            if (CalculateDepth(entries[j], groups, instructions, j))
            {
                DepthGroup& grown = groups.back();
                // Joined only after its own depth is known, so an instruction is never tested
                // against itself as a member here.
                grown.members.push_back(j);
                grown.key = std::max(grown.key, instructions[j].orderKey);
                grown.rect = Union(grown.rect, instructions[j].canvasRect);
            }
        }
        i = nextUncomputed(i + 1);
    }
    std::stable_sort(entries.begin(), entries.end(), [](const DepthEntry& a, const DepthEntry& b) {
        // At equal depth the source order stands, which keeps later instructions on top of earlier
        // ones.
        return a.depth != b.depth ? a.depth < b.depth : a.index < b.index;
    });
    int written = 0;
    for (const DepthEntry& e : entries)
        if (e.depth != -1)
        {
            // Remembers where each sorted instruction came from, so a build can later be matched
            // with indices into the source array.
            if (order != nullptr)
                order[written] = e.index;
            out[written++] = instructions[e.index];
        }
    return written;
}

void PrepareBatches(const UIInstruction* first, const UIInstruction* last, std::vector<BatchInstructions>& batches)
{
    for (const UIInstruction* p = first; p < last;)
    {
        BatchInstructions b;
        // Points into the caller's array, so that array must neither move nor be refilled while
        // the batches are in use.
        b.first = p;
        if (p->isNestedCanvas)
        {
            // A nested canvas gets a batch of its own and ends the run before it, so that its
            // content can be drawn between its neighbours.
            b.instructionCount = 1;
            b.drawable = false;
            ++p;
        }
        else
        {
            const UIInstruction* q = p;
            // Depth is not looked at: the last instruction of one depth and the first of the next
            // still merge when their kinds match, since the order inside the batch stays the same.
            while (q < last && !q->isNestedCanvas && SameKind(*q, *p))
            {
                b.vertexCount += q->vertexCount;
                ++q;
            }
            b.instructionCount = static_cast<int>(q - p);
            p = q;
        }
        batches.push_back(b);
    }
}

void DestroyBatchOutput(BatchOutputs& outputs)
{
    // The entries stay in the container with their contents emptied, so a later build finds them
    // by the same index.
    for (auto& [index, output] : outputs)
    {
        if (output.mesh != nullptr)
            DestroySingleObject(output.mesh);
        output.mesh = nullptr;
        output.materials.clear();
        output.propertyBlocks.clear();
        output.nested.clear();
        output.drawn.clear();
        output.drawnSources.clear();
    }
}

namespace
{
void AllocateMesh(BatchOutput& output)
{
    // An existing mesh is kept, which is what lets a rebuild reuse it.
    if (output.mesh != nullptr)
        return;
    output.mesh = static_cast<Mesh*>(Object::Produce(ClassID(Mesh)));
    output.mesh->Reset();
    output.mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    output.mesh->SetHideFlags(kHideAndDontSave);
    output.mesh->SetName("BatchedMesh");
}
} // namespace

void CreateBatchOutput(const UIInstruction* instructions, int count, float alpha, BatchOutputs& outputs)
{
    ++gOutputBuilds;
    // Kept from one build to the next, as the channel buffers are.
    thread_local std::vector<UIInstruction> sorted;
    thread_local std::vector<int> order;
    thread_local std::vector<BatchInstructions> batches;
    // Sized before PrepareBatches runs, because the batches hold pointers into this buffer until
    // the last GenerateInternalBatch call.
    sorted.resize(static_cast<size_t>(count));
    order.resize(static_cast<size_t>(count));
    batches.clear();
    const int drawn = count > 0 ? SortForBatching(instructions, count, sorted.data(), order.data()) : 0;
    PrepareBatches(sorted.data(), sorted.data() + drawn, batches);
    // A rebuild (a caret blinking, a label changing) refills the meshes it already has rather than
    // making new ones; a rebuild with nothing to draw starts from fresh ones, as a first build does.
    if (batches.empty())
        DestroyBatchOutput(outputs);
    else
        for (auto& [index, output] : outputs)
        {
            // The property blocks stay for the build to fill again.
            output.materials.clear();
            output.nested.clear();
        }

    unsigned k = 0;
    // Output 0 gets a mesh even when there is nothing to draw; GenerateInternalBatch is not called
    // in that case.
    AllocateMesh(outputs[0]);
    int total = 0;
    size_t firstBatch = 0;
    for (size_t b = 0; b < batches.size(); ++b)
    {
        total += batches[b].vertexCount;
        // With batches of 40000, 20000 and 10000 vertices the total reaches 70000 at the third, so
        // the first two go to output 0 and the third starts output 1. Batches are not split: one
        // that reaches the limit alone is passed on whole, and GenerateInternalBatch reports it.
        if (total >= kVertexLimit)
        {
            GenerateInternalBatch(&batches[firstBatch], static_cast<int>(b - firstBatch), outputs[k], alpha,
                                  sorted.data(), order.data());
            ++k;
            AllocateMesh(outputs[k]);
            // The batch that did not fit is the first of the next output, so its vertices are
            // already counted there.
            total = batches[b].vertexCount;
            firstBatch = b;
        }
    }
    if (!batches.empty())
        GenerateInternalBatch(&batches[firstBatch], static_cast<int>(batches.size() - firstBatch), outputs[k], alpha,
                              sorted.data(), order.data());
    // Outputs the previous build used beyond this one's give back their meshes and blocks.
    for (auto& [index, output] : outputs)
        if (index > k)
        {
            // Needed when a canvas shrinks, for example from three outputs to one; otherwise the
            // old meshes would outlive the build that used them.
            if (output.mesh != nullptr)
                DestroySingleObject(output.mesh);
            output.mesh = nullptr;
            output.propertyBlocks.clear();
            output.drawn.clear();
            output.drawnSources.clear();
        }
}

// Bakes count batches into one output, batch b becoming submesh b. The batches must point into
// sorted, and order maps a position in sorted to the source index; with a null order nothing is
// recorded for a refill.
void GenerateInternalBatch(const BatchInstructions* batches, int count, BatchOutput& output, float alpha,
                           const UIInstruction* sorted, const int* order)
{
    output.drawn.clear();
    output.drawnSources.clear();
    // The alpha and colour space are baked into the vertex colours, so a refill compares these two
    // values before it reuses the mesh.
    output.builtAlpha = alpha;
    output.builtLinear = GetActiveColorSpace() == kLinearColorSpace;
    int total = 0;
    for (int b = 0; b < count; ++b)
        total += batches[b].vertexCount;
    Mesh* mesh = output.mesh;
    if (total >= kVertexLimit)
    {
        ErrorString(Format("Canvas element contains more than %d vertices. This is not supported", kVertexLimit - 1));
        // Nothing of an earlier build may stay drawn in a reused mesh.
        if (mesh != nullptr)
        {
            DestroySingleObject(mesh);
            output.mesh = nullptr;
            AllocateMesh(output);
        }
    }
    else if (mesh != nullptr)
    {
        const bool linear = GetActiveColorSpace() == kLinearColorSpace;
        // Alpha is rounded to a step of 1/255 before use: 0.5 becomes 128/255. Only the low byte
        // is kept, so alpha is expected between 0 and 1.
        const float quantised = static_cast<float>(static_cast<int>(std::floor(alpha * 255.0F + 0.5F)) & 0xFF) / 255.0F;
        // The channels are gathered in buffers kept from one build to the next (the mesh copies
        // them), so a rebuild of an unchanged canvas allocates nothing for them.
        thread_local std::vector<Vector3f> positions, normals;
        thread_local std::vector<ColorRGBA32> colors;
        thread_local std::vector<Vector2f> uv0, uv1;
        thread_local std::vector<Vector4f> tangents;
        positions.clear();
        normals.clear();
        colors.clear();
        uv0.clear();
        uv1.clear();
        tangents.clear();
        positions.reserve(total);
        normals.reserve(total);
        colors.reserve(total);
        uv0.reserve(total);
        uv1.reserve(total);
        tangents.reserve(total);
        // Each batch's vertex range, for its indices.
        thread_local std::vector<std::pair<int, int>> ranges;
        ranges.assign(static_cast<size_t>(count), std::pair<int, int>(0, 0));
        // Inverted infinite bounds, so the first vertex replaces both corners whatever its
        // position.
        Vector3f meshMin(std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
                         std::numeric_limits<float>::infinity());
        Vector3f meshMax = -meshMin;
        for (int b = 0; b < count; ++b)
        {
            ranges[b].first = static_cast<int>(positions.size());
            if (batches[b].drawable)
            {
                for (int n = 0; n < batches[b].instructionCount; ++n)
                {
                    const UIInstruction& in = batches[b].first[n];
                    // Such an instruction adds no vertices and no record, though its count was
                    // part of the total used for the limit and the reserves.
                    if (in.vertices == nullptr)
                        continue;
                    if (order != nullptr)
                    {
                        BatchOutput::Drawn& d = output.drawn.emplace_back();
                        // The pointer distance from sorted is the sorted position, which order
                        // turns back into the source index.
                        d.instruction = order[&in - sorted];
                        d.slot = b;
                        d.firstVertex = static_cast<int32_t>(positions.size());
                        d.vertexCount = in.vertexCount;
                        if (in.vertexCount <= kKeptSourceVertices)
                        {
                            // The refill compares new vertices with this copy. A negative offset
                            // is its sign that no copy was kept.
                            d.sourceOffset = static_cast<int32_t>(output.drawnSources.size());
                            output.drawnSources.insert(output.drawnSources.end(), in.vertices,
                                                       in.vertices + in.vertexCount);
                        }
                    }
                    ColorRGBAf m = ToActiveSpace(in.color, linear);
                    // Three alphas are multiplied here, the instruction's own, the canvas's and
                    // the inherited one; the vertex's own alpha joins them per vertex below.
                    m.a = m.a * quantised * in.inheritedAlpha;
                    Matrix3x3f normal(in.transform);
                    const Vector3f column0(in.transform.Get(0, 0), in.transform.Get(1, 0), in.transform.Get(2, 0));
                    const float length = Magnitude(column0);
                    // Dividing by the length of the first column takes a uniform scale out of
                    // normals and tangents: at scale 2 that length is 2 and all nine elements are
                    // halved. A column near zero is left undivided to avoid blowing the values up.
                    if (length > 1e-6F)
                        for (int e = 0; e < 9; ++e)
                            normal[e] /= length;
                    for (int v = 0; v < in.vertexCount; ++v)
                    {
                        const UIVertex& src = in.vertices[v];
                        const Vector3f p = in.transform.MultiplyPoint3(src.position);
                        positions.push_back(p);
                        meshMin = Min(meshMin, p);
                        meshMax = Max(meshMax, p);
                        normals.push_back(normal.MultiplyVector3(src.normal));
                        ColorRGBAf c(src.color.r / 255.0F, src.color.g / 255.0F, src.color.b / 255.0F,
                                     src.color.a / 255.0F);
                        c = ToActiveSpace(c, linear);
                        colors.emplace_back(ToByte(m.r * c.r), ToByte(m.g * c.g), ToByte(m.b * c.b), ToByte(m.a * c.a));
                        uv0.push_back(src.uv0);
                        uv1.push_back(src.uv1);
                        const Vector3f t =
                            normal.MultiplyVector3(Vector3f(src.tangent.x, src.tangent.y, src.tangent.z));
                        // The w component is the tangent's handedness, not a direction, so it
                        // skips the matrix.
                        tangents.emplace_back(t.x, t.y, t.z, src.tangent.w);
                    }
                }
            }
            // A nested canvas ends up with a length of 0. Its submesh stays in place without
            // indices, so submesh numbers keep matching the per-slot arrays.
            ranges[b].second = static_cast<int>(positions.size()) - ranges[b].first;
        }
        // The batch mesh always carries the same six channels: keeping its layout, the vertices
        // below are copied into it instead of each channel set making the storage anew.
        mesh->Clear(true);
        const uint32_t n = static_cast<uint32_t>(positions.size());
        if (n > 0)
        {
            mesh->SetVertices(positions.data(), n);
            mesh->SetNormals(normals.data(), n);
            mesh->SetColors(colors.data(), n);
            mesh->SetUv(0, uv0.data(), n);
            mesh->SetUv(1, uv1.data(), n);
            mesh->SetTangents(tangents.data(), n);
        }
        mesh->SetSubMeshCount(static_cast<uint32_t>(count), false);
        thread_local std::vector<uint16_t> indices;
        for (int b = 0; b < count; ++b)
        {
            indices.clear();
            // Whole quads only; vertices after the last whole quad are written but not indexed.
            for (int q = 0; q + 4 <= ranges[b].second; q += 4)
            {
                // Indices count from the start of the whole mesh, not of the batch. A quad
                // starting at vertex 8 gives 8, 9, 10, 10, 11, 8.
                const uint16_t v = static_cast<uint16_t>(ranges[b].first + q);
                for (uint16_t offset : {0, 1, 2, 2, 3, 0})
                    indices.push_back(static_cast<uint16_t>(v + offset));
            }
            mesh->SetIndicesComplex(indices.data(), static_cast<uint32_t>(indices.size()), static_cast<uint32_t>(b),
                                    kPrimitiveTriangles, kIndicesAre16Bit);
        }
        // Without vertices the corners are still infinite and would give unusable bounds.
        if (n == 0)
            mesh->SetBounds(AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0)));
        else
            mesh->SetBounds(AABB((meshMin + meshMax) * 0.5F, (meshMax - meshMin) * 0.5F));
    }

    // This and the two arrays below are filled even after the vertex limit error, so each has one
    // entry per batch in either case.
    output.materials.assign(static_cast<size_t>(count), PPtr<Material>());
    // A slot's block of the previous build is emptied and filled again rather than made anew.
    output.propertyBlocks.resize(static_cast<size_t>(count));
    output.nested.assign(static_cast<size_t>(count), false);
    for (int b = 0; b < count; ++b)
    {
        std::unique_ptr<MaterialPropertyBlock>& block = output.propertyBlocks[b];
        auto* texture =
            batches[b].drawable ? dynamic_pptr_cast<Texture*>(Object::IDToPointer(batches[b].first->texture)) : nullptr;
        // Covers nested canvases as well as ids that lead to no texture, so a block left from an
        // earlier build cannot carry its texture into this slot.
        if (texture == nullptr)
            block.reset();
        if (!batches[b].drawable)
        {
            output.nested[b] = true;
            continue;
        }
        PPtr<Material> material;
        material.SetInstanceID(batches[b].first->material);
        output.materials[b] = material;
        if (texture != nullptr)
        {
            // An existing block is cleared first, so no property of the previous build remains in
            // it.
            if (block == nullptr)
                block = std::make_unique<MaterialPropertyBlock>();
            else
                block->Clear();
            block->AddPropertyTexture(Fennic::FastPropertyName("_MainTex"),
                                      static_cast<TextureDimension>(texture->GetDimension()), texture->GetTextureID());
        }
    }
}
// Applies changes of visibility to the meshes of the last build. The changed list holds indices
// into the same instruction order that build was given. Vertices, colours, materials and bounds
// are left as they were, so a change to a drawn instruction's colour, transform, material or
// texture has to go through a full build. True means the outputs are up to date; false asks for a
// rebuild.
bool RefillBatchOutput(const UIInstruction* instructions, int count, float alpha, const std::vector<int32_t>& changed,
                       BatchOutputs& outputs)
{
    const bool linear = GetActiveColorSpace() == kLinearColorSpace;
    for (const auto& [index, output] : outputs)
        if (output.mesh != nullptr && (output.builtAlpha != alpha || output.builtLinear != linear))
            return false;
    // Every change is checked before any is made, so a refused refill leaves the outputs as built.
    struct Change
    {
        BatchOutput* output;
        size_t drawn;
        // Hidden instructions keep their vertices in the mesh and lose only their indices, so
        // showing them again needs no vertex upload.
        bool hidden;
    };
    thread_local std::vector<Change> changes;
    changes.clear();
    for (const int32_t i : changed)
    {
        if (i < 0 || i >= count)
            return false;
        const UIInstruction& in = instructions[i];
        BatchOutput* owner = nullptr;
        size_t at = 0;
        // An instruction is recorded at most once per build, so the search ends at the first
        // match.
        for (auto& [index, output] : outputs)
        {
            for (size_t d = 0; d < output.drawn.size() && owner == nullptr; ++d)
                if (output.drawn[d].instruction == i)
                {
                    owner = &output;
                    at = d;
                }
            if (owner != nullptr)
                break;
        }
        if (owner == nullptr)
        {
            // Not drawn by the build: nothing to do while it stays undrawable.
            if (IsDrawable(in))
                return false;
            continue;
        }
        const BatchOutput::Drawn& d = owner->drawn[at];
        bool hidden = true;
        if (IsDrawable(in))
        {
            // To be shown again, an instruction must have the very vertices that were baked: the
            // same count, a kept copy, and equal bytes. The offset is tested before it is used as
            // an index.
            if (in.vertices == nullptr || in.vertexCount != d.vertexCount || d.sourceOffset < 0 ||
                std::memcmp(static_cast<const void*>(in.vertices),
                            static_cast<const void*>(&owner->drawnSources[static_cast<size_t>(d.sourceOffset)]),
                            static_cast<size_t>(d.vertexCount) * sizeof(UIVertex)) != 0)
                return false;
            hidden = false;
        }
        // The slot's indices are rewritten instruction by instruction: that is the build's own
        // indexing only when each of its instructions has whole quads.
        for (const BatchOutput::Drawn& other : owner->drawn)
            if (other.slot == d.slot && other.vertexCount % 4 != 0)
                return false;
        changes.push_back({owner, at, hidden});
    }
    // All flags are set before any indices are written, so a slot with several changes is
    // rewritten once with its final state.
    for (const Change& c : changes)
        c.output->drawn[c.drawn].hidden = c.hidden;
    thread_local std::vector<uint16_t> indices;
    for (size_t c = 0; c < changes.size(); ++c)
    {
        BatchOutput& output = *changes[c].output;
        const int32_t slot = output.drawn[changes[c].drawn].slot;
        // Looks for an earlier change in the same output and slot. Two changed labels in one
        // batch, or an index listed twice, then cost a single rewrite.
        bool done = false;
        for (size_t earlier = 0; earlier < c && !done; ++earlier)
            done = changes[earlier].output == &output && output.drawn[changes[earlier].drawn].slot == slot;
        if (done)
            continue;
        indices.clear();
        // Walks the whole output, not just the changed entries: SetIndicesComplex receives the
        // slot's full index list, so its unchanged visible instructions must be included.
        for (const BatchOutput::Drawn& d : output.drawn)
        {
            if (d.slot != slot || d.hidden)
                continue;
            // Quads are counted per instruction here but across the whole slot in the build. With
            // instructions of 6 and 2 vertices the build makes a second quad from vertices 4 to 7,
            // which this loop would miss; that is why such slots are refused above.
            for (int q = 0; q + 4 <= d.vertexCount; q += 4)
            {
                const uint16_t v = static_cast<uint16_t>(d.firstVertex + q);
                for (uint16_t offset : {0, 1, 2, 2, 3, 0})
                    indices.push_back(static_cast<uint16_t>(v + offset));
            }
        }
        // When every instruction of the slot is hidden the list is empty, and the slot keeps its
        // place but draws nothing.
        output.mesh->SetIndicesComplex(indices.data(), static_cast<uint32_t>(indices.size()),
                                       static_cast<uint32_t>(slot), kPrimitiveTriangles, kIndicesAre16Bit);
    }
    return true;
}
} // namespace UI
