/*
 * Draws the arena screens: the opponent rows, the player's own panel, the streak popup and the
 * popup that sells globes. Streak, bonus and buff time come from PVPArenaManager; FillStreakBonus
 * writes the bonus lines for panel and popup alike through setters both classes offer under the
 * same names. A tap on a row's try button either asks the server for the target or, without
 * globes, opens the shop popup. The row passes its ReceiveObject to that popup, which registers it
 * for the shop's reply, because the popup is destroyed as soon as the request is sent.
 */
#include "game/modes/PVPArenaViews.h"

#include <string>

#include "game/core/AssetBundleManager.h"
#include "game/dbmanager/DBManager.h"
#include "game/messages/ArenaMessages.gen.h"
#include "game/messages/MsgCommand.gen.h"
#include "game/messages/ShopMessages.gen.h"
#include "game/shop/ShopReplies.h" // BuildShopGlobe
#include "game/modes/GameListLEAGUEInfo.h"
#include "game/modes/PVPViews.h"
#include "game/modes/ScreenChildren.h"
#include "game/player/InvenCard.h"
#include "game/player/PVPManager.h"
#include "game/player/PlayerState.h"
#include "game/player/PvpModeReplies.h" // BuildArenaTargetInfo
#include "game/player/ServerLink.h"
#include "game/resources/ResourceManager.h"
#include "game/tables/LeaguesRows.gen.h"
#include "game/tables/SkillsRows.gen.h"
#include "game/ui-widgets/UIUtil.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "scripting-api/bindings/ScriptingFormat.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/TweenAlpha.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"
#include "zunda/UITexture.h"
#include "zunda/ZundaTools.h"

namespace game
{
namespace
{
using KestoEngine::GameObject;
using KestoEngine::Transform;
using screens::Child;
using screens::S;
using screens::SetActive;
using screens::SetLabelAt;
namespace pv = pvpviews;

PVPArenaManager& Arena()
{
    return PVPArenaManager::Instance();
}

using pvpviews::SetShown;

// Hidden before it is destroyed, so the popup leaves the screen whenever the destruction itself
// takes effect. The calling component sits on this object, so callers make this their last step.
void CloseAndDestroy(KestoEngine::Component* popup)
{
    GameObject* obj = popup->get_gameObject();
    obj->SetActive(false);
    KestoEngine::Object::Destroy(obj);
}

// "Label" and "Symbol" of each bonus line hidden, its "LabelInvaild" shown.
void InvalidLine(Transform* parent)
{
    SetActive(Child(parent, "Label"), false);
    SetActive(Child(parent, "Symbol"), false);
    SetActive(Child(parent, "LabelInvaild"), true);
}

// The streak bonus lines of the panel and the popup: none to give makes all three invalid; else the
// buff's description (its line invalid without the skill), "GP +n" and "Gold +n". `highlight` (the
// panel) pulses the bonuses that apply and dims those that do not.
template <class View> void FillStreakBonus(View& view, bool highlight)
{
    ArenaBonus* bonus = Arena().GetCurrentStreakBonus();
    if (bonus == nullptr)
    {
        // The view hides the normal parts of all three lines, so there is no text to write and the
        // rest is skipped.
        view.SetInvalidEffect();
        return;
    }
    // Stays empty when the skill is missing; that line is also switched to its invalid look, so
    // the blank text written at the end does not show.
    brask::String* buffText = S("");
    DBManager* db = DBManager::get_Instance();
    Skill* buff = brask::IsAlive(db) ? db->GetSkill(bonus->get_AB_Bonus_Buff()) : nullptr;
    if (buff != nullptr)
    {
        buffText = buff->GetDescStr(1, 1);
        // A view without SetEnableEffect drops the call at compile time, which lets the same
        // template build for both classes. highlight is the second switch, read at run time.
        if constexpr (requires { view.SetEnableEffect(nullptr, true); })
            if (highlight)
                view.SetEnableEffect(view.ParentIncEff.Get(), true);
    }
    else
        InvalidLine(view.ParentIncEff.Get());
    // A bonus of 0 is still written, as "GP +0"; in the panel its line is dimmed, not hidden.
    brask::String* gpText = S("GP +" + std::to_string(bonus->get_AB_Bonus_GP()));
    brask::String* goldText = S("Gold +" + std::to_string(bonus->get_AB_Bonus_Gold()));
    if constexpr (requires { view.SetEnableEffect(nullptr, true); })
        if (highlight)
        {
            view.SetEnableEffect(view.ParentIncGP.Get(), bonus->get_AB_Bonus_GP() > 0);
            view.SetEnableEffect(view.ParentIncGold.Get(), bonus->get_AB_Bonus_Gold() > 0);
        }
    view.SetVictoresLabel(view.ParentIncEff.Get(), buffText);
    view.SetVictoresLabel(view.ParentIncGP.Get(), gpText);
    view.SetVictoresLabel(view.ParentIncGold.Get(), goldText);
}

// Shared body for the SetVictoresLabel methods of both views, so that the bonus text goes to the
// same child name in each.
void SetVictoriesLabel(Transform* Parent, brask::String* strLabel)
{
    SetLabelAt(Parent, "Label", strLabel);
}

void SetInvalid(Transform* eff, Transform* gp, Transform* gold)
{
    for (Transform* t : {eff, gp, gold})
        InvalidLine(t);
}
} // namespace

// ---- CPVPArenaItem

void CPVPArenaItem::SetArenaItem(const BasicArenaPlayer& ArenaPlayerInfo, KestoEngine::Object* Receiver,
                                 KestoEngine::Object* gamelist)
{
    const BasicArenaPlayer& p = ArenaPlayerInfo;
    // Kept for the tap: TargetSID names the opponent in the request, ArenaGameList takes the reply
    // and ReceiveObject is the screen that hosts the globe shop.
    TargetSID = p.target_sid;
    ReceiveObject = Receiver;
    ArenaGameList = gamelist;
    pv::Thumbnail(SprCard.Get(), p.ace_card, p.special_enchant_lv, true, p.basic_skin, p.special_skin);
    ResourceManager* resources = ResourceManager::get_Instance();
    if (brask::IsAlive(SprTeamCapacity.Get()) && brask::IsAlive(resources))
        resources->SetSprTeamCapacity(SprTeamCapacity.Get(), p.ability);
    boxes::SetLabel(LabelRank.Get(), S(std::to_string(p.rank) + "Rank"));
    boxes::SetLabel(LabelName.Get(), p.nickname.Get());
    boxes::SetLabel(ClubName.Get(), p.club_name.Get());
    if (brask::IsAlive(SprPVPIcon.Get()))
        SprPVPIcon->set_spriteName(pv::LeagueBadge(p.pvp_score));
    pv::CountryIcon(SprCountryIcon.Get(), p.country.Get());

    // Result 0 is untried, 1 is won and any other value is shown as lost.
    const bool untried = p.result == 0;
    SetActive(ParentTry.Get(), untried);
    SetActive(ParentNotTry.Get(), !untried);
    if (untried)
    {
        // The gold offered follows the opponent's score, not the player's, and shows 0 when no
        // reward row is found. The GP is the same fixed amount for each opponent.
        PvpRewardLink* row = PVPManager::GetPVPRewardItem(p.pvp_score);
        SetLabelAt(ParentTryGold.Get(), "Label", S(std::to_string(row != nullptr ? row->get_Pr_Arena_Gold() : 0)));
        SetLabelAt(ParentTryGP.Get(), "Label", S(std::to_string(PVPArenaManager::c_nWinGP)));
    }
    else
    {
        const bool won = p.result == 1;
        SetActive(ParentNotTryWin.Get(), won);
        SetShown(CardXObject.Get(), won);
        SetActive(ParentNOtTryLose.Get(), !won);
    }
    // Written in both cases, so a row filled again with an untried opponent gets its full opacity
    // back.
    const float alpha = untried ? 1.0f : c_fTriedAlpha;
    for (uintptr_t i = 0; AlphaObjects != nullptr && i < AlphaObjects->Length(); ++i)
        if (GameObject* obj = (*AlphaObjects)[i].Get(); brask::IsAlive(obj))
            pv::SetAlpha(obj->get_transform(), alpha);
}

// With a non-zero globe count the target is requested; at 0 the globe shop popup is opened on the
// screen instead, and nothing is sent until the player confirms there.
void CPVPArenaItem::TryBtnClick()
{
    if (const int32_t globes = PlayerState::Instance().assets.get_Globe(); globes != 0)
    {
        // Registered before sending, so that the reply finds its receiver however soon it comes.
        if (ArenaGameList != nullptr)
            ServerLink::RegMsgReceiver(static_cast<uint16_t>(MSG_COMMAND::SC_ARENA_TARGET_INFO), ArenaGameList.Get());
        // With globes in hand the builder asks for the target; this screen opens its own globe shop.
        ReplyOutcomes unused;
        if (CS_ArenaTargetInfo* request = BuildArenaTargetInfo(globes, TargetSID, Arena(), unused))
            ServerLink::ReqSendMsg(request, false);
        return;
    }
    // The shop prefab and the parent for it are read from a GameListLEAGUEInfo screen; with
    // another receiver, or either object missing, the tap does nothing.
    auto* screen = dynamic_cast<GameListLEAGUEInfo*>(ReceiveObject.Get());
    if (!brask::IsAlive(screen) || !brask::IsAlive(screen->PrefabGlobeShopPopup.Get()) ||
        !brask::IsAlive(screen->ParentArenaPopup.Get()))
        return;
    brask::Ref<GameObject> shopObj = zunda::ZundaTools::AddChild(
        brask::Ref<GameObject>(screen->ParentArenaPopup->get_gameObject()).Get(), screen->PrefabGlobeShopPopup.Get());
    // Local scale and place are set outright, so they do not depend on the values the prefab was
    // saved with.
    brask::Ref<Transform> t = shopObj->get_transform();
    t->set_localScale(KestoEngine::Vector3(1, 1, 1));
    t->set_localPosition(KestoEngine::Vector3(0, 0, -10));
    // Handed on after creation, since OkBtnClick needs it: without it the popup would register no
    // receiver for the shop's reply.
    if (CPVPGlobeShopPopup* shop = shopObj->GetComponent<CPVPGlobeShopPopup>(); brask::IsAlive(shop))
        shop->NetworkReceiver = ReceiveObject;
}

// ---- CPVPArenaUserInfo

void CPVPArenaUserInfo::SetPVPArenaUserInfo()
{
    PVPManager& pvp = PVPManager::Instance();
    InvenCard* ace = pvp.get_PVPAceCard();
    // Null without an ace card; the portrait then stays off, and background and frame keep their
    // former sprites.
    Character* character = ace != nullptr ? ace->get_CharInfo() : nullptr;
    ResourceManager* resources = ResourceManager::get_Instance();
    AssetBundleManager* bundles = AssetBundleManager::get_Instance();
    if (brask::IsAlive(CardImgTexture.Get()))
    {
        CardImgTexture->set_enabled(false);
        if (ace != nullptr && brask::IsAlive(resources) && brask::IsAlive(bundles))
        {
            bundles->ExecutePlayTextureAssetLoad(CardImgTexture->get_gameObject(), resources->GetCardImageCSName(ace),
                                                 KestoEngine::TypeOfClass(brask::ClassOf<zunda::UITexture>()),
                                                 eASSETSHADER::NONE);
            resources->AdjustPositionFriendListCardImg(CardImgTexture->get_transform(), ace);
        }
    }
    if (character != nullptr && brask::IsAlive(resources))
    {
        if (brask::IsAlive(SprCardBg.Get()))
            SprCardBg->set_spriteName(resources->GetCardFrameBackSpriteName(character->get_Ch_Element(),
                                                                            character->get_Ch_Value(), false, false));
        if (brask::IsAlive(SprFrame.Get()))
            SprFrame->set_spriteName(resources->GetFriendElementFrameSprName(character->get_Ch_Element()));
    }
    if (brask::IsAlive(SprPVPIcon.Get()))
        SprPVPIcon->set_spriteName(pv::LeagueBadge(pvp.get_PVPScore()));
    boxes::SetLabel(LabelName.Get(), S(PlayerState::Instance().assets.get_NickName()));
    boxes::SetLabel(LabelVictories.Get(), S(std::to_string(Arena().Victories)));
    // The effect block needs a streak of at least 1; the lines inside are filled either way.
    SetActive(ParentEffect.Get(), Arena().Victories > 0);
    FillStreakBonus(*this, true);
}

void CPVPArenaUserInfo::SetVictoresLabel(Transform* Parent, brask::String* strLabel)
{
    SetVictoriesLabel(Parent, strLabel);
}

void CPVPArenaUserInfo::SetInvalidEffect()
{
    SetInvalid(ParentIncEff.Get(), ParentIncGP.Get(), ParentIncGold.Get());
}

// Restarts the pulse of label and symbol together, or gives both the fixed dimmed opacity. Both
// tweens are enabled and reset in one pass to keep them in step.
void CPVPArenaUserInfo::SetEnableEffect(Transform* Parent, bool bEnable)
{
    Transform* label = Child(Parent, "Label");
    Transform* symbol = Child(Parent, "Symbol");
    if (bEnable)
    {
        for (Transform* t : {label, symbol})
            if (zunda::TweenAlpha* tween = screens::On<zunda::TweenAlpha>(t))
            {
                tween->set_enabled(true);
                tween->Reset();
            }
        return;
    }
    pv::SetAlpha(label, c_fDimmedAlpha);
    pv::SetAlpha(symbol, c_fDimmedAlpha);
}

// ---- CPVPArenaVictoriesPopup

void CPVPArenaVictoriesPopup::Awake()
{
    const int32_t victories = Arena().Victories;
    boxes::SetLabel(LabelVictories.Get(), S(std::to_string(victories)));
    // Zero or less gets its own wording in place of the streak text.
    boxes::SetLabel(LabelVictoriesTxt.Get(),
                    boxes::Text(S(victories <= 0 ? "ui_pvp_arena_successive_zero" : "ui_pvp_arena_successive")));
    ArenaBonus* bonus = Arena().GetCurrentStreakBonus();
    brask::String* next = S("");
    DBManager* db = DBManager::get_Instance();
    // The order matters: the text is checked for null before it is read. "0" in the table stands
    // for no text, and the line then stays blank, as it does without a bonus.
    if (bonus != nullptr && bonus->get_AB_Bonus_Text() != nullptr && bonus->get_AB_Bonus_Text()->ToUTF8() != "0" &&
        brask::IsAlive(db))
        next = db->GetText(bonus->get_AB_Bonus_Text_Symbol());
    boxes::SetLabel(LabelNextVictories.Get(), next);
    // False: the popup lists the bonuses without pulsing or dimming.
    FillStreakBonus(*this, false);
}

// Pairs with OnDisable, so the popup is registered for the back key only while it is enabled and
// leaves no entry behind.
void CPVPArenaVictoriesPopup::OnEnable()
{
    boxes::RegisterBackKey(this);
}

void CPVPArenaVictoriesPopup::OnDisable()
{
    boxes::UnregisterBackKey(this);
}

// The time left is worked out from the clock on every step, not counted down, so a pause or slow
// frames cannot make it drift. At 12:00:00 with an end of 12:05:30 it formats 5 minutes 30
// seconds.
void CPVPArenaVictoriesPopup::FixedUpdate()
{
    const System::DateTime now = System::DateTime::get_Now();
    const System::DateTime end = Arena().EndBuffTime;
    if (now < end)
    {
        const System::TimeSpan left = end - now;
        if (left.get_TotalSeconds() > 0)
            boxes::SetLabel(LabelTime.Get(), UIUtil::ConvertToRemainTimeBuff(left, S("ui_buffevent_day_title")));
        return;
    }
    // Reached once now equals or passes the end, including a buff that was over before the popup
    // opened, and keeps the label from freezing on its last value.
    boxes::SetLabel(LabelTime.Get(), S("00:00:00"));
}

void CPVPArenaVictoriesPopup::SetVictoresLabel(Transform* Parent, brask::String* strLabel)
{
    SetVictoriesLabel(Parent, strLabel);
}

void CPVPArenaVictoriesPopup::SetInvalidEffect()
{
    SetInvalid(ParentIncEff.Get(), ParentIncGP.Get(), ParentIncGold.Get());
}

void CPVPArenaVictoriesPopup::CloseBtnClick()
{
    CloseAndDestroy(this);
}

// ---- CPVPGlobeShopPopup

void CPVPGlobeShopPopup::Awake()
{
    // The crystals go in as the first value and the globes as the second, so translated texts must
    // number their places in that order.
    const std::string text = boxes::Text(S("ui_pvp_battleball_charge_cash"))->ToUTF8();
    boxes::SetLabel(LabelDesc.Get(), S(FormatValues(text, c_nCrystals, c_nGlobes)));
}

// Registers the receiver, sends, then closes without waiting. The reply is meant for the object
// given as NetworkReceiver, not for this popup.
void CPVPGlobeShopPopup::OkBtnClick()
{
    // Without a receiver the purchase is still requested; only the registration is left out.
    if (NetworkReceiver != nullptr)
        ServerLink::RegMsgReceiver(static_cast<uint16_t>(MSG_COMMAND::SC_SHOP_GLOBE), NetworkReceiver.Get());
    ServerLink::ReqSendMsg(BuildShopGlobe(), false);
    CloseAndDestroy(this);
}

void CPVPGlobeShopPopup::CancelBtnClick()
{
    CloseAndDestroy(this);
}

void CPVPArenaItem::Register(brask::ClassBuilder<CPVPArenaItem>& c)
{
    using Self = CPVPArenaItem;
    c.Name("", "CPVPArenaItem")
        .Field("ClubName", &Self::ClubName)
        .Field("LabelName", &Self::LabelName)
        .Field("LabelRank", &Self::LabelRank)
        .Field("SprCard", &Self::SprCard)
        .Field("SprPVPIcon", &Self::SprPVPIcon)
        .Field("SprCountryIcon", &Self::SprCountryIcon)
        .Field("SprTeamCapacity", &Self::SprTeamCapacity)
        .Field("ParentTry", &Self::ParentTry)
        .Field("ParentTryGold", &Self::ParentTryGold)
        .Field("ParentTryGP", &Self::ParentTryGP)
        .Field("ParentNotTry", &Self::ParentNotTry)
        .Field("ParentNotTryWin", &Self::ParentNotTryWin)
        .Field("ParentNOtTryLose", &Self::ParentNOtTryLose)
        .Field("CardXObject", &Self::CardXObject)
        .Field("AlphaObjects", &Self::AlphaObjects)
        .Field("TargetSID", &Self::TargetSID)
        .Field("ReceiveObject", &Self::ReceiveObject)
        .Field("ArenaGameList", &Self::ArenaGameList)
        .Method("TryBtnClick", &Self::TryBtnClick);
}

// The label and effect setters are not listed: FillStreakBonus calls them directly in C++.
void CPVPArenaUserInfo::Register(brask::ClassBuilder<CPVPArenaUserInfo>& c)
{
    using Self = CPVPArenaUserInfo;
    c.Name("", "CPVPArenaUserInfo")
        .Field("CardImgTexture", &Self::CardImgTexture)
        .Field("SprCardBg", &Self::SprCardBg)
        .Field("SprFrame", &Self::SprFrame)
        .Field("LabelName", &Self::LabelName)
        .Field("LabelVictories", &Self::LabelVictories)
        .Field("SprPVPIcon", &Self::SprPVPIcon)
        .Field("ParentEffect", &Self::ParentEffect)
        .Field("ParentIncEff", &Self::ParentIncEff)
        .Field("ParentIncGP", &Self::ParentIncGP)
        .Field("ParentIncGold", &Self::ParentIncGold)
        .Method("SetPVPArenaUserInfo", &Self::SetPVPArenaUserInfo);
}

void CPVPArenaVictoriesPopup::Register(brask::ClassBuilder<CPVPArenaVictoriesPopup>& c)
{
    using Self = CPVPArenaVictoriesPopup;
    c.Name("", "CPVPArenaVictoriesPopup")
        .Field("LabelTime", &Self::LabelTime)
        .Field("LabelVictories", &Self::LabelVictories)
        .Field("LabelVictoriesTxt", &Self::LabelVictoriesTxt)
        .Field("ParentIncEff", &Self::ParentIncEff)
        .Field("ParentIncGP", &Self::ParentIncGP)
        .Field("ParentIncGold", &Self::ParentIncGold)
        .Field("LabelNextVictories", &Self::LabelNextVictories)
        .Method("Awake", &Self::Awake)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("FixedUpdate", &Self::FixedUpdate)
        .Method("CloseBtnClick", &Self::CloseBtnClick)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick);
}

void CPVPGlobeShopPopup::Register(brask::ClassBuilder<CPVPGlobeShopPopup>& c)
{
    using Self = CPVPGlobeShopPopup;
    c.Name("", "CPVPGlobeShopPopup")
        .Field("LabelDesc", &Self::LabelDesc)
        .Field("NetworkReceiver", &Self::NetworkReceiver)
        .Method("Awake", &Self::Awake)
        .Method("OkBtnClick", &Self::OkBtnClick)
        .Method("CancelBtnClick", &Self::CancelBtnClick);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterPVPArenaViewsClasses()
{
    brask::ClassOf<CPVPArenaItem>();
    brask::ClassOf<CPVPArenaUserInfo>();
    brask::ClassOf<CPVPArenaVictoriesPopup>();
    brask::ClassOf<CPVPGlobeShopPopup>();
}
} // namespace game
