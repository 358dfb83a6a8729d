#include "Runtime/Misc/UserList.h"

#include <algorithm>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"

void UserListNode::Clear()
{
    if (m_List == nullptr)
        return;
    m_List->RemoveIndex(m_Index);
    m_List = nullptr;
    m_Index = -1;
}

void UserList::AddUser(UserListNode& node)
{
    node.Clear();
    node.m_List = this;
    node.m_Index = static_cast<int>(m_Entries.size());
    m_Entries.push_back(Entry{&node, -1});
}

void UserList::AddUser(UserList& other)
{
    const int countHere = static_cast<int>(m_Entries.size());
    m_Entries.push_back(Entry{&other, static_cast<int>(other.m_Entries.size())});
    other.m_Entries.push_back(Entry{this, countHere});
}

void UserList::RemoveIndex(int index)
{
    const int last = static_cast<int>(m_Entries.size()) - 1;
    if (index < 0 || index > last)
        return;
    if (index != last)
    {
        const Entry moved = m_Entries[last];
        m_Entries[index] = moved;
        if (moved.indexInOther == -1)
            static_cast<UserListNode*>(moved.other)->m_Index = index;
        else
            static_cast<UserList*>(moved.other)->m_Entries[moved.indexInOther].indexInOther = index;
    }
    m_Entries.resize_uninitialized(last);
}

void UserList::Clear()
{
    for (size_t i = 0; i < m_Entries.size(); ++i)
    {
        const Entry& entry = m_Entries[i];
        if (entry.indexInOther == -1)
        {
            UserListNode* node = static_cast<UserListNode*>(entry.other);
            node->m_List = nullptr;
            node->m_Index = -1;
        }
        else
        {
            // The other list's swap-remove may move its entry pointing back at us; it fixes that
            // entry's back index in our array, which is what we walk next.
            static_cast<UserList*>(entry.other)->RemoveIndex(entry.indexInOther);
        }
    }
    m_Entries.clear_dealloc();
}

void UserList::SendMessage(const MessageIdentifier& message)
{
    int i = static_cast<int>(m_Entries.size()) - 1;
    while (i >= 0)
    {
        MessageData data;
        SendMessageDirect(m_Entries[i].other->GetTarget(), message, data);
        i = std::min(i - 1, static_cast<int>(m_Entries.size()) - 1);
    }
}
