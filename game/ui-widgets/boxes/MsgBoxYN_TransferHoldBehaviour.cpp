/*
 * Asks the player to confirm holding or releasing a transfer slot and sends the answer as one
 * message. OpenTransferHold puts the slot index in a capture object, opens the box with that
 * object's Run as the yes action, and then sets the price text and the two groups of scene
 * objects. On yes, Run passes the index to the static OnTransferHold, so the message does not
 * depend on the box's later state.
 */
#include "game/ui-widgets/boxes/MsgBoxYN_TransferHoldBehaviour.h"

#include "game/messages/Messages.gen.h"
#include "game/player/ServerLink.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/UILabel.h"

namespace game
{
namespace
{
using brask::String;

// The yes action's capture of the slot index, one per opening.
class TransferHoldCall : public brask::Object
{
    BRASK_CLASS(TransferHoldCall, brask::Object)
public:
    // Set right after creation and before the box opens; Run reads it on yes.
    int32_t m_Index;
    void Run() { MsgBoxYN_TransferHoldBehaviour::OnTransferHold(m_Index); }
};

// A missing list is ignored and empty entries are skipped, so gaps in the scene's lists do no
// harm.
void ShowAll(MsgBoxYN_TransferHoldBehaviour::Objects* objects, bool active)
{
    if (objects == nullptr)
        return;
    for (int32_t i = 0; i < objects->get_Count(); ++i)
    {
        brask::Ref<KestoEngine::GameObject> go = objects->get_Item(i);
        if (go != nullptr)
            go->SetActive(active);
    }
}
} // namespace

void MsgBoxYN_TransferHoldBehaviour::Ctor()
{
    // The base constructor runs first; the two lists are then created so that they exist before
    // they are filled.
    MsgBoxYNBehaviour::Ctor();
    m_HoldOn = Objects::New();
    m_HoldOff = Objects::New();
}

void MsgBoxYN_TransferHoldBehaviour::OpenTransferHold(int32_t index, int32_t price)
{
    auto* call = brask::NewObject<TransferHoldCall>();
    call->m_Index = index;
    System::Action* yes = static_cast<System::Action*>(
        System::MulticastDelegate::Create(System::Action::StaticClass(), call,
                                          brask_class_get_method_from_name(TransferHoldCall::StaticClass(), "Run", 0)));
    // Index 2 gives the hold title and shows the m_HoldOn objects; index 0 gives the cancel title
    // and shows m_HoldOff.
    const bool hold = index > 0;
    Open(yes, String::New(hold ? "ui_transfer_hold_title" : "ui_transfer_holdcancel_title"));
    // Hold and release share this text, filled with the price; it is written after Open so that it
    // is the last text put in the label.
    if (m_DescLabel != nullptr)
        m_DescLabel->set_text(boxes::TextWith("ui_transfer_hold_info1", price));
    // Both lists are set on each opening, because the previous one may have left the opposite
    // group showing.
    ShowAll(m_HoldOn.Get(), hold);
    ShowAll(m_HoldOff.Get(), !hold);
}

void MsgBoxYN_TransferHoldBehaviour::OnTransferHold(int32_t index)
{
    // One message type serves both choices: slot 3 travels as 3, and a release as 0.
    CS_Transfer_Hold* msg = CS_Transfer_Hold::New();
    // The slot goes on the wire as one byte.
    msg->hold_slot = static_cast<uint8_t>(index);
    ServerLink::ReqSendMsg(msg, false);
}

void TransferHoldCall::Register(brask::ClassBuilder<TransferHoldCall>& c)
{
    // Run must keep this name, since OpenTransferHold looks it up by that string.
    c.Name("", "MsgBoxYN_TransferHoldBehaviour/HoldCall")
        .Field("m_Index", &TransferHoldCall::m_Index)
        .Method("Run", &TransferHoldCall::Run);
}

void MsgBoxYN_TransferHoldBehaviour::Register(brask::ClassBuilder<MsgBoxYN_TransferHoldBehaviour>& c)
{
    using Self = MsgBoxYN_TransferHoldBehaviour;
    c.Name("", "MsgBoxYN_TransferHoldBehaviour")
        .Field("m_HoldOn", &Self::m_HoldOn)
        .Field("m_HoldOff", &Self::m_HoldOff)
        .Constructor(&Self::Ctor)
        .Method("OpenTransferHold", &Self::OpenTransferHold)
        .Method("OnTransferHold", &Self::OnTransferHold, BRASK_METHOD_PUBLIC | BRASK_METHOD_STATIC);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterMsgBoxYNTransferHoldBehaviourClasses()
{
    brask::ClassOf<MsgBoxYN_TransferHoldBehaviour>();
}
} // namespace game
