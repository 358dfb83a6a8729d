#include "game/ui-widgets/boxes/MsgOverScenesManager.h"

#include "scripting-api/gameobjects/GameObject.h"

namespace game
{
namespace
{
// The engine's send-message call by name; a message no component answers is no error.
void Deliver(KestoEngine::GameObject* receiver, MsgOverScenesManager::MsgInfo* info)
{
    receiver->SendMessage(info->msg.Get(), info->val.Get(), KestoEngine::SendMessageOptions::DontRequireReceiver);
}
} // namespace

MsgOverScenesManager::MsgInfo* MsgOverScenesManager::MsgInfo::New(brask::String* _msg, brask::Object* _val)
{
    MsgInfo* info = brask::NewObject<MsgInfo>();
    info->Ctor(_msg, _val);
    return info;
}

void MsgOverScenesManager::MsgInfo::Ctor(brask::String* _msg, brask::Object* _val)
{
    msg = _msg;
    val = _val;
}

void MsgOverScenesManager::MsgInfo::Register(brask::ClassBuilder<MsgInfo>& c)
{
    c.Name("", "MsgInfo").Field("msg", &MsgInfo::msg).Field("val", &MsgInfo::val).Constructor(&MsgInfo::Ctor);
}

void MsgOverScenesManager::Ctor()
{
    m_MsgList = MsgList::New();
}

void MsgOverScenesManager::PutMsg(brask::String* msg, brask::Object* val)
{
    m_MsgList->Add(MsgInfo::New(msg, val));
}

bool MsgOverScenesManager::HasMsg(brask::String* msg)
{
    MsgList* list = m_MsgList.Get();
    for (int32_t i = 0; i < list->get_Count(); ++i)
        if (brask::String::Equal(list->get_Item(i)->msg.Get(), msg))
            return true;
    return false;
}

void MsgOverScenesManager::PopAllMsg(KestoEngine::GameObject* receiverObj)
{
    if (m_MsgList->get_Count() == 0)
        return;
    if (receiverObj == nullptr)
        brask::RaiseNullReference();
    // The walk goes over the messages waiting now; the list is emptied before it starts, so a
    // receiving method that puts a message neither changes the walk nor loses its message.
    brask::Ref<MsgList> waiting = m_MsgList;
    m_MsgList = MsgList::New();
    for (int32_t i = 0; i < waiting->get_Count(); ++i)
        Deliver(receiverObj, waiting->get_Item(i).Get());
}

void MsgOverScenesManager::PopMsg(KestoEngine::GameObject* receiverObj)
{
    if (m_MsgList->get_Count() == 0)
        return;
    if (receiverObj == nullptr)
        brask::RaiseNullReference();
    // Removed before it is delivered, so a receiving method that pops again gets the next one.
    brask::Ref<MsgInfo> first = m_MsgList->get_Item(0);
    m_MsgList->RemoveAt(0);
    Deliver(receiverObj, first.Get());
}

void MsgOverScenesManager::Register(brask::ClassBuilder<MsgOverScenesManager>& c)
{
    c.Name("", "MsgOverScenesManager")
        .Field("m_MsgList", &MsgOverScenesManager::m_MsgList, BRASK_FIELD_PRIVATE)
        .Constructor(&MsgOverScenesManager::Ctor)
        .Method("PutMsg", &MsgOverScenesManager::PutMsg)
        .Method("HasMsg", &MsgOverScenesManager::HasMsg)
        .Method("PopAllMsg", &MsgOverScenesManager::PopAllMsg)
        .Method("PopMsg", &MsgOverScenesManager::PopMsg);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterMsgOverScenesManagerClasses()
{
    brask::ClassOf<MsgOverScenesManager>();
}
} // namespace game
