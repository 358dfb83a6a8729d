#pragma once
// GachaSceneTab: one tab of the gacha screen, the rare draw or the friend-point draw: its banners
// and carousel, the event's end-time bar, the moving draw buttons, the cost check and the draw
// request CS_Gacha. The two voice lists that the banners play are shared by every tab.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class GameObject;
} // namespace KestoEngine
namespace zunda
{
class UILabel;
class UISlider;
class UISprite;
class UITweener;
} // namespace zunda

namespace game
{
class GachaBanner;
class GachaEvent;
class GachaScenePanel;
class InfiniteScrollBehaviour;
class IntAction;
class RareGacha1Layout;
class RareGacha10Layout;
class UISpriteAnimationInstant;

class GachaSceneTab : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(GachaSceneTab, KestoEngine::ZedaDurerurod)
public:
    enum class eTabType : int32_t
    {
        RARE = 0,
        FRIEND = 1,
    };
    using ShineList = System::Collections::Generic::List<brask::Ref<UISpriteAnimationInstant>>;
    using BannerList = System::Collections::Generic::List<brask::Ref<GachaBanner>>;
    using SpriteList = System::Collections::Generic::List<brask::Ref<zunda::UISprite>>;
    using VoiceList = System::Collections::Generic::List<brask::Ref<IntAction>>;

    static constexpr int32_t GachaCashCost = 30;
    static constexpr int32_t GachaFPCost = 200;
    static constexpr int32_t GachaFullSavedPoint = 110;

    // The voice lines a banner plays one after the other, each called with the character id.
    static VoiceList* PlayPlayerVoiceFuncList();
    static VoiceList* PlayManagerVoiceFuncList();

    int32_t m_TabType;  // eTabType
    int32_t m_TabColor; // eChElement, sent as the draw's colour
    brask::Ref<zunda::UITweener> m_BtnsTw;
    brask::Ref<ShineList> m_BtnShineEffs;
    brask::Ref<InfiniteScrollBehaviour> m_BannerScorll;
    brask::Ref<BannerList> m_BannerList;
    brask::Ref<SpriteList> m_SpotOnList;
    brask::Ref<RareGacha1Layout> m_Gacha1;
    brask::Ref<RareGacha10Layout> m_Gacha10;
    brask::Ref<zunda::UISlider> m_SliderTime;
    brask::Ref<zunda::UILabel> m_SliderTimeLabel;
    bool m_IsUsingTicket;
    bool m_IsUsingMileage;
    brask::Ref<GachaEvent> m_GachaInfo;
    brask::Ref<GachaScenePanel> m_Panel;

    void Ctor();
    void Awake();
    void OnEnable();
    void FixedUpdate();
    GachaEvent* get_GachaInfo() { return m_GachaInfo.Get(); }
    void set_GachaInfo(GachaEvent* info);
    void RefreshGachaInfo();
    void UpdateEndTime();
    void OnBannerFocusOn(int32_t idx);
    void InvokeStartMoveBtns();
    void StartMoveBtns();
    void OnBtnsMoved(zunda::UITweener* tw);
    void OnClickLeftBtn();
    void OnClickRightBtn();
    void OnClickGo1Btn();
    void OnConfirmGo1();
    void OnClickGo10Btn();
    void OnConfirmGo10();
    bool CheckGachaStart(int32_t count);
    void OnClickCardListBtn();

    // The voice lists as a fresh process starts (empty until the first tab wakes).
    static void ResetVoiceListsForTests();

private:
    bool IsFriendTab() const { return m_TabType == static_cast<int32_t>(eTabType::FRIEND); }
    GachaScenePanel* Panel();
    void Send(int32_t count);
    void AskFirst(const char* confirm);
};
} // namespace game
