#pragma once
// Game objects and components. A game object is a named, layered, tagged container of components;
// a component is anything that can be attached to one (transforms, renderers, behaviours ...).
// This file also holds the engine-message delivery to a game object's components, the activation
// of game-object hierarchies and the game-object manager's lists of active game objects.
#include <atomic> // the component-list change count, bumped by the loading thread too
#include <cstdint>
#include <utility>
#include <vector>

#include "Runtime/BaseClasses/EditorExtension.h"
#include "Runtime/BaseClasses/KeptMessageReceiver.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Containers/ConstantString.h"
#include "Runtime/Utilities/dynamic_array.h"

class GameObject;
class Component;
class Transform;
class MessageHandler;
class MessageForwarder;
class AwakeFromLoadQueue;

// Why a component's Deactivate is called.
enum DeactivateOperation
{
    kNormalDeactivate = 0,                     // the game object (or an ancestor) was deactivated
    kWillDestroySingleComponentDeactivate = 2, // the component itself is being destroyed
    kWillDestroyGameObjectDeactivate = 3,      // the whole hierarchy is being destroyed
};

// An intrusive doubly linked list node owned by the object it stands for. A list is a sentinel
// node whose links point to itself when empty; an unlinked node has both links null.
template <class T> class ListNode
{
public:
    explicit ListNode(T* data = nullptr) : m_Prev(nullptr), m_Next(nullptr), m_Data(data) {}
    ~ListNode() { RemoveFromList(); }
    ListNode(const ListNode&) = delete;
    ListNode& operator=(const ListNode&) = delete;

    bool IsInList() const { return m_Prev != nullptr; }
    void RemoveFromList()
    {
        if (!IsInList())
            return;
        m_Prev->m_Next = m_Next;
        m_Next->m_Prev = m_Prev;
        m_Prev = m_Next = nullptr;
    }
    // Links this node before `next`.
    void InsertBefore(ListNode& next)
    {
        RemoveFromList();
        m_Prev = next.m_Prev;
        m_Next = &next;
        m_Prev->m_Next = this;
        next.m_Prev = this;
    }
    T* GetData() const { return m_Data; }
    void SetData(T* data) { m_Data = data; }
    ListNode* GetPrev() const { return m_Prev; }
    ListNode* GetNext() const { return m_Next; }

protected:
    template <class> friend class ListT;
    ListNode* m_Prev;
    ListNode* m_Next;
    T* m_Data;
};

// A circular list with a sentinel head. Appending and unlinking are constant time; iteration is
// in insertion order. Destroying the list unlinks every node still in it.
template <class T> class ListT
{
public:
    typedef ListNode<T> Node;
    ListT() { m_Root.m_Prev = m_Root.m_Next = &m_Root; }
    ~ListT() { clear(); }
    ListT(const ListT&) = delete;
    ListT& operator=(const ListT&) = delete;

    bool empty() const { return m_Root.m_Next == &m_Root; }
    void push_back(Node& node) { node.InsertBefore(m_Root); }
    void clear()
    {
        while (!empty())
            m_Root.m_Next->RemoveFromList();
    }
    Node* first() { return empty() ? nullptr : m_Root.m_Next; }
    Node* end() { return &m_Root; }
    Node* begin() { return m_Root.m_Next; }
    // Moves every node of `other` to the end of this list, keeping their order.
    void append(ListT& other)
    {
        while (!other.empty())
            push_back(*other.m_Root.m_Next);
    }
    size_t size() const
    {
        size_t n = 0;
        for (const Node* i = m_Root.m_Next; i != &m_Root; i = i->m_Next)
            ++n;
        return n;
    }

private:
    Node m_Root;
};

class Component : public EditorExtension
{
    REGISTER_DERIVED_CLASS(Component, EditorExtension)

public:
    Component(MemLabelId label, ObjectCreationMode mode);
    ~Component() override;

    // The game object this component is attached to; null while unattached.
    GameObject* GetGameObjectPtr() const { return m_GameObject.Resolve(); }
    GameObject& GetGameObject() const { return *m_GameObject.Resolve(); }
    int GetGameObjectInstanceID() const { return m_GameObject.GetInstanceID(); }
    // The raw link, for loaders, cloning and tests that set it without the attach protocol.
    ImmediatePtr<GameObject>& GetGameObjectPtrInternal() { return m_GameObject; }
    bool IsActive() const;

    // The game object's name; an unattached component answers its class name.
    const char* GetName() const override;
    void SetName(const char* name) override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    void SendMessageAny(const MessageIdentifier& message, MessageData& data);
    template <class T> void SendMessage(const MessageIdentifier& message, T value, int type)
    {
        MessageData data;
        data.SetData(value, type);
        SendMessageAny(message, data);
    }

    // The component's contribution to its game object's supported-messages mask.
    virtual int CalculateSupportedMessages() { return 0; }
    // Told the game object's new mask.
    virtual void SupportedMessagesDidChange(int) {}
    // Called once before the component or its game object is destroyed.
    virtual void WillDestroyComponent() {}
    // Called when the component stops being active in the hierarchy or is about to be destroyed.
    virtual void Deactivate(DeactivateOperation) {}
    // Re-attaches the component when its game object does not list it.
    void CheckConsistency() override;

    DECLARE_OBJECT_SERIALIZE()

private:
    friend class GameObject;
    ImmediatePtr<GameObject> m_GameObject;
};

template <class TransferFunction> void Component::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if (transfer.IsCloningObject())
        return;
    transfer.Transfer(m_GameObject, "m_GameObject", 0x10041);
}

class GameObject : public EditorExtension
{
    REGISTER_DERIVED_CLASS(GameObject, EditorExtension)

public:
    typedef std::pair<int, ImmediatePtr<Component>> ComponentPair;
    typedef dynamic_array<ComponentPair, 16> Container;

    GameObject(MemLabelId label, ObjectCreationMode mode);
    ~GameObject() override;

    static void InitializeClass();
    static void CleanupClass();

    // Component list.
    void AddComponentInternal(Component* component);
    static void AddComponentInternal(GameObject& gameObject, Component& component);
    void RemoveComponentAtIndex(int index);
    int GetComponentCount() const { return static_cast<int>(m_Component.size()); }
    Component* GetComponentPtrAtIndex(int index) const { return m_Component[index].second.Resolve(); }
    Component& GetComponentAtIndex(int index) const { return *m_Component[index].second.Resolve(); }
    int GetComponentClassIDAtIndex(int index) const { return m_Component[index].first; }
    int GetComponentIndex(Component* component);
    // Whether an entry names the component of the instance id (read or still in its file).
    bool ListsComponent(int instanceID) const;
    int CountDerivedComponents(int classID) const;
    Component* FindConflictingComponentPtr(int classID) const;
    Component* QueryComponentImplementation(int classID) const;
    Component* QueryComponentExactTypeImplementation(int classID) const;
    Component* QueryComponentTransform() const;
    template <class T> T* QueryComponent() const { return static_cast<T*>(QueryComponentImplementation(T::kClassID)); }
    Transform* GetTransformPtr() const { return reinterpret_cast<Transform*>(QueryComponentTransform()); }
    const Container& GetComponentContainerInternal() const { return m_Component; }
    // For writers of the list (cloning, tests): counted as a change.
    Container& GetComponentContainerInternal()
    {
        NoteComponentListsChanged();
        return m_Component;
    }

    // Name, layer, tag, flags.
    const char* GetName() const override { return m_Name.c_str(); }
    void SetName(const char* name) override;
    const ConstantString& GetNameString() const { return m_Name; }
    // Takes on the name of another holder, sharing its storage.
    void ShareName(const ConstantString& name)
    {
        m_Name.assign(name);
        NoteNameChanged();
    }
    // Grows each time a game object's name is set (given, shared from another holder, read from a
    // file): a reader that saw the same count before knows every object has the name it saw.
    // Relaxed, as the count of component list changes (objects load on the loading thread).
    static uint32_t GetNameChangeCount() { return s_NameChanges.load(std::memory_order_relaxed); }
    static void NoteNameChanged() { s_NameChanges.fetch_add(1, std::memory_order_relaxed); }
    // This object's name followed by "(Clone)", the name of its copies: made at the first copy
    // after a change of name and shared by the copies.
    const ConstantString& GetCopyName() const;
    unsigned GetLayer() const { return m_Layer; }
    int GetLayerMask() const { return 1 << m_Layer; }
    void SetLayer(int layer);
    unsigned short GetTag() const { return m_Tag; }
    void SetTag(unsigned short tag);
    void SetHideFlags(int flags) override;
    void Reset() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void WillDestroyGameObject();
    // Repair: drops unloadable and foreign components, mends broken back-references and leaves
    // exactly one transform, first in the list.
    void CheckConsistency() override;
    // Leaves exactly one transform (Transform or RectTransform) and moves it to index 0. The first
    // flag is set when a plain Transform is being added (it then wins over a RectTransform); the
    // second lets the repair work on persistent game objects too.
    void EnsureUniqueTransform(bool preferAddedPlainTransform, bool evenWhenPersistent);
    bool IsDestroying() const { return m_IsDestroying; }
    void SetIsStaticDeprecated(bool) {}

    // Activation. Whether the object and all its ancestors are active; asked for every behaviour
    // call each frame, so the cached answer is read inline and only a cleared cache is worked out.
    bool IsActive() const { return m_IsActiveCached != 255 ? m_IsActiveCached != 0 : CalculateIsActive(); }
    bool IsSelfActive() const { return m_IsActive; }
    bool IsActivating() const { return m_IsActivating; }
    void SetSelfActive(bool active);
    void Activate();
    void Deactivate(DeactivateOperation operation);
    void ActivateAwakeRecursively(DeactivateOperation operation = kNormalDeactivate);
    void TransformParentHasChanged();
    void UpdateActiveGONode();
    // The cached hierarchy activity: 0, 1, or 255 while not computed.
    uint8_t GetIsActiveCachedForTests() const { return m_IsActiveCached; }
    bool IsInActiveList() const { return m_ActiveGONode.IsInList(); }

    // Messages.
    void SendMessageAny(const MessageIdentifier& message, MessageData& data);
    // The same delivery for a caller that keeps, between sends, the one component answering it.
    void SendMessageAny(const MessageIdentifier& message, MessageData& data, KeptMessageReceiver& kept);
    // Grows each time a game object's component list or the message registrations change. Objects
    // loaded on the loading thread grow it there while the main thread reads it; only its change
    // matters, never the order of other memory, so the count is relaxed.
    static uint32_t GetComponentListChangeCount() { return s_ComponentListChanges.load(std::memory_order_relaxed); }
    static void NoteComponentListsChanged() { s_ComponentListChanges.fetch_add(1, std::memory_order_relaxed); }
    // Grows each time a game object becomes active or inactive in its hierarchy (its own switch or
    // an ancestor's): a reader that saw the same count before knows every object's activity is
    // the one it saw. Activation runs on the main thread.
    static uint32_t GetActivityChangeCount() { return s_ActivityChanges; }
    template <class T> void SendMessage(const MessageIdentifier& message, T value, int type)
    {
        MessageData data;
        data.SetData(value, type);
        SendMessageAny(message, data);
    }
    bool WillHandleMessage(const MessageIdentifier& message);
    int GetSupportedMessages() const { return static_cast<int>(m_SupportedMessages); }
    void SetSupportedMessagesDirty();
    int GetSupportedMessagesRecalculate();

    typedef void (*MessagePtr)(void* receiver, int messageIndex, MessageData& data);
    typedef bool (*CanHandleMessagePtr)(void* receiver, int messageIndex, MessageData& data);
    static void RegisterMessageHandler(int classID, const MessageIdentifier& message, MessagePtr handler,
                                       int parameterType);
    static void RegisterAllMessagesHandler(int classID, MessagePtr handler, CanHandleMessagePtr canHandle);
    static void InitializeMessageIdentifiers();
    static void InitializeMessageHandlers();
    static MessageHandler& GetMessageHandler() { return *s_MessageHandler; }
    static MessageHandler* GetMessageHandlerPtr() { return s_MessageHandler; }
    // The per-class registrations collected until InitializeMessageHandlers.
    static std::vector<MessageForwarder>* s_RegisteredMessageForwardersPtr();

    DECLARE_OBJECT_SERIALIZE()
    template <class TransferFunction> void TransferComponents(TransferFunction& transfer);

    ListNode<GameObject>& GetActiveGONode() { return m_ActiveGONode; }

private:
    // The list as loaded names its components by id, each beside a class id: an entry whose
    // object is no component is removed (reported as the consistency check reports it), and each
    // class id becomes the object's own, since queries and message dispatch cast by it.
    void ValidateComponentEntries();
    // Before a loaded batch wakes: each entry whose component is in memory takes that component's
    // own class, and a list without a transform gets one (as the consistency check adds it), so
    // that components woken before this game object (a rigid body, a collider) find their transform.
    void PrepareLoadedComponents();
    void AddMissingTransform();
    void ActivateAwakeRecursivelyInternal(DeactivateOperation operation, AwakeFromLoadQueue& queue);
    // Delivers the message to the receivers from the list's entry `index` on.
    void DeliverMessageFrom(size_t index, int messageID, MessageData& data);
    // The class ids of the listed components, one bit per id modulo 64 (MessageHandler::ClassBit),
    // taken again when the component-list change count has moved since it was last taken.
    uint64_t ComponentClassBits() const;
    bool CalculateIsActive() const;

    Container m_Component;
    uint32_t m_Layer;
    uint16_t m_Tag;
    bool m_IsActive;
    mutable uint8_t m_IsActiveCached;
    bool m_IsDestroying;
    bool m_IsActivating;
    uint32_t m_SupportedMessages;
    mutable uint32_t m_ComponentClassBitsAt;
    mutable uint64_t m_ComponentClassBits;
    ConstantString m_Name;
    mutable ConstantString m_CopyName;
    ListNode<GameObject> m_ActiveGONode;

    static MessageHandler* s_MessageHandler;
    static std::vector<MessageForwarder>* s_RegisteredMessageForwarders;
    static std::atomic<uint32_t> s_ComponentListChanges;
    static inline std::atomic<uint32_t> s_NameChanges{0};
    static inline uint32_t s_ActivityChanges = 0;
};

// The two lists of game objects that are active in the hierarchy: tagged (tag != 0) and untagged.
class GameObjectManager
{
public:
    typedef ListT<GameObject> GameObjectList;
    GameObjectList m_TaggedNodes;
    GameObjectList m_ActiveNodes;

    static GameObjectManager* s_Instance;
    static void StaticInitialize();
    static void StaticDestroy();
};
GameObjectManager& GetGameObjectManager();

// Delivers to one object when its class handles the message; attached or not.
void SendMessageDirect(Object& object, const MessageIdentifier& message, MessageData& data);
// Delivers to every game object active in the hierarchy, in ascending instance-id order.
void SendMessageToEveryone(MessageIdentifier message, MessageData data);
// Appends the active game objects with the tag, in the order they last became active.
void FindGameObjectsWithTag(unsigned tag, std::vector<GameObject*>& result);
// The first enabled camera of an active game object tagged "MainCamera"; null when none.
Component* FindMainCamera();

void RegisterClass_GameObject();
void RegisterClass_Component();
