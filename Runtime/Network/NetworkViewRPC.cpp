/*
 * Receives script calls from the network and runs them on the scripts of the addressed view's game
 * object. NetworkViewRPCCallScript reads the head (view id, mode, and for mode 3 a relay bit),
 * checks the sender, relays where asked and then passes the stream on at the first argument. The
 * component loop finds a script with the method, and the last step decodes the arguments by the
 * method's declared parameter types and invokes it. The arguments carry no type information, so
 * the sender must pack them exactly as the declaration reads them.
 */
#include "Runtime/Network/NetworkViewRPC.h"

#include <set>
#include <string>

#include <cstring>

#include "Runtime/Allocator/LinearAllocator.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "Runtime/Network/BitstreamPacker.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkView.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/Scripting_Brask.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"
#include "stand-ins/brask/BraskApi.h"
#include "stand-ins/raknet/BitStream.h"
#include "stand-ins/raknet/StringCompressor.h"

using namespace RakNet;

namespace
{
// ECMA-335 element type codes of the declared parameter types.
enum ElementType
{
    kTypeBoolean = 0x02,
    kTypeI4 = 0x08,
    kTypeR4 = 0x0C,
    kTypeString = 0x0E,
    kTypeValueType = 0x11,
    kTypeSZArray = 0x1D,
};
constexpr int kScriptClassID = 114;
// Size of the argument array; a method with more parameters is treated as a mismatch.
constexpr int kMaxArguments = 32;

// The script side's NetworkMessageInfo: time stamp in seconds, sender index, view id.
static_assert(sizeof(NetworkMessageInfo) == 24, "NetworkMessageInfo's layout is shared with scripts");

void ReportError(Object* view, const std::string& text)
{
    DebugStringToFile(text.c_str(), 0, "", 0, kError, view != nullptr ? view->GetInstanceID() : 0, 0);
}

bool ReadMode(BitStream& stream, uint8_t& mode)
{
    // Cleared first because the read fills the low three bits alone: bits 0-1 hold the target, bit
    // 2 the buffered flag.
    mode = 0;
    return stream.ReadBits(&mode, 3, true);
}
} // namespace

namespace
{
std::set<std::string>& ScriptRPCNames()
{
    // Built on first use, so names can be registered before any manager exists; the set absorbs
    // duplicates.
    static std::set<std::string> names;
    return names;
}
} // namespace

void RegisterRPC(const char* name)
{
    // The name is remembered even when there is no manager yet; RegisterScriptRPCs later replays
    // the whole set into the one it is given.
    ScriptRPCNames().insert(name);
    NetworkManager* manager = GetNetworkManagerPtr();
    if (manager != nullptr)
        manager->RegisterRPC(name, &NetworkViewRPCCallScript);
}

void RegisterScriptRPCs(NetworkManager& manager)
{
    for (const std::string& name : ScriptRPCNames())
        manager.RegisterRPC(name.c_str(), &NetworkViewRPCCallScript);
}

// Array elements are copied from the stream as raw bytes, so the list holds fixed-size value types
// and leaves out strings. Byte is accepted here as an element although a lone byte parameter has
// no case in the argument switch.
bool IsValidRPCParameterArrayType(ScriptingClass* elementClass)
{
    const CommonScriptingClasses& common = GetCommonScriptingClasses();
    if (elementClass == nullptr)
        return false;
    // A class that was not found is null in the common classes and is skipped.
    for (ScriptingClass* accepted : {common.boolean, common.byte, common.int_32, common.floatSingle,
                                     common.networkPlayer, common.networkViewID, common.vector3, common.quaternion})
        if (accepted != nullptr && accepted == elementClass)
            return true;
    return false;
}

bool UnpackString(BitStream& stream, ScriptingString*& out)
{
    // Cleared before decoding, so the caller sees null when the decode fails.
    out = nullptr;
    char text[kRPCStringCap];
    if (!StringCompressor::Instance()->DecodeString(text, kRPCStringCap, &stream, 0))
        return false;
    out = reinterpret_cast<ScriptingString*>(brask_string_new_wrapper(text));
    return true;
}

void NetworkViewRPCCallScript(RPCParameters* parameters)
{
    NetworkManager* manager = GetNetworkManagerPtr();
    if (manager == nullptr || parameters == nullptr || parameters->functionName == nullptr)
        return;
    const char* name = parameters->functionName;
    // The bit count is rounded up to whole bytes, 19 bits becoming 3 bytes, so up to seven padding
    // bits may count as unread. The false means the stream reads the packet's own memory without
    // copying it, so it must not outlive the packet.
    BitStream stream(parameters->input, (parameters->numberOfBitsOfData + 7) / 8, false);
    const SystemAddress& sender = parameters->sender;

    NetworkViewID viewID;
    uint8_t mode = 0;
    // The order of the two reads is the wire order: view id first, then the three mode bits.
    if (!viewID.Read(stream) || !ReadMode(stream, mode))
    {
        NetworkError(nullptr, "RPC '%s' from %s is too short for its head and was dropped", name,
                     sender.ToString(true).c_str());
        return;
    }
    NetworkLog(nullptr, "Received RPC '%s'- mode %d - sender %s", name, mode & 3, sender.ToString(true).c_str());

    // Only peers of the session may call: on a server a connected player, on a client its server.
    if (!manager->IsSenderOfSession(sender))
    {
        NetworkError(nullptr, "RPC '%s' from %s was refused because the sender is not part of this session", name,
                     sender.ToString(true).c_str());
        return;
    }

    // Mode 3 addresses one player, and its head has one more bit. When set, a 32-bit player index
    // follows and this peer passes the call on; when clear, the arguments follow at once and the
    // call is handled here.
    if ((mode & 3) == 3)
    {
        bool relay = false;
        if (!stream.Read(relay))
        {
            NetworkError(nullptr, "RPC '%s' from %s is too short for its head and was dropped", name,
                         sender.ToString(true).c_str());
            return;
        }
        if (relay)
        {
            int32_t target = 0;
            if (!stream.Read(target))
            {
                NetworkError(nullptr, "RPC '%s' from %s is too short for its head and was dropped", name,
                             sender.ToString(true).c_str());
                return;
            }
            NetworkLog(nullptr, "Relay RPC to specifc target - player ID %s", std::to_string(target).c_str());
            // The head is rebuilt without the player index and with the relay bit cleared, so the
            // receiver runs the call instead of relaying it again. The unread remainder is exactly
            // the arguments. This happens before the view lookup, so the view need not exist on
            // this peer.
            BitStream relayed;
            viewID.Write(relayed);
            relayed.WriteBits(&mode, 3, true);
            relayed.Write0();
            relayed.Write(&stream, stream.GetNumberOfUnreadBits());
            manager->PerformRPCRelaySpecific(name, relayed, target);
            return;
        }
    }

    NetworkView* view = manager->ViewIDToNetworkView(viewID);
    if (view == nullptr)
    {
        NetworkWarning(nullptr, "Could't invoke RPC function '%s' because the networkView '%s' doesn't exist", name,
                       viewID.ToString().c_str());
        return;
    }
    // Tested before the relay, so a call for a disabled group is neither passed on nor run here.
    if (!manager->MayReceiveFromPlayer(sender, int(view->GetGroup())))
    {
        NetworkInfo(nullptr, "RPC %s is ignored since the group of the network view is disabled.", name);
        return;
    }
    // The relay is handed this same stream and may move its read position. The offset of the first
    // argument is saved and restored so that local decoding starts in the right place.
    const uint32_t arguments = stream.GetReadOffset();
    manager->PeformRPCRelayAll(name, mode, viewID, view->GetGroup(), parameters->remoteTimestamp, sender, stream);
    stream.SetReadOffset(arguments);
    // Looked up after the relay, so a view without a game object still has its call passed on.
    GameObject* go = view->GetGameObjectPtr();
    if (go == nullptr)
        return;
    UnpackAndInvokeRPCMethod(*go, name, stream, sender, view->GetViewID(), parameters->remoteTimestamp, view);
}

// Offers the call to the script components in order and stops at the first that runs it. A script
// whose parameters do not match, or which throws, does not end the search.
void UnpackAndInvokeRPCMethod(GameObject& gameObject, const char* name, BitStream& stream, const SystemAddress& sender,
                              const NetworkViewID& viewID, Time timestamp, Object* view)
{
    const uint32_t start = stream.GetReadOffset();
    bool attempted = false;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        if (gameObject.GetComponentClassIDAtIndex(i) != kScriptClassID)
            continue;
        Component& component = gameObject.GetComponentAtIndex(i);
        ScriptingMethod method;
        const int found = FindRPCMethod(&component, name, method, view);
        // A negative result has already been reported and ends the call for the remaining
        // components too; zero means a loaded script that simply lacks the method.
        if (found < 0)
            return;
        if (found == 0)
            continue;
        attempted = true;
        // An earlier script may have consumed some of the arguments, so each attempt starts again
        // from the first one.
        stream.SetReadOffset(start);
        if (UnpackAndInvokeRPCMethod(static_cast<ZedaDurerurod&>(component), method, stream, sender, viewID, timestamp,
                                     view))
            return;
    }
    // Reported when no script had the method; a failed attempt has logged its own reason.
    if (!attempted)
        ReportError(view, Format("RPC call failed because the function '%s' does not exist in any script attached "
                                 "to'%s'",
                                 name, gameObject.GetName()));
}

// Returns 1 with the method in `out`, 0 when a loaded script has no such method, and -1 after
// reporting an error. `out` is left untouched unless the result is 1.
int FindRPCMethod(Object* component, const char* name, ScriptingMethod& out, Object* view)
{
    if (component == nullptr || !Object::IsDerivedFromClassID(component->GetClassID(), kScriptClassID))
    {
        ReportError(view, "RPC call failed because the observed object is not a script.");
        return -1;
    }
    ZedaDurerurod& behaviour = *static_cast<ZedaDurerurod*>(component);
    ScriptingMethod method = behaviour.FindMethod(name);
    if (!method.IsNull())
    {
        ScriptingClass* rpc = GetCommonScriptingClasses().RPC;
        // The attribute is what opens a method to remote calls. If the attribute class itself is
        // not available, the method is refused as well.
        if (rpc != nullptr && scripting_method_has_attribute(method, rpc))
        {
            out = method;
            return 1;
        }
        ReportError(view, Format("RPC call failed because the function '%s' in '%s' does not have the RPC "
                                 "attribute. You need to add the RPC attribute in front of the function declaration",
                                 name, behaviour.GetScriptClassName().c_str()));
        return -1;
    }
    // Without an instance the missing method says nothing about the script, so that case is
    // reported as a load failure.
    if (behaviour.GetInstance() != nullptr)
        return 0;
    ReportError(view, Format("RPC call failed because the script couldn't be loaded. The function was '%s'.", name));
    return -1;
}

// Decodes one argument per declared parameter, then invokes the method. Returns true if it ran
// without an exception.
bool UnpackAndInvokeRPCMethod(ZedaDurerurod& behaviour, ScriptingMethod method, BitStream& stream,
                              const SystemAddress& sender, const NetworkViewID& viewID, Time timestamp, Object* view)
{
    const CommonScriptingClasses& common = GetCommonScriptingClasses();
    // Holds the value arguments. The argument array points into it, so it must stay alive until
    // the invoke has returned.
    ForwardLinearAllocator storage(1024, kMemTempAlloc);
    BitstreamPacker packer(stream, true);
    const int count = scripting_method_get_argument_count(method);
    void* arguments[kMaxArguments] = {};
    bool matches = count >= 0 && count <= kMaxArguments;

    // A mismatch ends the loop at once, since the position of the later arguments would no longer
    // be known.
    for (int i = 0; matches && i < count; ++i)
    {
        ScriptingType* type = scripting_method_get_nth_argumenttype(method, i);
        // A missing type becomes code 0, which has no case and so counts as a mismatch.
        const int code = type != nullptr ? scripting_type_get_type(type) : 0;
        switch (code)
        {
            case kTypeBoolean:
            {
                // Booleans travel in a 32-bit slot of the runtime's calling convention.
                int32_t* slot = static_cast<int32_t*>(storage.Allocate(sizeof(int32_t)));
                bool value = false;
                packer.Serialize(value);
                *slot = value ? 1 : 0;
                arguments[i] = slot;
                break;
            }
            case kTypeI4:
            case kTypeR4:
            {
                // Integers and floats are both four bytes wide and share one slot; the type code
                // decides how it is read.
                unsigned* slot = static_cast<unsigned*>(storage.Allocate(sizeof(unsigned)));
                *slot = 0;
                if (code == kTypeI4)
                    packer.Serialize(*slot);
                else
                    packer.Serialize(*reinterpret_cast<float*>(slot));
                arguments[i] = slot;
                break;
            }
            case kTypeString:
            {
                ScriptingString* text = nullptr;
                UnpackString(stream, text);
                // A string is a reference type and is passed as the object itself, whereas value
                // types are passed as a pointer to their storage.
                arguments[i] = text;
                break;
            }
            case kTypeValueType:
            {
                ScriptingClass* klass = scripting_class_from_type(type);
                if (klass == nullptr)
                    matches = false;
                else if (klass == common.networkPlayer)
                {
                    unsigned* slot = static_cast<unsigned*>(storage.Allocate(sizeof(unsigned)));
                    *slot = 0;
                    packer.Serialize(*slot);
                    arguments[i] = slot;
                }
                else if (klass == common.networkViewID)
                {
                    // The allocator returns raw memory, so the struct is constructed in place and
                    // has its defaults before it is read.
                    NetworkViewID* slot = new (storage.Allocate(sizeof(NetworkViewID))) NetworkViewID();
                    packer.Serialize(*slot);
                    arguments[i] = slot;
                }
                else if (klass == common.vector3)
                {
                    Vector3f* slot = new (storage.Allocate(sizeof(Vector3f))) Vector3f();
                    packer.Serialize(*slot);
                    arguments[i] = slot;
                }
                else if (klass == common.quaternion)
                {
                    Quaternionf* slot = new (storage.Allocate(sizeof(Quaternionf))) Quaternionf();
                    packer.Serialize(*slot);
                    arguments[i] = slot;
                }
                else if (klass == common.networkMessageInfo)
                {
                    // Takes nothing from the stream: it is filled from the packet's time stamp and
                    // sender and the view id, so a sender packs no argument for this parameter.
                    NetworkMessageInfo* info = new (storage.Allocate(sizeof(NetworkMessageInfo))) NetworkMessageInfo();
                    // Milliseconds to seconds: 2500 becomes 2.5.
                    info->timestamp = double(timestamp) / 1000.0;
                    NetworkManager* manager = GetNetworkManagerPtr();
                    info->sender = manager != nullptr ? manager->GetIndexFromSystemAddress(sender) : -1;
                    info->viewID = viewID;
                    arguments[i] = info;
                }
                else
                    matches = false;
                break;
            }
            case kTypeSZArray:
            {
                ScriptingClass* element = scripting_type_get_class_or_element_class(type);
                if (!IsValidRPCParameterArrayType(element))
                {
                    // This break leaves the switch; the cleared flag then ends the loop.
                    matches = false;
                    break;
                }
                const int elementSize = scripting_class_array_element_size(element);
                unsigned elements = 0;
                packer.Serialize(elements);
                // The count is checked against the bytes left before anything is allocated.
                const uint64_t bytes = uint64_t(elements) * uint64_t(elementSize > 0 ? elementSize : 0);
                // The product is formed in 64 bits so that a huge count cannot wrap: 400,000,000
                // elements of 12 bytes are 4,800,000,000 bytes, beyond 32 bits. A count of 10 such
                // elements needs 960 unread bits.
                if (packer.HasReadErrors() || elementSize <= 0 || bytes * 8 > stream.GetNumberOfUnreadBits())
                {
                    matches = false;
                    break;
                }
                ScriptingArray* array = scripting_array_new(element, elementSize, elements);
                // An empty array is still passed as an array, not null, but has no first element
                // to take the address of.
                if (elements > 0)
                    stream.Read(static_cast<char*>(scripting_array_element_ptr(array, 0, elementSize)),
                                uint32_t(bytes));
                arguments[i] = array;
                break;
            }
            default: matches = false; break;
        }
    }

    // Checked once after the loop: a failed packer read leaves a default value behind, and the
    // method must not run with it.
    if (!matches || packer.HasReadErrors())
    {
        ReportError(view, Format("Failed to invoke arriving RPC method because the parameters didn't match the "
                                 "function declaration. '%s' of '%s'.",
                                 scripting_method_get_name(method), behaviour.GetScriptClassName().c_str()));
        return false;
    }

    ScriptingObject* instance = behaviour.GetInstance();
    ScriptingException* exception = nullptr;
    ScriptingObject* result = scripting_method_invoke(method, instance, arguments, &exception);
    // An exception is logged against this behaviour and counts as failure, so the caller goes on
    // to the next script.
    if (exception != nullptr)
    {
        Scripting::LogException(exception, behaviour.GetInstanceID());
        return false;
    }
    // A returned object may be a coroutine to start, so it goes to the behaviour instead of being
    // dropped.
    if (result != nullptr)
        behaviour.HandleCoroutineReturnValue(method, result);
    return true;
}
