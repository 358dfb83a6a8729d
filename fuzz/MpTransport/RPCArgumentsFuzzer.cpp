// Script remote-call arguments as a call's receiver decodes them: the first input byte picks one of
// the [RPC] methods of a script (one per accepted parameter type, arrays and the message info
// included), the rest is the argument stream handed to UnpackAndInvokeRPCMethod.
#include <vector>

#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "Runtime/Network/NetworkViewID.h"
#include "Runtime/Network/NetworkViewRPC.h"
#include "Runtime/Scripting/BraskLoader.h"
#include "Runtime/Scripting/MonoManager_Brask.h"
#include "Runtime/Utilities/LogAssert.h"
#include "fuzz/Common/FuzzTarget.h"
#include "tests/Support/EngineMessages.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/network/Network.h"
#include "stand-ins/raknet/BitStream.h"
#include "stand-ins/raknet/StringCompressor.h"

namespace
{
// Raised only inside ArgumentTarget's methods, so it counts calls that got through argument
// decoding, not inputs tried.
int gCalls = 0;

// The script class whose methods are called by name. Their bodies only count, because the
// parameter lists are what matters: each signature makes the receiver decode a different mix of
// types.
class ArgumentTarget : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ArgumentTarget, KestoEngine::ZedaDurerurod)
public:
    // The message info does not come from the argument stream; the seed for this method holds just
    // the integer.
    void Ints(int32_t, KestoEngine::NetworkMessageInfo) { ++gCalls; }
    void Floats(float, bool, uint8_t) { ++gCalls; }
    void Texts(brask::String*, brask::String*) { ++gCalls; }
    void Ids(KestoEngine::NetworkViewID, KestoEngine::NetworkPlayer) { ++gCalls; }
    void Vectors(KestoEngine::Vector3, KestoEngine::Quaternion) { ++gCalls; }
    void IntArray(brask::Array<int32_t>*) { ++gCalls; }
    void ByteArray(brask::Array<uint8_t>*) { ++gCalls; }
    void VectorArray(brask::Array<KestoEngine::Vector3>*) { ++gCalls; }
};

// The names given here must match kMethods, since the call looks a method up by its text. Each
// Attribute follows the Method it marks as callable from remote.
void ArgumentTarget::Register(brask::ClassBuilder<ArgumentTarget>& c)
{
    c.Name("", "ArgumentTarget", brask::kGameImage)
        .Method("Ints", &ArgumentTarget::Ints)
        .Attribute(KestoEngine::RPC::StaticClass())
        .Method("Floats", &ArgumentTarget::Floats)
        .Attribute(KestoEngine::RPC::StaticClass())
        .Method("Texts", &ArgumentTarget::Texts)
        .Attribute(KestoEngine::RPC::StaticClass())
        .Method("Ids", &ArgumentTarget::Ids)
        .Attribute(KestoEngine::RPC::StaticClass())
        .Method("Vectors", &ArgumentTarget::Vectors)
        .Attribute(KestoEngine::RPC::StaticClass())
        .Method("IntArray", &ArgumentTarget::IntArray)
        .Attribute(KestoEngine::RPC::StaticClass())
        .Method("ByteArray", &ArgumentTarget::ByteArray)
        .Attribute(KestoEngine::RPC::StaticClass())
        .Method("VectorArray", &ArgumentTarget::VectorArray)
        .Attribute(KestoEngine::RPC::StaticClass());
}

// The position is the selector value, which the seeds use as well. A name added here also needs
// the `% 8` in KestoFuzzOne raised, or it will never be picked.
const char* const kMethods[] = {"Ints", "Floats", "Texts", "Ids", "Vectors", "IntArray", "ByteArray", "VectorArray"};
GameObject* gTarget = nullptr;

bool Quiet(LogType, const char*, va_list)
{
    return false;
}
} // namespace

void KestoFuzzInitialize()
{
    SetLogEntryHandler(&Quiet);
    StartEngineClassesWithMessagesOnce();
    InitializeScriptingBackend();
    StartEngineScriptManager();
    // The target is assembled by hand: the transform goes in before the object is activated, and
    // the script behaviour is added afterwards.
    gTarget = static_cast<GameObject*>(Object::Produce(ClassID(GameObject)));
    gTarget->Reset();
    gTarget->SetName("Target");
    Transform* transform = static_cast<Transform*>(Object::Produce(ClassID(Transform)));
    transform->Reset();
    gTarget->AddComponentInternal(transform);
    gTarget->Activate();
    auto* behaviour = static_cast<ZedaDurerurod*>(Object::Produce(ClassID(ZedaDurerurod)));
    gTarget->AddComponentInternal(behaviour);
    // Ties the behaviour to ArgumentTarget. This comes last, once the behaviour belongs to the
    // game object, and the methods can be found on the target only after it.
    behaviour->SetClass(reinterpret_cast<ScriptingClass*>(ArgumentTarget::StaticClass()), nullptr);
}

void KestoFuzzOne(const uint8_t* data, size_t size)
{
    if (size < 1)
        return;
    // An input of one byte leaves this empty, which tries the method with no argument data at all.
    std::vector<uint8_t> bytes(data + 1, data + size);
    // The `false` makes the stream read the vector's memory without copying it, so `bytes` must
    // outlive the call below.
    RakNet::BitStream stream(bytes.data(), uint32_t(bytes.size()), false);
    NetworkViewID id;
    id.SetSceneID(1);
    // Sender, view id and time are constants, so the outcome depends on the input alone. A first
    // byte of 13 gives 13 % 8 = 5, which is IntArray.
    UnpackAndInvokeRPCMethod(*gTarget, kMethods[data[0] % 8], stream, RakNet::SystemAddress("10.0.0.1", 4000), id, 1000,
                             nullptr);
}

std::vector<std::vector<uint8_t>> KestoFuzzSeeds()
{
    std::vector<std::vector<uint8_t>> seeds;
    auto add = [&](uint8_t method, RakNet::BitStream& s) {
        std::vector<uint8_t> seed{method};
        seed.insert(seed.end(), s.GetData(), s.GetData() + s.GetNumberOfBytesUsed());
        seeds.push_back(seed);
    };
    RakNet::BitStream ints;
    ints.Write(int32_t(42));
    add(0, ints);
    RakNet::BitStream floats;
    floats.Write(1.5f);
    floats.Write(true);
    floats.Write(uint8_t(7));
    add(1, floats);
    RakNet::BitStream texts;
    RakNet::StringCompressor::Instance()->EncodeString("goal", kRPCStringCap, &texts);
    // The second text is empty on purpose, so one seed covers both a filled and an empty string.
    RakNet::StringCompressor::Instance()->EncodeString("", kRPCStringCap, &texts);
    add(2, texts);
    RakNet::BitStream ids;
    NetworkViewID view;
    view.SetAllocatedID(51);
    view.Write(ids);
    // Stands for the NetworkPlayer parameter, after the view id.
    ids.Write(int32_t(1));
    add(3, ids);
    RakNet::BitStream vectors;
    // Seven floats fill both parameters: 1, 2, 3 for the vector and 0, 0, 0, 1 for the quaternion,
    // which is the identity rotation.
    for (float f : {1.0f, 2.0f, 3.0f, 0.0f, 0.0f, 0.0f, 1.0f})
        vectors.Write(f);
    add(4, vectors);
    RakNet::BitStream array;
    // An element count of 2 and two 4-byte integers, 12 bytes in all, shaped for IntArray. The
    // same bytes also serve the other two array methods, whose elements differ in size: two
    // vectors of three floats would need 24 bytes where only 8 follow the count.
    array.Write(uint32_t(2));
    array.Write(int32_t(5));
    array.Write(int32_t(6));
    add(5, array);
    add(6, array);
    add(7, array);
    return seeds;
}

bool KestoFuzzReplayReached()
{
    // A single completed call is enough; it does not show that each of the methods was reached.
    return gCalls > 0;
}
