/*
 * Gives club screens short calls for message boxes, server requests and the player's handle, and
 * checks a typed introduction. Boxes are looked up afresh on each call and come back as null when
 * not alive, so callers must test them. Send pairs a request with a receiver for its reply, which
 * Deregister removes again. CheckIntroduce only reports its verdict; opening a box or sending is
 * left to the caller.
 */
#include "game/social/ClubScreenLink.h"

#include <string>

#include "game/messages/Messages.gen.h"
#include "game/player/PlayerState.h"
#include "game/player/ScreenServices.h"
#include "game/player/ServerLink.h"
#include "game/social/ClubMessages.h"
#include "game/social/TypedText.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYN_ClubMsgBehaviour.h"
#include "stand-ins/brask/BraskApi.h"
#include "zunda/ZundaTools.h"

namespace game::clubs
{
namespace
{
brask::String* S(const std::string& text)
{
    return brask::String::New(text);
}
} // namespace

MsgBoxYN_ClubMsgBehaviour* ClubScreenMsgBox()
{
    LobbyScreen* lobby = LobbyScreen::get_Instance();
    KestoEngine::ZedaDurerurod* screen = lobby != nullptr ? lobby->GetScreen("ClubMainPanel") : nullptr;
    if (!brask::IsAlive(screen))
        return nullptr;
    // The club screen is another area's class: its box is read through the field's registration.
    BraskClassField* field = brask_class_get_field_from_name(screen->GetClass(), "m_ClubMsg");
    // Null when the class registers no field of that name, so renaming the field there silently
    // turns this box off.
    if (field == nullptr)
        return nullptr;
    brask::Object* box = nullptr;
    brask_field_get_value(screen, field, &box);
    // The field is read as a plain object, so its class is tested before the unchecked static_cast
    // below.
    if (!brask::IsAlive(box) ||
        !brask_class_is_subclass_of(box->GetClass(), MsgBoxYN_ClubMsgBehaviour::StaticClass(), false))
        return nullptr;
    return static_cast<MsgBoxYN_ClubMsgBehaviour*>(box);
}

MsgBoxYNBehaviour* SharedBox(bool notice)
{
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    if (!brask::IsAlive(boxes))
        return nullptr;
    MsgBoxYNBehaviour* box = notice ? boxes->MsgBoxNotice.Get() : boxes->MsgBoxYN.Get();
    return brask::IsAlive(box) ? box : nullptr;
}

void Notice(const char* title, const std::string& text, System::Action* onYes, bool callOnClose)
{
    // Without a live box the notice is dropped, and onYes is not called from here.
    if (MsgBoxYNBehaviour* box = SharedBox(true))
        box->Open(onYes, S(title), S(text), nullptr, nullptr, callOnClose);
}

brask::String* TextFormatted(const char* key, const std::string& value)
{
    return S(FormatText(TextOf(key), {value}));
}

void Send(NetMessage* request, MSG_COMMAND reply, KestoEngine::Object* receiver)
{
    // Registered before sending, so that the receiver is in place whenever the reply comes.
    ServerLink::RegMsgReceiver(static_cast<uint16_t>(reply), receiver);
    ServerLink::ReqSendMsg(request, false);
}

void SendOnly(NetMessage* request)
{
    ServerLink::ReqSendMsg(request, false);
}

void Deregister(MSG_COMMAND reply, KestoEngine::Object* receiver)
{
    ServerLink::DeregMsgReceiver(static_cast<uint16_t>(reply), receiver);
}

void RequestClubInfo()
{
    SendOnly(BuildClubInfo());
}

int32_t OwnHandle()
{
    return PlayerState::Instance().assets.AssetInfo().UserHandle;
}
} // namespace game::clubs

namespace game
{
eIntroduceCheck CheckIntroduce(brask::String* typed, const std::string& current, size_t fieldBytes, std::string& text,
                               brask::Ref<brask::String>& filtered)
{
    brask::String* stripped = typed != nullptr ? zunda::ZundaTools::StripSymbols(typed) : nullptr;
    // Compared after stripping, so an edit that only adds stripped symbols sends nothing.
    if (stripped == nullptr || stripped->ToUTF8() == current)
        return eIntroduceCheck::UNCHANGED;
    TypedText checked = CleanTypedText(stripped, {fieldBytes, false, false, false});
    switch (checked.result)
    {
        // Only this case fills text, and only the prohibited case fills filtered; on other results
        // both keep the caller's values.
        case eTypedText::OK: text = std::move(checked.text); return eIntroduceCheck::SEND;
        case eTypedText::PROHIBITED: filtered = checked.filtered; return eIntroduceCheck::PROHIBITED;
        case eTypedText::TOO_LONG: return eIntroduceCheck::TOO_LONG;
        // An empty introduction ends here and is treated as no change.
        default: return eIntroduceCheck::UNCHANGED;
    }
}
} // namespace game
