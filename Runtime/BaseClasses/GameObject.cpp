#include "Runtime/BaseClasses/GameObject.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <set>
#include <vector>

#include "Runtime/BaseClasses/ComponentRequirement.h"
#include "Runtime/BaseClasses/ComponentRoom.h"
#include "Runtime/BaseClasses/IDMapRemovals.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/Tags.h"
// Both used through inline members only (the camera's enabled flag, the transform merge): the object
// model does not link the behaviour or transform code.
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/UI/UIModule.h"
#include "Runtime/Serialize/AwakeFromLoadQueue.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Utilities/LogAssert.h"

IMPLEMENT_CLASS(Component)
IMPLEMENT_OBJECT_SERIALIZE(Component)
IMPLEMENT_CLASS_HAS_INIT(GameObject)
IMPLEMENT_OBJECT_SERIALIZE(GameObject)

MessageHandler* GameObject::s_MessageHandler = nullptr;
std::atomic<uint32_t> GameObject::s_ComponentListChanges{0};
std::vector<MessageForwarder>* GameObject::s_RegisteredMessageForwarders = nullptr;
GameObjectManager* GameObjectManager::s_Instance = nullptr;

namespace
{
// The largest class id among the classes deriving from Component; 0 until first computed.
int s_HighestComponentClassID = 0;

int GetHighestComponentClassID()
{
    if (s_HighestComponentClassID == 0)
    {
        std::vector<int> classes;
        Object::FindAllDerivedClasses(ClassID(Component), &classes, false);
        for (int id : classes)
            if (id > s_HighestComponentClassID)
                s_HighestComponentClassID = id;
    }
    return s_HighestComponentClassID;
}

std::vector<MessageForwarder>& RegisteredForwardersFor(int classID)
{
    std::vector<MessageForwarder>& forwarders = *GameObject::s_RegisteredMessageForwardersPtr();
    const size_t needed = static_cast<size_t>(std::max(classID, GetHighestComponentClassID())) + 1;
    if (forwarders.size() < needed)
        forwarders.resize(needed);
    return forwarders;
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Component

Component::Component(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
Component::~Component() {}

bool Component::IsActive() const
{
    GameObject* go = m_GameObject.Resolve();
    return go != nullptr && go->IsActive();
}

const char* Component::GetName() const
{
    GameObject* go = m_GameObject.Resolve();
    if (go != nullptr)
        return go->GetName();
    return GetClassName();
}

void Component::SetName(const char* name)
{
    GameObject* go = m_GameObject.Resolve();
    if (go != nullptr)
        go->SetName(name);
}

namespace
{
void AttachToOwnGameObject(Object& object);
}

void Component::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    m_GameObject.Resolve();
    // Read on its own (a reference resolved on the main thread), a component wakes once its game
    // object is read; one that game object does not list joins it, as in a loaded batch.
    if ((mode & kDidLoadFromDisk) != 0)
        AttachToOwnGameObject(*this);
}

void Component::SendMessageAny(const MessageIdentifier& message, MessageData& data)
{
    GameObject* go = m_GameObject.Resolve();
    if (go != nullptr)
        go->SendMessageAny(message, data);
}

// ---------------------------------------------------------------------------------------------
// GameObject: construction and class set-up

GameObject::GameObject(MemLabelId label, ObjectCreationMode mode)
    : Super(label, mode), m_Component(kMemBaseObject), m_Layer(0), m_Tag(0), m_IsActive(false), m_IsActiveCached(255),
      m_IsDestroying(false), m_IsActivating(false), m_SupportedMessages(0),
      m_ComponentClassBitsAt(GetComponentListChangeCount() - 1), m_ComponentClassBits(0), m_ActiveGONode(this)
{
    m_Name.create_empty();
    // Game objects are destroyed and made again all through a run (copies of prefabs): the list of
    // one made takes the storage of one gone.
    m_Component.keep_freed_blocks();
}

GameObject::~GameObject()
{
    m_ActiveGONode.RemoveFromList();
    m_Name.cleanup();
    m_CopyName.cleanup();
}

namespace
{
// A loaded component whose game object (in memory) does not list it joins that game object's list,
// as the consistency repair attaches it: left out, it would outlive its game object still pointing
// at it, and the hierarchy walks of a later destruction would follow it.
void AttachToOwnGameObject(Object& object)
{
    Component& component = static_cast<Component&>(object);
    auto* owner = dynamic_cast<GameObject*>(Object::IDToPointer(component.GetGameObjectInstanceID()));
    if (owner != nullptr && !owner->ListsComponent(component.GetInstanceID()))
        GameObject::AddComponentInternal(*owner, component);
}
} // namespace

void GameObject::InitializeClass()
{
    GameObjectManager::StaticInitialize();
    AwakeFromLoadQueue::SetPrepareFunction(ClassID(Component), &AttachToOwnGameObject);
    AwakeFromLoadQueue::SetPrepareFunction(
        ClassID(GameObject), [](Object& object) { static_cast<GameObject&>(object).PrepareLoadedComponents(); });
}

void GameObject::CleanupClass()
{
    AwakeFromLoadQueue::SetPrepareFunction(ClassID(Component), nullptr);
    AwakeFromLoadQueue::SetPrepareFunction(ClassID(GameObject), nullptr);
    GameObjectManager::StaticDestroy();
    delete s_MessageHandler;
    s_MessageHandler = nullptr;
    delete s_RegisteredMessageForwarders;
    s_RegisteredMessageForwarders = nullptr;
    s_HighestComponentClassID = 0;
}

void GameObjectManager::StaticInitialize()
{
    if (s_Instance == nullptr)
        s_Instance = new GameObjectManager();
}

void GameObjectManager::StaticDestroy()
{
    if (s_Instance == nullptr)
        return;
    s_Instance->m_TaggedNodes.clear();
    s_Instance->m_ActiveNodes.clear();
    delete s_Instance;
    s_Instance = nullptr;
}

GameObjectManager& GetGameObjectManager()
{
    GameObjectManager::StaticInitialize();
    return *GameObjectManager::s_Instance;
}

// ---------------------------------------------------------------------------------------------
// Component list

void ReserveComponentRoom(GameObject::Container& components, size_t count)
{
    // Past the room the array doubles as it grows.
    if (components.capacity() < kComponentRoom)
        components.reserve(std::max(count, kComponentRoom));
}

void GameObject::AddComponentInternal(Component* component)
{
    ReserveComponentRoom(m_Component, m_Component.size() + 1);
    m_Component.push_back(ComponentPair(component->GetClassID(), ImmediatePtr<Component>(component)));
    NoteComponentListsChanged();
    component->SetHideFlags(GetHideFlags());
    component->m_GameObject = this;
    component->AwakeFromLoad(IsActive() ? kActivateAwakeFromLoad : kDefaultAwakeFromLoad);
    MessageData data;
    data.SetData(component, ClassID(Component));
    SendMessageAny(kDidAddComponent, data);
    SetSupportedMessagesDirty();
}

void GameObject::AddComponentInternal(GameObject& gameObject, Component& component)
{
    ReserveComponentRoom(gameObject.m_Component, gameObject.m_Component.size() + 1);
    gameObject.m_Component.push_back(ComponentPair(component.GetClassID(), ImmediatePtr<Component>(&component)));
    NoteComponentListsChanged();
    component.m_GameObject = &gameObject;
}

void GameObject::RemoveComponentAtIndex(int index)
{
    Component* component = m_Component[index].second.Resolve();
    NoteComponentListsChanged();
    m_Component.erase(m_Component.begin() + index);
    if (component != nullptr)
        component->m_GameObject = static_cast<GameObject*>(nullptr);
    SetSupportedMessagesDirty();
}

bool GameObject::ListsComponent(int instanceID) const
{
    // By id, so that no entry is read from its file.
    for (const ComponentPair& entry : m_Component)
        if (entry.second.GetInstanceID() == instanceID)
            return true;
    return false;
}

int GameObject::GetComponentIndex(Component* component)
{
    for (size_t i = 0; i < m_Component.size(); ++i)
        if (m_Component[i].second.Resolve() == component)
            return static_cast<int>(i);
    return -1;
}

int GameObject::CountDerivedComponents(int classID) const
{
    int count = 0;
    for (const ComponentPair& entry : m_Component)
        count += Object::IsDerivedFromClassID(entry.first, classID) ? 1 : 0;
    return count;
}

Component* GameObject::FindConflictingComponentPtr(int classID) const
{
    const std::vector<int>& conflicts = FindConflictingComponents(classID);
    if (conflicts.empty())
        return nullptr;
    for (const ComponentPair& entry : m_Component)
        for (int conflicting : conflicts)
            if (Object::IsDerivedFromClassID(entry.first, conflicting))
                return entry.second.Resolve();
    return nullptr;
}

// Until a loaded game object's entries are checked (its awake), an entry's class id is still the
// one the file gave, and a component woken earlier may already ask for its neighbours: the object an
// entry names is returned only when its own class is the one asked for, so callers can cast it.
Component* GameObject::QueryComponentImplementation(int classID) const
{
    for (const ComponentPair& entry : m_Component)
    {
        if (!Object::IsDerivedFromClassID(entry.first, classID))
            continue;
        Component* component = entry.second.Resolve();
        if (component != nullptr && Object::IsDerivedFromClassID(component->GetClassID(), classID))
            return component;
    }
    return nullptr;
}

Component* GameObject::QueryComponentExactTypeImplementation(int classID) const
{
    for (const ComponentPair& entry : m_Component)
    {
        if (entry.first != classID)
            continue;
        Component* component = entry.second.Resolve();
        if (component != nullptr && component->GetClassID() == classID)
            return component;
    }
    return nullptr;
}

Component* GameObject::QueryComponentTransform() const
{
    // While a loaded game object's entries are being checked, an entry's class id is still the one
    // the file gave: the object it names is returned only when it really is a transform.
    for (const ComponentPair& entry : m_Component)
    {
        if (entry.first != ClassID(Transform) && entry.first != ClassID(RectTransform))
            continue;
        Component* component = entry.second.Resolve();
        if (component != nullptr && component->IsDerivedFrom<Transform>())
            return component;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Name, layer, tag, flags

void GameObject::SetName(const char* name)
{
    m_Name.assign(name != nullptr ? name : "", GetMemoryLabel());
    NoteNameChanged();
}

const ConstantString& GameObject::GetCopyName() const
{
    static constexpr char kSuffix[] = "(Clone)";
    const char* name = m_Name.c_str();
    const size_t length = std::strlen(name);
    // The kept name is checked against the current one, so a renamed object's copies never take
    // its old name.
    const char* kept = m_CopyName.c_str();
    if (std::strncmp(kept, name, length) == 0 && std::strcmp(kept + length, kSuffix) == 0)
        return m_CopyName;
    // Common names are put together on the stack.
    char text[128];
    if (length + sizeof(kSuffix) <= sizeof(text))
    {
        std::memcpy(text, name, length);
        std::memcpy(text + length, kSuffix, sizeof(kSuffix));
        m_CopyName.assign(text, GetMemoryLabel());
    }
    else
        m_CopyName.assign((std::string(name, length) + kSuffix).c_str(), GetMemoryLabel());
    return m_CopyName;
}

void GameObject::SetLayer(int layer)
{
    if (static_cast<unsigned>(layer) >= 32u)
    {
        ErrorString("A game object can only be in one layer. The layer needs to be in the range [0...31]");
        return;
    }
    m_Layer = static_cast<uint32_t>(layer);
    MessageData data;
    SendMessageAny(kLayerChanged, data);
    InvokeEvent(kLayerChangedEvent);
}

void GameObject::SetTag(unsigned short tag)
{
    m_Tag = tag;
    if (m_ActiveGONode.IsInList())
        UpdateActiveGONode();
}

void GameObject::SetHideFlags(int flags)
{
    Super::SetHideFlags(flags & 0xF);
    for (size_t i = 0; i < m_Component.size(); ++i)
    {
        Component* component = m_Component[i].second.Resolve();
        if (component != nullptr)
            component->SetHideFlags(flags);
    }
}

void GameObject::Reset()
{
    Super::Reset();
    m_Layer = 0;
    m_Tag = 0;
}

void GameObject::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    ValidateComponentEntries();
    SetSupportedMessagesDirty();
    UpdateActiveGONode();
}

void GameObject::WillDestroyGameObject()
{
    m_IsDestroying = true;
    for (size_t i = 0; i < m_Component.size(); ++i)
    {
        Component* component = m_Component[i].second.Resolve();
        if (component != nullptr)
            component->WillDestroyComponent();
    }
}

// ---------------------------------------------------------------------------------------------
// Activation

bool GameObject::CalculateIsActive() const
{
    // An asset (persistent) game object is never active.
    m_IsActiveCached = (m_IsActive && !IsPersistent()) ? 1 : 0;
    Transform* transform = GetTransformPtr();
    if (transform != nullptr)
    {
        Transform* parent = transform->GetParent();
        if (parent != nullptr && m_IsActiveCached)
        {
            // Only a parent that is its game object's transform counts (see the walk down).
            GameObject* parentGO = parent->GetGameObjectPtr();
            m_IsActiveCached =
                (parentGO != nullptr && parentGO->GetTransformPtr() == parent && parentGO->IsActive()) ? 1 : 0;
        }
    }
    return m_IsActiveCached != 0;
}

void GameObject::SetSelfActive(bool active)
{
    if (active)
        Activate();
    else
        Deactivate(kNormalDeactivate);
}

void GameObject::Activate()
{
    if (IsActive())
        return;
    m_IsActive = true;
    ActivateAwakeRecursively(kNormalDeactivate);
}

void GameObject::Deactivate(DeactivateOperation operation)
{
    if (IsActive())
    {
        m_IsActive = false;
        ActivateAwakeRecursively(operation);
    }
    else if (m_IsActive)
    {
        m_IsActive = false;
    }
}

void GameObject::ActivateAwakeRecursively(DeactivateOperation operation)
{
    // The queues are kept for reuse, one for each depth of activations inside awakes, so that their
    // lists keep their room: showing a view allocates no queue. Never freed: a thread's few queues
    // outlive it, and an activation while the thread's other objects go away still finds them. Every
    // queue made is also kept in one list for the process, so that a leak check at the exit does not
    // take them, unreachable once their thread's own list has gone, for lost memory. Their room is
    // on the heap, not on the thread's temporary stack: a kept block there stayed under every later
    // frame's scratch, so the stack never grew to what the frames need and their larger scratch
    // arrays went to the heap frame after frame.
    thread_local std::vector<AwakeFromLoadQueue*> queues;
    thread_local size_t depth = 0;
    if (depth == queues.size())
    {
        static std::mutex s_AllLock;
        static std::vector<AwakeFromLoadQueue*>* const s_All = new std::vector<AwakeFromLoadQueue*>;
        queues.push_back(new AwakeFromLoadQueue(kMemDefault));
        const std::lock_guard<std::mutex> lock(s_AllLock);
        s_All->push_back(queues.back());
    }
    struct Use
    {
        AwakeFromLoadQueue& queue;
        ~Use()
        {
            queue.Clear();
            --depth;
        }
    } use{*queues[depth++]};
    ActivateAwakeRecursivelyInternal(operation, use.queue);
    use.queue.AwakeFromLoad(kActivateAwakeFromLoad);
}

void GameObject::ActivateAwakeRecursivelyInternal(DeactivateOperation operation, AwakeFromLoadQueue& queue)
{
    if (m_IsActivating)
    {
        DebugStringToFile("GameObject is already being activated or deactivated.", 0, "", __LINE__, kError,
                          GetInstanceID());
        return;
    }
    m_IsActivating = true;

    bool changed;
    bool state;
    if (m_IsActiveCached == 255)
    {
        state = IsActive();
        changed = true;
    }
    else
    {
        const bool old = m_IsActiveCached != 0;
        m_IsActiveCached = 255;
        state = IsActive();
        changed = old != state;
    }
    if (changed)
        ++s_ActivityChanges;

    Transform* transform = GetTransformPtr();
    if (transform != nullptr)
    {
        for (int i = 0; i < transform->GetChildrenCount(); ++i)
        {
            Transform* child = transform->GetChildPtr(i);
            if (child == nullptr)
                continue;
            // Only a child that is its game object's transform leads on: a damaged file can give
            // one game object two transforms, one the child of the other.
            GameObject* childGO = child->GetGameObjectPtr();
            if (childGO != nullptr && childGO->GetTransformPtr() == child)
                childGO->ActivateAwakeRecursivelyInternal(operation, queue);
        }
    }

    if (changed)
    {
        for (size_t i = 0; i < m_Component.size(); ++i)
        {
            Component* component = m_Component[i].second.Resolve();
            if (component == nullptr)
                continue;
            if (state)
            {
                component->m_GameObject = this;
                queue.Add(*component);
            }
            else
            {
                component->Deactivate(operation);
            }
        }
        if (state)
            UpdateActiveGONode();
        else
            m_ActiveGONode.RemoveFromList();
    }

    m_IsActivating = false;
}

void GameObject::TransformParentHasChanged()
{
    if (m_IsActiveCached == 255)
        return;
    ActivateAwakeRecursively(kNormalDeactivate);
}

void GameObject::UpdateActiveGONode()
{
    m_ActiveGONode.RemoveFromList();
    if (IsActive())
    {
        GameObjectManager& manager = GetGameObjectManager();
        if (m_Tag != 0)
            manager.m_TaggedNodes.push_back(m_ActiveGONode);
        else
            manager.m_ActiveNodes.push_back(m_ActiveGONode);
    }
}

void FindGameObjectsWithTag(unsigned tag, std::vector<GameObject*>& result)
{
    GameObjectManager::GameObjectList& list = GetGameObjectManager().m_TaggedNodes;
    for (ListNode<GameObject>* node = list.begin(); node != list.end(); node = node->GetNext())
    {
        GameObject* go = node->GetData();
        if (go->GetTag() == tag)
            result.push_back(go);
    }
}

Component* FindMainCamera()
{
    std::vector<GameObject*> cameras;
    FindGameObjectsWithTag(kMainCameraTag, cameras);
    for (GameObject* go : cameras)
    {
        Component* camera = go->QueryComponentExactTypeImplementation(ClassID(Camera));
        if (camera != nullptr && static_cast<Behaviour*>(camera)->GetEnabled())
            return camera;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Messages

std::vector<MessageForwarder>* GameObject::s_RegisteredMessageForwardersPtr()
{
    if (s_RegisteredMessageForwarders == nullptr)
        s_RegisteredMessageForwarders = new std::vector<MessageForwarder>();
    return s_RegisteredMessageForwarders;
}

void GameObject::RegisterMessageHandler(int classID, const MessageIdentifier& message, MessagePtr handler,
                                        int parameterType)
{
    std::vector<MessageForwarder>& forwarders = RegisteredForwardersFor(classID);
    forwarders[classID].RegisterMessageCallback(message.messageID, handler, parameterType);
}

void GameObject::RegisterAllMessagesHandler(int classID, MessagePtr handler, CanHandleMessagePtr canHandle)
{
    std::vector<MessageForwarder>& forwarders = RegisteredForwardersFor(classID);
    forwarders[classID].RegisterAllMessagesCallback(handler, canHandle);
}

void GameObject::InitializeMessageIdentifiers()
{
    delete s_MessageHandler;
    s_MessageHandler = new MessageHandler();
    delete s_RegisteredMessageForwarders;
    s_RegisteredMessageForwarders = new std::vector<MessageForwarder>();
    s_HighestComponentClassID = 0;
    s_MessageHandler->InitializeMessageIdentifiers();
}

void GameObject::InitializeMessageHandlers()
{
    if (s_MessageHandler == nullptr)
        InitializeMessageIdentifiers();
    std::vector<int> classes;
    Object::FindAllDerivedClasses(ClassID(Object), &classes, false);
    int size = 1;
    for (int id : classes)
        if (id + 1 > size)
            size = id + 1;
    std::vector<MessageForwarder>& forwarders = *s_RegisteredMessageForwardersPtr();
    if (forwarders.size() < static_cast<size_t>(size))
        forwarders.resize(size);
    for (int i = 0; i < size; ++i)
    {
        if (Object::ClassIDToRTTI(i) == nullptr)
            continue;
        for (int super = Object::GetSuperClassID(i); super > 0; super = Object::GetSuperClassID(super))
            forwarders[i].AddBaseMessages(forwarders[super]);
    }
    s_MessageHandler->Initialize(forwarders);
    forwarders.clear();
}

void GameObject::SendMessageAny(const MessageIdentifier& message, MessageData& data)
{
    if (s_MessageHandler == nullptr || message.messageID < 0)
        return;
    // Most messages (a transform's changes, a child added) reach game objects none of whose
    // components handles them: when no component's class shares a bit with the classes that
    // handle the message, no entry would answer and the list is not scanned.
    if ((ComponentClassBits() & s_MessageHandler->GetMessageClassBits(message.messageID)) == 0)
        return;
    DeliverMessageFrom(0, message.messageID, data);
}

uint64_t GameObject::ComponentClassBits() const
{
    const uint32_t lists = GetComponentListChangeCount();
    if (m_ComponentClassBitsAt != lists)
    {
        uint64_t bits = 0;
        for (const ComponentPair& entry : m_Component)
            bits |= MessageHandler::ClassBit(entry.first);
        m_ComponentClassBits = bits;
        m_ComponentClassBitsAt = lists;
    }
    return m_ComponentClassBits;
}

void GameObject::DeliverMessageFrom(size_t i, int messageID, MessageData& data)
{
    const MessageHandler& handler = *s_MessageHandler;
    for (;;)
    {
        // Scan without calls up to the next receiver, so the list and the handler's table stay in
        // registers; the list is re-read after every delivery (receivers may add or remove).
        const ComponentPair* entries = m_Component.data();
        const size_t count = m_Component.size();
        while (i < count && !handler.HasMessageCallback(entries[i].first, messageID))
            ++i;
        if (i >= count)
            break;
        const int classID = entries[i].first;
        Component* component = entries[i].second.Resolve();
        if (component != nullptr)
            handler.HandleMessage(component, classID, messageID, data);
        ++i;
    }
}

void GameObject::SendMessageAny(const MessageIdentifier& message, MessageData& data, KeptMessageReceiver& kept)
{
    if (s_MessageHandler == nullptr || message.messageID < 0)
        return;
    const int messageID = message.messageID;
    const uint32_t lists = GetComponentListChangeCount();
    const uint32_t removals = GetIDMapRemovalCount();
    const uint32_t messageChanges = s_MessageHandler->GetMessageChangeCount(messageID);
    if (kept.gameObject == this && kept.messageID == messageID && kept.componentLists == lists &&
        kept.removals == removals && kept.messageChanges == messageChanges)
    {
        // The scan would find this one receiver and nothing after it; it goes on past it only
        // when the delivery changed a list or removed an object.
        s_MessageHandler->HandleMessage(kept.component, kept.classID, messageID, data);
        if (GetComponentListChangeCount() != lists || GetIDMapRemovalCount() != removals ||
            s_MessageHandler->GetMessageChangeCount(messageID) != messageChanges)
            DeliverMessageFrom(static_cast<size_t>(kept.index) + 1, messageID, data);
        return;
    }
    // Kept anew when exactly one entry answers and it is resolved already (taking it must not
    // load anything ahead of the deliveries).
    kept = KeptMessageReceiver();
    const MessageHandler& handler = *s_MessageHandler;
    int found = -1;
    for (size_t i = 0; i < m_Component.size(); ++i)
    {
        if (!handler.HasMessageCallback(m_Component[i].first, messageID))
            continue;
        if (found >= 0 || !m_Component[i].second.IsResolved() || m_Component[i].second.Resolve() == nullptr)
        {
            found = -2;
            break;
        }
        found = static_cast<int>(i);
    }
    if (found >= 0)
    {
        kept.gameObject = this;
        kept.component = m_Component[found].second.Resolve();
        kept.classID = m_Component[found].first;
        kept.index = found;
        kept.messageID = messageID;
        kept.componentLists = lists;
        kept.messageChanges = messageChanges;
        kept.removals = removals;
    }
    DeliverMessageFrom(0, messageID, data);
}

bool GameObject::WillHandleMessage(const MessageIdentifier& message)
{
    if (s_MessageHandler == nullptr || message.messageID < 0)
        return false;
    for (size_t i = 0; i < m_Component.size(); ++i)
    {
        const int classID = m_Component[i].first;
        if (!s_MessageHandler->HasMessageCallback(classID, message.messageID))
            continue;
        Component* component = m_Component[i].second.Resolve();
        if (component != nullptr && s_MessageHandler->WillHandleMessage(component, classID, message.messageID))
            return true;
    }
    return false;
}

int GameObject::GetSupportedMessagesRecalculate()
{
    m_SupportedMessages = 0;
    if (m_IsDestroying)
        return 0;
    for (size_t i = 0; i < m_Component.size(); ++i)
    {
        Component* component = m_Component[i].second.Resolve();
        if (component != nullptr)
            m_SupportedMessages |= static_cast<uint32_t>(component->CalculateSupportedMessages());
    }
    return static_cast<int>(m_SupportedMessages);
}

void GameObject::SetSupportedMessagesDirty()
{
    const uint32_t old = m_SupportedMessages;
    m_SupportedMessages = 0;
    if (m_IsDestroying)
        return;
    GetSupportedMessagesRecalculate();
    if (old == m_SupportedMessages)
        return;
    for (size_t i = 0; i < m_Component.size(); ++i)
    {
        Component* component = m_Component[i].second.Resolve();
        if (component != nullptr)
            component->SupportedMessagesDidChange(static_cast<int>(m_SupportedMessages));
    }
}

void SendMessageDirect(Object& object, const MessageIdentifier& message, MessageData& data)
{
    MessageHandler* handler = GameObject::GetMessageHandlerPtr();
    if (handler == nullptr || message.messageID < 0)
        return;
    const int classID = object.GetClassID();
    if (handler->HasMessageCallback(classID, message.messageID))
        handler->HandleMessage(&object, classID, message.messageID, data);
}

void SendMessageToEveryone(MessageIdentifier message, MessageData data)
{
    std::vector<Object*> objects;
    Object::FindObjectsOfType(ClassID(GameObject), &objects);
    std::set<int> ids;
    for (Object* object : objects)
        if (static_cast<GameObject*>(object)->IsActive())
            ids.insert(object->GetInstanceID());
    for (int id : ids)
    {
        GameObject* go = static_cast<GameObject*>(Object::IDToPointer(id));
        if (go != nullptr && go->IsActive())
            go->SendMessageAny(message, data);
    }
}

// ---------------------------------------------------------------------------------------------
// Serialization

template <class TransferFunction> void GameObject::TransferComponents(TransferFunction& transfer)
{
    if (transfer.IsCloningObject())
        return;
    // A read sizes the array to the stored count: the room comes first, so that one block serves.
    if (transfer.IsReading())
        ReserveComponentRoom(m_Component, m_Component.size());
    transfer.Transfer(m_Component, "m_Component", 0x10041);
    NoteComponentListsChanged();
}

template <class TransferFunction> void GameObject::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(4);
    TransferComponents(transfer);
    transfer.Transfer(m_Layer, "m_Layer");
    // A stored layer outside [0...31] (a damaged file) reads as the default layer: layer masks
    // shift by it.
    if (transfer.IsReading() && m_Layer >= 32)
        m_Layer = 0;
    if (!transfer.IsRemapPPtrTransfer())
    {
        std::string name;
        if (!transfer.IsReading())
            name = m_Name.c_str();
        transfer.Transfer(name, "m_Name", kHideInEditorMask);
        transfer.Align();
        // A name equal to the current one keeps its storage (a copy shares its original's).
        if (transfer.IsReading() && !(m_Name == name.c_str()))
        {
            m_Name.assign(name.c_str(), GetMemoryLabel());
            NoteNameChanged();
        }
    }
    transfer.Transfer(m_Tag, "m_Tag");
    transfer.Transfer(m_IsActive, "m_IsActive");
}

// ---- Consistency repair and the unique transform ----

namespace
{
void ReportWithContext(const std::string& text, int instanceID)
{
    DebugStringToFile(text, 0, "", __LINE__, kError, instanceID);
}

bool IsTransformClass(int classID)
{
    return classID == ClassID(Transform) || classID == ClassID(RectTransform);
}

// Moves the hierarchy links of `from` onto `into`; with copyValues also its local values. No
// message is sent: the pending change bits go out with the next change notification.
void MergeTransformComponents(Transform& from, Transform& into, bool copyValues)
{
    into.SetWantsTransformChangedInternal(from.WantsTransformChanged());

    if (Transform* parent = from.GetParent())
    {
        from.GetParentPtrInternal() = static_cast<Transform*>(nullptr);
        Transform::TransformComList& siblings = parent->GetChildrenInternal();
        for (size_t i = 0; i < siblings.size(); ++i)
        {
            if (siblings[i].Resolve() != &from)
                continue;
            if (into.GetParent() == nullptr)
            {
                siblings[i] = &into;
                into.GetParentPtrInternal() = parent;
            }
            else
                siblings.erase(siblings.begin() + i);
            break;
        }
    }

    Transform::TransformComList& intoChildren = into.GetChildrenInternal();
    for (size_t i = 0; i < from.GetChildrenInternal().size(); ++i)
    {
        Transform* child = from.GetChildrenInternal()[i].Resolve();
        if (child == nullptr)
            continue;
        bool already = false;
        for (size_t j = 0; j < intoChildren.size() && !already; ++j)
            already = intoChildren[j].Resolve() == child;
        if (already)
            continue;
        child->GetParentPtrInternal() = &into;
        intoChildren.push_back(ImmediatePtr<Transform>(child));
    }
    from.GetChildrenInternal().clear();

    if (copyValues)
    {
        const Vector3f position = from.GetLocalPosition();
        into.SetLocalTRSWithoutNotificationInternal(position, from.GetLocalRotation(), from.GetLocalScale());
        if (into.GetClassID() == ClassID(RectTransform))
            static_cast<RectTransform&>(into).SetAnchoredPosition(position.x, position.y);
    }
}
} // namespace

void Component::CheckConsistency()
{
    Super::CheckConsistency();
    GameObject* go = GetGameObjectPtr();
    if (go == nullptr || go->GetComponentIndex(this) != -1)
        return;
    ReportWithContext("CheckConsistency: GameObject does not reference component " + std::string(GetClassName()) +
                          ". Fixing.",
                      go->GetInstanceID());
    go->AddComponentInternal(this);
}

void GameObject::CheckConsistency()
{
    Super::CheckConsistency();
    const int selfID = GetInstanceID();

    for (size_t i = 0; i < m_Component.size();)
    {
        const int id = m_Component[i].second.GetInstanceID();
        if (IsObjectAvailable(id))
        {
            ++i;
            continue;
        }
        ReportWithContext("Component " + Object::ClassIDToString(m_Component[i].first) +
                              " could not be loaded when loading game object. Cleaning up!",
                          selfID);
        NoteComponentListsChanged();
        m_Component.erase(m_Component.begin() + i);
    }

    for (size_t i = 0; i < m_Component.size(); ++i)
        m_Component[i].second.Resolve();

    for (size_t k = 0; k < m_Component.size();)
    {
        Component* component = m_Component[k].second.Resolve();
        if (component == nullptr)
        {
            ReportWithContext("Failed to load component (" + Object::ClassIDToString(m_Component[k].first) +
                                  ")! Removing it!",
                              selfID);
            NoteComponentListsChanged();
            m_Component.erase(m_Component.begin() + k);
            continue;
        }
        GameObject* owner = component->GetGameObjectPtr();
        if (owner == this)
        {
            ++k;
            continue;
        }
        if (owner != nullptr)
        {
            ReportWithContext("Failed to load component (" + std::string(component->GetClassName()) + ")! Removing it!",
                              selfID);
            component->SetHideFlags(kHideAndDontSave);
            NoteComponentListsChanged();
            m_Component.erase(m_Component.begin() + k);
            continue;
        }
        component->m_GameObject = this;
        ReportWithContext("Component (" + std::string(component->GetClassName()) +
                              ") has a broken GameObject reference. Fixing!",
                          selfID);
    }
    SetSupportedMessagesDirty();

    EnsureUniqueTransform(false, false);
}

void GameObject::ValidateComponentEntries()
{
    for (size_t i = 0; i < m_Component.size();)
    {
        ComponentPair& entry = m_Component[i];
        // A resolved entry was checked when it resolved; an id still to resolve may name any class.
        if (!entry.second.IsResolved())
        {
            Object* target = PPtr<Object>::FromInstanceID(entry.second.GetInstanceID()).Resolve();
            if (target != nullptr && !target->IsDerivedFrom<Component>())
            {
                ReportWithContext("Failed to load component (" + std::string(target->GetClassName()) +
                                      ")! Removing it!",
                                  GetInstanceID());
                NoteComponentListsChanged();
                m_Component.erase(m_Component.begin() + i);
                continue;
            }
        }
        Component* component = entry.second.Resolve();
        // An entry that names nothing that can be read lists no component; a component that names
        // another game object (or none) is not this one's: listed by two, it would be destroyed
        // with the first and left in the other's list.
        if (component == nullptr || component->GetGameObjectInstanceID() != GetInstanceID())
        {
            if (component != nullptr)
                ReportWithContext("Failed to load component (" + std::string(component->GetClassName()) +
                                      ")! Removing it!",
                                  GetInstanceID());
            NoteComponentListsChanged();
            m_Component.erase(m_Component.begin() + i);
            continue;
        }
        if (entry.first != component->GetClassID())
        {
            entry.first = component->GetClassID();
            NoteComponentListsChanged();
        }
        ++i;
    }
}

void GameObject::PrepareLoadedComponents()
{
    bool hasTransform = false;
    for (size_t i = 0; i < m_Component.size();)
    {
        ComponentPair& entry = m_Component[i];
        auto* component = dynamic_cast<Component*>(Object::IDToPointer(entry.second.GetInstanceID()));
        // A component that names another game object (or none) is removed, as the consistency
        // check removes it: its own game object lists it too (or takes it in when it wakes), and
        // destroys it; listed here as well, it would be left in this list once destroyed.
        if (component != nullptr && component->GetGameObjectInstanceID() != GetInstanceID())
        {
            ReportWithContext("Failed to load component (" + std::string(component->GetClassName()) + ")! Removing it!",
                              GetInstanceID());
            NoteComponentListsChanged();
            m_Component.erase(m_Component.begin() + i);
            continue;
        }
        if (component != nullptr && entry.first != component->GetClassID())
        {
            entry.first = component->GetClassID();
            NoteComponentListsChanged();
        }
        // An entry names a transform only if one is there (in memory or still in its file).
        const int id = entry.second.GetInstanceID();
        if (IsTransformClass(entry.first) && (component != nullptr || (id != 0 && IsObjectAvailable(id))))
            hasTransform = true;
        ++i;
    }
    if (!hasTransform)
        AddMissingTransform();
}

void GameObject::AddMissingTransform()
{
    // Same steps as the unchecked add of a component; that add moves the new transform first.
    ReportWithContext("Transform component could not be found on game object. Adding one!", GetInstanceID());
    Component* transform =
        static_cast<Component*>(Object::Produce(ClassID(Transform), 0, kMemBaseObject, kCreateObjectDefault));
    if (transform == nullptr)
        return;
    transform->Reset();
    AddComponentInternal(transform);
    transform->Reset();
    transform->SmartReset();
    EnsureUniqueTransform(true, true);
    transform->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
}

void GameObject::EnsureUniqueTransform(bool preferAddedPlainTransform, bool evenWhenPersistent)
{
    int keptIndex = -1;
    bool mergedOtherClass = false;
    for (size_t i = 0; i < m_Component.size();)
    {
        if (!IsTransformClass(m_Component[i].first))
        {
            ++i;
            continue;
        }
        if (keptIndex == -1)
        {
            keptIndex = static_cast<int>(i);
            ++i;
            continue;
        }
        if (!evenWhenPersistent && IsPersistent())
            return;

        Transform* kept = static_cast<Transform*>(m_Component[keptIndex].second.Resolve());
        Transform* other = static_cast<Transform*>(m_Component[i].second.Resolve());
        if (kept == nullptr || other == nullptr)
        {
            ++i;
            continue;
        }
        const bool sameClass = m_Component[i].first == m_Component[keptIndex].first;
        if (sameClass || mergedOtherClass)
        {
            MergeTransformComponents(*other, *kept, false);
            RemoveComponentAtIndex(static_cast<int>(i));
            DestroySingleObject(other);
            continue;
        }
        mergedOtherClass = true;
        if (m_Component[keptIndex].first == ClassID(RectTransform) && !preferAddedPlainTransform)
        {
            MergeTransformComponents(*other, *kept, true);
            RemoveComponentAtIndex(static_cast<int>(i));
            DestroySingleObject(other);
            continue;
        }
        MergeTransformComponents(*kept, *other, true);
        RemoveComponentAtIndex(keptIndex);
        DestroySingleObject(kept);
        keptIndex = static_cast<int>(i) - 1;
        // The entry that followed T is now at index i.
    }

    if (keptIndex == -1)
    {
        AddMissingTransform();
        return;
    }
    if (keptIndex != 0)
    {
        std::swap(m_Component[keptIndex], m_Component[0]);
        NoteComponentListsChanged();
    }
}
