#pragma once
// The one-frame draws (intermediate renderers) that reference an asset: each draw links its own
// node into the asset's list and is told when the asset's bounds change or the asset goes away.
// Header only: the asset owns the list, the draw owns the node.
#include "Runtime/BaseClasses/GameObject.h" // ListNode, ListT

enum IntermediateNotify
{
    kImNotifyAssetDeleted = 0,
    kImNotifyBoundsChanged = 1,
};

// What a one-frame draw implements to hear about its asset.
class IntermediateUser
{
public:
    IntermediateUser() : m_Node(this) {}
    virtual void OnAssetNotify(IntermediateNotify notify) = 0;
    ListNode<IntermediateUser>& GetNode() { return m_Node; }

protected:
    ~IntermediateUser() = default;

private:
    ListNode<IntermediateUser> m_Node;
};

class IntermediateUsers
{
public:
    void Add(IntermediateUser& user) { m_Users.push_back(user.GetNode()); }
    // Tells every draw; a draw may unlink itself while it is told.
    void Notify(IntermediateNotify notify)
    {
        for (ListNode<IntermediateUser>* node = m_Users.begin(); node != m_Users.end();)
        {
            ListNode<IntermediateUser>* next = node->GetNext();
            node->GetData()->OnAssetNotify(notify);
            node = next;
        }
    }
    bool IsEmpty() { return m_Users.empty(); }

private:
    ListT<IntermediateUser> m_Users;
};
