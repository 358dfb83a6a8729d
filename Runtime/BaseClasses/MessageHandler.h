#pragma once
// Per-class message forwarders and the process-wide table that says, with one bit per (class,
// message), whether a class handles a message.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/MessageIdentifier.h"

class MessageForwarder
{
public:
    typedef void (*MessageCallback)(void* receiver, int messageIndex, MessageData& data);
    typedef bool (*CanHandleMessageCallback)(void* receiver, int messageIndex, MessageData& data);

    MessageForwarder();

    void RegisterMessageCallback(int messageID, MessageCallback callback, int parameterType);
    void RegisterAllMessagesCallback(MessageCallback callback, CanHandleMessageCallback canHandle);
    // Takes the base's entries where this forwarder has none (own callbacks win).
    void AddBaseMessages(const MessageForwarder& base);

    bool HasMessageCallback(const MessageIdentifier& identifier) const;
    bool WillHandleMessage(void* receiver, const MessageIdentifier& identifier) const;
    void HandleMessage(void* receiver, int messageID, MessageData& data) const;

    // The callback registered for exactly this id, or null.
    MessageCallback GetMessageCallback(int messageID) const;
    int GetExpectedParameter(int messageID) const;
    MessageCallback GetGenericCallback() const { return m_GenericCallback; }
    int GetRegisteredCount() const { return static_cast<int>(m_SupportedMessages.size()); }

private:
    std::vector<MessageCallback> m_SupportedMessages;
    std::vector<int> m_SupportedMessagesParameter;
    MessageCallback m_GenericCallback;
    CanHandleMessageCallback m_CanHandleGenericMessage;
};

typedef std::vector<MessageForwarder> MessageForwarders;

class MessageHandler
{
public:
    MessageHandler();

    // Numbers the registered messages by name (ids from 0) and writes the ids back into the
    // static identifiers.
    void InitializeMessageIdentifiers();
    // Builds the supported-messages bits from the per-class forwarders (indexed by class id).
    void Initialize(const MessageForwarders& forwarders);

    // One bit test: whether the class handles the message. A class or message the table was not
    // built with (registered later) handles nothing.
    bool HasMessageCallback(int classID, int messageID) const
    {
        if (classID < 0 || classID >= m_ClassCount || messageID < 0 || messageID >= m_MessageCount)
            return false;
        const unsigned bit =
            static_cast<unsigned>(classID) + static_cast<unsigned>(messageID) * static_cast<unsigned>(m_ClassCount);
        return (m_SupportedMessages[bit >> 6] >> (bit & 63)) & 1u;
    }
    bool WillHandleMessage(void* receiver, int classID, int messageID) const;
    // One bit per class id modulo 64, set for each class that handles the message (whether or not
    // its delivery is turned off now): a list of components none of whose class ids shares a bit
    // with it holds no receiver of the message, and a send to it needs no scan.
    uint64_t GetMessageClassBits(int messageID) const
    {
        return messageID >= 0 && static_cast<size_t>(messageID) < m_MessageClassBits.size()
                   ? m_MessageClassBits[messageID]
                   : 0;
    }
    static uint64_t ClassBit(int classID) { return uint64_t(1) << (static_cast<unsigned>(classID) & 63); }
    // Turns delivery of a message to a class's handler off or back on. Turning it on again
    // restores only what the class handles; ids outside the table are ignored.
    void SetMessageEnabled(int classID, int messageID, bool enabled);
    void HandleMessage(void* receiver, int classID, int messageID, MessageData& data) const
    {
        m_Forwarder[classID].HandleMessage(receiver, messageID, data);
    }

    // Grows each time which classes answer the message changes (SetMessageEnabled).
    uint32_t GetMessageChangeCount(int messageID) const
    {
        return messageID >= 0 && static_cast<size_t>(messageID) < m_MessageChanges.size() ? m_MessageChanges[messageID]
                                                                                          : 0;
    }
    int GetMessageCount() const { return m_MessageCount; }
    int GetClassCount() const { return m_ClassCount; }
    // The id of a message name, -1 when it has none.
    int MessageNameToIndex(const std::string& name) const;
    const char* MessageIDToName(int messageID) const { return m_MessageIDToIdentifier[messageID].messageName; }
    int MessageIDToParameter(int messageID) const { return m_MessageIDToIdentifier[messageID].parameterClassId; }
    MessageIdentifier MessageIDToMessageIdentifier(int messageID) const { return m_MessageIDToIdentifier[messageID]; }

private:
    // Whether the class's forwarder handles the message with the message's parameter type.
    bool ClassHandles(int classID, int messageID) const;

    std::vector<uint64_t> m_SupportedMessages;
    std::vector<uint32_t> m_MessageChanges;
    std::vector<uint64_t> m_MessageClassBits;
    MessageForwarders m_Forwarder;
    int m_ClassCount;
    int m_MessageCount;
    std::vector<MessageIdentifier> m_MessageIDToIdentifier;
    std::map<std::string, int> m_MessageNameToIndex;
};
