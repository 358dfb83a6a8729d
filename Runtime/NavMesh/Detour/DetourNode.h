/*
 * Keeps the per-polygon state of a graph search in nodes that refer to their parents by index. A
 * pool node's address and index hold until the pool is cleared, so the queue can store plain
 * pointers to nodes it does not own. The queue orders by total but is not told when a total
 * changes, so a caller that lowers one must call modify afterwards. Both classes allocate in their
 * constructors, and valid() must be true before the arrays are used.
 */
#pragma once
// Search nodes: a fixed pool found through a hash of the reference, and the open list, a min-heap
// keyed on the node's total cost.
#include "Runtime/NavMesh/Detour/DetourNavMesh.h"

static const unsigned int DT_NODE_OPEN = 1u << 30;
static const unsigned int DT_NODE_CLOSED = 1u << 31;
// Covers the low 30 bits and leaves both flags outside, so setPidx can change the parent without
// touching them.
static const unsigned int DT_NODE_PARENT_MASK = (1u << 30) - 1;
static const unsigned short DT_NULL_IDX = 0xffff;

struct dtNode
{
    float pos[3];
    float cost;
    float total;
    unsigned int pidxAndFlags; // bits 0-29 parent index + 1, bit 30 open, bit 31 closed
    dtPolyRef id;

    unsigned int pidx() const { return pidxAndFlags & DT_NODE_PARENT_MASK; }
    void setPidx(unsigned int p) { pidxAndFlags = (pidxAndFlags & ~DT_NODE_PARENT_MASK) | (p & DT_NODE_PARENT_MASK); }
    bool isOpen() const { return (pidxAndFlags & DT_NODE_OPEN) != 0; }
    bool isClosed() const { return (pidxAndFlags & DT_NODE_CLOSED) != 0; }
    void setOpen() { pidxAndFlags |= DT_NODE_OPEN; }
    void clearOpen() { pidxAndFlags &= ~DT_NODE_OPEN; }
    void setClosed() { pidxAndFlags |= DT_NODE_CLOSED; }
    void clearClosed() { pidxAndFlags &= ~DT_NODE_CLOSED; }
};

class dtNodePool
{
public:
    dtNodePool(int maxNodes, int hashSize);
    ~dtNodePool();
    dtNodePool(const dtNodePool&) = delete;
    dtNodePool& operator=(const dtNodePool&) = delete;
    bool valid() const { return m_nodes != nullptr && m_first != nullptr && m_next != nullptr; }

    void clear();
    dtNode* getNode(dtPolyRef id);
    dtNode* findNode(dtPolyRef id);
    const dtNode* findNode(dtPolyRef id) const;

    // Counts from 1 so that 0 can mean no parent: the first slot gives 1, and getNodeAtIdx(1)
    // leads back to it.
    unsigned int getNodeIdx(const dtNode* node) const
    {
        return node ? static_cast<unsigned int>(node - m_nodes) + 1 : 0;
    }
    dtNode* getNodeAtIdx(unsigned int idx) { return idx ? &m_nodes[idx - 1] : nullptr; }
    const dtNode* getNodeAtIdx(unsigned int idx) const { return idx ? &m_nodes[idx - 1] : nullptr; }
    int getMaxNodes() const { return m_maxNodes; }
    int getNodeCount() const { return m_nodeCount; }
    int getHashSize() const { return m_hashSize; }

private:
    dtNode* m_nodes;
    // Holds the head index of each bucket's chain; m_next, indexed like m_nodes, holds the index
    // that follows a node.
    unsigned short* m_first;
    unsigned short* m_next;
    int m_maxNodes;
    int m_hashSize;
    int m_nodeCount;
};

class dtNodeQueue
{
public:
    explicit dtNodeQueue(int capacity);
    ~dtNodeQueue();
    dtNodeQueue(const dtNodeQueue&) = delete;
    dtNodeQueue& operator=(const dtNodeQueue&) = delete;
    bool valid() const { return m_heap != nullptr; }

    void clear() { m_size = 0; }
    dtNode* top() { return m_heap[0]; }
    // Needs a non-empty queue. The last heap entry is taken out and sifted in again from the root.
    dtNode* pop()
    {
        dtNode* result = m_heap[0];
        m_size--;
        trickleDown(0, m_heap[m_size]);
        return result;
    }
    // The caller must keep size() below getCapacity() before a push.
    void push(dtNode* node)
    {
        m_size++;
        bubbleUp(m_size - 1, node);
    }
    // Finds the node by a linear scan and moves it only towards the root, so it serves a lowered
    // total, not a raised one. A node that is not in the heap is ignored.
    void modify(dtNode* node)
    {
        for (int i = 0; i < m_size; ++i)
        {
            if (m_heap[i] == node)
            {
                bubbleUp(i, node);
                return;
            }
        }
    }
    bool empty() const { return m_size == 0; }
    int getCapacity() const { return m_capacity; }
    int size() const { return m_size; }

    void bubbleUp(int i, dtNode* node);
    void trickleDown(int i, dtNode* node);

private:
    dtNode** m_heap;
    int m_capacity;
    int m_size;
};
