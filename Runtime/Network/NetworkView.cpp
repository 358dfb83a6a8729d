#include "Runtime/Network/NetworkView.h"

IMPLEMENT_CLASS(NetworkView)

namespace
{
NetworkView::UnpackHandler gUnpackHandler = nullptr;

void SetBit(std::vector<bool>& bits, int index, bool value)
{
    if (index < 0)
        return;
    if (size_t(index) >= bits.size())
        bits.resize(size_t(index) + 1, false);
    bits[size_t(index)] = value;
}

bool GetBit(const std::vector<bool>& bits, int index)
{
    return index >= 0 && size_t(index) < bits.size() && bits[size_t(index)];
}
} // namespace

NetworkView::NetworkView(MemLabelId label, ObjectCreationMode mode) : Super(label, mode), m_Node(this), m_AllNode(this)
{
}

void NetworkView::SetInitState(int index, bool sent)
{
    SetBit(m_InitState, index, sent);
}

bool NetworkView::GetInitState(int index) const
{
    return GetBit(m_InitState, index);
}

void NetworkView::SetScope(int index, bool inScope)
{
    SetBit(m_Scope, index, inScope);
}

bool NetworkView::GetScope(int index) const
{
    return GetBit(m_Scope, index);
}

void NetworkView::ClearInitStateAndOwner()
{
    m_InitState.assign(m_InitState.size(), false);
    m_OwnerAddress = RakNet::SystemAddress(0u, 0);
}

void NetworkView::Unpack(RakNet::BitStream& stream, NetworkMessageInfo& info, int messageID)
{
    if (gUnpackHandler != nullptr)
        gUnpackHandler(*this, stream, info, messageID);
}

void NetworkView::SetUnpackHandler(UnpackHandler handler)
{
    gUnpackHandler = handler;
}
