#pragma once
// The occlusion kit: baked occlusion data (a tome) of cells, gates and objects, and the loader that
// checks it. A tome is made of axis-aligned cells (rooms), gates (doors) joining two cells, and
// objects (static renderers) with their bounds; objects and gates carry the user ids the baker
// gave them.
//
// Layout, little-endian, every field 4 bytes:
//   header  : magic "OKTM", version, total size, cell count, gate count, object count
//   cells   : min x y z, max x y z (floats)
//   gates   : cell a, cell b, user id, min x y z, max x y z
//   objects : user id, min x y z, max x y z
//   trailer : FNV-1a hash of every byte before it
// The loader accepts only the current version; anything else, a short or oversized buffer, a bad
// hash, a gate naming a missing cell, an inverted or non-finite box is refused with a non-zero
// status. Answers are deterministic for the same bytes.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Umbra
{
constexpr uint32_t kTomeMagic = 0x4d544b4f; // "OKTM" read as a little-endian word
constexpr uint32_t kTomeVersion = 3;
constexpr size_t kTomeHeaderSize = 24;
constexpr size_t kTomeCellSize = 24;
constexpr size_t kTomeGateSize = 36;
constexpr size_t kTomeObjectSize = 28;
constexpr size_t kTomeTrailerSize = 4;

struct Box
{
    float min[3] = {0, 0, 0};
    float max[3] = {0, 0, 0};
};

class Tome
{
public:
    enum Status
    {
        STATUS_OK = 0,
        STATUS_TRUNCATED = 1,   // shorter than its header or than its counts need
        STATUS_BAD_MAGIC = 2,   // not a tome at all
        STATUS_OLD_VERSION = 3, // baked in another version of the layout
        STATUS_CORRUPT = 4,     // hash, size or contents do not agree
    };

    Status getStatus() const { return m_Status; }
    // The bytes the tome was loaded from (empty unless the status is STATUS_OK).
    const uint8_t* getBuffer() const { return m_Bytes.data(); }
    size_t getSize() const { return m_Bytes.size(); }

    int getClusterCount() const { return static_cast<int>(m_Cells.size()); }
    int getGateCount() const { return static_cast<int>(m_Gates.size()); }
    int getObjectCount() const { return static_cast<int>(m_Objects.size()); }
    // Bytes of a gate state vector: one bit per gate.
    int getGateStateSize() const { return (getGateCount() + 7) / 8; }

    uint32_t getObjectUserID(int object) const { return m_Objects[object].userId; }
    uint32_t getGateUserID(int gate) const { return m_Gates[gate].userId; }
    const Box& getObjectBounds(int object) const { return m_Objects[object].bounds; }
    const Box& getClusterBounds(int cell) const { return m_Cells[cell]; }
    int getGateCluster(int gate, int side) const { return side == 0 ? m_Gates[gate].cellA : m_Gates[gate].cellB; }
    const Box& getGateBounds(int gate) const { return m_Gates[gate].bounds; }
    // The objects whose bounds touch a cell, in object order, and those that touch no cell.
    const std::vector<int>& getCellObjects(int cell) const { return m_CellObjects[cell]; }
    const std::vector<int>& getObjectsOutsideCells() const { return m_OutsideObjects; }

private:
    friend class TomeLoader;
    struct Gate
    {
        int cellA = 0;
        int cellB = 0;
        uint32_t userId = 0;
        Box bounds;
    };
    struct Object
    {
        uint32_t userId = 0;
        Box bounds;
    };

    Status m_Status = STATUS_OK;
    std::vector<uint8_t> m_Bytes;
    std::vector<Box> m_Cells;
    std::vector<Gate> m_Gates;
    std::vector<Object> m_Objects;
    std::vector<std::vector<int>> m_CellObjects;
    std::vector<int> m_OutsideObjects;
};

class TomeLoader
{
public:
    // Always returns a tome (a null buffer reads as an empty one); its status says whether the
    // bytes were accepted. A refused tome holds no cells, gates or objects. Free it with freeTome.
    static Tome* loadFromBuffer(const uint8_t* buffer, size_t size);
    static void freeTome(Tome* tome);
};

// Open and closed bits of a tome's gates over a buffer the caller owns (the tome's gate-state size
// in bytes): bit g of the buffer is gate g, set while the gate is open.
class GateStateVector
{
public:
    GateStateVector(void* buffer, size_t sizeInBytes) : m_Bits(static_cast<uint8_t*>(buffer)), m_Size(sizeInBytes) {}
    int getGateCount() const { return static_cast<int>(m_Size * 8); }
    // Gates past the buffer are left alone.
    void setState(int gate, bool open);
    // Gates past the buffer read as open.
    bool isOpen(int gate) const;

private:
    uint8_t* m_Bits;
    size_t m_Size;
};

// A list of indices written into a buffer the caller owns.
class IndexList
{
public:
    IndexList() = default;
    IndexList(int* buffer, int capacity) : m_Buffer(buffer), m_Capacity(capacity) {}
    int* getPtr() const { return m_Buffer; }
    int getCapacity() const { return m_Capacity; }
    int getSize() const { return m_Size; }
    void setSize(int size) { m_Size = size < 0 ? 0 : (size > m_Capacity ? m_Capacity : size); }
    // False when the list is full.
    bool pushBack(int value);

private:
    int* m_Buffer = nullptr;
    int m_Capacity = 0;
    int m_Size = 0;
};

// The camera as the queries see it: its world-to-clip matrix (column-major, clip space -w..w on
// every axis), its position, and extra clip planes (a, b, c, d: a box is inside while some corner
// has a x + b y + c z + d >= 0).
struct CameraTransform
{
    float worldToClip[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float position[3] = {0, 0, 0};
    std::vector<float> userPlanes; // four floats a plane
};

// What a portal query leaves behind: the cells the camera reaches through open gates, each with
// the views it is reached by (the frustum narrowed through every door on the way), for the box
// tests that follow.
class OcclusionBuffer
{
public:
    // Conservative: false only for a box outside the frustum, or one that touches cells and lies
    // in no view of a reached one. Boxes outside every cell are judged by the frustum alone.
    bool testAABBVisibility(const float min[3], const float max[3]) const;
    // Whether the query reached the cell.
    bool isCellReached(int cell) const;

private:
    friend class QueryExt;
    friend class ShadowCullerExt;
    friend void QueryLocalLights(const OcclusionBuffer&, const float*, IndexList&);
    // A view: planes [first, first + count) of the plane pool (four floats a plane), beyond the
    // frustum's.
    struct View
    {
        int first = 0;
        int count = 0;
    };
    bool boxInCell(int cell, const float* min, const float* max) const;

    const Tome* m_Tome = nullptr;
    std::vector<float> m_Planes;            // the frustum's, four floats a plane
    std::vector<float> m_PlanePool;         // the narrowing planes of every view
    std::vector<std::vector<View>> m_Views; // per cell; empty for a cell not reached
    bool m_Valid = false;
};

// The output of a portal query: visible objects (tome object indices) into `objects`, reached
// cells into `clusters` (optional) and the buffer for later box tests.
class Visibility
{
public:
    Visibility(IndexList* objects, OcclusionBuffer* buffer, IndexList* clusters = nullptr)
        : m_Objects(objects), m_Buffer(buffer), m_Clusters(clusters)
    {
    }
    IndexList* getOutputObjects() const { return m_Objects; }
    IndexList* getOutputClusters() const { return m_Clusters; }
    OcclusionBuffer* getOutputBuffer() const { return m_Buffer; }

private:
    IndexList* m_Objects;
    OcclusionBuffer* m_Buffer;
    IndexList* m_Clusters;
};

// The visibility questions over one tome. Without gate states every gate is open; with them, a
// closed gate stops what is seen through it.
class QueryExt
{
public:
    explicit QueryExt(const Tome* tome) : m_Tome(tome) {}
    const Tome* getTome() const { return m_Tome; }
    void setGateStates(const GateStateVector* gates) { m_Gates = gates; }
    const GateStateVector* getGateStates() const { return m_Gates; }
    bool isGateOpen(int gate) const { return m_Gates == nullptr || m_Gates->isOpen(gate); }

    enum ErrorCode
    {
        ERROR_OK = 0,
        ERROR_OUT_OF_MEMORY = 4, // an output list is too small
        ERROR_OUTSIDE_SCENE = 5, // the camera is in no cell
    };
    // From the cell holding the camera, every cell reached through open gates that meet the
    // view so far: the frustum, narrowed at every gate passed to the planes through the camera
    // position and the gate's edges. Objects that meet the frustum and a view of a reached cell
    // (or lie outside every cell and meet the frustum) are listed in object order. Flags are
    // accepted and do not change the answer.
    ErrorCode queryPortalVisibility(unsigned flags, Visibility& visibility, const CameraTransform& camera) const;

private:
    const Tome* m_Tome;
    const GateStateVector* m_Gates = nullptr;
};

// Which shadow casters may throw a shadow on what a camera sees, after its portal query: a caster
// is kept when its box, swept away from the light, meets a cell the camera reached or a dynamic
// object the camera sees; casters touching no cell are kept. Boxes are six floats each (min x y z,
// max x y z); the light direction points from the scene towards the light.
class ShadowCullerExt
{
public:
    ShadowCullerExt(const Tome* tome, const Visibility* cameraVisibility, const float lightDir[3],
                    const float* dynamicBoxes, int dynamicCount, const int* visibleDynamic, int visibleDynamicCount);
    // Static casters (tome object indices, in object order) into out.
    QueryExt::ErrorCode queryStaticCasters(IndexList& out) const;
    // Dynamic casters (indices into the dynamic boxes, in order) into out.
    QueryExt::ErrorCode queryDynamicCasters(IndexList& out) const;

private:
    bool castsOnVisible(const float* min, const float* max) const;

    const Tome* m_Tome;
    const OcclusionBuffer* m_Buffer;
    float m_Sweep[3]; // the way shadows go: away from the light
    const float* m_DynamicBoxes;
    int m_DynamicCount;
    const int* m_VisibleDynamic;
    int m_VisibleDynamicCount;
};

// The local-light query: reduces `lights` (indices into `spheres`, four floats each: centre x y z,
// radius), in place and in order, to the lights whose sphere's box touches a cell the portal query
// reached, or touches no cell at all.
void QueryLocalLights(const OcclusionBuffer& buffer, const float* spheres, IndexList& lights);

// The hash the trailer holds, over the given bytes.
uint32_t TomeHash(const uint8_t* bytes, size_t size);
} // namespace Umbra
