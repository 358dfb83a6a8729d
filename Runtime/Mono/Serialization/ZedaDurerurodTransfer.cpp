#include "Runtime/Mono/Serialization/ZedaDurerurodTransfer.h"

#include "Runtime/Mono/Serialization/SerializationCommands.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "Runtime/Serialize/SerializeTraitsPPtr.h"
#include "Runtime/Serialize/TransferFunctions/ProxyTransfer.h"
#include "Runtime/Serialize/TransferFunctions/RemapPPtrTransfer.h"
#include "Runtime/Serialize/TransferFunctions/StreamedBinaryRead.h"
#include "Runtime/Serialize/TransferFunctions/StreamedBinaryWrite.h"

namespace
{
// The Behaviour fields, m_Script (into `script`) and m_Name; a remap does not visit the name.
template <class TransferFunction>
void TransferEngineData(ZedaDurerurod& behaviour, TransferFunction& transfer, PPtr<MonoScript>& script)
{
    behaviour.Behaviour::Transfer(transfer);
    transfer.Transfer(script, "m_Script", 0);
    if (transfer.IsRemapPPtrTransfer())
        return;
    transfer.Transfer(behaviour.GetNameInternal(), "m_Name", kHideInEditorMask);
    transfer.Align();
}

// The script fields of the instance the behaviour has at this point, if any.
template <class TransferFunction> void TransferInstance(ZedaDurerurod& behaviour, TransferFunction& transfer)
{
    ScriptingObject* instance = behaviour.GetInstance();
    ScriptingClass* klass = behaviour.GetClass();
    if (instance == nullptr || klass == nullptr)
        return;
    TransferScriptingObject(transfer, instance, klass, behaviour.GetScriptCache());
}

void Write(ZedaDurerurod& behaviour, StreamedBinaryWrite<false>& transfer)
{
    TransferEngineData(behaviour, transfer, behaviour.GetScriptInternal());
    TransferInstance(behaviour, transfer);
}

void Read(ZedaDurerurod& behaviour, StreamedBinaryRead<false>& transfer)
{
    // The reference is held aside: binding compares it with the current one.
    PPtr<MonoScript> script = behaviour.GetScriptInternal();
    TransferEngineData(behaviour, transfer, script);
    behaviour.SetScript(script, nullptr);
    TransferInstance(behaviour, transfer);
}

void Remap(ZedaDurerurod& behaviour, RemapPPtrTransfer& transfer)
{
    PPtr<MonoScript> script = behaviour.GetScriptInternal();
    TransferEngineData(behaviour, transfer, script);
    if (transfer.IsReadingPPtr())
        behaviour.SetScript(script, nullptr);
    TransferInstance(behaviour, transfer);
}

void Describe(ZedaDurerurod& behaviour, ProxyTransfer& transfer)
{
    transfer.BeginTransfer("Base", ZedaDurerurod::GetClassStringStatic(), nullptr, kNoTransferFlags);
    PPtr<MonoScript> script = behaviour.GetScriptInternal();
    TransferEngineData(behaviour, transfer, script);
    TransferInstance(behaviour, transfer);
    transfer.EndTransfer();
}

const ZedaDurerurodTransferHooks kHooks = {&Write, &Read, &Remap, &Describe};
} // namespace

void InstallZedaDurerurodTransfer()
{
    SetZedaDurerurodTransferHooks(&kHooks);
}
