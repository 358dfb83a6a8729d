/*
 * Keeps the stack of or-ed meta flags and caches its top, which is what each reference is reported
 * with.
 */
#include "Runtime/Serialize/TransferFunctions/RemapPPtrTransfer.h"

RemapPPtrTransfer::RemapPPtrTransfer(int flags, bool writeBack)
    : m_GenerateIDFunctor(nullptr), m_CachedMetaMaskStackTop(kNoTransferFlags), m_ReadPPtrs(writeBack)
{
    m_Flags = flags;
    m_MetaMaskStack.reserve(4);
    m_MetaMaskStack.push_back(kNoTransferFlags);
}

void RemapPPtrTransfer::PushMetaFlag(TransferMetaFlags flags)
{
    m_CachedMetaMaskStackTop = m_MetaMaskStack.back() | flags;
    m_MetaMaskStack.push_back(m_CachedMetaMaskStackTop);
}

void RemapPPtrTransfer::PopMetaFlag()
{
    // The constructor's bottom entry is never popped, so back() below has an element.
    if (m_MetaMaskStack.size() > 1)
        m_MetaMaskStack.pop_back();
    m_CachedMetaMaskStackTop = m_MetaMaskStack.back();
}
