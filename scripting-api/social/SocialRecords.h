#pragma once
// KestoEngine.SocialPlatforms.Impl: the plain records a social platform fills and hands to script
// callbacks (players, the local player, achievements and their descriptions, scores and
// leaderboards), and ILocalUser, the local player's interface. None of them calls the engine; the
// getters return the stored fields and no setter checks its value. ToString joins the fields with
// fixed separators; doubles and dates print in the runtime's invariant default forms.
#include <cstdint>

#include "scripting-api/social/SocialPlatforms.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class Texture2D;
}

namespace KestoEngine::SocialPlatforms
{
namespace Impl
{
class UserProfile : public IUserProfile
{
    BRASK_CLASS(UserProfile, IUserProfile)
public:
    brask::Ref<brask::String> m_UserName;
    brask::Ref<brask::String> m_ID;
    bool m_IsFriend;
    UserState m_State;
    brask::Ref<Texture2D> m_Image;

    // "Uninitialized", id "0", not a friend, offline, a new 32 × 32 image.
    void Ctor();
    void Ctor(brask::String* name, brask::String* id, bool isFriend, UserState state, Texture2D* image);
    static UserProfile* New();
    static UserProfile* New(brask::String* name, brask::String* id, bool isFriend, UserState state, Texture2D* image);

    brask::String* ToString() override;
    virtual brask::String* get_userName() { return m_UserName; }
    virtual brask::String* get_id() { return m_ID; }
    virtual bool get_isFriend() { return m_IsFriend; }
    virtual UserState get_state() { return m_State; }

    void SetUserName(brask::String* name) { m_UserName = name; }
    void SetUserID(brask::String* id) { m_ID = id; }
    void SetImage(Texture2D* image) { m_Image = image; }
};
} // namespace Impl

class ILocalUser : public Impl::UserProfile
{
    BRASK_CLASS(ILocalUser, Impl::UserProfile)
public:
    virtual void Authenticate(BoolCallback* callback) {}
    virtual bool get_authenticated() { return false; }
};

namespace Impl
{
class LocalUser : public ILocalUser
{
    BRASK_CLASS(LocalUser, ILocalUser)
public:
    brask::Ref<UserProfileArray> m_Friends;
    bool m_Authenticated;
    bool m_Underage;

    // A new player profile (UserProfile's defaults), signed out, with no friends.
    void Ctor();
    static LocalUser* New();

    // Asks the active platform to sign this player in; the answer comes through the callback.
    void Authenticate(BoolCallback* callback) override;
    bool get_authenticated() override { return m_Authenticated; }

    void SetFriends(UserProfileArray* friends) { m_Friends = friends; }
    void SetAuthenticated(bool value) { m_Authenticated = value; }
    void SetUnderage(bool value) { m_Underage = value; }
};

class Achievement : public IAchievement
{
    BRASK_CLASS(Achievement, IAchievement)
public:
    bool m_Completed;
    bool m_Hidden;
    System::DateTime m_LastReportedDate;
    brask::Ref<brask::String> m_id;
    double m_percentCompleted;

    void Ctor(brask::String* id, double percentCompleted, bool completed, bool hidden,
              System::DateTime lastReportedDate);
    // Not completed, not hidden, reported at DateTime.MinValue.
    void Ctor(brask::String* id, double percent);
    // Achievement("unknown", 0.0).
    void Ctor();
    static Achievement* New(brask::String* id, double percentCompleted, bool completed, bool hidden,
                            System::DateTime lastReportedDate);
    static Achievement* New(brask::String* id, double percent);
    static Achievement* New();

    brask::String* ToString() override;
    virtual brask::String* get_id() { return m_id; }
    virtual void set_id(brask::String* value) { m_id = value; }
    virtual double get_percentCompleted() { return m_percentCompleted; }
    virtual void set_percentCompleted(double value) { m_percentCompleted = value; }
    virtual bool get_completed() { return m_Completed; }
    virtual bool get_hidden() { return m_Hidden; }
    virtual System::DateTime get_lastReportedDate() { return m_LastReportedDate; }
};

class AchievementDescription : public IAchievementDescription
{
    BRASK_CLASS(AchievementDescription, IAchievementDescription)
public:
    brask::Ref<brask::String> m_Title;
    brask::Ref<Texture2D> m_Image;
    brask::Ref<brask::String> m_AchievedDescription;
    brask::Ref<brask::String> m_UnachievedDescription;
    bool m_Hidden;
    int32_t m_Points;
    brask::Ref<brask::String> m_id;

    void Ctor(brask::String* id, brask::String* title, Texture2D* image, brask::String* achievedDescription,
              brask::String* unachievedDescription, bool hidden, int32_t points);
    static AchievementDescription* New(brask::String* id, brask::String* title, Texture2D* image,
                                       brask::String* achievedDescription, brask::String* unachievedDescription,
                                       bool hidden, int32_t points);

    brask::String* ToString() override;
    virtual brask::String* get_id() { return m_id; }
    virtual void set_id(brask::String* value) { m_id = value; }
    virtual brask::String* get_title() { return m_Title; }
    virtual brask::String* get_achievedDescription() { return m_AchievedDescription; }
    virtual brask::String* get_unachievedDescription() { return m_UnachievedDescription; }
    virtual bool get_hidden() { return m_Hidden; }
    virtual int32_t get_points() { return m_Points; }

    void SetImage(Texture2D* image) { m_Image = image; }
};

class Score : public IScore
{
    BRASK_CLASS(Score, IScore)
public:
    System::DateTime m_Date;
    brask::Ref<brask::String> m_FormattedValue;
    brask::Ref<brask::String> m_UserID;
    int32_t m_Rank;
    brask::Ref<brask::String> m_leaderboardID;
    int64_t m_value;

    void Ctor(brask::String* leaderboardID, int64_t value, brask::String* userID, System::DateTime date,
              brask::String* formattedValue, int32_t rank);
    // User "0", now, no formatted value, rank -1.
    void Ctor(brask::String* leaderboardID, int64_t value);
    static Score* New(brask::String* leaderboardID, int64_t value, brask::String* userID, System::DateTime date,
                      brask::String* formattedValue, int32_t rank);
    static Score* New(brask::String* leaderboardID, int64_t value);

    brask::String* ToString() override;
    virtual brask::String* get_leaderboardID() { return m_leaderboardID; }
    virtual void set_leaderboardID(brask::String* value) { m_leaderboardID = value; }
    virtual int64_t get_value() { return m_value; }
    virtual void set_value(int64_t value) { m_value = value; }
};

class Leaderboard : public ILeaderboard
{
    BRASK_CLASS(Leaderboard, ILeaderboard)
public:
    bool m_Loading;
    brask::Ref<IScore> m_LocalUserScore;
    uint32_t m_MaxRange;
    brask::Ref<ScoreArray> m_Scores;
    brask::Ref<brask::String> m_Title;
    brask::Ref<StringArray> m_UserIDs;
    brask::Ref<brask::String> m_id;
    UserScope m_userScope;
    Range m_range;
    TimeScope m_timeScope;

    // Id and title "Invalid", ranks 1 to 10, everyone, all time, no scores.
    void Ctor();
    static Leaderboard* New();

    // Raises NullReferenceException when the scores or the user ids were set to null.
    brask::String* ToString() override;
    brask::String* get_id() override { return m_id; }
    UserScope get_userScope() override { return m_userScope; }
    Range get_range() override { return m_range; }
    TimeScope get_timeScope() override { return m_timeScope; }
    virtual void set_id(brask::String* value) { m_id = value; }
    virtual void set_userScope(UserScope value) { m_userScope = value; }
    virtual void set_range(Range value) { m_range = value; }
    virtual void set_timeScope(TimeScope value) { m_timeScope = value; }

    void SetLocalUserScore(IScore* score) { m_LocalUserScore = score; }
    void SetMaxRange(uint32_t maxRange) { m_MaxRange = maxRange; }
    void SetScores(ScoreArray* scores) { m_Scores = scores; }
    void SetTitle(brask::String* title) { m_Title = title; }
};
} // namespace Impl

// DateTime's invariant default text, "MM/dd/yyyy HH:mm:ss".
std::string DateText(System::DateTime date);
// The text of a double in the runtime's default form ("R"-like round trip, invariant culture).
std::string DoubleText(double value);
} // namespace KestoEngine::SocialPlatforms
