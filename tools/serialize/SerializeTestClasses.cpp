/*
 * Serializes a family of test object classes and registers them in the engine's class table, and
 * keeps a process-wide log of awake records. Each class lists its fields in one Transfer template,
 * which the backend passed in drives. RegisterSerializeTestClasses has to run before the engine
 * can look these classes up by ID. The log and its mutex are separate globals, so code that
 * touches the log directly must take the lock itself.
 */
#include "tools/serialize/SerializeTestClasses.h"

// Returns the live vector without locking: hold GetSerializeTestAwakeLogMutex() for as long as the
// reference is in use, since a concurrent push_back may reallocate it.
std::vector<SerializeTestAwakeRecord>& GetSerializeTestAwakeLog()
{
    static std::vector<SerializeTestAwakeRecord> log;
    return log;
}

std::mutex& GetSerializeTestAwakeLogMutex()
{
    static std::mutex mutex;
    return mutex;
}

void RecordSerializeTestAwake(int instanceID, int classID, int mode)
{
    std::lock_guard<std::mutex> lock(GetSerializeTestAwakeLogMutex());
    GetSerializeTestAwakeLog().push_back({instanceID, classID, mode});
}

// Base fields go first, then these in call order; reordering the calls changes the layout of any
// format that stores fields by position.
template <class TransferFunction> void SerializeTestAsset::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Value, "m_Value");
    transfer.Transfer(m_Float, "m_Float");
    transfer.Transfer(m_Flag, "m_Flag", kAlignBytesFlag);
    transfer.Transfer(m_Name, "m_Name");
    transfer.Transfer(m_Position, "m_Position");
    transfer.Transfer(m_Numbers, "m_Numbers");
    transfer.Transfer(m_Words, "m_Words");
    transfer.Transfer(m_Table, "m_Table");
    transfer.Transfer(m_Keys, "m_Keys");
    transfer.Transfer(m_First, "m_First");
    transfer.Transfer(m_Second, "m_Second");
    transfer.Transfer(m_References, "m_References");
    transfer.Transfer(m_Bytes, "m_Bytes");
    // Aligns after the last field, as m_Bytes may end at any length.
    transfer.Align();
}

template <class TransferFunction> void SerializeTestComponent::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Value, "m_Value");
    transfer.Transfer(m_Target, "m_Target");
}

template <class TransferFunction> void SerializeTestManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Value, "m_Value");
}

// For classes whose only own fields are m_Value and m_Script; NAME must also declare Super.
#define SERIALIZE_TEST_PLACEHOLDER_IMPL(NAME) \
    template <class TransferFunction> void NAME::Transfer(TransferFunction& transfer) \
    { \
        Super::Transfer(transfer); \
        transfer.Transfer(m_Value, "m_Value"); \
        transfer.Transfer(m_Script, "m_Script"); \
    } \
    IMPLEMENT_OBJECT_SERIALIZE(NAME)

// The Transfer templates are defined only in this source file, so their instantiations have to
// come from here, below the definitions.
IMPLEMENT_OBJECT_SERIALIZE(SerializeTestAsset)
IMPLEMENT_OBJECT_SERIALIZE(SerializeTestComponent)
IMPLEMENT_OBJECT_SERIALIZE(SerializeTestManager)
SERIALIZE_TEST_PLACEHOLDER_IMPL(SerializeTestGameObject)
SERIALIZE_TEST_PLACEHOLDER_IMPL(SerializeTestTransform)
SERIALIZE_TEST_PLACEHOLDER_IMPL(SerializeTestMaterial)
SERIALIZE_TEST_PLACEHOLDER_IMPL(SerializeTestRigidbody)
SERIALIZE_TEST_PLACEHOLDER_IMPL(SerializeTestAnimator)
SERIALIZE_TEST_PLACEHOLDER_IMPL(SerializeTestBehaviour)
SERIALIZE_TEST_PLACEHOLDER_IMPL(SerializeTestCanvas)

namespace
{
template <class T> void RegisterTestClass(int superClassID)
{
    Object::RegisterClass(T::kClassID, superClassID, T::GetClassStringStatic(), (int)sizeof(T), &T::PRODUCE, false);
}
} // namespace

// Later calls return at once, so every test may call this first.
void RegisterSerializeTestClasses()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    BaseObjectManager::StaticInitialize();
    // The engine's records the test classes hang under (ignored when already registered).
    Object::RegisterClass();
    // Parents go in before children: SerializeTestTransform hangs under 2, which hangs under 18,
    // which hangs under 0.
    Object::RegisterClass(18, 0, "EditorExtension", (int)sizeof(Object), nullptr, false);
    Object::RegisterClass(2, 18, "Component", (int)sizeof(Object), nullptr, false);
    Object::RegisterClass(9, 0, "GameManager", (int)sizeof(Object), nullptr, true);

    RegisterTestClass<SerializeTestAsset>(18);
    RegisterTestClass<SerializeTestComponent>(2);
    RegisterTestClass<SerializeTestManager>(9);
    RegisterTestClass<SerializeTestGameObject>(18);
    RegisterTestClass<SerializeTestTransform>(2);
    RegisterTestClass<SerializeTestMaterial>(18);
    RegisterTestClass<SerializeTestRigidbody>(2);
    RegisterTestClass<SerializeTestAnimator>(2);
    RegisterTestClass<SerializeTestBehaviour>(2);
    RegisterTestClass<SerializeTestCanvas>(2);
    // Runs last, once every class above is in the table.
    Object::InitializeAllClasses();
}
