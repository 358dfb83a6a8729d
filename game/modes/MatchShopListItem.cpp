/*
 * Fills one shop row from an offer record and turns taps on it into dialogs. SetData is the entry:
 * it stores the record, looks up the match and its ace, sets labels, buttons and cover, and hands
 * the ace to SetCard for the artwork. While a cool time is left, Update calls UpdateCoolTime,
 * which at zero clears the time in the stored record and sends it through SetData again. The tap
 * handlers read the stored record and card, so SetData has to run before them.
 */
#include "game/modes/MatchShopListItem.h"

#include <cmath>
#include <string>

#include "game/cards/CardInfoPopup.h"
#include "game/core/AssetBundleManager.h"
#include "game/dbmanager/DBManager.h"
#include "game/modes/ScreenChildren.h"
#include "game/player/InvenCard.h"
#include "game/player/PlayerState.h"
#include "game/resources/ResourceManager.h"
#include "game/tables/CharactersRows.gen.h"
#include "game/tables/MatchesRows.gen.h"
#include "game/ui-widgets/UIUtil.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxYN_ShopBehaviour.h"
#include "game/ui-widgets/controls/UIButtonExt.h"
#include "scripting-api/bindings/ScriptingFormat.h" // FormatValues
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UIButtonColor.h"
#include "zunda/UIGrid.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"
#include "zunda/UITexture.h"

namespace game
{
namespace
{
using KestoEngine::GameObject;
using KestoEngine::Transform;
using screens::S;

// Skips a reference that is not alive, so a row lacking one of its objects still gets the rest of
// its update.
void Show(GameObject* go, bool shown)
{
    if (brask::IsAlive(go))
        go->SetActive(shown);
}

// Price types as the offer record gives them. With another value neither currency icon shows and
// OnClickBuyBtn does nothing.
constexpr uint8_t kPriceGold = 1;
constexpr uint8_t kPriceCash = 2;
} // namespace

// One value shared by all rows: the first row whose grid gives a non-zero width sets it and later
// rows reuse it, which relies on the rows having the same cell size. 0 means not measured yet.
float& MatchShopListItem::WidthPerStar()
{
    static float width = 0.0f;
    return width;
}

// Can be called again on the same row: buttons, cover and timer are set both ways instead of
// relying on what the last call left.
void MatchShopListItem::SetData(BasicMatchMakret data)
{
    // Stored first because IsFull, used further down, reads m_Info and not the parameter.
    m_Info = data;
    if (brask::IsAlive(m_LabelCount.Get()))
    {
        brask::Ref<brask::String> count = UIUtil::ConvertToNumStrWithComma(static_cast<int32_t>(data.count));
        m_LabelCount->set_text(S("*" + count->ToUTF8()));
    }
    boxes::SetLabel(m_LabelCost.Get(), UIUtil::ConvertToNumStrWithComma(data.price));
    Show(m_Gold.Get(), data.price_type == kPriceGold);
    Show(m_Crystal.Get(), data.price_type == kPriceCash);

    DBManager* db = DBManager::get_Instance();
    ResourceManager* resources = ResourceManager::get_Instance();
    Match* match = brask::IsAlive(db) ? db->GetGameMatch(data.match_id) : nullptr;
    // A match is found only through a live db, so the match test covers db as well.
    Character* character = match != nullptr ? db->GetCharacter(match->get_match_player_ace()) : nullptr;
    if (match != nullptr && brask::IsAlive(m_MatchName.Get()))
    {
        m_MatchName->set_text(db->GetText(match->get_match_na_id_Symbol()));
        // The element colours come from the ace. Without one the name is still set, in the colours
        // the label already has.
        if (character != nullptr && brask::IsAlive(resources))
        {
            m_MatchName->set_effectColor(resources->GetMatchTextEffColor(character->get_Ch_Element()));
            m_MatchName->set_color(resources->GetMatchTextColor(character->get_Ch_Element()));
        }
    }

    // With 10 tickets in the offer and a remain_count of 89 the sum is 99 and the offer can be
    // bought; at 90 it is 100 and the row counts as full.
    const bool full = IsFull();
    Show(m_Cover.Get(), full || data.remain_second > 0);
    auto* buy = brask::IsAlive(m_BuyBtn.Get()) ? m_BuyBtn->GetComponent<zunda::UIButton>() : nullptr;
    // A full stock outranks the cool time: the buy button is swapped for the disabled one with its
    // notice. During a cool time alone the buy button stays visible but is disabled.
    if (full)
    {
        Show(m_BuyBtn.Get(), false);
        Show(m_DisBuyBtn.Get(), true);
        boxes::SetLabel(m_DisNotice.Get(), boxes::Text(S("ui_cashshop_quest_excess")));
    }
    else
    {
        Show(m_DisBuyBtn.Get(), false);
        Show(m_BuyBtn.Get(), true);
        if (brask::IsAlive(buy))
            UIButtonExt::SetEnableWithOtherWidgets(buy, data.remain_second <= 0, true);
    }
    Show(m_RemainTime.Get(), data.remain_second > 0);
    // Cleared before the time is looked at, so a record without a cool time also stops a countdown
    // left from an earlier call.
    m_CoolTimeRunning = false;
    if (data.remain_second > 0)
    {
        // The seconds left become an end time. The countdown is then a difference from the clock
        // and does not drift with the frame rate or with frames the row misses.
        m_ResetTime = System::DateTime::get_Now().AddSeconds(static_cast<double>(data.remain_second));
        m_HasResetTime = true;
        m_CoolTimeRunning = true;
        // Fills the time label at once instead of leaving the old text until the next Update.
        UpdateCoolTime();
    }
    SetCard(character);
}

void MatchShopListItem::Update()
{
    if (m_CoolTimeRunning)
        UpdateCoolTime();
}

void MatchShopListItem::UpdateCoolTime()
{
    const double left = (m_ResetTime - System::DateTime::get_Now()).get_TotalSeconds();
    if (left > 0.0)
    {
        // Rounded down: 59.9 seconds left show as 59, and the last second shows as 0 before the
        // offer opens again.
        boxes::SetLabel(m_RemainTimeSec.Get(),
                        UIUtil::ConvertToCoolTimeStr(static_cast<int32_t>(std::floor(left)), false));
        return;
    }
    m_CoolTimeRunning = false;
    // Must be zeroed before SetData gets the record back; a positive value would start the cool
    // time over at its full length.
    m_Info.remain_second = 0;
    SetData(m_Info);
}

// Draws the ace's artwork and keeps the character for OnClickMatchShop. Null, when the match or
// its ace is not found, gives the empty frame and hides the card details.
void MatchShopListItem::SetCard(Character* character)
{
    m_Character = character;
    ResourceManager* resources = ResourceManager::get_Instance();
    if (character == nullptr)
    {
        if (brask::IsAlive(m_Frame.Get()))
            m_Frame->set_spriteName(S("cardM_frame_nothing"));
        Show(m_CardInfoObj.Get(), false);
        return;
    }
    Show(m_CardInfoObj.Get(), true);
    if (!brask::IsAlive(resources))
        return;
    const eChElement element = character->get_Ch_Element();
    if (brask::IsAlive(m_Frame.Get()))
        m_Frame->set_spriteName(resources->GetFriendElementFrameSprName(element));
    if (brask::IsAlive(m_LabelCount.Get()))
        m_LabelCount->set_font(resources->GetElementNumFont(element));
    SetRarityStar(character->get_Ch_Value(), 0);
    if (brask::IsAlive(m_CardImgTexture.Get()))
    {
        // Turned off before the load is requested, so a reused row does not go on showing the
        // previous card's picture. Nothing in this method turns it on again.
        m_CardImgTexture->set_enabled(false);
        if (AssetBundleManager* bundles = AssetBundleManager::get_Instance(); brask::IsAlive(bundles))
            bundles->ExecutePlayTextureAssetLoad(
                m_CardImgTexture->get_gameObject(), resources->GetCardImageCSName(character, 0, 0),
                KestoEngine::TypeOfClass(brask::ClassOf<zunda::UITexture>()), eASSETSHADER::NONE);
        resources->AdjustPositionFriendListCardImg(m_CardImgTexture->get_transform(), character, nullptr);
    }
    if (brask::IsAlive(m_SprCardBg.Get()))
        m_SprCardBg->set_spriteName(
            resources->GetCardFrameBackSpriteName(element, character->get_Ch_Value(), false, false));
}

// Shows the first cnt stars and centres them by moving their parent. evolStep only picks the star
// sprite.
void MatchShopListItem::SetRarityStar(int32_t cnt, int32_t evolStep)
{
    if (!brask::IsAlive(m_RarityStarObj.Get()))
        return;
    // Measured on first use; if no grid is found the value stays 0 and the next call tries again.
    if (WidthPerStar() == 0.0f)
        if (auto* grid = m_RarityStarObj->GetComponent<zunda::UIGrid>(); brask::IsAlive(grid))
            WidthPerStar() = -0.5f * grid->cellWidth;
    ResourceManager* resources = ResourceManager::get_Instance();
    brask::Ref<brask::String> star =
        brask::IsAlive(resources) ? resources->GetFullSizeCardStarSprName(evolStep) : nullptr;
    Transform* stars = m_RarityStarObj->get_transform();
    for (int32_t i = 0; i < stars->get_childCount(); ++i)
    {
        // Stars are found by the names "0", "1" and so on, not by their order under the parent; a
        // missing name is skipped.
        Transform* child = screens::Child(stars, std::to_string(i));
        if (child == nullptr)
            continue;
        const bool shown = i < cnt;
        screens::SetActive(child, shown);
        if (shown)
            if (auto* bg = screens::On<zunda::UISprite>(screens::Child(child, "Bg")))
                bg->set_spriteName(star.Get());
    }
    // Each star after the first moves the parent half a cell to the left. With 40 wide cells the
    // shared value is -20, so 5 stars put x at 4 * -20 = -80 and a single star at 0. With no stars
    // the position is left alone.
    if (cnt >= 1)
    {
        const KestoEngine::Vector3 at = stars->get_localPosition();
        stars->set_localPosition(KestoEngine::Vector3(static_cast<float>(cnt - 1) * WidthPerStar(), at.y, at.z));
    }
}

// Chooses a dialog by price type and balance and changes no balance itself. A balance equal to the
// price is enough, since only a smaller one is turned away.
void MatchShopListItem::OnClickBuyBtn()
{
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    if (!brask::IsAlive(boxes))
        return;
    const PlayerAssetManager& assets = PlayerState::Instance().assets;
    if (m_Info.price_type == kPriceGold)
    {
        if (assets.get_Gold() < m_Info.price)
        {
            if (boxes->MsgBoxYN != nullptr)
                boxes->MsgBoxYN->OpenGotoShopForBuyGold(S("ui_ch_upg_run_fail_buy_title"), S("ui_ch_upg_run_fail_buy"));
        }
        else if (boxes->MsgBoxYN_Shop != nullptr)
            boxes->MsgBoxYN_Shop->OpenBuyMatch(m_Info);
    }
    else if (m_Info.price_type == kPriceCash)
    {
        if (assets.get_Cash() < m_Info.price)
        {
            if (boxes->MsgBoxNotice != nullptr)
                boxes->MsgBoxNotice->Open(nullptr, S("ui_cashshop_gold_buy"), S("ui_cashshop_gold_fail"));
        }
        else if (boxes->MsgBoxYN_Shop != nullptr)
            boxes->MsgBoxYN_Shop->OpenBuyMatch(m_Info);
    }
}

// Opens the info popup on a level 1 card made up for the ace, not on one from the player's
// inventory. The flags are those MenuCardThumbBase::OpenInfoPopup passes for another side's card
// with the forum allowed.
void MatchShopListItem::OnClickMatchShop()
{
    CardInfoPopup* popup = CardInfoPopup::get_Instance();
    if (m_Character == nullptr || !brask::IsAlive(popup))
        return;
    InvenCard* card = InvenCard::New();
    card->set_ID(m_Character->get_Ch_ID());
    card->set_Lv(1);
    popup->Open(card, false, true, nullptr, true, false, false, false, true);
}

void MatchShopListItem::Register(brask::ClassBuilder<MatchShopListItem>& c)
{
    using Self = MatchShopListItem;
    // The object references are listed here; the offer record and the cool time's state are plain
    // values and are not. A renamed handler needs its string kept in step.
    c.Name("", "MatchShopListItem")
        .Field("m_LabelCount", &Self::m_LabelCount)
        .Field("m_LabelCost", &Self::m_LabelCost)
        .Field("m_Gold", &Self::m_Gold)
        .Field("m_Crystal", &Self::m_Crystal)
        .Field("m_Frame", &Self::m_Frame)
        .Field("m_CardInfoObj", &Self::m_CardInfoObj)
        .Field("m_RarityStarObj", &Self::m_RarityStarObj)
        .Field("m_CardImgTexture", &Self::m_CardImgTexture)
        .Field("m_MatchName", &Self::m_MatchName)
        .Field("m_SprCardBg", &Self::m_SprCardBg)
        .Field("m_BuyBtn", &Self::m_BuyBtn)
        .Field("m_DisBuyBtn", &Self::m_DisBuyBtn)
        .Field("m_DisNotice", &Self::m_DisNotice)
        .Field("m_Cover", &Self::m_Cover)
        .Field("m_RemainTime", &Self::m_RemainTime)
        .Field("m_RemainTimeSec", &Self::m_RemainTimeSec)
        .Field("m_Character", &Self::m_Character, BRASK_FIELD_PRIVATE)
        .Method("Update", &Self::Update)
        .Method("OnClickBuyBtn", &Self::OnClickBuyBtn)
        .Method("OnClickMatchShop", &Self::OnClickMatchShop)
        .Method("MatchShopLongPress", &Self::MatchShopLongPress);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterMatchShopListItemClasses()
{
    brask::ClassOf<MatchShopListItem>();
}
} // namespace game
