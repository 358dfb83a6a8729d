/*
 * Defines how the probe component stores its fields, counts animation awakes and transform
 * messages, and starts the engine classes it needs. The counters only go up, so a test compares
 * values before and after a step.
 */
#include "tests/Support/AnimationBindingProbe.h"

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

IMPLEMENT_CLASS(AnimationBindingProbe)
IMPLEMENT_OBJECT_SERIALIZE(AnimationBindingProbe)

template <class TransferFunction> void AnimationBindingProbe::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // Slot i pairs with name i, so m_Values[2] is transferred as "m_C".
    static const char* const kNames[10] = {"m_A", "m_B", "m_C", "m_D", "m_E", "m_F", "m_G", "m_H", "m_I", "m_J"};
    for (int i = 0; i < 10; ++i)
        transfer.Transfer(m_Values[i], kNames[i]);
    transfer.Transfer(m_Flag, "m_Flag", 0x100);
}

void AnimationBindingProbe::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    if (mode & kAnimationAwakeFromLoad)
        ++animationAwakes;
}

namespace
{
void HearTransformChanged(void* receiver, int, MessageData&)
{
    ++static_cast<AnimationBindingProbe*>(receiver)->transformChanges;
}
} // namespace

void StartEngineClassesWithBindingProbe()
{
    // The static's initialiser runs once, even with several callers. The handler registration sits
    // after the message identifiers are set up and before the handlers are initialised.
    static const bool started = [] {
        RegisterAllClasses();
        RegisterClass_AnimationBindingProbe();
        Object::InitializeAllClasses();
        GameObject::InitializeMessageIdentifiers();
        Object::CallInitializeClass();
        GameObject::RegisterMessageHandler(ClassID_AnimationBindingProbe, kTransformChanged, &HearTransformChanged,
                                           kTransformChanged.parameterClassId);
        GameObject::InitializeMessageHandlers();
        return true;
    }();
    (void)started;
}
