#pragma once
// GachaScenePanel: the gacha screen, the sub-scene loaded over the main menu with the rare tab
// and the friend-point tab, the pity gauge and the draw performance page; and the state of the
// current gacha event, kept at class level so that it outlives the sub-scene (the gacha replies
// write it before the screen loads; times are seconds on the local clock).
//
// MsgBoxPatPatHelp: the pity help popup's back action.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class GameObject;
} // namespace KestoEngine
namespace zunda
{
class TweenColor;
class UICheckbox;
class UISlider;
} // namespace zunda

namespace game
{
class GachaPerformPage;
class MsgBoxCardList;
class SC_Gacha;
class TabPageBehaviour;

// The local clock in seconds, as the event state keeps its times, and such a time as a date-time.
double GachaLocalNow();
System::DateTime GachaLocalTime(double seconds);

class GachaScenePanel : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(GachaScenePanel, KestoEngine::ZedaDurerurod)
public:
    using ObjectList = System::Collections::Generic::List<brask::Ref<KestoEngine::GameObject>>;
    using CheckboxList = System::Collections::Generic::List<brask::Ref<zunda::UICheckbox>>;

    static constexpr int32_t GachaCashCost = 30;
    static constexpr int32_t GachaFPCost = 200;
    static constexpr int32_t SeasonTermSec = 604800;
    static constexpr int32_t FreeGachaTermSec = 259200;
    static constexpr int32_t FreeFriendGachaTermSec = 86400;
    static constexpr int32_t PatPatGachaMaxCount = 43;

    // ---- The event state
    static inline int32_t GachaEventIndex = 0;    // SC_Gacha_Page.index: the GachaEvent row
    static inline int32_t FeaturedManager = 0;    // the manager the friend-point gacha offers
    static inline double EventEnd = 0;            // when the event period ends
    static inline double NextFreeGacha = 0;       // when the next free rare draw is allowed
    static inline double NextFreeFriendGacha = 0; // when the next free friend-point draw is allowed
    static inline int32_t PatPatCount = 0;        // draws without a 5-star card
    // The chances of the 5- and 4-star grades of the current event, in percent.
    static inline float Percent5Star = 0;
    static inline float Percent4Star = 0;
    // The stone item a manager skill produced, while the manager screen waits to show it (0: none).
    static inline int32_t VornStoneProduceID = 0;

    static float get_Percent3Star() { return 100.0f - Percent5Star - Percent4Star; }
    // A free draw is due when its stored time is not later than now.
    static bool IsFreeGachaTime(double now) { return NextFreeGacha <= now; }
    static bool IsFreeFriendGachaTime(double now) { return NextFreeFriendGacha <= now; }
    static bool IsFullPatPat() { return PatPatCount > PatPatGachaMaxCount - 1; }
    static bool IsFull11PatPat() { return PatPatCount > PatPatGachaMaxCount - 11; }
    // The live screen, or null. Held in the header, so that the message boxes below the shop reach
    // the screen without linking it.
    static GachaScenePanel* get_Instance() { return brask::IsAlive(s_Instance) ? s_Instance : nullptr; }
    static void set_Instance(GachaScenePanel* screen) { s_Instance = screen; }
    // The state as a fresh process starts (no screen either).
    static void ResetStateForTests();

    // ---- The screen
    brask::Ref<zunda::UICheckbox> m_RareGachaRadioBtn;
    brask::Ref<KestoEngine::GameObject> m_RareGachaRadioBtnActiveCtrlsObj;
    brask::Ref<zunda::UICheckbox> m_FriendGachaRadioBtn;
    brask::Ref<KestoEngine::GameObject> m_FriendGachaRadioBtnActiveCtrlsObj;
    brask::Ref<TabPageBehaviour> m_RareGachaTab;
    brask::Ref<TabPageBehaviour> m_FriendGachaTab;
    brask::Ref<GachaPerformPage> m_PerformPage;
    brask::Ref<MsgBoxCardList> m_MsgBoxCardList;
    brask::Ref<KestoEngine::GameObject> PrefabMentSoundPopup;
    brask::Ref<KestoEngine::GameObject> m_PatPatObj;
    brask::Ref<zunda::UISlider> m_PatPatSlider;
    brask::Ref<zunda::TweenColor> m_PatPatFulleff;
    brask::Ref<ObjectList> m_PatPatFullObj;
    brask::Ref<KestoEngine::GameObject> m_PatPatInfoPopup;
    brask::Ref<CheckboxList> m_RadioBtnList;
    bool IsBySkill;
    bool IsAwaked;

    void Ctor();
    void Awake();
    void Start();
    void OnEnable();
    void OnDisable();
    void OnDestroy();
    // The sub-scene unloads: the switches that are on are switched off.
    virtual void OnUnload();
    void AppBackButtonClick();
    // Leaves the screen: the sub-scene unloads and the main menu's music plays.
    virtual void OnClickPrevSceneBtn();
    // A draw result: the cards as the performance shows them, the pity count, the performance.
    void OnRecvGacha(SC_Gacha* msg);
    void GachaBySkill(SC_Gacha* msg) { OnRecvGacha(msg); }
    // 3 the friend-point notice, 2 the crystal shortage box, anything else nothing.
    void OnRecvGachaFail(int32_t resultCode);
    void ShowPatPatSlider(bool showf);
    void OnClickPatPatInfoBtn();
    void OnClickPatPatInfoCloseBtn();
    // The switches' state changes.
    void OnRareRadioChange(bool state);
    void OnFriendRadioChange(bool state);

private:
    static inline GachaScenePanel* s_Instance = nullptr;
};

class MsgBoxPatPatHelp : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MsgBoxPatPatHelp, KestoEngine::ZedaDurerurod)
public:
    void OnEnable();
    void OnDisable();
    void AppBackButtonClick();
};
} // namespace game
