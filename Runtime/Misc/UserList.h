#pragma once
// Links between an asset and the objects that depend on it, kept in both directions so either
// side can be removed in constant time, and a message can be sent to every user.
#include <cstddef>

#include "Runtime/Utilities/dynamic_array.h"

class Object;
class MessageIdentifier;
class UserList;

// Shared head of both sides of a link: each begins with its owner, so an entry's other side
// yields its owner without knowing which kind it is.
class UserListBase
{
public:
    struct Entry
    {
        UserListBase* other;
        // -1 when the other side is a node; otherwise the position of the matching entry there.
        int indexInOther;
    };

    Object& GetTarget() const { return *m_Target; }

protected:
    explicit UserListBase(Object& target) : m_Target(&target) {}
    Object* m_Target;
};

// A user that depends on one list at a time.
class UserListNode : public UserListBase
{
public:
    explicit UserListNode(Object& target) : UserListBase(target) {}
    ~UserListNode() { Clear(); }
    UserListNode(const UserListNode&) = delete;
    UserListNode& operator=(const UserListNode&) = delete;

    // Removes this node's entry from its list and detaches.
    void Clear();
    bool IsInList() const { return m_List != nullptr; }
    UserList* GetList() const { return m_List; }
    int GetIndex() const { return m_Index; }

private:
    friend class UserList;
    UserList* m_List = nullptr;
    int m_Index = -1;
};

class UserList : public UserListBase
{
public:
    explicit UserList(Object& target) : UserListBase(target) {}
    ~UserList() { Clear(); }
    UserList(const UserList&) = delete;
    UserList& operator=(const UserList&) = delete;

    // Moves the node here from whatever list it was in.
    void AddUser(UserListNode& node);
    // Links two lists both ways; an existing link is not looked for.
    void AddUser(UserList& other);
    // Swap-removes entry i and fixes the back reference of the entry moved into its place.
    void RemoveIndex(int index);
    // Unlinks every entry on both sides and releases the memory.
    void Clear();
    void Reserve(size_t count) { m_Entries.reserve(count); }
    // Sends the message with empty data to the owner of every entry's other side, last to first;
    // users that remove themselves or others while handling it are skipped safely.
    void SendMessage(const MessageIdentifier& message);

    size_t GetSize() const { return m_Entries.size(); }
    const Entry& GetEntry(size_t index) const { return m_Entries[index]; }

private:
    dynamic_array<Entry> m_Entries;
};
