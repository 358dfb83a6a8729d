/*
 * Hands out view ids from numbered batches and answers which player owns an id. A batch number is
 * an index into the owner table on the server; a client instead remembers the numbers it was sent.
 * Clear sets the batch size that turns numbers into id ranges, so it must run before batches are
 * fed in.
 */
#include "Runtime/Network/NetworkViewIDAllocator.h"

#include <algorithm>

void NetworkViewIDAllocator::Clear(int batchSize, int minimumAvailable, int serverPlayer, int clientPlayer)
{
    m_BatchSize = uint32_t(batchSize);
    m_MinAvailable = uint32_t(minimumAvailable);
    m_ServerPlayer = serverPlayer;
    m_ClientPlayer = clientPlayer;
    m_BatchOwners.clear();
    m_ReceivedBatches.clear();
    m_AvailableBatches.clear();
    m_RequestedBatches = 0;
}

uint32_t NetworkViewIDAllocator::AllocateBatch(int player)
{
    // The new index is the batch number, so entries must not be removed or reordered.
    m_BatchOwners.push_back(player);
    return uint32_t(m_BatchOwners.size() - 1);
}

void NetworkViewIDAllocator::FeedAvailableBatchOnClient(uint32_t batch)
{
    m_ReceivedBatches.push_back(batch);
    m_AvailableBatches.push_back({batch * m_BatchSize, m_BatchSize});
}

int NetworkViewIDAllocator::FindOwner(const NetworkViewID& id) const
{
    if (id.m_Type == 1)
        return m_ServerPlayer;
    // With a batch size of 50, id 120 belongs to batch 2.
    const uint32_t batch = m_BatchSize == 0 ? 0 : id.m_ID / m_BatchSize;
    // With no received batches the owner table decides; a batch it does not hold gives -1.
    if (m_ReceivedBatches.empty())
        return batch < m_BatchOwners.size() ? m_BatchOwners[batch] : -1;
    const bool own = std::find(m_ReceivedBatches.begin(), m_ReceivedBatches.end(), batch) != m_ReceivedBatches.end();
    // A client knows its own batches alone and attributes ids from others to the server.
    return own ? m_ClientPlayer : m_ServerPlayer;
}

bool NetworkViewIDAllocator::AllocateViewID(NetworkViewID& id)
{
    while (!m_AvailableBatches.empty() && m_AvailableBatches.front().count == 0)
        m_AvailableBatches.erase(m_AvailableBatches.begin());
    if (m_AvailableBatches.empty())
        return false;
    AvailableBatch& front = m_AvailableBatches.front();
    // Id 0 of the first batch is skipped: the all-zero id means "no id".
    if (front.first == 0)
    {
        ++front.first;
        // A first batch of size 1 holds nothing but id 0, so the search restarts with the next
        // batch.
        if (--front.count == 0)
        {
            m_AvailableBatches.erase(m_AvailableBatches.begin());
            return AllocateViewID(id);
        }
    }
    id.SetAllocatedID(front.first);
    ++front.first;
    --front.count;
    if (front.count == 0)
        m_AvailableBatches.erase(m_AvailableBatches.begin());
    return true;
}

uint32_t NetworkViewIDAllocator::AvailableIDCount() const
{
    uint32_t total = 0;
    for (const AvailableBatch& batch : m_AvailableBatches)
        total += batch.count;
    return total;
}
