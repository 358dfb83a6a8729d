#include "Runtime/BaseClasses/MessageHandler.h"

#include <algorithm>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

MessageForwarder::MessageForwarder() : m_GenericCallback(nullptr), m_CanHandleGenericMessage(nullptr) {}

void MessageForwarder::RegisterMessageCallback(int messageID, MessageCallback callback, int parameterType)
{
    if (messageID < 0)
        return; // an identifier outside the table has no slot
    if (static_cast<size_t>(messageID) >= m_SupportedMessages.size())
    {
        m_SupportedMessages.resize(messageID + 1, nullptr);
        m_SupportedMessagesParameter.resize(messageID + 1, 0);
    }
    m_SupportedMessages[messageID] = callback;
    m_SupportedMessagesParameter[messageID] = parameterType;
}

void MessageForwarder::RegisterAllMessagesCallback(MessageCallback callback, CanHandleMessageCallback canHandle)
{
    m_GenericCallback = callback;
    m_CanHandleGenericMessage = canHandle;
}

void MessageForwarder::AddBaseMessages(const MessageForwarder& base)
{
    const size_t size = std::max(m_SupportedMessages.size(), base.m_SupportedMessages.size());
    m_SupportedMessages.resize(size, nullptr);
    m_SupportedMessagesParameter.resize(size, 0);
    for (size_t i = 0; i < base.m_SupportedMessages.size(); ++i)
    {
        if (m_SupportedMessages[i] == nullptr)
        {
            m_SupportedMessages[i] = base.m_SupportedMessages[i];
            m_SupportedMessagesParameter[i] = base.m_SupportedMessagesParameter[i];
        }
    }
    if (m_GenericCallback == nullptr)
    {
        m_GenericCallback = base.m_GenericCallback;
        m_CanHandleGenericMessage = base.m_CanHandleGenericMessage;
    }
}

MessageForwarder::MessageCallback MessageForwarder::GetMessageCallback(int messageID) const
{
    if (messageID < 0 || static_cast<size_t>(messageID) >= m_SupportedMessages.size())
        return nullptr;
    return m_SupportedMessages[messageID];
}

int MessageForwarder::GetExpectedParameter(int messageID) const
{
    if (messageID < 0 || static_cast<size_t>(messageID) >= m_SupportedMessagesParameter.size())
        return 0;
    return m_SupportedMessagesParameter[messageID];
}

bool MessageForwarder::HasMessageCallback(const MessageIdentifier& identifier) const
{
    if (GetMessageCallback(identifier.messageID) != nullptr)
        return true;
    if (m_GenericCallback != nullptr)
        return (identifier.options & MessageIdentifier::kSendToScripts) != 0;
    return false;
}

bool MessageForwarder::WillHandleMessage(void* receiver, const MessageIdentifier& identifier) const
{
    if (GetMessageCallback(identifier.messageID) != nullptr)
        return true;
    if (m_GenericCallback == nullptr || (identifier.options & MessageIdentifier::kSendToScripts) == 0)
        return false;
    if (m_CanHandleGenericMessage == nullptr)
        return true;
    MessageData empty;
    return m_CanHandleGenericMessage(receiver, identifier.messageID, empty);
}

void MessageForwarder::HandleMessage(void* receiver, int messageID, MessageData& data) const
{
    MessageCallback callback = GetMessageCallback(messageID);
    if (callback == nullptr)
        callback = m_GenericCallback;
    if (callback != nullptr)
        callback(receiver, messageID, data);
}

MessageHandler::MessageHandler() : m_ClassCount(0), m_MessageCount(0) {}

void MessageHandler::InitializeMessageIdentifiers()
{
    m_MessageIDToIdentifier.clear();
    m_MessageNameToIndex.clear();
    const MessageIdentifier::SortedMessages sorted = MessageIdentifier::GetSortedMessages(false);
    int id = 0;
    for (const auto& entry : sorted)
    {
        m_MessageNameToIndex[entry.first] = id;
        m_MessageIDToIdentifier.push_back(entry.second);
        m_MessageIDToIdentifier.back().messageID = id;
        ++id;
    }
    for (MessageIdentifier* identifier : MessageIdentifier::GetRegisteredMessages())
    {
        if (identifier->options & MessageIdentifier::kOutsideMessageTable)
            continue;
        auto found = m_MessageNameToIndex.find(identifier->messageName);
        if (found != m_MessageNameToIndex.end())
            identifier->messageID = found->second;
    }
    m_MessageCount = static_cast<int>(m_MessageNameToIndex.size());
}

void MessageHandler::Initialize(const MessageForwarders& forwarders)
{
    m_Forwarder = forwarders;
    m_ClassCount = static_cast<int>(forwarders.size());
    m_MessageCount = static_cast<int>(m_MessageNameToIndex.size());
    const size_t bits = static_cast<size_t>(m_ClassCount) * static_cast<size_t>(m_MessageCount);
    m_SupportedMessages.assign((bits + 63) / 64 + 1, 0);
    m_MessageChanges.assign(static_cast<size_t>(m_MessageCount), 0);
    m_MessageClassBits.assign(static_cast<size_t>(m_MessageCount), 0);
    // Receivers kept against the tables before these count as changed.
    GameObject::NoteComponentListsChanged();

    for (int classID = 0; classID < m_ClassCount; ++classID)
    {
        const MessageForwarder& forwarder = m_Forwarder[classID];
        for (int messageID = 0; messageID < m_MessageCount; ++messageID)
        {
            const MessageIdentifier& identifier = m_MessageIDToIdentifier[messageID];
            if (!forwarder.HasMessageCallback(identifier))
                continue;
            if (ClassHandles(classID, messageID))
            {
                const size_t bit = static_cast<size_t>(classID) + static_cast<size_t>(messageID) * m_ClassCount;
                m_SupportedMessages[bit >> 6] |= uint64_t(1) << (bit & 63);
                // Turning a delivery on again sets only bits set here, so these stay a superset.
                m_MessageClassBits[messageID] |= ClassBit(classID);
            }
            else
            {
                ErrorString(Format("The message: %s in the class with classID: %d uses a parameter type that is "
                                   "different from the message's parameter type: %d != %d.",
                                   identifier.messageName, classID, forwarder.GetExpectedParameter(messageID),
                                   identifier.parameterClassId));
            }
        }
    }
}

bool MessageHandler::ClassHandles(int classID, int messageID) const
{
    const MessageForwarder& forwarder = m_Forwarder[classID];
    const MessageIdentifier& identifier = m_MessageIDToIdentifier[messageID];
    if (!forwarder.HasMessageCallback(identifier))
        return false;
    const bool fromGeneric = forwarder.GetMessageCallback(messageID) == nullptr;
    const int expected = forwarder.GetExpectedParameter(messageID);
    return fromGeneric || expected == 0 || expected == identifier.parameterClassId;
}

void MessageHandler::SetMessageEnabled(int classID, int messageID, bool enabled)
{
    if (classID < 0 || classID >= m_ClassCount || messageID < 0 || messageID >= m_MessageCount)
        return;
    const size_t bit = static_cast<size_t>(classID) + static_cast<size_t>(messageID) * m_ClassCount;
    const uint64_t mask = uint64_t(1) << (bit & 63);
    if (static_cast<size_t>(messageID) < m_MessageChanges.size())
        ++m_MessageChanges[messageID];
    if (enabled && ClassHandles(classID, messageID))
        m_SupportedMessages[bit >> 6] |= mask;
    else
        m_SupportedMessages[bit >> 6] &= ~mask;
}

bool MessageHandler::WillHandleMessage(void* receiver, int classID, int messageID) const
{
    return m_Forwarder[classID].WillHandleMessage(receiver, m_MessageIDToIdentifier[messageID]);
}

int MessageHandler::MessageNameToIndex(const std::string& name) const
{
    auto found = m_MessageNameToIndex.find(name);
    return found == m_MessageNameToIndex.end() ? -1 : found->second;
}
