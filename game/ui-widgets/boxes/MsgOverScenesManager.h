#pragma once
// MsgOverScenesManager: named messages kept across scene loads. Code that starts an action a
// screen not yet loaded must finish puts a message, loads that screen, and the screen delivers
// every waiting message to its own game object when it starts; each message calls the method of
// its name there (with the message's value, or null), and one that no component answers is
// dropped. A plain singleton: one for the whole run.
#include "game/core/Singleton.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class GameObject;
}

namespace game
{
class MsgOverScenesManager : public brask::Object
{
    BRASK_CLASS(MsgOverScenesManager, brask::Object)
public:
    // One waiting message: the name of the receiving method and its argument (null for none).
    class MsgInfo : public brask::Object
    {
        BRASK_CLASS(MsgInfo, brask::Object)
    public:
        brask::Ref<brask::String> msg;
        brask::Ref<brask::Object> val;

        static MsgInfo* New(brask::String* _msg, brask::Object* _val);
        void Ctor(brask::String* _msg, brask::Object* _val);
    };
    using MsgList = System::Collections::Generic::List<brask::Ref<MsgInfo>>;

    static MsgOverScenesManager* get_Instance() { return Singleton<MsgOverScenesManager>::get_Instance(); }
    static void ResetForTests() { Singleton<MsgOverScenesManager>::ResetForTests(); }

    void Ctor();

    // Appends a message.
    void PutMsg(brask::String* msg, brask::Object* val = nullptr);
    // Whether a waiting message has exactly this name (ordinal); nothing is removed.
    bool HasMsg(brask::String* msg);
    // Delivers every waiting message, oldest first, to `receiverObj` and empties the list.
    // Messages put while they are delivered (by a receiving method) wait for the next pop.
    void PopAllMsg(KestoEngine::GameObject* receiverObj);
    // Delivers the oldest waiting message to `receiverObj` and removes it; nothing when none waits.
    void PopMsg(KestoEngine::GameObject* receiverObj);

private:
    brask::Ref<MsgList> m_MsgList;
};
} // namespace game
