/*
 * Hands out search nodes from one preallocated array and chains them into hash buckets by index,
 * so a search allocates nothing once the pool exists. getNode looks a reference up first and takes
 * the next unused slot only on a miss, until clear empties the buckets and the count. The queue
 * functions shift node pointers through a binary heap and compare totals as they stand at that
 * moment.
 */
#include "Runtime/NavMesh/Detour/DetourNode.h"

#include <cstring>

#include "Runtime/NavMesh/Detour/DetourAlloc.h"

namespace
{
// Mixes the high bits into the low ones, because the bucket mask keeps only the low bits.
inline unsigned int dtHashRef(dtPolyRef a)
{
    unsigned int k = a;
    k += ~(k << 15);
    k ^= (k >> 10);
    k += (k << 3);
    k ^= (k >> 6);
    k += ~(k << 11);
    k ^= (k >> 16);
    return k;
}
} // namespace

dtNodePool::dtNodePool(int maxNodes, int hashSize)
    : m_nodes(nullptr), m_first(nullptr), m_next(nullptr), m_maxNodes(maxNodes), m_hashSize(hashSize), m_nodeCount(0)
{
    m_nodes = static_cast<dtNode*>(dtAlloc(sizeof(dtNode) * m_maxNodes));
    m_next = static_cast<unsigned short*>(dtAlloc(sizeof(unsigned short) * m_maxNodes));
    m_first = static_cast<unsigned short*>(dtAlloc(sizeof(unsigned short) * m_hashSize));
    if (m_nodes != nullptr)
        std::memset(m_nodes, 0, sizeof(dtNode) * m_maxNodes);
    // Bytes of 0xff make each entry 0xffff, which is DT_NULL_IDX, so the buckets start empty.
    if (m_first != nullptr)
        std::memset(m_first, 0xff, sizeof(unsigned short) * m_hashSize);
    if (m_next != nullptr)
        std::memset(m_next, 0xff, sizeof(unsigned short) * m_maxNodes);
}

dtNodePool::~dtNodePool()
{
    dtFree(m_nodes);
    dtFree(m_next);
    dtFree(m_first);
}

void dtNodePool::clear()
{
    // Old nodes and m_next entries can stay, since getNode rewrites them before a bucket leads to
    // them again.
    std::memset(m_first, 0xff, sizeof(unsigned short) * m_hashSize);
    m_nodeCount = 0;
}

const dtNode* dtNodePool::findNode(dtPolyRef id) const
{
    // The mask acts as a modulo only when m_hashSize is a power of two: 64 gives buckets 0 to 63.
    const unsigned int bucket = dtHashRef(id) & static_cast<unsigned int>(m_hashSize - 1);
    unsigned short i = m_first[bucket];
    while (i != DT_NULL_IDX)
    {
        if (m_nodes[i].id == id)
            return &m_nodes[i];
        i = m_next[i];
    }
    return nullptr;
}

dtNode* dtNodePool::findNode(dtPolyRef id)
{
    return const_cast<dtNode*>(static_cast<const dtNodePool*>(this)->findNode(id));
}

dtNode* dtNodePool::getNode(dtPolyRef id)
{
    if (dtNode* found = findNode(id))
        return found;
    if (m_nodeCount >= m_maxNodes)
        return nullptr;
    const unsigned int bucket = dtHashRef(id) & static_cast<unsigned int>(m_hashSize - 1);
    // Indices are 16 bits wide and 0xffff ends a chain, so m_maxNodes must not exceed 65535.
    const unsigned short i = static_cast<unsigned short>(m_nodeCount);
    m_nodeCount++;
    dtNode* node = &m_nodes[i];
    node->pidxAndFlags = 0;
    node->cost = 0;
    node->total = 0;
    node->id = id;
    m_next[i] = m_first[bucket];
    m_first[bucket] = i;
    return node;
}

dtNodeQueue::dtNodeQueue(int capacity) : m_heap(nullptr), m_capacity(capacity), m_size(0)
{
    m_heap = static_cast<dtNode**>(dtAlloc(sizeof(dtNode*) * (m_capacity + 1)));
}

dtNodeQueue::~dtNodeQueue()
{
    dtFree(m_heap);
}

void dtNodeQueue::bubbleUp(int i, dtNode* node)
{
    int parent = (i - 1) / 2;
    while (i > 0 && m_heap[parent]->total > node->total)
    {
        m_heap[i] = m_heap[parent];
        i = parent;
        parent = (i - 1) / 2;
    }
    m_heap[i] = node;
}

void dtNodeQueue::trickleDown(int i, dtNode* node)
{
    // Moves the smaller child up until the hole reaches a leaf, then lets bubbleUp find the node's
    // place from there.
    int child = (i * 2) + 1;
    while (child < m_size)
    {
        if ((child + 1) < m_size && m_heap[child]->total > m_heap[child + 1]->total)
            child++;
        m_heap[i] = m_heap[child];
        i = child;
        child = (i * 2) + 1;
    }
    bubbleUp(i, node);
}
