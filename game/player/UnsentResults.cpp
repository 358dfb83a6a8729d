// MatchManager's store of the completion message that has not been answered: written to the
// per-user preferences (and through to their file) before the message is sent, cleared (and
// written through) when its reply arrives, and sent again at each lobby start until then.
//
// The text is the message's frame as upper-case hexadecimal, two digits a byte. A text that does
// not read back as one of the four result reports is cleared with a log line and never sent: it
// cannot have been written by this store, and sending it again at every start would only repeat
// the failure.
#include <string>
#include <vector>

#include "game/messages/CNetConverter.h"
#include "game/messages/StoredReport.h"
#include "game/player/MatchManager.h"
#include "game/player/PlayerState.h"
#include "game/player/PvpModeReplies.h" // BuildArenaDummyLoad, SettleStoredArenaReport
#include "game/player/ServerLink.h"
#include "game/player/UserPrefs.h"
#include "scripting-api/behaviours/Behaviours.h" // WaitForSeconds
#include "scripting-api/services/Debug.h"

namespace game
{
namespace
{
void Log(const std::string& line)
{
    KestoEngine::Debug::Log(brask::String::New(line));
}

void WriteThrough()
{
    if (!UserPrefs::Sync())
        Log("The unsent match result could not be written to the preferences file; it is kept in memory only");
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Byte i from the digit pair at 2i and 2i + 1; a trailing odd digit is ignored. False at the
// first character that is not a hexadecimal digit.
bool DecodeHex(const std::string& text, std::vector<uint8_t>& bytes)
{
    bytes.clear();
    for (size_t i = 0; i + 1 < text.size(); i += 2)
    {
        const int high = HexDigit(text[i]);
        const int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0)
            return false;
        bytes.push_back(static_cast<uint8_t>(high * 16 + low));
    }
    return true;
}

// The stored report read back, or null after clearing a text that does not read back.
NetMessage* StoredReport(const std::string& text)
{
    std::vector<uint8_t> bytes;
    if (!DecodeHex(text, bytes))
    {
        Log("The stored match result \"" + text + "\" is not hexadecimal; it is cleared and not sent");
        MatchManager::InitSendFailCompleteMsg();
        return nullptr;
    }
    NetMessage* report = ParseStoredReport(bytes.data(), bytes.size());
    if (report == nullptr)
    {
        Log("The stored match result \"" + text + "\" is not a result report; it is cleared and not sent");
        MatchManager::InitSendFailCompleteMsg();
    }
    return report;
}
} // namespace

void MatchManager::SaveFailMatchComplete(eFAILMATCH eMatchType, NetMessage* FailMsg)
{
    if (FailMsg == nullptr)
    {
        Log("SaveFailMatchComplete was given no message; nothing is stored");
        return;
    }
    ByteArray* bytes = CNetConverter::ObjectToByteArray(FailMsg);
    static const char kDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes->Length() * 2);
    for (uint8_t b : *bytes)
    {
        text.push_back(kDigits[b >> 4]);
        text.push_back(kDigits[b & 0xF]);
    }
    UserPrefs::SetString(c_SaveSendFailMatch, text);
    UserPrefs::SetInt(c_SaveSendFailMatchType, static_cast<int32_t>(eMatchType));
    WriteThrough();
}

void MatchManager::InitSendFailCompleteMsg()
{
    UserPrefs::SetString(c_SaveSendFailMatch, "");
    UserPrefs::SetInt(c_SaveSendFailMatchType, static_cast<int32_t>(eFAILMATCH::NOTHING));
    WriteThrough();
}

std::string MatchManager::StoredFailMatchText()
{
    return UserPrefs::GetString(c_SaveSendFailMatch);
}

eFAILMATCH MatchManager::StoredFailMatchType()
{
    return static_cast<eFAILMATCH>(UserPrefs::GetInt(c_SaveSendFailMatchType));
}

void MatchManager::SendCompleteFailMsg()
{
    if (PlayerState::Instance().assets.AssetInfo().Tutorial != c_nTutorialComplete)
        return;
    const std::string text = StoredFailMatchText();
    if (text.empty())
        return;
    // The server settles an arena result itself: its answer picks how the result is sent.
    if (StoredFailMatchType() == eFAILMATCH::PVPARENA)
    {
        ServerLink::ReqSendMsg(BuildArenaDummyLoad(kArenaSettleStored), false);
        return;
    }
    if (NetMessage* report = StoredReport(text))
        ServerLink::ReqSendMsg(report, false);
}

void MatchManager::SendCompleteFailMsgGalaxyArena()
{
    SendSettledArenaReport(false);
}

void MatchManager::SendCompleteFailMsgGalaxyArenaLose()
{
    SendSettledArenaReport(true);
}

void MatchManager::SendSettledArenaReport(bool lost)
{
    const std::string text = StoredFailMatchText();
    if (text.empty())
        return;
    NetMessage* report = StoredReport(text);
    if (report == nullptr)
        return;
    if (NetMessage* settled = SettleStoredArenaReport(report, lost))
        ServerLink::ReqSendMsg(settled, false);
    else
        // Only a stored arena result asks the server how to settle it; another report waits for
        // the next lobby start, which sends it as stored.
        Log("The stored match result is not an arena result; it is not sent as a lost one");
}

brask::Enumerator SendCompleteFailMsgCoroutine(float delay)
{
    co_yield KestoEngine::WaitForSeconds::New(delay);
    MatchManager::SendCompleteFailMsg();
}
} // namespace game
