#pragma once
// KestoEngine.Social: the platform's game service as scripts see it: the local player and its
// sign-in, achievement progress and leaderboard score reports, and the Game Center platform's own
// completion banner switch (GameCenterPlatform, which reaches the service through its banner hook).
//
// No game service runs on this machine, so the service behind these calls is a recording one
// (social::GameService): it keeps every request in order, answers a sign-in with the result a test
// or the settings chose, lets reports fail when switched to, and hands each answer to its callback
// later, on the main thread, one queued answer per frame at the player loop's game-service step,
// as the platform's own answers arrive.
#include <cstdint>
#include <string>
#include <vector>

#include "scripting-api/social/GameCenterPlatform.h" // the banner switch
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
// System.Action<bool>: the answer of a sign-in or a report.
class BoolAction : public System::MulticastDelegate
{
    BRASK_CLASS(BoolAction, System::MulticastDelegate)
public:
    void Invoke(bool value);
    // A delegate calling the named one-argument method of `target`, or the static one of `klass`.
    static BoolAction* Create(brask::Object* target, const char* methodName);
    static BoolAction* CreateStatic(BraskClass* klass, const char* methodName);
};

// The local player of the game service (ILocalUser).
class LocalUser : public brask::Object
{
    BRASK_CLASS(LocalUser, brask::Object)
public:
    bool get_authenticated();
    // Starts the sign-in; the callback gets the result on a later frame.
    void Authenticate(BoolAction* callback);
};

class Social : public brask::Object
{
    BRASK_CLASS(Social, brask::Object)
public:
    static LocalUser* get_localUser();
    // Progress in percent (100 completes the achievement).
    static void ReportProgress(brask::String* achievementID, double progress, BoolAction* callback);
    static void ReportScore(int64_t score, brask::String* board, BoolAction* callback);
};

} // namespace KestoEngine

namespace social
{
// One request the game service received, in arrival order.
struct Request
{
    std::string op; // "Authenticate", "ReportProgress", "ReportScore" or "ShowBanner"
    std::string id; // the achievement or board id
    double progress = 0.0;
    int64_t score = 0;
    bool value = false; // the banner switch
    friend bool operator==(const Request&, const Request&) = default;
};

// The recording game service.
struct GameService
{
    // What a sign-in answers (the player signed in or not).
    bool signInSucceeds = true;
    // Reports answer failure while set.
    bool reportsFail = false;
    // The local player's state: set when a successful sign-in answer is delivered.
    bool authenticated = false;
    bool completionBanner = false;
    std::vector<Request> requests;
};
GameService& Service();
// Answers waiting for delivery.
size_t PendingAnswers();
// Delivers the oldest waiting answer (the player loop's step calls it once a frame); false when
// none waited.
bool DeliverOneAnswer();
// Installs the delivery step in the player loop (done on the first request as well).
void InstallLoopStep();
// A fresh service: nothing recorded, nothing waiting, signed out, default results.
void ResetForTests();
} // namespace social
