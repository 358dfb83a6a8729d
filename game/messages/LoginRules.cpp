/*
 * Turns login data into outgoing requests and received replies into decisions, without sending a
 * message or opening a box itself. Both login requests go through FillLogin, which reads the
 * profile JSON and parses the game index; both login replies go through LoginFailure, and each
 * caller supplies its own outcome for codes that table lacks. The tail readers take the frame
 * beside the reply, because event dates and key text lie after the fixed part. No function here
 * keeps state between calls.
 */
#include "game/messages/LoginRules.h"

#include <cctype>
#include <limits>

#include <nlohmann/json.hpp>

#include "Runtime/Utilities/Base64.h"
#include "game/core/NeighbourServices.h" // GetText
#include "game/core/Util.h"
#include "game/messages/CNetConverter.h"

namespace game
{
namespace
{
// Null becomes an empty text here, so a caller for which null differs from empty, such as
// ParseGameIndex, has to test the pointer itself.
std::string Utf8(brask::String* s)
{
    return s ? s->ToUTF8() : std::string();
}

struct Profile
{
    std::string id, email, country;
};

// The "id", "email" and "country" strings of the platform's profile; empty when absent.
Profile ReadProfile(brask::String* json)
{
    Profile p;
    if (json == nullptr)
        return p;
    // The last argument turns parse exceptions off: malformed text yields a discarded value, which
    // is not an object, so bad JSON ends as an empty profile instead of failing the login.
    const nlohmann::json doc = nlohmann::json::parse(Utf8(json), nullptr, false);
    if (!doc.is_object())
        return p;
    auto text = [&](const char* key) {
        const auto it = doc.find(key);
        return it != doc.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    p.id = text("id");
    p.email = text("email");
    p.country = text("country");
    return p;
}

brask::String* S(const std::string& text)
{
    return brask::String::New(text);
}

// One body serves CS_Login and CS_DummyLogin, so both must keep the same field names. A step that
// throws, such as a text too long for its field or a bad game index, abandons the half-filled
// message, so callers must test for null.
template <class T> T* FillLogin(const LoginFill& fill)
{
    try
    {
        T* m = T::New();
        const auto ascii = eTextEncoding::ASCII;
        m->szID.Set(fill.uid, ascii);
        m->szDID.Set(fill.did, ascii);
        m->szSessionKey.Set(fill.sessionKey, ascii);
        m->game_index = ParseGameIndex(fill.gameIndex);
        m->game_language = static_cast<uint8_t>(fill.language);
        m->isGuest = fill.isGuest;
        const Profile profile = ReadProfile(fill.profileJson);
        m->szCountry.Set(S(profile.country.empty() ? c_UnknownCountry : profile.country), ascii);
        std::string language = Utf8(Util::GetISO639_2LangCode(fill.systemLanguage));
        // toupper is undefined for negative values other than EOF, hence the cast to unsigned
        // char. A code such as "eng" goes out as "ENG".
        for (char& c : language)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        m->szLanguage.Set(S(language), ascii);
        m->nMarket = c_nMarket;
        m->szModel.Set(fill.deviceModel, ascii);
        m->szOS.Set(fill.operatingSystem, ascii);
        m->szGame_Ver.Set(fill.gameVersion, ascii);
        m->szDovraID.Set(S(profile.id), ascii);
        m->szEmail.Set(S(profile.email), ascii);
        m->szMacAddr.Set(fill.macAddress, ascii);
        return m;
    }
    catch (const std::exception& e)
    {
        CNetConverter::LogFailure(e);
        return nullptr;
    }
}

// The codes are the characters' numbers: 'd', 'e' and 'f' are 100, 101 and 102. None means the
// code is not in this table, and both callers then put their own box in its place.
ReplyOutcome LoginFailure(uint8_t code)
{
    switch (code)
    {
        case 'd': return {eReplyFollowUp::QuitBox, nullptr, "ui_server_update", nullptr, code};
        case 'e': return {eReplyFollowUp::MaintenanceNotice, nullptr, nullptr, nullptr, code};
        case 'f': return {eReplyFollowUp::QuitBox, nullptr, "ui_block_sensing", nullptr, code};
        default: return {eReplyFollowUp::None, nullptr, nullptr, nullptr, code};
    }
}
} // namespace

int32_t ParseGameIndex(brask::String* text)
{
    // int.Parse: optional blanks and sign around decimal digits.
    const std::string s = Utf8(text);
    if (text == nullptr)
        brask::Throw<System::ArgumentNullException>("Value cannot be null.\nParameter name: s");
    size_t i = 0, end = s.size();
    while (i < end && std::isspace(static_cast<unsigned char>(s[i])))
        ++i;
    // With " -12 " the two loops narrow the range to "-12", the sign is taken, and the digits
    // build 1, then 12, negated at the end to -12.
    while (end > i && std::isspace(static_cast<unsigned char>(s[end - 1])))
        --end;
    bool negative = false;
    if (i < end && (s[i] == '+' || s[i] == '-'))
        negative = s[i++] == '-';
    if (i == end)
        brask::Throw<System::FormatException>("Input string was not in a correct format.");
    int64_t value = 0;
    for (; i < end; ++i)
    {
        if (!std::isdigit(static_cast<unsigned char>(s[i])))
            brask::Throw<System::FormatException>("Input string was not in a correct format.");
        value = value * 10 + (s[i] - '0');
        // The limit is one above the largest int32 because the sign is applied later: 2147483648
        // must pass for "-2147483648" to parse. Testing after each digit also keeps the int64 from
        // overflowing on long digit strings.
        if (value > static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1)
            brask::Throw<System::OverflowException>("Value was either too large or too small for an Int32.");
    }
    value = negative ? -value : value;
    if (value > std::numeric_limits<int32_t>::max())
        brask::Throw<System::OverflowException>("Value was either too large or too small for an Int32.");
    return static_cast<int32_t>(value);
}

std::string ProfileCountry(brask::String* profileJson)
{
    return ReadProfile(profileJson).country;
}

bool IsErrorCodeSuccess(brask::String* json)
{
    if (json == nullptr)
        return false;
    const nlohmann::json doc = nlohmann::json::parse(Utf8(json), nullptr, false);
    if (!doc.is_object())
        return false;
    const auto code = doc.find("error_code");
    // Only a JSON integer counts: "0" as text, 0.0 or a missing key all read as no success.
    return code != doc.end() && code->is_number_integer() && code->get<int64_t>() == 0;
}

CS_Login* BuildLogin(const LoginFill& fill)
{
    return FillLogin<CS_Login>(fill);
}

CS_DummyLogin* BuildDummyLogin(const LoginFill& fill)
{
    return FillLogin<CS_DummyLogin>(fill);
}

int64_t PingTimestampNow()
{
    return System::DateTime::get_Now().get_Ticks();
}

CS_Ping* BuildPing(int64_t timestamp)
{
    CS_Ping* ping = CS_Ping::New();
    ping->timestamp = timestamp;
    return ping;
}

ReplyOutcome LoginOutcome(const SC_Login* reply)
{
    if (reply->result == 1)
        return {eReplyFollowUp::LoggedIn, nullptr, nullptr, nullptr, 0};
    // Any result other than 1 is a failure, and error_code then picks the box. Code 101 gives the
    // maintenance notice, while code 7 is not in the shared table and becomes the reconnect box
    // carrying 7.
    ReplyOutcome o = LoginFailure(reply->error_code);
    if (o.followUp == eReplyFollowUp::None)
        o = {eReplyFollowUp::ReconnectBox, "error_network_1_title", "error_network_1", "error_network_btn",
             reply->error_code};
    return o;
}

ReplyOutcome DummyLoginOutcome(const SC_DummyLogin* reply)
{
    if (reply->result == 1)
        return {eReplyFollowUp::ResendWaiting, nullptr, nullptr, nullptr, 0};
    ReplyOutcome o = LoginFailure(reply->error_code);
    // A failed re-login with an unlisted code ends in a quit box, where LoginOutcome offers to
    // reconnect.
    if (o.followUp == eReplyFollowUp::None)
        o = {eReplyFollowUp::QuitBox, nullptr, "ui_server_auth_fail", nullptr, reply->error_code};
    return o;
}

brask::String* ReconnectBoxText(const ReplyOutcome& outcome)
{
    return S(Utf8(services::GetText(S(outcome.textKey ? outcome.textKey : ""))) + ":" + std::to_string(outcome.code));
}

int32_t MaintenanceMinutes(const SC_Maintenance* notice)
{
    return static_cast<int32_t>(notice->remain_start_time / 60);
}

brask::String* EncryptionKeyText(const SC_Encryption* reply, const uint8_t* frame, size_t frameLength)
{
    // A negative size would turn into a huge size_t, so it is raised to 0 first. The smaller of
    // the header's size and the bytes at hand then bounds the read: size 60 in a 48-byte buffer
    // gives 48.
    const size_t end = std::min(frameLength, static_cast<size_t>(std::max(reply->msgBase.size, 0)));
    return ReadTailText(frame, SC_Encryption::kPackedSize, end, reply->key_length);
}

bool EncryptionKeyBytes(brask::String* keyText, std::vector<uint8_t>& out)
{
    return Base64Decode(Utf8(keyText), out);
}

CS_GuestExistData* BuildGuestExistData(brask::String* candidateUid)
{
    try
    {
        CS_GuestExistData* m = CS_GuestExistData::New();
        m->new_uid.Set(candidateUid, eTextEncoding::ASCII);
        return m;
    }
    catch (const std::exception& e)
    {
        CNetConverter::LogFailure(e);
        return nullptr;
    }
}

CS_GuestBind* BuildGuestBind(brask::String* gameIndex, bool choseExistingAccount, brask::String* platformUid)
{
    try
    {
        CS_GuestBind* m = CS_GuestBind::New();
        m->game_index = ParseGameIndex(gameIndex);
        m->choice_another_account = choseExistingAccount ? 1 : 0;
        m->new_uid.Set(platformUid, eTextEncoding::ASCII);
        return m;
    }
    catch (const std::exception& e)
    {
        CNetConverter::LogFailure(e);
        return nullptr;
    }
}

ReplyOutcome GuestExistDataOutcome(const SC_GuestExistData* reply)
{
    switch (reply->error_code)
    {
        case 0:
            return {eReplyFollowUp::ChooseAccountBox, "ui_dovra_select_contents_title", "ui_dovra_select_contents",
                    nullptr, 0};
        case 2: return {eReplyFollowUp::KeepPresentData, nullptr, nullptr, nullptr, 2};
        default:
            return {eReplyFollowUp::InfoBox, "G_ui_ios_data_error_title_2", "G_ui_ios_data_error_content_2", nullptr,
                    reply->error_code};
    }
}

brask::String* ChooseAccountButtonText(brask::String* nickname, bool existing)
{
    // A null nickname leaves the first line empty; the second still shows the looked-up text.
    const char* key = existing ? "ui_dovra_select_existing" : "ui_dovra_select_present";
    return S(Utf8(nickname) + "\n" + Utf8(services::GetText(S(key))));
}

ReplyOutcome GuestBindOutcome(const SC_GuestBind* reply)
{
    if (reply->error_code <= 1)
        return {eReplyFollowUp::GuestBound, nullptr, nullptr, nullptr, reply->error_code};
    return {eReplyFollowUp::InfoBox, "ui_dovra_select_contents_title", "ui_dovra_select_contents", nullptr,
            reply->error_code};
}

System::DateTime ServerDateOf(const SC_ServerDate* reply)
{
    return System::DateTime::New(reply->year, reply->month, reply->day, reply->hour, reply->minute, reply->second);
}

System::DateTime ChooseServerClock(System::DateTime server, System::DateTime device)
{
    // Both comparisons are strict: at 10,000,000 ticks a second the tolerance is 300,000,000
    // ticks, so a server 29 seconds ahead or behind keeps the device clock and one exactly 30
    // seconds off replaces it.
    const int64_t difference = server.get_Ticks() - device.get_Ticks();
    const int64_t tolerance = c_ServerClockToleranceSeconds * System::DateTime::kTicksPerSecond;
    return difference > -tolerance && difference < tolerance ? device : server;
}

std::vector<ServerEventDate> ReadEventDates(const SC_ServerDate* reply, const uint8_t* frame, size_t frameLength)
{
    std::vector<ServerEventDate> dates;
    const size_t end = std::min(frameLength, static_cast<size_t>(std::max(reply->msgBase.size, 0)));
    // reply->count is only an upper limit: Next also stops at the first record that would cross
    // end, so a count larger than the frame holds adds nothing.
    TailReader<BasicEventDate> tail(frame, SC_ServerDate::kPackedSize, end, reply->count);
    BasicEventDate record{};
    try
    {
        // Both dates are converted before push_back runs, so a record whose date throws is not
        // added at all. The loop reuses record, and each entry stores its own copy.
        while (tail.Next(record))
            dates.push_back({record.list_num, Util::GetDateTimeByServer(record.start_date.Get()),
                             Util::GetDateTimeByServer(record.end_date.Get()), record});
    }
    catch (const std::exception& e)
    {
        CNetConverter::LogFailure(e);
    }
    return dates;
}

CS_ServerDate* BuildServerDate(int32_t listNum)
{
    CS_ServerDate* m = CS_ServerDate::New();
    m->list_num = listNum;
    return m;
}

eServerDateFollowUp ServerDateFollowUp(const SC_ServerDate* reply)
{
    switch (reply->list_num)
    {
        case c_ServerDateGoldPage: return eServerDateFollowUp::OpenGoldPage;
        case c_ServerDateSchedule: return eServerDateFollowUp::LoadSchedule;
        default: return eServerDateFollowUp::None;
    }
}
} // namespace game
