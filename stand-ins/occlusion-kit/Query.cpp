#include "OcclusionKit.h"

namespace Umbra
{
void GateStateVector::setState(int gate, bool open)
{
    if (gate < 0 || static_cast<size_t>(gate) >= m_Size * 8)
        return;
    const uint8_t bit = static_cast<uint8_t>(1u << (gate & 7));
    if (open)
        m_Bits[gate >> 3] |= bit;
    else
        m_Bits[gate >> 3] &= static_cast<uint8_t>(~bit);
}

bool GateStateVector::isOpen(int gate) const
{
    if (gate < 0 || static_cast<size_t>(gate) >= m_Size * 8)
        return true;
    return (m_Bits[gate >> 3] >> (gate & 7)) & 1u;
}
} // namespace Umbra
