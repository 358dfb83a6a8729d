#pragma once
// Everything a class's .cpp needs to instantiate its Transfer for the four transfer functions.
//   In the class body:   DECLARE_OBJECT_SERIALIZE()   (BaseObject.h)
//   In the .cpp:         IMPLEMENT_OBJECT_SERIALIZE(MyClass)
// Each VirtualRedirectTransfer calls the class's own templated Transfer; the type-tree build wraps
// the object in a root node named "Base" whose type is the class name.
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Serialize/SerializeTraitsPPtr.h"
#include "Runtime/Serialize/TransferFunctions/ProxyTransfer.h"
#include "Runtime/Serialize/TransferFunctions/RemapPPtrTransfer.h"
#include "Runtime/Serialize/TransferFunctions/StreamedBinaryRead.h"
#include "Runtime/Serialize/TransferFunctions/StreamedBinaryWrite.h"

#define IMPLEMENT_OBJECT_SERIALIZE(TYPE) \
    void TYPE::VirtualRedirectTransfer(StreamedBinaryWrite<false>& transfer) \
    { \
        Transfer(transfer); \
    } \
    void TYPE::VirtualRedirectTransfer(StreamedBinaryRead<false>& transfer) \
    { \
        Transfer(transfer); \
    } \
    void TYPE::VirtualRedirectTransfer(RemapPPtrTransfer& transfer) \
    { \
        Transfer(transfer); \
    } \
    void TYPE::VirtualRedirectTransfer(ProxyTransfer& transfer) \
    { \
        transfer.BeginTransfer("Base", TYPE::GetClassStringStatic(), nullptr, kNoTransferFlags); \
        Transfer(transfer); \
        transfer.EndTransfer(); \
    }
