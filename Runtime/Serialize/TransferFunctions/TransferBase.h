#pragma once
// Shared state and vocabulary of all transfer functions. Class code calls, on any transfer:
//   transfer.Transfer(m_Field, "m_Field"[, metaFlags]);   one field
//   transfer.Align();                                      pad/skip to a multiple of 4
//   transfer.TransferTypeless(&size, "name"); transfer.TransferTypelessData(size, data);
//   transfer.SetVersion(n);  transfer.GetFlags();  transfer.IsReading() ...
#include "Runtime/Serialize/SerializationMetaFlags.h"

class TransferBase
{
public:
    TransferBase() : m_Flags(0) {}

    int GetFlags() const { return m_Flags; }
    void SetFlags(int flags) { m_Flags = flags; }
    bool NeedsInstanceIDRemapping() const { return (m_Flags & kReadWriteFromSerializedFile) != 0; }
    bool IsCloningObject() const { return (m_Flags & kIsCloningObject) != 0; }
    bool IsThreadedSerialization() const { return (m_Flags & kThreadedSerialization) != 0; }

    bool IsReading() const { return false; }
    bool IsWriting() const { return false; }
    bool IsRemapPPtrTransfer() const { return false; }
    bool IsProxyTransfer() const { return false; }

    void SetVersion(int) {}

    // One pointer-sized slot for the object being transferred: an asset holding a blob puts the
    // blob's allocator here before transferring the blob, whose arrays allocate from it.
    void* GetUserData() const { return m_UserData; }
    void SetUserData(void* data) { m_UserData = data; }

protected:
    int m_Flags;
    void* m_UserData = nullptr;
};
