// Script remote calls and network instantiation on the player's script start-up: finding the [RPC]
// method among a game object's scripts, decoding arguments by the declared parameter types,
// refusing what does not match, and assigning view ids to an instantiated hierarchy.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkView.h"
#include "Runtime/Network/NetworkViewRPC.h"
#include "Runtime/Scripting/MonoManager_Brask.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/network/Network.h"
#include "stand-ins/raknet/BitStream.h"
#include "stand-ins/raknet/MessageIdentifiers.h"
#include "stand-ins/raknet/RakPeerInterface.h"
#include "stand-ins/raknet/StringCompressor.h"
#include "tests/Support/FrameManagers.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/PlayerScripting.h"
#include "tests/Support/ScriptClassOf.h"
#include "tests/Support/TestGameObjects.h"
#include "tests/Support/TestScriptBehaviours.h"

using namespace RakNet;

namespace
{
std::vector<std::string>& Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

class CallTarget : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CallTarget, KestoEngine::ZedaDurerurod)
public:
    void Hit(int32_t value, KestoEngine::NetworkMessageInfo info)
    {
        Calls().push_back("Hit " + std::to_string(value) + " from " + std::to_string(info.m_Sender.index));
    }
    void Plain(int32_t) { Calls().push_back("Plain"); }
    void Names(brask::Array<brask::Ref<brask::String>>*) { Calls().push_back("Names"); }
    void Counts(brask::Array<int32_t>* values)
    {
        Calls().push_back("Counts " + std::to_string(values != nullptr ? int(values->Length()) : -1));
    }
    void Text(brask::String* text, bool flag)
    {
        Calls().push_back("Text " + (text != nullptr ? text->ToUTF8() : std::string("none")) + (flag ? " on" : " off"));
    }
};

class FirstThrows : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(FirstThrows, KestoEngine::ZedaDurerurod)
public:
    void Hit(int32_t, KestoEngine::NetworkMessageInfo)
    {
        Calls().push_back("FirstThrows");
        throw std::runtime_error("first script fails");
    }
};

// Cached only by the registration-order test, while no network manager exists.
class LateTarget : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(LateTarget, KestoEngine::ZedaDurerurod)
public:
    void LateHit(int32_t) { Calls().push_back("LateHit"); }
};

void LateTarget::Register(brask::ClassBuilder<LateTarget>& c)
{
    c.Name("", "LateTarget", brask::kGameImage)
        .Method("LateHit", &LateTarget::LateHit)
        .Attribute(KestoEngine::RPC::StaticClass());
}

void CallTarget::Register(brask::ClassBuilder<CallTarget>& c)
{
    c.Name("", "CallTarget", brask::kGameImage)
        .Method("Hit", &CallTarget::Hit)
        .Attribute(KestoEngine::RPC::StaticClass())
        .Method("Plain", &CallTarget::Plain)
        .Method("Names", &CallTarget::Names)
        .Attribute(KestoEngine::RPC::StaticClass())
        .Method("Counts", &CallTarget::Counts)
        .Attribute(KestoEngine::RPC::StaticClass())
        .Method("Text", &CallTarget::Text)
        .Attribute(KestoEngine::RPC::StaticClass());
}

void FirstThrows::Register(brask::ClassBuilder<FirstThrows>& c)
{
    c.Name("", "FirstThrows", brask::kGameImage)
        .Method("Hit", &FirstThrows::Hit)
        .Attribute(KestoEngine::RPC::StaticClass());
}

class RemoteCallTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        StartPlayerScriptingOnce();
        InstallFrameManagers();
        StartEngineScriptManager();
        m_Manager = static_cast<NetworkManager*>(Object::Produce(ClassID(NetworkManager)));
        SetManagerPtrInContext(ManagerContext::kNetworkManager, m_Manager);
        Calls().clear();
    }
    void TearDown() override
    {
        DestroyAllGameObjectsAndComponents();
        SetManagerPtrInContext(ManagerContext::kNetworkManager, nullptr);
        DestroySingleObject(m_Manager);
    }

    GameObject* WithScripts(std::initializer_list<ScriptingClass*> classes)
    {
        GameObject* go = NewGameObjectWithTransform("Target");
        for (ScriptingClass* klass : classes)
            AddScriptBehaviour(go, klass, true, kDefaultAwakeFromLoad);
        return go;
    }

    void Invoke(GameObject& go, const char* name, BitStream& stream, const SystemAddress& sender = SystemAddress())
    {
        NetworkViewID id;
        id.SetSceneID(1);
        UnpackAndInvokeRPCMethod(go, name, stream, sender, id, 2000, nullptr);
    }

    NetworkManager* m_Manager = nullptr;
};

TEST_F(RemoteCallTest, IntAndMessageInfoReadExactly32BitsWithUnknownSenderMinusOne)
{
    GameObject* go = WithScripts({ScriptClassOf<CallTarget>()});
    BitStream stream;
    stream.Write(int32_t(42));
    stream.Write(int32_t(7)); // not consumed
    Invoke(*go, "Hit", stream, SystemAddress("10.0.0.9", 4000));
    EXPECT_EQ((std::vector<std::string>{"Hit 42 from -1"}), Calls());
    EXPECT_EQ(32u, stream.GetReadOffset());
}

TEST_F(RemoteCallTest, CallNamesCachedBeforeTheManagerExistsAreRegisteredWithIt)
{
    // The view's class initialisation, as the player's start-up runs it, routes the names of [RPC]
    // methods to the remote-call registration.
    NetworkView::InitializeClass();
    SetManagerPtrInContext(ManagerContext::kNetworkManager, nullptr);
    WithScripts({ScriptClassOf<LateTarget>()});
    NetworkManager* later = static_cast<NetworkManager*>(Object::Produce(ClassID(NetworkManager)));
    SetManagerPtrInContext(ManagerContext::kNetworkManager, later);
    // A call packet of that name: known to the new manager's peer (its handler runs and reports the
    // missing view), not refused as unregistered.
    BitStream call;
    call.Write(uint8_t(ID_RPC));
    call.Write(uint8_t(7));
    call.Write("LateHit", 7);
    call.Write(uint32_t(8));
    call.Write(uint8_t(0));
    LogCapture log;
    const std::string error = later->GetPeer()->HandleRPCPacket(
        reinterpret_cast<const char*>(call.GetData()), int(call.GetNumberOfBytesUsed()), SystemAddress("10.0.0.1", 1));
    EXPECT_EQ(std::string::npos, error.find("is not registered")) << error;
    SetManagerPtrInContext(ManagerContext::kNetworkManager, m_Manager);
    DestroySingleObject(later);
}

TEST_F(RemoteCallTest, FirstScriptThrowingLetsTheSecondRunIt)
{
    GameObject* go = WithScripts({ScriptClassOf<FirstThrows>(), ScriptClassOf<CallTarget>()});
    BitStream stream;
    stream.Write(int32_t(3));
    LogCapture log;
    Invoke(*go, "Hit", stream);
    EXPECT_EQ((std::vector<std::string>{"FirstThrows", "Hit 3 from -1"}), Calls());
    EXPECT_TRUE(log.Contains("first script fails"));
}

TEST_F(RemoteCallTest, RefusedCallsReportTheirReason)
{
    struct Case
    {
        const char* name;
        const char* method;
        std::function<void(BitStream&)> arguments;
        const char* report;
    } cases[] = {
        {"array count past the stream", "Counts",
         [](BitStream& s) {
             s.Write(uint32_t(0x40000000));
             s.Write(int32_t(1));
         },
         "Failed to invoke arriving RPC method because the parameters didn't match the function declaration. "
         "'Counts' of 'CallTarget'."},
        {"array of strings", "Names", [](BitStream& s) { s.Write(uint32_t(0)); },
         "Failed to invoke arriving RPC method because the parameters didn't match the function declaration. "
         "'Names' of 'CallTarget'."},
        {"stream too short for an int", "Hit", [](BitStream& s) { s.Write(uint8_t(1)); },
         "parameters didn't match the function declaration. 'Hit' of 'CallTarget'."},
        {"no attribute", "Plain", [](BitStream& s) { s.Write(int32_t(1)); },
         "RPC call failed because the function 'Plain' in 'CallTarget' does not have the RPC attribute."},
        {"no such method", "Missing", [](BitStream&) {},
         "RPC call failed because the function 'Missing' does not exist in any script attached to'Target'"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Calls().clear();
        GameObject* go = WithScripts({ScriptClassOf<CallTarget>()});
        BitStream stream;
        c.arguments(stream);
        LogCapture log;
        Invoke(*go, c.method, stream);
        EXPECT_TRUE(Calls().empty());
        EXPECT_TRUE(log.Contains(c.report)) << log.All();
    }
}

TEST_F(RemoteCallTest, ArraysStringsAndBoolsDecode)
{
    GameObject* go = WithScripts({ScriptClassOf<CallTarget>()});
    BitStream counts;
    counts.Write(uint32_t(3));
    const int32_t values[3] = {1, 2, 3};
    counts.Write(reinterpret_cast<const char*>(values), sizeof(values));
    Invoke(*go, "Counts", counts);

    BitStream text;
    StringCompressor::Instance()->EncodeString("goal", kRPCStringCap, &text, 0);
    text.Write(true);
    Invoke(*go, "Text", text);

    // A length past the stream is a failed decode: the argument is none, the call still runs.
    BitStream broken;
    broken.Write(uint16_t(5000));
    broken.Write0();
    broken.Write0();
    Invoke(*go, "Text", broken);
    EXPECT_EQ((std::vector<std::string>{"Counts 3", "Text goal on", "Text none off"}), Calls());
}

TEST_F(RemoteCallTest, CallFromOutsideTheSessionIsRefused)
{
    ASSERT_EQ(0, m_Manager->InitializeServer(2, 0, false));
    GameObject* go = WithScripts({ScriptClassOf<CallTarget>()});
    (void)go;
    BitStream stream;
    NetworkViewID id;
    id.SetSceneID(1);
    id.Write(stream);
    const uint8_t mode = 0;
    stream.WriteBits(&mode, 3, true);
    stream.Write(int32_t(5));
    RPCParameters parameters;
    parameters.input = stream.GetData();
    parameters.numberOfBitsOfData = stream.GetNumberOfBitsUsed();
    parameters.sender = SystemAddress("10.1.2.3", 999);
    parameters.functionName = "Hit";
    LogCapture log;
    NetworkViewRPCCallScript(&parameters);
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(log.Contains("RPC 'Hit' from 10.1.2.3:999 was refused because the sender is not part of this session"))
        << log.All();
}

// A hierarchy of three network views: the root's, a child's and a grandchild's.
TEST_F(RemoteCallTest, InstantiatedHierarchyGetsIdsInOrderAndReportsAMismatch)
{
    struct Case
    {
        const char* name;
        int ids;
        int assigned;
    } cases[] = {{"two ids for three views", 2, 2}, {"four ids for three views", 4, 3}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameObject* root = NewGameObjectWithTransform("Root");
        GameObject* child = NewGameObjectWithTransform("Child", true, root);
        GameObject* grandchild = NewGameObjectWithTransform("Grandchild", true, child);
        std::vector<NetworkView*> views;
        for (GameObject* go : {root, child, grandchild})
        {
            NetworkView* view = static_cast<NetworkView*>(Object::Produce(ClassID(NetworkView)));
            GameObject::AddComponentInternal(*go, *view);
            views.push_back(view);
        }
        std::vector<NetworkViewID> ids(size_t(c.ids));
        for (int i = 0; i < c.ids; ++i)
            ids[size_t(i)].SetAllocatedID(uint32_t(100 + i));
        int count = 0;
        NetworkViewID* none = nullptr;
        GetSetNetworkViewIDs(*root->GetTransformPtr(), none, count, false);
        EXPECT_EQ(3, count);
        NetworkViewID* next = ids.data();
        int left = c.ids;
        GetSetNetworkViewIDs(*root->GetTransformPtr(), next, left, true);
        for (int i = 0; i < 3; ++i)
        {
            if (i < c.assigned)
                EXPECT_EQ(uint32_t(100 + i), views[size_t(i)]->GetViewID().m_ID);
            else
                EXPECT_TRUE(views[size_t(i)]->GetViewID().IsUnassigned());
        }
    }
}

// Views the player makes outside a scene load keep their ids (it always plays); the manager's helpers are
// what an editor-side load would call.
TEST_F(RemoteCallTest, InvalidSceneIdsMoveAboveTheHighest)
{
    auto sceneView = [&](uint32_t id) {
        GameObject* go = NewGameObjectWithTransform("Scene");
        NetworkView* view = static_cast<NetworkView*>(Object::Produce(ClassID(NetworkView)));
        GameObject::AddComponentInternal(*go, *view);
        view->Reset();
        NetworkViewID sceneID;
        sceneID.SetSceneID(id);
        view->SetViewID(sceneID);
        view->AwakeFromLoad(kDefaultAwakeFromLoad);
        return view;
    };
    sceneView(7);
    NetworkView* other = sceneView(3);
    struct Case
    {
        const char* name;
        uint32_t id;
        uint32_t expected;
    } cases[] = {{"duplicate", 7, 8}, {"zero", 0, 8}, {"free", 5, 5}, {"own id", 3, 3}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        NetworkViewID id;
        id.SetSceneID(c.id);
        EXPECT_EQ(c.expected, m_Manager->ValidateSceneViewID(other, id).m_ID);
    }
}

// Views read with a scene file: one stored without a scene id, or with one an earlier view of the
// level holds, takes the next free id of the level, so calls and states for each reach it alone;
// the same file loaded again (another peer) numbers its views alike.
TEST_F(RemoteCallTest, ViewsLoadedFromASceneFileEachKeepAnIdOfTheirOwn)
{
    constexpr auto kFromFile = AwakeFromLoadMode(kDidLoadFromDisk);
    // Views as a scene file holds them: 0 stored no scene id.
    auto load = [&](const std::vector<uint32_t>& stored) {
        std::vector<NetworkView*> views;
        for (uint32_t id : stored)
        {
            GameObject* go = NewGameObjectWithTransform("Scene");
            auto* view = static_cast<NetworkView*>(Object::Produce(ClassID(NetworkView)));
            GameObject::AddComponentInternal(*go, *view);
            view->Reset();
            if (id != 0)
            {
                NetworkViewID sceneID;
                sceneID.SetSceneID(id);
                view->SetViewID(sceneID);
            }
            view->AwakeFromLoad(kFromFile);
            views.push_back(view);
        }
        return views;
    };
    struct Case
    {
        const char* name;
        unsigned levelPrefix;
        std::vector<uint32_t> stored;
        std::vector<uint32_t> expected;
    } cases[] = {
        {"none stored", 0, {0, 0}, {1, 2}},
        {"one id stored twice", 0, {4, 4}, {4, 5}},
        {"stored and missing", 0, {2, 0, 1}, {2, 3, 1}},
        {"a later level", 3, {1, 1, 0}, {1, 2, 3}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Manager->SetLevelPrefix(c.levelPrefix);
        for (int peer = 0; peer < 2; ++peer)
        {
            SCOPED_TRACE(peer);
            const std::vector<NetworkView*> views = load(c.stored);
            for (size_t i = 0; i < views.size(); ++i)
            {
                const NetworkViewID& id = views[i]->GetViewID();
                EXPECT_TRUE(id.IsSceneID()) << i;
                EXPECT_EQ(c.expected[i], id.m_ID) << i;
                EXPECT_EQ(c.levelPrefix, id.m_LevelPrefix) << i;
                EXPECT_EQ(views[i], m_Manager->ViewIDToNetworkView(id)) << i;
            }
            DestroyAllGameObjectsAndComponents();
        }
    }
}
} // namespace
