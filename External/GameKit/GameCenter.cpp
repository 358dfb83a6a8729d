/*
 * Signs the local player in, loads friends, other players and their photos through GameKit, and
 * hands the results to static methods of one script class, found by name. Results travel by two
 * routes: InvokeGameCenterCallback calls the script on the current thread through Deliver, while
 * TriggerCallbackOnMainThread stores a name and an integer in a locked queue that
 * ExecuteGameCenterCallbacks empties one entry per call. Player records and photos take the direct
 * route and the signal ending a running load takes the queue, so the data is there before the end
 * arrives. The queue, the single GcLocalUser and the table of looked-up classes are shared by the
 * whole process.
 */
#include "External/GameKit/GameCenter.h"

#include <deque>
#include <mutex>
#include <utility>

#include "External/GameKit/GameCenterInternal.h"
#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Graphics/ImageConversion.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/ScriptingThreadAttach.h"
#include "Runtime/Scripting/Scripting_Brask.h"
#include "Runtime/Threads/Thread.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/social/GameCenterRecords.h"
#include "stand-ins/gamekit/GameKit.h"
#include "stand-ins/uikit/Foundation.h"

namespace GameCenter
{
namespace
{
using KestoEngine::SocialPlatforms::GameCenter::GcUserProfileData;

constexpr const char* kGameKitBundle = "/System/Library/Frameworks/GameKit.framework";
constexpr const char* kRecordsNamespace = "KestoEngine.SocialPlatforms.GameCenter";
constexpr int kEmptyImageSide = 76;
constexpr int kTextureFormatARGB32 = 5;
constexpr int kBoolTypeCode = 2;

// Owns a copy of the method name, so an entry may outlive the caller's string. A value equal to
// kNoArgument means a call without arguments, so that number can't be sent as a real argument
// through the queue.
struct QueuedCallback
{
    std::string name;
    int value;
};

std::recursive_mutex s_callbackQueueMutex;
// Callers hold s_callbackQueueMutex for as long as they use the returned reference. The deque is
// allocated once and never deleted, so no static destructor takes it away while a kit thread may
// still be queueing at exit.
std::deque<QueuedCallback>& Queue()
{
    static auto* queue = new std::deque<QueuedCallback>();
    return *queue;
}

// Returns a reference to the pointer itself, which lets GetInstance and ResetForTests assign it.
GcLocalUser*& Instance()
{
    static GcLocalUser* instance = nullptr;
    return instance;
}

// Tries the cached common classes, then a lookup by full name, then the assembly image. Null when
// all three fail, which Invocation turns into an empty invocation.
ScriptingClass* PlatformClass()
{
    ScriptingClass* klass = GetCommonScriptingClasses().gameCenter;
    if (klass == nullptr)
        klass = scripting_class_from_fullname(kEngineAssemblyName, kRecordsNamespace, "GameCenterPlatform");
    if (klass == nullptr)
    {
        // Before the script manager is up: straight from the engine's assembly.
        ScriptingImage* image = scripting_assembly_open_image(scripting_domain_get(), kEngineAssemblyName);
        klass = image != nullptr ? scripting_class_from_name(image, kRecordsNamespace, "GameCenterPlatform") : nullptr;
    }
    return klass;
}

// The invocation of the platform class's static method `name`, or one whose method is null.
ScriptingInvocation Invocation(const char* name)
{
    ScriptingClass* klass = PlatformClass();
    return klass != nullptr ? ScriptingInvocation(klass, name) : ScriptingInvocation();
}

// Shared path of the InvokeGameCenterCallback overloads. The attach comes first because both the
// method lookup and the argument objects belong to the script runtime, and it lasts until Invoke
// has returned. `add` runs before the call on this same stack, so pointers to the caller's locals
// stay valid throughout.
template <class AddArguments> void Deliver(const char* name, AddArguments&& add)
{
    ScopedThreadAttach attach(CurrentDomain(), ScopedThreadAttach::WhenFull::WaitForEntry);
    ScriptingInvocation invocation = Invocation(name);
    // A name with no matching script method is dropped silently, and `add` is not run.
    if (invocation.method.IsNull())
        return;
    add(invocation);
    invocation.Invoke();
}

// Absent text becomes a null script string, while present but empty text becomes a real empty
// string object.
ScriptingString* NewString(const OptionalText& text)
{
    return text ? reinterpret_cast<ScriptingString*>(brask::String::New(*text)) : nullptr;
}

// Ends a friends (true) or users load.
void EndPlayersLoad(bool friends)
{
    if (friends)
        TriggerCallbackOnMainThread("TriggerFriendsCallbackWrapper", 1);
    else
        TriggerCallbackOnMainThread("TriggerUsersCallbackWrapper");
}
} // namespace

// Prefers the domain remembered when the local user was created, so kit threads attach to that
// one. It reads Instance() rather than GetInstance(), so that asking for the domain never creates
// the user.
ScriptingDomain* CurrentDomain()
{
    GcLocalUser* user = Instance();
    return user != nullptr && user->Domain() != nullptr ? user->Domain() : scripting_domain_get();
}

void Log(const std::string& line)
{
    // The line goes in as an argument, not as the format, so a percent sign in it is printed as it
    // stands.
    NSLog("%s", line.c_str());
}

std::string ErrorText(const NSErrorPtr& error)
{
    return error != nullptr ? error->localizedDescription() : std::string("(null)");
}

// ---- classes -------------------------------------------------------------------------------

GameKitClasses& Classes()
{
    static GameKitClasses classes;
    return classes;
}

// The result speaks for the local player's class alone: other entries may still be null after
// true, which is why users of another class ask Resolved for it.
bool InitGCClasses()
{
    GameKitClasses& c = Classes();
    if (c.looked)
        return c.localPlayer != nullptr;
    // Set before the bundle is tried, so a failed load is remembered too: later calls return false
    // from the check above without touching the bundle again.
    c.looked = true;
    std::shared_ptr<NSBundle> bundle = NSBundle::bundleWithPath(kGameKitBundle);
    if (bundle == nullptr || !bundle->load())
        return false;
    c.leaderboardViewController = NSClassFromString("GKLeaderboardViewController");
    c.score = NSClassFromString("GKScore");
    c.achievement = NSClassFromString("GKAchievement");
    c.achievementDescription = NSClassFromString("GKAchievementDescription");
    c.leaderboard = NSClassFromString("GKLeaderboard");
    c.player = NSClassFromString("GKPlayer");
    c.achievementViewController = NSClassFromString("GKAchievementViewController");
    c.localPlayer = NSClassFromString("GKLocalPlayer");
    return c.localPlayer != nullptr;
}

// Takes a pointer to member, as in Resolved(&GameKitClasses::player), and runs the lookup if it
// hasn't happened yet. After the lookup a null entry stays null, so the answer is false from then
// on.
bool Resolved(Class* GameKitClasses::*which)
{
    if (Classes().*which == nullptr && !Classes().looked)
        InitGCClasses();
    return Classes().*which != nullptr;
}

// ---- delivery ------------------------------------------------------------------------------

void InvokeGameCenterCallback(const char* name)
{
    Deliver(name, [](ScriptingInvocation&) {});
}

void InvokeGameCenterCallback(const char* name, int value)
{
    // The script method's own signature decides the argument's type: 1 reaches a bool parameter as
    // true and an int parameter as 1. The argument count is tested first, so a method without
    // parameters is never asked for the type of its argument 0.
    Deliver(name, [value](ScriptingInvocation& invocation) {
        // A bool parameter takes 0/1 as false/true.
        const bool asBool =
            scripting_method_get_argument_count(invocation.method) > 0 &&
            scripting_type_get_type(scripting_method_get_nth_argumenttype(invocation.method, 0)) == kBoolTypeCode;
        if (asBool)
            invocation.AddBoolean(value != 0);
        else
            invocation.AddInt(value);
    });
}

void InvokeGameCenterCallback(const char* name, ScriptingArray* array)
{
    Deliver(name, [array](ScriptingInvocation& invocation) { invocation.AddArray(array); });
}

void InvokeGameCenterCallback(const char* name, ScriptingObject* object, int index)
{
    Deliver(name, [object, index](ScriptingInvocation& invocation) {
        invocation.AddObject(object);
        invocation.AddInt(index);
    });
}

// Pointers other than ScriptingObject*, such as &record in LoadPlayers, convert to void* and land
// in this overload, which passes the struct they point to. The record only has to live until this
// call returns.
void InvokeGameCenterCallback(const char* name, void* record, int index)
{
    Deliver(name, [record, index](ScriptingInvocation& invocation) {
        invocation.AddStruct(record);
        invocation.AddInt(index);
    });
}

void TriggerCallbackOnMainThread(const char* name, int value)
{
    std::lock_guard<std::recursive_mutex> lock(s_callbackQueueMutex);
    Queue().push_back(QueuedCallback{name, value});
}

void TriggerCallbackOnMainThread(const char* name)
{
    TriggerCallbackOnMainThread(name, kNoArgument);
}

// With entries A and B queued, the first call delivers A and the next one B. An empty queue makes
// the call a no-op.
void ExecuteGameCenterCallbacks()
{
    QueuedCallback entry{};
    {
        std::lock_guard<std::recursive_mutex> lock(s_callbackQueueMutex);
        if (Queue().empty())
            return;
        // Taken off first: an entry the script queues during delivery waits for a later frame.
        entry = std::move(Queue().front());
        Queue().pop_front();
    }
    // Delivered without the queue's lock: the script's callback asks the kit about its player under
    // the kit's own lock, which the kit's threads hold while they queue callbacks.
    if (entry.value == kNoArgument)
        InvokeGameCenterCallback(entry.name.c_str());
    else
        InvokeGameCenterCallback(entry.name.c_str(), entry.value);
}

// An entry being delivered is no longer counted, because it leaves the queue before its script
// method runs.
size_t QueuedCallbacksForTests()
{
    std::lock_guard<std::recursive_mutex> lock(s_callbackQueueMutex);
    return Queue().size();
}

// ---- images --------------------------------------------------------------------------------

namespace
{
// Returns a texture that is ready to be wrapped for scripts, or null. When InitTexture fails the
// produced object is destroyed here, so callers have nothing to clean up.
Texture2D* NewTexture(int width, int height)
{
    auto* texture = static_cast<Texture2D*>(Object::Produce(ClassID(Texture2D)));
    texture->Reset();
    if (!texture->InitTexture(width, height, static_cast<TextureFormat>(kTextureFormatARGB32), 0, 1))
    {
        DestroySingleObject(texture);
        return nullptr;
    }
    texture->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return texture;
}
} // namespace

ScriptingObject* GCImageToTexture2D(UIImage* image)
{
    if (image == nullptr)
        return CreateEmptyUserImage();
    // The casts cut off fractions: a width of 75.5 gives 75.
    Texture2D* texture = NewTexture(static_cast<int>(image->size().width), static_cast<int>(image->size().height));
    if (texture == nullptr)
        return nullptr;
    const std::vector<uint8_t> png = UIImagePNGRepresentation(image);
    LoadMemoryBufferIntoTexture(*texture, png.data(), png.size(), kLoadImageUncompressed, false);
    return reinterpret_cast<ScriptingObject*>(Scripting::ScriptingWrapperFor(texture));
}

ScriptingObject* CreateEmptyUserImage()
{
    Texture2D* texture = NewTexture(kEmptyImageSide, kEmptyImageSide);
    return texture != nullptr ? reinterpret_cast<ScriptingObject*>(Scripting::ScriptingWrapperFor(texture)) : nullptr;
}

// A photo wins even when an error comes with it. With neither photo nor error, the null goes on to
// GCImageToTexture2D, which answers with the empty image as well.
ScriptingObject* PhotoResult(const UIImagePtr& photo, const NSErrorPtr& error)
{
    // Only an error without a photo gives the empty image.
    if (photo == nullptr && error != nullptr)
        return CreateEmptyUserImage();
    return GCImageToTexture2D(photo.get());
}

// ---- the local player ----------------------------------------------------------------------

GcLocalUser::GcLocalUser() : m_Domain(scripting_domain_get())
{
    // Supported from system 4.1 on, with the local player's class.
    m_Supported = InitGCClasses() && CompareVersions(UIDevice::currentDevice()->systemVersion(), "4.1") >= 0;
}

// Created on first use and kept until ResetForTests, so the support check and the domain are
// settled once, at that moment.
GcLocalUser* GcLocalUser::GetInstance()
{
    if (Instance() == nullptr)
        Instance() = new GcLocalUser();
    return Instance();
}

void GcLocalUser::ResetForTests()
{
    if (Instance() != nullptr)
    {
        // The class has no destructor that frees the handle, so it must be released before the
        // delete.
        if (Instance()->m_Image != 0)
            scripting_gchandle_free(Instance()->m_Image);
        delete Instance();
        Instance() = nullptr;
    }
    // A fresh table also clears `looked`, so the next InitGCClasses searches again.
    Classes() = GameKitClasses();
}

// The object keeps one handle at a time: the previous one is freed before the new one is stored,
// and null leaves 0, meaning no image.
void GcLocalUser::SetUserImage(ScriptingObject* image)
{
    if (m_Image != 0)
        scripting_gchandle_free(m_Image);
    m_Image = image != nullptr ? scripting_gchandle_new(image) : 0;
}

// Answers through AuthenticateCallbackWrapper with 1 or 0. An unsupported system and a player
// already signed in are answered directly, before this method returns; the outcome of a real
// sign-in is queued and arrives with a later ExecuteGameCenterCallbacks.
void GcLocalUser::Authenticate()
{
    if (!m_Supported)
    {
        InvokeGameCenterCallback("AuthenticateCallbackWrapper", 0);
        return;
    }
    std::shared_ptr<GKLocalPlayer> player = GKLocalPlayer::localPlayer();
    if (player->isAuthenticated())
    {
        InvokeGameCenterCallback("AuthenticateCallbackWrapper", 1);
        return;
    }
    // The handler ignores the error it is given and asks the player again, so isAuthenticated
    // alone decides the outcome.
    player->authenticateWithCompletionHandler([player](NSErrorPtr) {
        if (!player->isAuthenticated())
        {
            TriggerCallbackOnMainThread("AuthenticateCallbackWrapper", 0);
            return;
        }
        // Success is queued only after the photo has been stored, so a script that asks for the
        // user image in its callback finds it. A failed photo load still signs in, with the empty
        // image in its place.
        player->loadPhotoForSize(0, [](UIImagePtr photo, NSErrorPtr error) {
            ScopedThreadAttach attach(CurrentDomain(), ScopedThreadAttach::WhenFull::WaitForEntry);
            GcLocalUser::GetInstance()->SetUserImage(PhotoResult(photo, error));
            TriggerCallbackOnMainThread("AuthenticateCallbackWrapper", 1);
        });
    });
}

bool GcLocalUser::GetAuthenticated()
{
    // m_Supported is tested first here and in the getters below, so GKLocalPlayer is not touched
    // when its class is missing.
    return m_Supported && GKLocalPlayer::localPlayer()->isAuthenticated();
}

std::string GcLocalUser::GetUserName()
{
    return m_Supported ? GKLocalPlayer::localPlayer()->alias.value_or("") : std::string();
}

std::string GcLocalUser::GetUserID()
{
    return m_Supported ? GKLocalPlayer::localPlayer()->playerID.value_or("") : std::string();
}

bool GcLocalUser::GetIsUnderage()
{
    return m_Supported && GKLocalPlayer::localPlayer()->isUnderage();
}

ScriptingObject* GcLocalUser::GetUserImage()
{
    // The handle may exist while its target is gone, so the target is checked too before it is
    // returned.
    if (GetAuthenticated() && m_Image != 0)
        if (ScriptingObject* image = scripting_gchandle_get_target(m_Image))
            return image;
    ScriptingObject* image = CreateEmptyUserImage();
    // Storing the placeholder lets later calls return the same object while the player is signed
    // in. Signed out, the test above fails, so each call makes a new texture and replaces the
    // stored image.
    SetUserImage(image);
    return image;
}

void GcLocalUser::LoadFriends()
{
    // Signed out, the friends' end answers 0 at once: that is the method the script side waits on
    // (a "FriendsCallbackWrapper" has no script method and would never answer).
    if (GetAuthenticated())
        PlayerWrapper::LoadFriends();
    else
        InvokeGameCenterCallback("TriggerFriendsCallbackWrapper", 0);
}

// A null array gives an empty list, which LoadPlayers ends at once without asking the kit.
void GcLocalUser::LoadUsers(ScriptingArray* ids)
{
    std::vector<std::string> identifiers;
    if (ids != nullptr)
        for (uintptr_t i = 0; i < scripting_array_length(ids); ++i)
        {
            // The array holds references, so the element pointer is the address of a slot and has
            // to be dereferenced to reach the string. A null entry becomes an empty identifier,
            // not a skipped one.
            auto* text = *static_cast<ScriptingString**>(scripting_array_element_ptr(ids, i, sizeof(void*)));
            identifiers.push_back(text != nullptr ? scripting_cpp_string_for(text) : std::string());
        }
    PlayerWrapper::LoadUsers(identifiers);
}

// ---- friends and users ---------------------------------------------------------------------

namespace
{
// Shared by friends and users; the flag picks the script methods. For two players the script sees
// the clear call with 2, then a record for index 0 and one for index 1, each photo under its
// player's index, and finally the queued end. Exits before that point also go through
// EndPlayersLoad, so the script isn't left waiting.
void LoadPlayers(const std::optional<std::vector<std::string>>& identifiers, bool friends)
{
    if (!identifiers || identifiers->empty() || !Resolved(&GameKitClasses::player))
    {
        EndPlayersLoad(friends);
        return;
    }
    GKPlayer::loadPlayersForIdentifiers(
        *identifiers, [friends](std::optional<std::vector<std::shared_ptr<GKPlayer>>> players, NSErrorPtr error) {
            if (error != nullptr || !players)
            {
                EndPlayersLoad(friends);
                return;
            }
            ScopedThreadAttach attach(CurrentDomain(), ScopedThreadAttach::WhenFull::WaitForEntry);
            const int count = static_cast<int>(players->size());
            InvokeGameCenterCallback(friends ? "ClearFriends" : "ClearUsers", count);
            // The end is normally raised by the last photo, and with no players there is none, so
            // the load has to be ended here.
            if (count == 0)
            {
                EndPlayersLoad(friends);
                return;
            }
            // Each load counts its own photos: a friends and a users load may be out at once, and
            // one counter for both would end one too early and the other never.
            auto photos = std::make_shared<std::atomic<int>>(0);
            for (int i = 0; i < count; ++i)
            {
                const std::shared_ptr<GKPlayer>& player = (*players)[static_cast<size_t>(i)];
                GcUserProfileData record{};
                record.userName = reinterpret_cast<brask::String*>(NewString(player->alias));
                record.userID = reinterpret_cast<brask::String*>(NewString(player->playerID));
                record.isFriend = player->isFriend ? 1 : 0;
                // Sent before this player's photo is requested, so the image call for index i
                // always finds its record already delivered.
                InvokeGameCenterCallback(friends ? "SetFriends" : "SetUser", &record, i);
                player->loadPhotoForSize(0, [friends, count, i, photos](UIImagePtr photo, NSErrorPtr photoError) {
                    ScopedThreadAttach photoAttach(CurrentDomain(), ScopedThreadAttach::WhenFull::WaitForEntry);
                    // The image is delivered before the counter goes up, so whichever handler ends
                    // the load knows that the other images were delivered too. fetch_add returns
                    // the old value: with count 3 the handlers see 0, 1 and 2, and only 2 + 1
                    // equals 3. Failed photos count as well. The shared_ptr keeps the counter
                    // alive after the outer handler has returned.
                    InvokeGameCenterCallback(friends ? "SetFriendImage" : "SetUserImage",
                                             PhotoResult(photo, photoError), i);
                    // The last photo in ends the load.
                    if (photos->fetch_add(1) + 1 == count)
                        EndPlayersLoad(friends);
                });
            }
        });
}
} // namespace

// The kit first gives only identifiers; LoadPlayers then turns them into players. A missing or
// empty list ends the load there.
void PlayerWrapper::LoadFriends()
{
    if (!Resolved(&GameKitClasses::localPlayer))
        return;
    GKLocalPlayer::localPlayer()->loadFriendsWithCompletionHandler(
        [](std::optional<std::vector<std::string>> ids, NSErrorPtr) { LoadPlayers(ids, true); });
}

void PlayerWrapper::LoadUsers(const std::vector<std::string>& identifiers)
{
    LoadPlayers(identifiers, false);
}

// The queue's lock is released before the other resets run, so they don't execute under it.
void ResetForTests()
{
    {
        std::lock_guard<std::recursive_mutex> lock(s_callbackQueueMutex);
        Queue().clear();
    }
    ResetAchievementsForTests();
    GcLocalUser::ResetForTests();
}
} // namespace GameCenter
