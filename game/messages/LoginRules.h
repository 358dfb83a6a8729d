#pragma once
// The rules of the login and connection messages that do not depend on the connection itself:
//   - builders: the login and re-login fill rule, the ping, the guest-binding requests, the
//     server-date request; a builder that refuses (a text longer than its field, an unparsable
//     game index) logs three lines and returns null, so nothing is sent;
//   - outcome tables: what a login, re-login, guest-data or guest-bind reply means (success, or
//     which box with which title, text and button keys, and what follows);
//   - pure decoders: maintenance minutes, the re-keying text and bytes, the server clock with its
//     30-second rule, the event dates of the server-date tail and what the reply leads to.
// The game server client's reply handlers apply them; the keys are looked up at display time.
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/OptionManager.h" // eLanguage
#include "game/messages/LoginMessages.gen.h"
#include "scripting-api/services/Application.h" // SystemLanguage

namespace game
{
// What the login takes from the platform bridge, the options and the device.
struct LoginFill
{
    brask::String* uid;        // the platform user id, or the guest uid when playing as a guest
    brask::String* did;        // the platform's device id
    brask::String* sessionKey; // the platform's session key
    brask::String* gameIndex;  // the platform's game index setting, a decimal number as text
    bool isGuest;
    brask::String* profileJson; // the platform's "user/me" answer; null when none was fetched
    brask::String* macAddress;
    eLanguage language; // the options' known language
    KestoEngine::SystemLanguage systemLanguage;
    brask::String* deviceModel;
    brask::String* operatingSystem;
    brask::String* gameVersion; // the version of the locally saved patch data
};

// The store code every login sends.
inline constexpr uint8_t c_nMarket = 2;
// The country sent when the profile has none.
inline constexpr const char* c_UnknownCountry = "XX";

// CS_Login / CS_DummyLogin filled by the one rule: every text as ASCII ("?" for other
// characters), "XX" without a profile country, nMarket 2, the upper-case ISO 639-2 code of the
// device language, the game index parsed. Null (after three log lines) when a text does not fit
// or the game index does not parse.
CS_Login* BuildLogin(const LoginFill& fill);
// The platform profile's "country" text; empty when there is no profile or no such text.
std::string ProfileCountry(brask::String* profileJson);
// Whether a platform reply is a JSON object whose "error_code" is 0.
bool IsErrorCodeSuccess(brask::String* json);
CS_DummyLogin* BuildDummyLogin(const LoginFill& fill);
// The platform's game index as the login sends it; raises FormatException / OverflowException.
int32_t ParseGameIndex(brask::String* text);

// Ticks of 100 ns since 0001-01-01 of the current local time.
int64_t PingTimestampNow();
CS_Ping* BuildPing(int64_t timestamp);

// ---- Reply outcomes
enum class eReplyFollowUp
{
    None,
    LoggedIn,          // mark logged in, ask for the daily event, mark the inventories not loaded
    ResendWaiting,     // re-login: mark the inventories not loaded, send the requests that waited
    QuitBox,           // a box whose button quits
    MaintenanceNotice, // the server maintenance notice
    ReconnectBox,      // a box whose one button reconnects and logs in again
    KeepPresentData,   // guest binding goes on as if the player kept the present data
    ChooseAccountBox,  // guest binding: the present or the existing account's data
    InfoBox,           // a box that only informs
    GuestBound,        // no longer a guest: reset the game client, clear flags, reload the title
};

struct ReplyOutcome
{
    eReplyFollowUp followUp;
    const char* titleKey; // null: the box has no title key of its own
    const char* textKey;
    const char* buttonKey; // null: the box's default button
    int32_t code;          // the reply's error code, for texts that show it
};

ReplyOutcome LoginOutcome(const SC_Login* reply);
ReplyOutcome DummyLoginOutcome(const SC_DummyLogin* reply);
// The reconnect box's text: the text of "error_network_1", ":" and the code in decimal.
brask::String* ReconnectBoxText(const ReplyOutcome& outcome);

// Whole minutes until the maintenance (seconds / 60, rounded down).
int32_t MaintenanceMinutes(const SC_Maintenance* notice);

// The re-keying tail: key_length bytes of Base64 text, cut at a zero byte, never past the frame.
brask::String* EncryptionKeyText(const SC_Encryption* reply, const uint8_t* frame, size_t frameLength);
// The key bytes; false when the text is no strict Base64.
bool EncryptionKeyBytes(brask::String* keyText, std::vector<uint8_t>& out);

// ---- Guest binding
CS_GuestExistData* BuildGuestExistData(brask::String* candidateUid);
CS_GuestBind* BuildGuestBind(brask::String* gameIndex, bool choseExistingAccount, brask::String* platformUid);
ReplyOutcome GuestExistDataOutcome(const SC_GuestExistData* reply);
// The two buttons of the choose-account box: "{0}\n{1}" with a nickname and a text key's text.
brask::String* ChooseAccountButtonText(brask::String* nickname, bool existing);
ReplyOutcome GuestBindOutcome(const SC_GuestBind* reply);

// ---- Server time and event dates
inline constexpr int64_t c_ServerClockToleranceSeconds = 30;
// The server's date and time of the reply; raises ArgumentOutOfRangeException for a field out of
// its range.
System::DateTime ServerDateOf(const SC_ServerDate* reply);
// The clock the client takes: the device's when the server differs by less than 30 seconds.
System::DateTime ChooseServerClock(System::DateTime server, System::DateTime device);

struct ServerEventDate
{
    int32_t listNum;
    System::DateTime start;
    System::DateTime end;
    BasicEventDate record; // as received
};
// The event dates of the tail: every record that fits in the frame, at most `count`. A date text
// that does not read stops the list there (the records before it stay).
std::vector<ServerEventDate> ReadEventDates(const SC_ServerDate* reply, const uint8_t* frame, size_t frameLength);

enum class eServerDateFollowUp
{
    None,
    OpenGoldPage, // list_num 100
    LoadSchedule, // list_num 0
};
inline constexpr int32_t c_ServerDateGoldPage = 100;
inline constexpr int32_t c_ServerDateSchedule = 0;
CS_ServerDate* BuildServerDate(int32_t listNum);
eServerDateFollowUp ServerDateFollowUp(const SC_ServerDate* reply);
} // namespace game
