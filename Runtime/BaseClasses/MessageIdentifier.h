#pragma once
// Named engine messages. Every message is a static MessageIdentifier that registers itself when
// constructed; at start-up the message table numbers them by name (MessageHandler).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/ClassIDs.h"

struct ScriptingObject;

// Parameter type codes above the class-id range.
enum
{
    ClassID_int = 100000,
    ClassID_bool = 100001,
    ClassID_float = 100002,
    ClassID_MonoObject = 100003,
    ClassID_Collision = 100004,
    ClassID_Vector3 = 100005,
    ClassID_AnimatorMotion = 100006,
    ClassID_Collision2D = 100007,
};

class MessageIdentifier
{
public:
    enum Options
    {
        kNoOptions = 0,
        kSendToScripts = 1,
        kOutsideMessageTable = 2,
        kSkipDisabledBehaviours = 4,
        kDontSendToScripts = 0,
    };

    const char* messageName;
    const char* scriptParamName;
    int messageID;
    int parameterClassId;
    int options;

    MessageIdentifier(const char* name, Options opts, int parameterType = 0, const char* scriptParameterName = nullptr);
    // A copy is not registered again.
    MessageIdentifier(const MessageIdentifier& other) = default;
    MessageIdentifier& operator=(const MessageIdentifier& other) = default;

    typedef std::vector<MessageIdentifier*> RegisteredMessages;
    typedef std::map<std::string, MessageIdentifier> SortedMessages;

    // Every identifier constructed so far, in construction order.
    static RegisteredMessages GetRegisteredMessages();
    // Name -> identifier of every registered identifier whose option 2 equals outsideTable; names
    // registered twice are entered once and conflicting definitions are reported.
    static SortedMessages GetSortedMessages(bool outsideTable);
    static void Cleanup();

private:
    MessageIdentifier() = default;
    friend class MessageHandler;
};

// The argument of one message send.
struct MessageData
{
    int type = 0;
    intptr_t data = 0;
    ScriptingObject* scriptData = nullptr;

    MessageData() = default;
    template <class T> void SetData(T value, int classId)
    {
        static_assert(sizeof(T) <= sizeof(intptr_t), "message data fits one word");
        data = 0;
        __builtin_memcpy(&data, &value, sizeof(T));
        type = classId;
    }
    template <class T> T GetData() const
    {
        T value;
        __builtin_memcpy(&value, &data, sizeof(T));
        return value;
    }
    void SetScriptingObjectData(ScriptingObject* object)
    {
        scriptData = object;
        type = ClassID_MonoObject;
    }
};

// The engine's messages. Ids are given by InitializeMessageIdentifiers (sorted by name).
extern MessageIdentifier kForceRecreateCollider;
extern MessageIdentifier kAnimatorIK;
extern MessageIdentifier kAnimatorMove;
extern MessageIdentifier kAnimatorMoveBuiltin;
extern MessageIdentifier kPlayerFocus;
extern MessageIdentifier kPlayerPause;
extern MessageIdentifier kPlayerQuit;
extern MessageIdentifier kBecameInvisible;
extern MessageIdentifier kBecameVisible;
extern MessageIdentifier kBeforeTransformParentChanged;
extern MessageIdentifier kCanvasGroupChanged;
extern MessageIdentifier kCanvasHierarchyChanged;
extern MessageIdentifier kEnterContact;
extern MessageIdentifier kCollisionEnter2D;
extern MessageIdentifier kExitContact;
extern MessageIdentifier kCollisionExit2D;
extern MessageIdentifier kStayContact;
extern MessageIdentifier kCollisionStay2D;
extern MessageIdentifier kConnectedToServer;
extern MessageIdentifier kControllerColliderHit;
extern MessageIdentifier kDidAddComponent;
extern MessageIdentifier kDidModifyAnimatorController;
extern MessageIdentifier kDidModifyAvatar;
extern MessageIdentifier kDidModifyMesh;
extern MessageIdentifier kDidModifyBounds;
extern MessageIdentifier kDidDeleteMesh;
extern MessageIdentifier kDidModifyValidity;
extern MessageIdentifier kDidModifyMotion;
extern MessageIdentifier kDidVelocityChange;
extern MessageIdentifier kDisconnectedFromMasterServer;
extern MessageIdentifier kDisconnectedFromServer;
extern MessageIdentifier kConnectionAttemptFailed;
extern MessageIdentifier kMasterServerConnectionAttemptFailed;
extern MessageIdentifier kJointBreak;
extern MessageIdentifier kLayerChanged;
extern MessageIdentifier kLevelWasLoaded;
extern MessageIdentifier kMasterServerEvent;
extern MessageIdentifier kParticleCollisionEvent;
extern MessageIdentifier kPlayerConnected;
extern MessageIdentifier kPlayerDisconnected;
extern MessageIdentifier kPostRender;
extern MessageIdentifier kPreCull;
extern MessageIdentifier kPreRender;
extern MessageIdentifier kOnRectTransformDimensionsChange;
extern MessageIdentifier kOnRectTransformRemoved;
extern MessageIdentifier kServerInitialized;
extern MessageIdentifier kTerrainChanged;
extern MessageIdentifier kTransformChanged;
extern MessageIdentifier kTransformChildrenChanged;
extern MessageIdentifier kTransformParentChanged;
extern MessageIdentifier kEnterTrigger;
extern MessageIdentifier kTriggerEnter2D;
extern MessageIdentifier kExitTrigger;
extern MessageIdentifier kTriggerExit2D;
extern MessageIdentifier kStayTrigger;
extern MessageIdentifier kTriggerStay2D;
extern MessageIdentifier kOnWillRenderObject;
extern MessageIdentifier kRecreateRigidBodyDependencies2D;
extern MessageIdentifier kSetLightmapIndex;
extern MessageIdentifier kShiftLightmapIndex;
// Registered, but never numbered nor entered in the table.
extern MessageIdentifier kDestroyedComponentNotification;
