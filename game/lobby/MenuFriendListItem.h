#pragma once
// MenuFriendListItem: the row that shows another player with that player's representative card
// (country, level, name, club, team capacity, league; the card's frame, level, stars, name,
// portrait, clovers and ace skill). The one template serves the friend screen's rows (a friend, a
// request, a candidate or a match partner), a profile's card, a bare card (the line-up's ace) and
// a transfer-market slot. Its taps open the player's profile or hand the player to the open game
// list, its long press opens the card; its buttons answer, ask for or end a friendship and write
// a mail.
#include <cstdint>
#include <optional>

#include "game/messages/Messages.gen.h"
#include "game/messages/Records.gen.h" // eTransferMarketSlotState, eTransferMarketHoldState
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/math/Shapes.h"
#include "scripting-api/math/Vector.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace zunda
{
class UIButton;
class UILabel;
class UISlider;
class UISprite;
class UITexture;
class UITweener;
} // namespace zunda

namespace game
{
class FriendInfo;
class InvenCard;
class VornStone;
class VornStoneBehaviour;

class MenuFriendListItem : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MenuFriendListItem, KestoEngine::ZedaDurerurod)
public:
    using ObjectList = System::Collections::Generic::List<brask::Ref<KestoEngine::GameObject>>;
    using SpriteArray = brask::Array<brask::Ref<zunda::UISprite>>;

    brask::Ref<KestoEngine::GameObject> m_PlayerInfoObj;
    brask::Ref<KestoEngine::GameObject> m_CardInfoObj;
    brask::Ref<KestoEngine::GameObject> m_StoneInfoObj;
    brask::Ref<VornStoneBehaviour> m_StoneItem;
    brask::Ref<zunda::UISprite> m_CountryIcon;
    brask::Ref<zunda::UILabel> m_RankLabel;
    brask::Ref<zunda::UILabel> m_PlayerNameLabel;
    brask::Ref<zunda::UILabel> m_ClubNameLabel;
    brask::Ref<zunda::UISprite> m_SprTeamCapacity;
    brask::Ref<zunda::UISprite> m_Frame;
    brask::Ref<zunda::UISprite> m_LvTitleSpr;
    brask::Ref<zunda::UILabel> m_CurLvLabel;
    // Carries a UIGrid; its children are named "0", "1", ... each with a sprite child "Bg".
    brask::Ref<KestoEngine::GameObject> m_RarityStarObj;
    brask::Ref<zunda::UILabel> m_CardNameLabel;
    // Alternately the ace skill's name and description; carries a ping-pong TweenAlpha.
    brask::Ref<zunda::UILabel> m_AceEffNameLabel;
    brask::Ref<zunda::UILabel> m_BuyCostLabel;
    brask::Ref<zunda::UILabel> m_OpenCostLabel;
    brask::Ref<zunda::UIButton> m_OpenSlotBtn;
    brask::Ref<zunda::UILabel> m_EventBuyCostLabel;
    brask::Ref<zunda::UILabel> m_EventRemainCntLabel;
    brask::Ref<zunda::UISprite> m_EventBossPointIcon;
    brask::Ref<KestoEngine::GameObject> m_PvpObj;
    brask::Ref<zunda::UISprite> m_PvpIcon;
    brask::Ref<SpriteArray> m_PvpBgs;
    brask::Ref<zunda::UITexture> m_CardImgTexture;
    brask::Ref<zunda::UISprite> m_SprCardBg;
    brask::Ref<KestoEngine::GameObject> m_CloverObj; // may be absent
    brask::Ref<zunda::UILabel> m_CloverLabel;
    // Parent of the children shown by the friend screen's state (or the market slot's state).
    brask::Ref<KestoEngine::GameObject> m_AdditionalInfoObj;
    brask::Ref<KestoEngine::GameObject> m_HoldInfoObj;
    brask::Ref<zunda::UILabel> m_LastPlayTimeLabel;
    brask::Ref<ObjectList> m_OnHoldHidingObjs;
    brask::Ref<zunda::UISlider> m_NormalSliderTime;
    brask::Ref<zunda::UILabel> m_NormalSliderTimeLabel;
    bool m_PingPongFlag;
    brask::Ref<brask::String> m_AceEffName;
    brask::Ref<brask::String> m_AceEffDesc;

    static const KestoEngine::Color AceSkNameColor;
    static const KestoEngine::Color AceSkDescColor;
    static const KestoEngine::Vector3 AceSkNameScale;
    static const KestoEngine::Vector3 AceSkDescScale;
    // Half the star spacing, negative; taken once from the first star row drawn.
    static float m_WidthPerStar;

    brask::Ref<game::FriendInfo> FriendInfo;
    brask::Ref<InvenCard> CardInfo;
    brask::Ref<VornStone> StoneInfo;
    int32_t Index;
    // Set while the row is the header of an open profile popup.
    bool ShowProfile;

    void Ctor();
    // Draws a player row (a null player does nothing).
    void init(game::FriendInfo* friendInfo);
    // Draws a profile's card row; a profile without a card does nothing.
    void InitTransferUserProfile(const BasicProfileAccount& ProfileAccount);
    void InitDummyCardInfo(InvenCard* card) { SetCard(card, false); }
    void SetPvpInfo(int32_t pvpScore);
    // Virtual so that screens below the lobby (the line-up's ace) reach it through the row.
    virtual void SetCard(InvenCard* card, bool bTransMarket);
    void SetRarityStar(int32_t cnt, int32_t evolStep);
    void OnPingPonged(zunda::UITweener* tween);

    // The taps bound in the template.
    void FriendClick();
    void FriendLongPress();
    void OnClickAcceptBtn() { SendReqResponseMsg(true); }
    void OnClickRejectBtn() { SendReqResponseMsg(false); }
    void OnClickDeleteBtn();
    void OnClickReqFriendBtn();
    void OnClickWriteMailSelectBtn();
    // The yes of the delete box.
    void SendFriendDeleteMsg();
    // An accept with a full friend list shows the full box and sends nothing; a refusal is always
    // sent.
    void SendReqResponseMsg(bool bAccept);

    // "ui_time_day" / "ui_time_hour" / "ui_time_min" with whole days, hours or minutes (never
    // below 0 minutes).
    static brask::String* LastPlayTimeText(int32_t minutes);

    // ---- The transfer market's slot (MenuFriendListItemMarketSlot.cpp) ----
    void InitTransferMarketSlot(int32_t idx, eTransferMarketSlotState state, InvenCard* card, VornStone* stone,
                                int32_t cost, bool isEnableOpenSlotBtn, int32_t remainCnt,
                                eTransferMarketHoldState holdState, std::optional<System::DateTime> endTime);
    void SetVornStone(VornStone* stone);
    // The hold's countdown against the season's end; every fixed update.
    void UpdateEndTime();
    void FixedUpdate() { UpdateEndTime(); }
    std::optional<System::DateTime> get_EndTime() const
    {
        return m_HasEndTime ? std::optional(m_EndTime) : std::nullopt;
    }
    void OnClickBuyBtn();
    void OnClickEventBuyBtn();
    void OnClickOpenSlotBtn();
    void OnClickHoldBtn();
    void OnClickUnHoldBtn();
    // The yes/no box (stone or card texts) whose yes runs `onConfirmFunc`.
    void OnBuy(System::Action* onConfirmFunc);
    void OnConfirmBuy();
    void OnConfirmEventBuy();
    void OnConfirmOpenSlot();

private:
    void SetCountry(brask::String* country);
    void SetAceText(bool name);
    // The slot's own fields and buttons in the class's registration.
    static void RegisterMarketSlot(brask::ClassBuilder<MenuFriendListItem>& c);
    bool m_HasEndTime;
    System::DateTime m_EndTime;
};
} // namespace game
