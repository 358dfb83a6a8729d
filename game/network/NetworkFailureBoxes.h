#pragma once
// What the player sees when the game server does not answer:
//   - NetworkWaitUI: the root of the wait indicator's panel; its m_SpinObject is the indicator
//     that NetworkManager shows and hides;
//   - CCheckNetResponse: the watchdog on the indicator. It counts the seconds the indicator has
//     been showing; past 5.0 s with a request awaited it opens the retry box (only pings
//     awaited) or the network error box (anything else: every wait is cleared and the box's
//     button ends the session); the same box tells of an awaited reply that arrived but could
//     not be read;
//   - MsgBoxNetworkRetry: closes the connection, checks the line every 10 s in the background
//     (BAD, UNSTABLE, GOOD by the round trip of a ping) and offers retry or restart.
#include <cstdint>

#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/Coroutine.h"

namespace KestoEngine
{
class GameObject;
class Transform;
} // namespace KestoEngine

namespace game
{
class MsgBoxNetworkRetry;

// The prefabs NetworkManager.Start instantiates: the wait indicator's panel, the network error box
// and the retry box.
constexpr const char* kNetworkWaitPanelPrefabPath = "Prefab/Loading/NetworkWaitPanel";
constexpr const char* kNetworkMsgBoxPrefabPath = "Prefab/Loading/NetworkMsgBox";
constexpr const char* kNetworkMsgBoxRetryPrefabPath = "Prefab/Loading/NetworkMsgBoxRetry";

enum class eNetworkState : int32_t
{
    BAD = 0,
    UNSTABLE = 1,
    GOOD = 2,
};

class NetworkWaitUI : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(NetworkWaitUI, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<KestoEngine::GameObject> m_SpinObject;
    void Awake();
};

class CCheckNetResponse : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CCheckNetResponse, KestoEngine::ZedaDurerurod)
public:
    static constexpr float c_fServerDelayTime = 5.0f;

    brask::Ref<MsgBoxYNBehaviour> m_NetExceptionMsgBox;
    brask::Ref<MsgBoxNetworkRetry> m_NetRetryMsgBox;
    float fLocalTime;

    void OnEnable() { fLocalTime = 0.0f; }
    void OnDisable() { fLocalTime = 0.0f; }
    // Either box is showing.
    bool OpenMsgBox();
    void FixedUpdate();
    // Every wait is cleared and the network error box opens with the text of `descKey`; its
    // button ends the session (OkClickNotResponse).
    void EndSessionWithBox(const char* descKey);
    // The error box's button: the session ends and the login scene loads.
    void OkClickNotResponse();
};

class MsgBoxNetworkRetry : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MsgBoxNetworkRetry, KestoEngine::ZedaDurerurod)
public:
    static constexpr float UpdateStateInterval = 10.0f;
    // A ping answered within this many 100-ns ticks (one second) is a good line.
    static constexpr int64_t kGoodRoundTripTicks = 10'000'000;

    brask::Ref<KestoEngine::Transform> m_StateParent;
    eNetworkState CurNetworkState;
    bool IsReqUpdateState;

    bool IsShown();
    void Open();
    void SetState(eNetworkState state);
    brask::Enumerator UpdateStateRoutine();
    void OnRecvPing(int64_t timeStamp);
    void OnClickRetryBtn();
    void OnClickRestartBtn();
    void AppBackButtonClick() {}
    void OnEnable();
    void OnDisable();
};
} // namespace game
BRASK_ENUM(game::eNetworkState)
