#pragma once
// The book-keeping of view-id batches: on the server which player owns each batch, on a client the
// batches the server sent and the id ranges still free. Batch b covers ids b * size .. (b + 1) * size - 1.
#include <cstdint>
#include <vector>

#include "Runtime/Network/NetworkViewID.h"

class NetworkViewIDAllocator
{
public:
    struct AvailableBatch
    {
        uint32_t first;
        uint32_t count;
    };

    void Clear(int batchSize, int minimumAvailable, int serverPlayer, int clientPlayer);
    // Server: records `player` as the owner of a new batch and returns its number.
    uint32_t AllocateBatch(int player);
    // Client: a batch the server sent.
    void FeedAvailableBatchOnClient(uint32_t batch);
    // Server: a batch of its own, free for its views.
    void FeedAvailableBatchOnServer(uint32_t batch)
    {
        m_AvailableBatches.push_back({batch * m_BatchSize, m_BatchSize});
    }
    // The next free id from the front of the available batches; false when none is left.
    bool AllocateViewID(NetworkViewID& id);
    uint32_t AvailableIDCount() const;
    uint32_t GetMinAvailable() const { return m_MinAvailable; }
    void AddRequestedBatch() { ++m_RequestedBatches; }
    void RemoveRequestedBatch()
    {
        if (m_RequestedBatches > 0)
            --m_RequestedBatches;
    }
    int FindOwner(const NetworkViewID& id) const;

    uint32_t GetBatchSize() const { return m_BatchSize; }
    const std::vector<int>& GetBatchOwners() const { return m_BatchOwners; }
    const std::vector<uint32_t>& GetReceivedBatches() const { return m_ReceivedBatches; }
    const std::vector<AvailableBatch>& GetAvailableBatches() const { return m_AvailableBatches; }
    int GetRequestedBatches() const { return m_RequestedBatches; }

private:
    std::vector<int> m_BatchOwners;
    std::vector<uint32_t> m_ReceivedBatches;
    std::vector<AvailableBatch> m_AvailableBatches;
    uint32_t m_BatchSize = 50;
    uint32_t m_MinAvailable = 100;
    int m_RequestedBatches = 0;
    int m_ClientPlayer = -1;
    int m_ServerPlayer = 0;
};
