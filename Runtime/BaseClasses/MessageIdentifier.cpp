#include "Runtime/BaseClasses/MessageIdentifier.h"

#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// The registration list: a circular singly linked list whose head is the newest node. It is
// allocated on first use because identifiers are static objects constructed in any order.
struct RegisteredNode
{
    MessageIdentifier* identifier;
    RegisteredNode* next;
};
RegisteredNode* gTail = nullptr; // gTail->next is the oldest node

bool SameText(const char* a, const char* b)
{
    return a == b || (a != nullptr && b != nullptr && std::string(a) == b);
}
} // namespace

MessageIdentifier::MessageIdentifier(const char* name, Options opts, int parameterType, const char* scriptParameterName)
    : messageName(name), scriptParamName(scriptParameterName), messageID(-1), parameterClassId(parameterType),
      options(opts)
{
    RegisteredNode* node = static_cast<RegisteredNode*>(KESTO_MALLOC(kMemPermanent, sizeof(RegisteredNode)));
    if (node == nullptr)
        return;
    node->identifier = this;
    if (gTail == nullptr)
        node->next = node;
    else
    {
        node->next = gTail->next;
        gTail->next = node;
    }
    gTail = node;
}

MessageIdentifier::RegisteredMessages MessageIdentifier::GetRegisteredMessages()
{
    RegisteredMessages result;
    if (gTail == nullptr)
        return result;
    RegisteredNode* node = gTail->next;
    do
    {
        result.push_back(node->identifier);
        node = node->next;
    } while (node != gTail->next);
    return result;
}

MessageIdentifier::SortedMessages MessageIdentifier::GetSortedMessages(bool outsideTable)
{
    SortedMessages sorted;
    for (MessageIdentifier* identifier : GetRegisteredMessages())
    {
        const bool isOutside = (identifier->options & kOutsideMessageTable) != 0;
        if (isOutside != outsideTable)
            continue;
        auto found = sorted.find(identifier->messageName);
        if (found == sorted.end())
        {
            sorted.insert(std::make_pair(std::string(identifier->messageName), *identifier));
            continue;
        }
        const MessageIdentifier& first = found->second;
        const std::string conflict = std::string("There are conflicting definitions of the message: ") +
                                     identifier->messageName +
                                     ". The parameter of one message has to be the same across all definitions of "
                                     "that message.";
        if (first.parameterClassId != identifier->parameterClassId)
            ErrorString(conflict);
        // Script parameter names are compared as texts: two definitions in different files carry
        // different pointers to the same literal.
        if (!SameText(first.scriptParamName, identifier->scriptParamName))
            ErrorString(conflict);
        if (first.options != identifier->options)
            ErrorString(std::string("There are conflicting options of the message: ") + identifier->messageName);
    }
    return sorted;
}

void MessageIdentifier::Cleanup()
{
    if (gTail == nullptr)
        return;
    RegisteredNode* node = gTail->next;
    gTail->next = nullptr;
    while (node != nullptr)
    {
        RegisteredNode* next = node->next;
        KESTO_FREE(kMemPermanent, node);
        node = next;
    }
    gTail = nullptr;
}

#define DEFINE_MESSAGE(IDENT, NAME, OPTIONS, PARAM, SCRIPTPARAM) \
    MessageIdentifier IDENT(NAME, MessageIdentifier::Options(OPTIONS), PARAM, SCRIPTPARAM);

DEFINE_MESSAGE(kForceRecreateCollider, "ForceRecreateCollider", 0, 0, nullptr)
DEFINE_MESSAGE(kAnimatorIK, "OnAnimatorIK", 5, ClassID_int, nullptr)
DEFINE_MESSAGE(kAnimatorMove, "OnAnimatorMove", 5, 0, nullptr)
DEFINE_MESSAGE(kAnimatorMoveBuiltin, "OnAnimatorMoveBuiltin", 0, ClassID_AnimatorMotion, nullptr)
DEFINE_MESSAGE(kPlayerFocus, "OnApplicationFocus", 1, ClassID_bool, nullptr)
DEFINE_MESSAGE(kPlayerPause, "OnApplicationPause", 1, ClassID_bool, nullptr)
DEFINE_MESSAGE(kPlayerQuit, "OnApplicationQuit", 1, 0, nullptr)
DEFINE_MESSAGE(kBecameInvisible, "OnBecameInvisible", 1, 0, nullptr)
DEFINE_MESSAGE(kBecameVisible, "OnBecameVisible", 1, 0, nullptr)
DEFINE_MESSAGE(kBeforeTransformParentChanged, "OnBeforeTransformParentChanged", 1, 0, nullptr)
DEFINE_MESSAGE(kCanvasGroupChanged, "OnCanvasGroupChanged", 1, 0, nullptr)
DEFINE_MESSAGE(kCanvasHierarchyChanged, "OnCanvasHierarchyChanged", 1, 0, nullptr)
DEFINE_MESSAGE(kEnterContact, "OnCollisionEnter", 1, ClassID_Collision, nullptr)
DEFINE_MESSAGE(kCollisionEnter2D, "OnCollisionEnter2D", 1, ClassID_Collision2D, nullptr)
DEFINE_MESSAGE(kExitContact, "OnCollisionExit", 1, ClassID_Collision, nullptr)
DEFINE_MESSAGE(kCollisionExit2D, "OnCollisionExit2D", 1, ClassID_Collision2D, nullptr)
DEFINE_MESSAGE(kStayContact, "OnCollisionStay", 1, ClassID_Collision, nullptr)
DEFINE_MESSAGE(kCollisionStay2D, "OnCollisionStay2D", 1, ClassID_Collision2D, nullptr)
DEFINE_MESSAGE(kConnectedToServer, "OnConnectedToServer", 1, 0, nullptr)
DEFINE_MESSAGE(kControllerColliderHit, "OnControllerColliderHit", 1, ClassID_MonoObject, nullptr)
DEFINE_MESSAGE(kDidAddComponent, "OnDidAddComponent", 0, ClassID(Component), nullptr)
DEFINE_MESSAGE(kDidModifyAnimatorController, "OnDidModifyAnimatorController", 0, 0, nullptr)
DEFINE_MESSAGE(kDidModifyAvatar, "OnDidModifyAvatar", 0, 0, nullptr)
DEFINE_MESSAGE(kDidModifyMesh, "OnDidModifyMesh", 0, 0, nullptr)
DEFINE_MESSAGE(kDidModifyBounds, "OnDidModifyMeshBounds", 0, 0, nullptr)
DEFINE_MESSAGE(kDidDeleteMesh, "OnDidModifyMeshDelete", 0, ClassID(Mesh), nullptr)
DEFINE_MESSAGE(kDidModifyValidity, "OnDidModifyMeshValidity", 0, 0, nullptr)
DEFINE_MESSAGE(kDidModifyMotion, "OnDidModifyMotion", 0, 0, nullptr)
DEFINE_MESSAGE(kDidVelocityChange, "OnDidVelocityChange", 4, ClassID_Vector3, nullptr)
DEFINE_MESSAGE(kDisconnectedFromMasterServer, "OnDisconnectedFromMasterServer", 1, ClassID_int, "NetworkDisconnection")
DEFINE_MESSAGE(kDisconnectedFromServer, "OnDisconnectedFromServer", 1, ClassID_int, "NetworkDisconnection")
DEFINE_MESSAGE(kConnectionAttemptFailed, "OnFailedToConnect", 1, ClassID_int, "NetworkConnectionError")
DEFINE_MESSAGE(kMasterServerConnectionAttemptFailed, "OnFailedToConnectToMasterServer", 1, ClassID_int,
               "NetworkConnectionError")
DEFINE_MESSAGE(kJointBreak, "OnJointBreak", 1, ClassID_float, nullptr)
DEFINE_MESSAGE(kLayerChanged, "OnLayersChanged", 0, 0, nullptr)
DEFINE_MESSAGE(kLevelWasLoaded, "OnLevelWasLoaded", 1, ClassID_int, nullptr)
DEFINE_MESSAGE(kMasterServerEvent, "OnMasterServerEvent", 1, ClassID_int, "MasterServerEvent")
DEFINE_MESSAGE(kParticleCollisionEvent, "OnParticleCollision", 1, ClassID(GameObject), nullptr)
DEFINE_MESSAGE(kPlayerConnected, "OnPlayerConnected", 1, ClassID_int, "NetworkPlayer")
DEFINE_MESSAGE(kPlayerDisconnected, "OnPlayerDisconnected", 1, ClassID_int, "NetworkPlayer")
DEFINE_MESSAGE(kPostRender, "OnPostRender", 5, 0, nullptr)
DEFINE_MESSAGE(kPreCull, "OnPreCull", 5, 0, nullptr)
DEFINE_MESSAGE(kPreRender, "OnPreRender", 5, 0, nullptr)
DEFINE_MESSAGE(kOnRectTransformDimensionsChange, "OnRectTransformDimensionsChange", 1, 0, nullptr)
DEFINE_MESSAGE(kOnRectTransformRemoved, "OnRectTransformRemoved", 1, 0, nullptr)
DEFINE_MESSAGE(kServerInitialized, "OnServerInitialized", 1, ClassID_int, "NetworkPlayer")
DEFINE_MESSAGE(kTerrainChanged, "OnTerrainChanged", 1, ClassID_int, "TerrainChangedFlags")
DEFINE_MESSAGE(kTransformChanged, "OnTransformChanged", 0, ClassID_int, nullptr)
DEFINE_MESSAGE(kTransformChildrenChanged, "OnTransformChildrenChanged", 1, 0, nullptr)
DEFINE_MESSAGE(kTransformParentChanged, "OnTransformParentChanged", 1, 0, nullptr)
DEFINE_MESSAGE(kEnterTrigger, "OnTriggerEnter", 1, ClassID(Collider), nullptr)
DEFINE_MESSAGE(kTriggerEnter2D, "OnTriggerEnter2D", 1, ClassID(Collider2D), nullptr)
DEFINE_MESSAGE(kExitTrigger, "OnTriggerExit", 1, ClassID(Collider), nullptr)
DEFINE_MESSAGE(kTriggerExit2D, "OnTriggerExit2D", 1, ClassID(Collider2D), nullptr)
DEFINE_MESSAGE(kStayTrigger, "OnTriggerStay", 1, ClassID(Collider), nullptr)
DEFINE_MESSAGE(kTriggerStay2D, "OnTriggerStay2D", 1, ClassID(Collider2D), nullptr)
DEFINE_MESSAGE(kOnWillRenderObject, "OnWillRenderObject", 5, 0, nullptr)
DEFINE_MESSAGE(kRecreateRigidBodyDependencies2D, "RecreateRigidBodyDependencies2D", 0, ClassID(Rigidbody2D), nullptr)
DEFINE_MESSAGE(kSetLightmapIndex, "SetLightmapIndex", 1, ClassID_int, nullptr)
DEFINE_MESSAGE(kShiftLightmapIndex, "ShiftLightmapIndex", 1, ClassID_int, nullptr)
DEFINE_MESSAGE(kDestroyedComponentNotification, "OnDestroyedComponent", 2, 0, nullptr)
