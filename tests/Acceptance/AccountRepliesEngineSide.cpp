/*
 * Drives the running player's network connection against a loopback game server held in this
 * process, and reads back what the server's replies leave behind. Connect or LogInByName creates
 * the server that the later push, answer and read-back calls share, so one of them has to succeed
 * first. Frames are built as whole byte vectors, which lets a test push them through this server
 * or hand them to one of its own. The outcome is then read from the game's singletons: the queued
 * notices, the current chain and the notice box.
 */
#include "tests/Acceptance/AccountRepliesEngineSide.h"

#include <memory>

#include "game/core/OptionManager.h"
#include "game/core/Cipher.h"
#include "game/network/NetworkManager.h"
#include "game/player/CharChainManager.h"
#include "game/shop/ShopState.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "tests/game/messages/FrameBuilder.h"
#include "tools/servers/LoopbackGameServer.h"
#include "tests/Support/WorldAddress.h"

namespace replyaccept
{
namespace
{
constexpr int32_t kLoopbackEntry = 5; // custom_1: 127.0.0.1 on the game port
constexpr int32_t kCharacter = 10101;

// Holds null until Connect or LogInByName fills it and again after Disconnect; Push, Answer and
// Received dereference it unchecked. The holder is allocated once and never deleted, so no static
// destructor stops a server still running at process exit.
std::unique_ptr<servers::LoopbackGameServer>& Server()
{
    static auto* server = new std::unique_ptr<servers::LoopbackGameServer>();
    return *server;
}

game::MsgBoxYNBehaviour* Notice()
{
    game::MsgBoxManager* manager = game::MsgBoxManager::get_Instance();
    return manager != nullptr ? manager->MsgBoxNotice.Get() : nullptr;
}

// The body is a zero byte, the command, the position, then the character and the value as 32-bit
// integers.
std::vector<uint8_t> ChainFrame(uint8_t command, uint8_t position, int32_t value)
{
    FrameBuilder b(329);
    b.U8(0).U8(command).U8(position).I32(kCharacter).I32(value);
    return b.Finish();
}

std::string Text(brask::String* s)
{
    return s != nullptr ? s->ToUTF8() : std::string();
}
} // namespace

bool NoticeBoxReady()
{
    return Notice() != nullptr;
}

bool Connect()
{
    Server() = std::make_unique<servers::LoopbackGameServer>(servers::LoopbackGameServer::kPort, testworld::Address());
    if (!Server()->Listening())
        return false;
    game::OptionManager::get_Instance()->SpecServer = kLoopbackEntry;
    game::NetworkManager* manager = game::NetworkManager::get_Instance();
    manager->CreateTcpClientConnection(game::eLoginMode::NONE, 0);
    return manager->IsConnected();
}

bool LogInByName(uint16_t homeLevel, uint16_t tutorial)
{
    Server().reset(); // a server of an earlier attempt frees the port first
    Server() = std::make_unique<servers::LoopbackGameServer>(servers::LoopbackGameServer::kPort, testworld::Address());
    if (!Server()->Listening())
        return false;
    // Home level and tutorial step are set before InitByName starts the login, so the server
    // already has them when the login reaches it.
    Server()->SetPlayerHomeLevel(homeLevel);
    Server()->SetPlayerTutorial(tutorial);
    game::NetworkManager::get_Instance()->InitByName(brask::String::New("guest"));
    return true;
}

bool LoggedIn()
{
    game::NetworkManager* manager = game::NetworkManager::get_Instance();
    return manager->IsConnected() && manager->get_IsFormalLogined() && manager->GetWaitResponseMsgListCount() == 0;
}

bool Keyed()
{
    return game::Cipher::NetCipher().InitKey();
}

std::vector<std::vector<uint8_t>> ChainsAndEnchantFailFrames()
{
    FrameBuilder list(330);
    // One record: positions 2, 3 and 4 completed (bits 1 to 3).
    list.I32(1).I32(kCharacter).U8(0x0E);
    // The list goes first because the outcome depends on it: 0x0E leaves only bit 0 clear, so when
    // command 3 ends position 1 all four are done, and the full completion follows the position's
    // own notice.
    return {list.Finish(), ChainFrame(0, 1, 0), ChainFrame(2, 1, 4), ChainFrame(3, 1, 0),
            FrameBuilder(21).I32(7).Finish()};
}

void PushChainsAndEnchantFail()
{
    Push(ChainsAndEnchantFailFrames());
}

// Returns a copy, so a caller can note its size, let more replies arrive and compare with a later
// call.
std::vector<game::AchievementClear> AchievementEntries()
{
    return game::ShopState::Instance().missions.notices;
}

bool ChainCleared()
{
    game::CharChainManager* chains = game::CharChainManager::get_Instance();
    return chains->CurChainCharBaseID == 0 && chains->CurChainValue == 0 && chains->CurChainPosition == 0;
}

// Compares the box's text keys, not displayed wording; a null key reads as an empty string.
bool NoticeShows(const std::string& title, const std::string& description)
{
    game::MsgBoxYNBehaviour* notice = Notice();
    return notice != nullptr && notice->IsShown() && Text(notice->get_TitleID()) == title &&
           Text(notice->get_DescID()) == description;
}

void Push(const std::vector<std::vector<uint8_t>>& frames)
{
    Server()->Push(frames);
}

void Answer(uint16_t request, const std::vector<std::vector<uint8_t>>& frames)
{
    Server()->Respond(request, frames);
}

void AnswerWithEmpty(uint16_t request, uint16_t reply)
{
    Answer(request, {servers::LoopbackGameServer::ZeroFrame(reply)});
}

std::vector<std::vector<uint8_t>> Received(uint16_t id)
{
    std::vector<std::vector<uint8_t>> frames;
    for (const servers::GameFrame& f : Server()->Received())
        if (f.id == id)
            frames.emplace_back(f.bytes.begin(), f.bytes.end());
    return frames;
}

std::vector<uint16_t> ReceivedRequests()
{
    std::vector<uint16_t> ids;
    for (const servers::GameFrame& f : Server()->Received())
        if (f.id != static_cast<uint16_t>(game::MSG_COMMAND::CS_PING))
            ids.push_back(f.id);
    return ids;
}

void Disconnect()
{
    // The client leaves before its server is destroyed. Without a manager the server is still
    // stopped, and a second call finds nothing left to reset.
    if (game::NetworkManager* manager = game::NetworkManager::get_Instance())
        manager->Disconnect(false);
    Server().reset();
}
} // namespace replyaccept
