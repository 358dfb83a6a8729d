#pragma once
// The description of a set of animated values: per value its id, type and index into the array
// of its type. Only the records and their stored form live here.
#include <cstdint>

#include "Runtime/Serialize/Blobification/offsetptr.h"

namespace torvel
{
struct ValueConstant
{
    std::uint32_t m_ID = 0;
    std::uint32_t m_TypeID = 0;
    std::uint32_t m_Type = 10;
    std::uint32_t m_Index = 0;

    static const char* GetTypeString() { return "ValueConstant"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_ID, "m_ID");
        transfer.Transfer(m_TypeID, "m_TypeID");
        transfer.Transfer(m_Type, "m_Type");
        transfer.Transfer(m_Index, "m_Index");
    }
};

struct ValueArrayConstant
{
    std::uint32_t m_Count = 0;
    OffsetPtr<ValueConstant> m_ValueArray;

    static const char* GetTypeString() { return "ValueArrayConstant"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        OffsetPtrArrayTransfer<ValueConstant> values(
            m_ValueArray, m_Count, static_cast<torvel::memory::Allocator*>(transfer.GetUserData()), false);
        transfer.Transfer(values, "m_ValueArray");
    }
};
} // namespace torvel
