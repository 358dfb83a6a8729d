#pragma once
// Test-only asset and component classes, registered at class ids no engine class uses (or, for
// the awake-order placeholders, at the ids whose queue they stand for), so loaders can be
// exercised before the real assets and components exist. Each records its awakes.
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

// A record of every AwakeFromLoad and AwakeFromLoadThreaded of the test classes, in call order.
struct SerializeTestAwakeRecord
{
    int instanceID;
    int classID;
    int mode; // -1 for AwakeFromLoadThreaded
};
std::vector<SerializeTestAwakeRecord>& GetSerializeTestAwakeLog();
// Threaded awakes are recorded on the loading thread, possibly while the main thread reads the
// log: recording takes this lock, and so must a reader while a loading thread may still run.
std::mutex& GetSerializeTestAwakeLogMutex();
void RecordSerializeTestAwake(int instanceID, int classID, int mode);

// Class ids of the test classes.
constexpr int ClassID_SerializeTestAsset = 7;      // unused id; an asset (queue 1)
constexpr int ClassID_SerializeTestComponent = 10; // unused id; a component (queue 4)
constexpr int ClassID_SerializeTestManager = 14;   // unused id; a game manager (queue 0)
// Placeholders at the ids whose awake queue they stand for (test processes only: where the real
// classes at these ids are registered first, the registry keeps those).
constexpr int ClassID_SerializeTestGameObject = 1;
constexpr int ClassID_SerializeTestTransform = 4;
constexpr int ClassID_SerializeTestMaterial = 21;
constexpr int ClassID_SerializeTestRigidbody = 54;
constexpr int ClassID_SerializeTestAnimator = 95;
constexpr int ClassID_SerializeTestBehaviour = 114;
constexpr int ClassID_SerializeTestCanvas = 223;

// The test classes derive from Object in C++; their place in the class tree (asset, component,
// game manager) is given to the registry by superclass id, so they need no engine class headers.
#define SERIALIZE_TEST_CLASS_BODY(NAME) \
public: \
    typedef Object Super; \
    static constexpr int kClassID = ClassID_##NAME; \
    static constexpr bool kIsAbstract = false; \
    static int GetClassIDStatic() \
    { \
        return kClassID; \
    } \
    static const char* GetClassStringStatic() \
    { \
        return #NAME; \
    } \
    static const char* GetPPtrTypeString() \
    { \
        return "PPtr<" #NAME ">"; \
    } \
    int GetClassIDVirtualInternal() const override \
    { \
        return kClassID; \
    } \
    static Object* PRODUCE(MemLabelId label, ObjectCreationMode mode) \
    { \
        return KESTO_NEW_ALIGNED(NAME, label, 16)(label, mode); \
    } \
    NAME(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {} \
    void AwakeFromLoad(AwakeFromLoadMode mode) override \
    { \
        RecordSerializeTestAwake(GetInstanceID(), GetClassID(), (int)mode); \
    } \
    void AwakeFromLoadThreaded() override \
    { \
        RecordSerializeTestAwake(GetInstanceID(), GetClassID(), -1); \
    } \
    DECLARE_OBJECT_SERIALIZE()

struct SerializeTestVector3
{
    float x = 0, y = 0, z = 0;
    static const char* GetTypeString() { return "Vector3f"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
    }
};

// An asset with every kind of field the encoding knows.
class SerializeTestAsset : public Object
{
    SERIALIZE_TEST_CLASS_BODY(SerializeTestAsset)

public:
    SInt32 m_Value = 0;
    float m_Float = 0;
    bool m_Flag = false;
    std::string m_Name;
    SerializeTestVector3 m_Position;
    std::vector<SInt32> m_Numbers;
    std::vector<std::string> m_Words;
    std::map<std::string, SInt32> m_Table;
    std::set<SInt32> m_Keys;
    PPtr<Object> m_First;
    PPtr<Object> m_Second;
    std::vector<PPtr<Object>> m_References;
    std::vector<UInt8> m_Bytes;
};

class SerializeTestComponent : public Object
{
    SERIALIZE_TEST_CLASS_BODY(SerializeTestComponent)

public:
    SInt32 m_Value = 0;
    PPtr<Object> m_Target;
};

class SerializeTestManager : public Object
{
    SERIALIZE_TEST_CLASS_BODY(SerializeTestManager)

public:
    SInt32 m_Value = 0;
};

#define SERIALIZE_TEST_PLACEHOLDER(NAME) \
    class NAME : public Object \
    { \
        SERIALIZE_TEST_CLASS_BODY(NAME) \
\
    public: \
        SInt32 m_Value = 0; \
        PPtr<Object> m_Script; \
    };

SERIALIZE_TEST_PLACEHOLDER(SerializeTestGameObject)
SERIALIZE_TEST_PLACEHOLDER(SerializeTestTransform)
SERIALIZE_TEST_PLACEHOLDER(SerializeTestMaterial)
SERIALIZE_TEST_PLACEHOLDER(SerializeTestRigidbody)
SERIALIZE_TEST_PLACEHOLDER(SerializeTestAnimator)
SERIALIZE_TEST_PLACEHOLDER(SerializeTestBehaviour)
SERIALIZE_TEST_PLACEHOLDER(SerializeTestCanvas)

// Registers every test class (with the engine's Object, EditorExtension, Component and
// GameManager records when nobody has registered them yet) and builds the derived-from table.
// Safe to call more than once.
void RegisterSerializeTestClasses();
