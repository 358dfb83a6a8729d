#pragma once
// Object references in the streamed encoding: i32 file id and i32 path id (file-local), or the
// raw instance id and 0 (in-memory copies). In type trees: "PPtr<Class>" with "m_FileID" and
// "m_PathID".
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Serialize/SerializeTraits.h"

template <class T> struct SerializeTraits<PPtr<T>>
{
    static const char* GetTypeString(const PPtr<T>*) { return T::GetPPtrTypeString(); }
    static constexpr bool IsBasicType() { return false; }
    static constexpr bool AllowTransferOptimization() { return false; }
    static constexpr bool MightContainPPtr() { return true; }
    static constexpr size_t MinimumStreamedSize() { return 8; }
    template <class TransferFunction> static void Transfer(PPtr<T>& data, TransferFunction& transfer)
    {
        transfer.TransferPPtr(data);
    }
};

template <class T> struct SerializeTraits<ImmediatePtr<T>>
{
    static const char* GetTypeString(const ImmediatePtr<T>*) { return T::GetPPtrTypeString(); }
    static constexpr bool IsBasicType() { return false; }
    static constexpr bool AllowTransferOptimization() { return false; }
    static constexpr bool MightContainPPtr() { return true; }
    static constexpr size_t MinimumStreamedSize() { return 8; }
    template <class TransferFunction> static void Transfer(ImmediatePtr<T>& data, TransferFunction& transfer)
    {
        transfer.TransferPPtr(data);
    }
};
