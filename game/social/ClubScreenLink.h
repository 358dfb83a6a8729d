#pragma once
// How the club members panel, its member popup and the club board reach what stands around them:
// the club screen's emblem box (the club screen's m_ClubMsg, found on the screen the lobby holds
// as "ClubMainPanel"), the shared notice and yes/no boxes, the requests and their receivers.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/messages/MsgCommand.gen.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class Object;
}

namespace game
{
class MsgBoxYNBehaviour;
class MsgBoxYN_ClubMsgBehaviour;
class NetMessage;

namespace clubs
{
// The club screen's emblem box; null while no club screen is loaded.
MsgBoxYN_ClubMsgBehaviour* ClubScreenMsgBox();
// The message-box manager's notice box (true) or yes/no box; null without the manager.
MsgBoxYNBehaviour* SharedBox(bool notice);
// The notice box with title and text keys; nothing without it.
void Notice(const char* title, const std::string& text, System::Action* onYes = nullptr, bool callOnClose = false);
// The key's text with one value in its "{0}".
brask::String* TextFormatted(const char* key, const std::string& value);
// Registers `receiver` for the reply and sends the request.
void Send(NetMessage* request, MSG_COMMAND reply, KestoEngine::Object* receiver);
void SendOnly(NetMessage* request);
void Deregister(MSG_COMMAND reply, KestoEngine::Object* receiver);
// Asks the game server for the player's club again (its reply updates the club state).
void RequestClubInfo();
// The player's own account handle.
int32_t OwnHandle();
} // namespace clubs

// A typed introduction (the master's club introduction, a member's own): markup stripped and sent
// as typed. UNCHANGED for a text that is empty once trimmed or once its "*" are removed, or equal
// to the current one (the input shows the current one again); PROHIBITED leaves the cleaned text
// in `filtered`; TOO_LONG for more than the field's bytes (nothing sent, the text stays).
enum class eIntroduceCheck
{
    SEND,
    UNCHANGED,
    PROHIBITED,
    TOO_LONG,
};
eIntroduceCheck CheckIntroduce(brask::String* typed, const std::string& current, size_t fieldBytes, std::string& text,
                               brask::Ref<brask::String>& filtered);
} // namespace game
