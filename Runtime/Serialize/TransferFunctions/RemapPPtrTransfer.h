#pragma once
// Visits every object reference of an object. Values, strings and raw data are passed over,
// containers are walked element by element; each reference's instance id is handed, with the
// or-ed meta flags of its enclosing fields, to a functor, and optionally replaced by its answer.
#include <vector>

#include "Runtime/Allocator/STLAllocator.h"
#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Serialize/TransferFunctions/TransferBase.h"

class GenerateIDFunctor
{
public:
    virtual ~GenerateIDFunctor() {}
    // The instance id to use instead of oldInstanceID.
    virtual SInt32 GenerateInstanceID(SInt32 oldInstanceID, TransferMetaFlags metaFlags) = 0;
};

class RemapPPtrTransfer : public TransferBase
{
public:
    RemapPPtrTransfer(int flags, bool writeBack);

    bool IsRemapPPtrTransfer() const { return true; }
    bool IsReadingPPtr() const { return m_ReadPPtrs; }

    void SetGenerateIDFunctor(GenerateIDFunctor* functor) { m_GenerateIDFunctor = functor; }
    GenerateIDFunctor* GetGenerateIDFunctor() const { return m_GenerateIDFunctor; }

    void PushMetaFlag(TransferMetaFlags flags);
    void PopMetaFlag();
    TransferMetaFlags GetMetaFlags() const { return m_CachedMetaMaskStackTop; }

    template <class T> void Transfer(T& data, const char*, TransferMetaFlags metaFlags = kNoTransferFlags)
    {
        if constexpr (SerializeTraits<T>::MightContainPPtr())
        {
            if (metaFlags != 0)
                PushMetaFlag(metaFlags);
            SerializeTraits<T>::Transfer(data, *this);
            if (metaFlags != 0)
                PopMetaFlag();
        }
    }
    template <class T>
    void TransferWithTypeString(T& data, const char*, const char*, TransferMetaFlags metaFlags = kNoTransferFlags)
    {
        Transfer(data, nullptr, metaFlags);
    }

    template <class T> void TransferBasicData(T&) {}
    void Align() {}
    void TransferTypeless(unsigned*, const char*, TransferMetaFlags = kNoTransferFlags) {}
    void TransferTypelessData(unsigned, void*, int = 0) {}

    template <class T> void TransferSTLStyleArray(T& data, TransferMetaFlags = kNoTransferFlags)
    {
        typedef typename NonConstContainerValueType<T>::type value_type;
        if constexpr (SerializeTraits<value_type>::MightContainPPtr())
        {
            for (auto it = data.begin(); it != data.end(); ++it)
                Transfer(const_cast<value_type&>(reinterpret_cast<const value_type&>(*it)), "data");
        }
    }
    template <class T> void TransferSTLStyleSet(T& data, TransferMetaFlags flags = kNoTransferFlags)
    {
        TransferSTLStyleArray(data, flags);
    }
    template <class T> void TransferSTLStyleMap(T& data, TransferMetaFlags flags = kNoTransferFlags)
    {
        TransferSTLStyleArray(data, flags);
    }

    // One reference: returns the id to store (the old one without write-back).
    SInt32 RemapInstanceID(SInt32 instanceID)
    {
        SInt32 newID = m_GenerateIDFunctor
                           ? m_GenerateIDFunctor->GenerateInstanceID(instanceID, m_CachedMetaMaskStackTop)
                           : instanceID;
        return m_ReadPPtrs ? newID : instanceID;
    }

    template <class P> void TransferPPtr(P& reference)
    {
        SInt32 newID = RemapInstanceID(reference.GetInstanceID());
        if (m_ReadPPtrs)
            reference.SetInstanceID(newID);
    }

private:
    GenerateIDFunctor* m_GenerateIDFunctor;
    // A transfer lives for one walk over some objects: its stack is temporary memory.
    std::vector<TransferMetaFlags, stl_allocator<TransferMetaFlags, kMemTempAllocId>> m_MetaMaskStack;
    TransferMetaFlags m_CachedMetaMaskStackTop;
    bool m_ReadPPtrs;
};
