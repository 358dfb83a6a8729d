// Fuzz target: received chat messages turned into the chat window's lines. The first byte chooses
// the message (even: another player's or the player's own talk, odd: a gain notice with its card or
// stone record); the rest is the frame as the chat connection hands it over. The talk becomes its
// line through LineOfTalk (the player's nickname and a block list as the chat client keeps them),
// the notice through LineOfSystemMessage over the frame's own bytes; every line made is read back
// (its text, its link). Seeds: frames written with the project's frame writer over the design rows
// the lines name (a card character and a stone item), in the shapes the chat server sends.
#include <algorithm>
#include <cstdio>
#include <string>

#include "Runtime/BaseClasses/ManagerContext.h"
#include "fuzz/Common/FuzzTarget.h"
#include "game/messages/CNetConverter.h"
#include "game/social/ChatMessage.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/bindings/DebugBindings.h"
#include "scripting-api/bindings/ObjectBindings.h"
#include "scripting-api/gameobjects/GameObjectBindings.h"
#include "scripting-api/gameobjects/RegisterGameObjectScripting.h"
#include "tests/Support/TestScriptBehaviours.h"
#include "tests/game/core/GameCoreTestSupport.h"
#include "tests/game/messages/FrameBuilder.h"
#include "tests/game/social/SocialDesignRows.h"

namespace
{
size_t g_TalkLines = 0;   // talk lines made
size_t g_LinkedTalk = 0;  // of them, lines of another player (their writer linked)
size_t g_NoticeLines = 0; // gain notice lines made

constexpr const char* kOwnNickname = "Kim";

// A line's link lies within its text, in UTF-16 units, and reads back as a part of it.
void CheckLine(const game::ChatMessage& line)
{
    const int32_t length = line.Message != nullptr ? line.Message->Length() : 0;
    if (line.UnderlineStartInd < 0 || line.UnderlineStartInd > line.UnderlineEndInd || line.UnderlineEndInd > length)
        __builtin_trap();
    const std::string text = line.Text();
    if (text.find(line.UnderlinedText()) == std::string::npos)
        __builtin_trap();
}

std::vector<uint8_t> Seed(uint8_t kind, const std::vector<uint8_t>& frame)
{
    std::vector<uint8_t> seed(frame.size() + 1);
    seed[0] = kind;
    std::copy(frame.begin(), frame.end(), seed.begin() + 1);
    return seed;
}

std::vector<uint8_t> Talk(int32_t type, const char* nickname, const char* chat)
{
    game::C2C_Talk talk;
    talk.type = type;
    talk.nickname.SetBytes(nickname);
    talk.chat.SetBytes(chat);
    game::ByteArray* bytes = game::CNetConverter::ObjectToByteArray<game::C2C_Talk>(&talk);
    return std::vector<uint8_t>(bytes->Data(), bytes->Data() + bytes->Length());
}

// A gain notice from Kim: get ≠ 0 a card record (the character of the design rows, then the
// rest of the record), 0 a stone record.
std::vector<uint8_t> Notice(int32_t getType, int32_t get, size_t recordBytes)
{
    FrameBuilder notice(10009); // the chat server's gain notice
    notice.Text(kOwnNickname, 40).I32(getType).I32(get).I32(8);
    if (get != 0)
        notice.I64(0x1122334455667788).I32(social_rows::kCharacter);
    else
        notice.I32(social_rows::kItem);
    for (size_t i = get != 0 ? 12 : 4; i < recordBytes; ++i)
        notice.U8(static_cast<uint8_t>(i * 7 + 1));
    return notice.Finish();
}
} // namespace

void KestoFuzzInitialize()
{
    // The game's scripting world as the player starts it: the design rows' manager lives on a game
    // object of its own.
    StartGameCoreScripting();
    SilenceFuzzConsole();
    RegisterObjectInternalCalls();
    RegisterGameObjectFamilyInternalCalls();
    KestoEngine::RegisterBehaviourInternalCalls();
    KestoEngine::RegisterCoreScriptingClasses();
    KestoEngine::RegisterGameObjectScriptingClasses();
    KestoEngine::RegisterBehaviourScriptingClasses();
    StartEngineScriptManager();
    social_rows::Load();
}

void KestoFuzzOne(const uint8_t* data, size_t size)
{
    if (size < 1)
        return;
    const uint8_t* frame = data + 1;
    const size_t length = size - 1;
    try
    {
        if ((data[0] & 1) == 0)
        {
            game::C2C_Talk* talk = game::CNetConverter::ByteArrayToObject<game::C2C_Talk>(frame, length, 0);
            if (game::ChatMessage* line = game::LineOfTalk(*talk, kOwnNickname, {"Ann"}))
            {
                ++g_TalkLines;
                g_LinkedTalk += line->HasLink() ? 1 : 0;
                CheckLine(*line);
            }
        }
        else
        {
            auto* notice = game::CNetConverter::ByteArrayToObject<game::SC_System_Message>(frame, length, 0);
            // As the chat client hands it over: the record is read only within the frame's own bytes.
            const size_t own = std::min(length, static_cast<size_t>(std::max(notice->msgBase.size, 0)));
            if (game::ChatMessage* line = game::LineOfSystemMessage(*notice, frame, own))
            {
                ++g_NoticeLines;
                CheckLine(*line);
            }
        }
    }
    catch (const brask::ScriptException&)
    {
        // A frame too short for its message: reported and dropped, as the chat client drops it.
    }
}

std::vector<std::vector<uint8_t>> KestoFuzzSeeds()
{
    std::vector<std::vector<uint8_t>> seeds;
    seeds.push_back(Seed(0, Talk(0, "Lee", "hello")));
    seeds.push_back(Seed(0, Talk(2, "Lee", "[FF0000]red[-] and \xED\x95\x9C\xEA\xB8\x80 \xF0\x9F\x98\x80")));
    seeds.push_back(Seed(2, Talk(0, kOwnNickname, "my own line")));
    seeds.push_back(Seed(4, Talk(1, "Ann", "blocked")));
    seeds.push_back(Seed(1, Notice(12, 1, 309)));
    seeds.push_back(Seed(3, Notice(3, 0, 45)));
    seeds.push_back(Seed(5, Notice(12, 1, 100)));
    return seeds;
}

bool KestoFuzzReplayReached()
{
    if (g_TalkLines > 0 && g_LinkedTalk > 0 && g_NoticeLines > 0)
        return true;
    std::fprintf(stderr, "talk lines %zu (linked %zu), notice lines %zu\n", g_TalkLines, g_LinkedTalk, g_NoticeLines);
    return false;
}
