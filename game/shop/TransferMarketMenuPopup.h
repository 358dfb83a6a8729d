#pragma once
// TransferMarketMenuPopup: the lobby's small market menu. Opening it asks for both markets' states
// (the event scout's first, then the GP scout's); each answer shows and slides in its market's box
// with how long its season still runs, counted down on the fixed update. The event box's way in
// works only while the event is open. Either box's button closes the menu and opens the market
// screen on its tab.
#include <cstdint>

#include "game/messages/Records.gen.h" // eTransferMarketType
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class GameObject;
} // namespace KestoEngine

namespace zunda
{
class UIButton;
class UILabel;
class UISlider;
class UISprite;
} // namespace zunda

namespace game
{
class SC_EventScoutInfo;
class SC_TransferUpdate;

class TransferMarketMenuPopup : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(TransferMarketMenuPopup, KestoEngine::ZedaDurerurod)
public:
    static constexpr uint32_t SeasonTermSec = 604800;
    // The wait between two looks for both answers.
    static constexpr float kWaitStep = 0.1f;
    // The trigger tutorial's step that the GP scout's button moves on.
    static constexpr int32_t kScoutTriggerStep = 4;

    uint32_t SeasonTermSecForEvent;
    brask::Ref<KestoEngine::GameObject> m_GPInfoBox;
    brask::Ref<KestoEngine::GameObject> m_EVInfoBox;
    brask::Ref<zunda::UISprite> m_MainEventIcon;
    brask::Ref<zunda::UISprite> m_SubEventIcon;
    brask::Ref<zunda::UIButton> m_EVBtn;
    brask::Ref<zunda::UISlider> m_GPSlider;
    brask::Ref<zunda::UISlider> m_EVSlider;
    brask::Ref<zunda::UILabel> m_RemainGPTime;
    brask::Ref<zunda::UILabel> m_RemainEVTime;
    bool m_IsWaiting;
    bool m_IsEVInfoReceived;
    bool m_IsGPInfoReceived;

    void Ctor();
    void Open(bool flag);
    void OnEnable();
    void OnDisable();
    void FixedUpdate() { UpdateEndTime(); }
    void AppBackButtonClick() { Open(false); }
    void OnClickGoGpScout();
    void OnClickGoEventScout();
    void OnRecv_SC_TransferUpdate(SC_TransferUpdate* msg);
    void OnRecv_SC_EventScoutInfo(SC_EventScoutInfo* msg);
    brask::Enumerator WaitReceiving();
    void UpdateEndTime();
    // A season's bar (the elapsed share of `length` seconds) and its time left until `end`; the
    // market screen shows its seasons the same way.
    static void ShowSeason(zunda::UISlider* slider, zunda::UILabel* label, System::DateTime end, uint32_t length);

    bool get_HasEndTime() const { return m_HasEndTime; }
    System::DateTime get_EndTime() const { return m_EndTime; }
    bool get_HasEndTimeForEvent() const { return m_HasEndTimeForEvent; }
    System::DateTime get_EndTimeForEvent() const { return m_EndTimeForEvent; }

private:
    // Shows the box and plays its slide forward from its start.
    static void SlideIn(KestoEngine::GameObject* box);

    bool m_HasEndTime;
    System::DateTime m_EndTime;
    bool m_HasEndTimeForEvent;
    System::DateTime m_EndTimeForEvent;
};
} // namespace game
