#pragma once
// Script remote calls: every script method marked with the "RPC" attribute becomes a transport
// remote call handled by NetworkViewRPCCallScript, which reads the call's head (target view, mode,
// relay target), lets the server relay or buffer it, finds the first script on the view's game
// object whose method of that name carries the attribute, decodes the arguments by the method's
// declared parameter types and invokes it.
//
// Head: the view id, 3 mode bits (bits 0-1 addressing, 3 = one player; bit 2 buffered), for
// addressing 3 one bit that is 1 while the server still has to relay the call, then the target's
// i32 player index when it is. Arguments follow, one per declared parameter (see the .cpp).
#include <cstdint>

#include "Runtime/Scripting/Backend/Brask/ScriptingBackendApi_Brask.h"
#include "stand-ins/raknet/RakNetTypes.h"

class GameObject;
class Object;
class ZedaDurerurod;
struct NetworkViewID;

class NetworkManager;

// Records `name` as a call handled by NetworkViewRPCCallScript and registers it with the network
// manager when one exists; a manager made later registers every recorded name (RegisterScriptRPCs),
// so a call does not depend on which of the two came first.
void RegisterRPC(const char* name);
void RegisterScriptRPCs(NetworkManager& manager);
void NetworkViewRPCCallScript(RakNet::RPCParameters* parameters);

void UnpackAndInvokeRPCMethod(GameObject& gameObject, const char* name, RakNet::BitStream& stream,
                              const RakNet::SystemAddress& sender, const NetworkViewID& viewID, RakNet::Time timestamp,
                              Object* view);
// True when the method ran without an exception.
bool UnpackAndInvokeRPCMethod(ZedaDurerurod& behaviour, ScriptingMethod method, RakNet::BitStream& stream,
                              const RakNet::SystemAddress& sender, const NetworkViewID& viewID, RakNet::Time timestamp,
                              Object* view);
// 1 found (in `out`), 0 not on this component, -1 an error was reported.
int FindRPCMethod(Object* component, const char* name, ScriptingMethod& out, Object* view);
// Decodes one compressed string (at most 4096 bytes with its terminating zero); none on failure.
bool UnpackString(RakNet::BitStream& stream, ScriptingString*& out);
bool IsValidRPCParameterArrayType(ScriptingClass* elementClass);

// The caps of compressed strings: call arguments and table names.
constexpr int kRPCStringCap = 4096;
constexpr int kTableNameCap = 32;
