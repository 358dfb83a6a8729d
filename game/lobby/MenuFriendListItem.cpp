/*
 * Fills one row from a player record, a profile or a bare card, and turns its taps into server
 * messages or popups. init and InitTransferUserProfile write the player part and leave the card
 * part to SetCard, which starts the blink that OnPingPonged uses to switch between skill name and
 * description. FriendInfo, CardInfo and StoneInfo are the state left behind for the taps: which of
 * them is set decides what a click or a long press does. A template may lack some widgets, so
 * drawing steps test for theirs and skip what is absent.
 */
#include "game/lobby/MenuFriendListItem.h"

#include <algorithm>
#include <string>

#include "game/cards/CardFaceLines.h" // CardFaceStars
#include "game/cards/CardInfoPopup.h"
#include "game/core/AsClass.h"
#include "game/core/AssetBundleManager.h"
#include "game/core/OptionManager.h"
#include "game/core/ScreenBasics.h"
#include "game/core/TutorialService.h"
#include "game/core/Util.h"
#include "game/lobby/FriendListPanel.h"
#include "game/lobby/MenuMain.h"
#include "game/lobby/PartnerInfoBehaviour.h"
#include "game/modes/GameList.h"
#include "game/player/FriendInfo.h"
#include "game/player/InvenCard.h"
#include "game/player/PVPManager.h"
#include "game/player/PlayerAssetManager.h"
#include "game/player/ReplyOutcomes.h"
#include "game/player/ScreenServices.h" // LobbyScreen
#include "game/player/ServerLink.h"
#include "game/player/VornStone.h"
#include "game/resources/ResourceManager.h"
#include "game/social/FriendMessages.h"
#include "game/tables/CharacterTables.h"
#include "game/tables/SkillTables.h"
#include "game/tables/TableHolders.h"
#include "game/stones/VornStoneBehaviour.h"
#include "zunda/UIButtonColor.h"
#include "zunda/UISlider.h"
#include "game/ui-widgets/UIUtil.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxWriteMail.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/boxes/StoneCollectionPopupBehaviour.h"
#include "game/ui-widgets/controls/UIButtonMessageForLongPress.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/TweenAlpha.h"
#include "zunda/UIGrid.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"
#include "zunda/UITexture.h"

namespace game
{
namespace
{
void SetLabel(zunda::UILabel* label, brask::String* text)
{
    boxes::SetLabel(label, text);
}

bool NormalTutorialRuns()
{
    return TutorialService::Current().IsProgressTutorial(eTutorialType::NORMAL);
}

// The lobby's friend screen, when it is loaded.
FriendListPanel* LobbyFriendScreen()
{
    // No lobby, no such screen and a destroyed screen all come back as null, so callers need a
    // single null test.
    LobbyScreen* lobby = LobbyScreen::get_Instance();
    FriendListPanel* panel = lobby != nullptr ? As<FriendListPanel>(lobby->GetScreen("FriendListPanel")) : nullptr;
    return brask::IsAlive(panel) ? panel : nullptr;
}

// The child names of a row's state block: the relation's value names.
const char* FriendStateName(FriendState state)
{
    // Indexed by the numeric value of FriendState, so the order here has to follow the enum. The
    // names must also equal the child names in the template, because init activates a child by
    // this text.
    static const char* const kNames[] = {"NONE",        "ADVENTURER",      "ALREADY_FRIEND", "REQUEST",
                                         "FIND_TARGET", "ALREADY_REQUEST", "VIRTUAL_NORMAL", "VIRTUAL_HERO"};
    // A negative value turns into a huge size_t, so the one upper-bound test covers both ends and
    // gives an empty name.
    const auto i = static_cast<size_t>(state);
    return i < std::size(kNames) ? kNames[i] : "";
}

// Accepts null, so the result of a Build function can be passed straight in; nothing is sent then.
void Send(NetMessage* msg)
{
    if (msg != nullptr)
        ServerLink::ReqSendMsg(msg, false);
}
} // namespace

// Color takes channels from 0 to 1, hence the division: 254 / 255.0f is about 0.996.
const KestoEngine::Color MenuFriendListItem::AceSkNameColor(254 / 255.0f, 67 / 255.0f, 24 / 255.0f, 1.0f);
const KestoEngine::Color MenuFriendListItem::AceSkDescColor(254 / 255.0f, 249 / 255.0f, 166 / 255.0f, 1.0f);
// SetAceText applies these as the label's local scale, so the description is drawn a little
// smaller than the name, 16 against 18.
const KestoEngine::Vector3 MenuFriendListItem::AceSkNameScale(18, 18, 0);
const KestoEngine::Vector3 MenuFriendListItem::AceSkDescScale(16, 16, 0);
// Zero means not measured yet. The value is shared by every row, so their star grids need the same
// cell width.
float MenuFriendListItem::m_WidthPerStar = 0.0f;

void MenuFriendListItem::Ctor()
{
    // Starts the row with an empty list, so the field is not null before anything is put into it.
    m_OnHoldHidingObjs = ObjectList::New();
}

// Tests the largest unit first and drops the remainder by integer division: 1500 minutes give 1
// day, 150 give 2 hours, 59 stay minutes, and -5 is raised to 0.
brask::String* MenuFriendListItem::LastPlayTimeText(int32_t minutes)
{
    constexpr int32_t kHour = 60;
    constexpr int32_t kDay = 24 * kHour;
    minutes = std::max(minutes, 0);
    if (minutes >= kDay)
        return boxes::TextWith("ui_time_day", minutes / kDay);
    if (minutes >= kHour)
        return boxes::TextWith("ui_time_hour", minutes / kHour);
    return boxes::TextWith("ui_time_min", minutes);
}

// Shows the flag only on a global server and for a country that is not empty. The object is
// switched both ways, because a row can be drawn again for another player.
void MenuFriendListItem::SetCountry(brask::String* country)
{
    if (!brask::IsAlive(m_CountryIcon.Get()))
        return;
    OptionManager* options = OptionManager::get_Instance();
    const bool shown =
        options != nullptr && options->get_IsGlobalServer() && country != nullptr && country->Length() > 0;
    SetActive(ObjectOf(m_CountryIcon.Get()), shown);
    if (!shown)
        return;
    m_CountryIcon->set_spriteName(ResourceManager::get_Instance()->GetCountryIconSprName(country));
    // The resize follows the name, since the size is taken from the image that the name selects.
    m_CountryIcon->MakePixelPerfect();
}

// Draws the player's labels and league, then the card through SetCard, then the extra block that
// fits the friend screen's current state. FriendInfo is kept because the click handlers act on it
// long after this call.
void MenuFriendListItem::init(game::FriendInfo* friendInfo)
{
    if (friendInfo == nullptr)
        return;
    FriendInfo = friendInfo;
    SetCountry(friendInfo->Country.Get());
    SetLabel(m_RankLabel.Get(), boxes::TextWith("ui_friend_rank", friendInfo->Lv));
    SetLabel(m_PlayerNameLabel.Get(), friendInfo->NickName.Get());
    SetLabel(m_ClubNameLabel.Get(), friendInfo->ClubName.Get());
    if (brask::IsAlive(m_SprTeamCapacity.Get()))
        ResourceManager::get_Instance()->SetSprTeamCapacity(m_SprTeamCapacity.Get(), friendInfo->TeamCapacity);
    SetPvpInfo(friendInfo->PvpScore);
    SetCard(friendInfo->CardInfo.Get(), false);

    FriendListPanel* screen = LobbyFriendScreen();
    // Without a loaded friend screen the state counts as NONE, so neither the management nor the
    // selection branch below runs.
    const FriendListPanel::eState state = screen != nullptr ? screen->CurState() : FriendListPanel::eState::NONE;
    if (brask::IsAlive(m_AdditionalInfoObj.Get()))
    {
        KestoEngine::Transform* block =
            UIUtil::ActivateChildWithName(m_AdditionalInfoObj->get_transform(), S(FriendListPanel::StateName(state)));
        if (block != nullptr && state == FriendListPanel::eState::MANAGEMENT)
        {
            // The management block has children of its own, named after the relation. The last
            // play time is written for an existing friend only.
            UIUtil::ActivateChildWithName(block, S(FriendStateName(friendInfo->State)));
            if (friendInfo->State == FriendState::ALREADY_FRIEND)
                SetLabel(m_LastPlayTimeLabel.Get(), LastPlayTimeText(friendInfo->LastPlayTimeMin));
        }
        else if (block != nullptr && state == FriendListPanel::eState::SELECTION)
        {
            // Just the first PartnerInfoBehaviour under the block is used; it is told whether the
            // partner is already a friend.
            brask::Array<brask::Ref<PartnerInfoBehaviour>>* partners =
                brask::Ref<KestoEngine::GameObject>(block->get_gameObject())
                    ->GetComponentsInChildren<PartnerInfoBehaviour>(true);
            if (partners != nullptr && partners->Length() > 0)
                (*partners)[0]->SetInfo(friendInfo->State == FriendState::ALREADY_FRIEND);
        }
    }
    // While the normal tutorial runs, the long press is cut off at its source, so holding a row
    // cannot open a popup over the tutorial.
    if (NormalTutorialRuns())
        if (UIButtonMessageForLongPress* press = GetComponent<UIButtonMessageForLongPress>(); brask::IsAlive(press))
            press->set_enabled(false);
}

// Draws a row from a profile message instead of a FriendInfo. A temporary InvenCard is built from
// the profile's numbers, so SetCard can draw it like any other card.
void MenuFriendListItem::InitTransferUserProfile(const BasicProfileAccount& ProfileAccount)
{
    if (ProfileAccount.card_id == 0)
        return;
    // With no FriendInfo, FriendClick opens the card instead of asking for a profile, and the
    // buttons that need a player's SID do nothing.
    FriendInfo = nullptr;
    SetCountry(S(std::string(ProfileAccount.country.View())));
    SetLabel(m_RankLabel.Get(), boxes::TextWith("ui_friend_rank", ProfileAccount.rank));
    SetLabel(m_PlayerNameLabel.Get(), S(std::string(ProfileAccount.nickname.View())));
    if (brask::IsAlive(m_SprTeamCapacity.Get()))
        ResourceManager::get_Instance()->SetSprTeamCapacity(m_SprTeamCapacity.Get(), ProfileAccount.ability);
    SetPvpInfo(ProfileAccount.pvp_score);
    // The card takes 16-bit values while the profile holds wider ones. Clamping stops them from
    // wrapping: 70000 becomes 65535 where a plain cast would give 4464, and -1 becomes 0.
    auto count = [](int32_t v) { return static_cast<uint16_t>(std::clamp(v, 0, 0xffff)); };
    InvenCard* card = InvenCard::New(
        0, ProfileAccount.card_id, count(ProfileAccount.card_lv), 0, 0, count(ProfileAccount.plus_pow),
        count(ProfileAccount.plus_tec), count(ProfileAccount.plus_phy), count(ProfileAccount.plus_spd), 0, nullptr,
        nullptr, ProfileAccount.special_enchant_lv, ProfileAccount.overdrive_lv, ProfileAccount.iClover, false);
    // SetCard passes the card on to the image lookup and the portrait's placement, so owner and
    // skins have to be on it before that call.
    card->set_CardOwner(eINVENCARD_OWN::NONE);
    card->set_EquipBasicSkinIdx(ProfileAccount.basic_skin_equip);
    card->set_EquipSpecialSkinIdx(ProfileAccount.special_skin_equip);
    SetCard(card, false);
}

// Shows the league that PVPManager derives from the score. GALAXY and CHAMPIONS have a cap image
// for the backgrounds; for other leagues cap stays null and the backgrounds are hidden.
void MenuFriendListItem::SetPvpInfo(int32_t pvpScore)
{
    SetActive(m_PvpObj.Get(), true);
    const ePVPLEAGUE league = PVPManager::GetLeague(pvpScore);
    if (brask::IsAlive(m_PvpIcon.Get()))
        m_PvpIcon->set_spriteName(PVPManager::GetLeagueSpriteName(league));
    const char* cap = league == ePVPLEAGUE::GALAXY      ? "cardM_topCap_gold"
                      : league == ePVPLEAGUE::CHAMPIONS ? "cardM_topCap_silver"
                                                        : nullptr;
    // The null test is part of the loop condition, so a template without backgrounds makes no pass
    // at all.
    for (uintptr_t i = 0; m_PvpBgs != nullptr && i < m_PvpBgs->Length(); ++i)
    {
        zunda::UISprite* bg = (*m_PvpBgs)[i].Get();
        if (!brask::IsAlive(bg))
            continue;
        SetActive(ObjectOf(bg), cap != nullptr);
        if (cap != nullptr)
            bg->set_spriteName(S(cap));
    }
}

void MenuFriendListItem::SetCard(InvenCard* card, bool bTransMarket)
{
    // Stored before the character check, so CardInfo always follows the last card given, null
    // included. FriendLongPress reads it.
    CardInfo = card;
    ResourceManager* names = ResourceManager::get_Instance();
    Character* character = card != nullptr ? card->get_CharInfo() : nullptr;
    if (character == nullptr)
    {
        // A card without its character row is drawn as no card: there is nothing to show of it.
        if (brask::IsAlive(m_Frame.Get()))
            m_Frame->set_spriteName(names->GetManagerElementFrameSprName());
        SetActive(m_CardInfoObj.Get(), false);
        return;
    }
    SetActive(m_CardInfoObj.Get(), true);
    // The element chooses the frame, the colour of the level title, the number font and, together
    // with the character's value, the card's background.
    const eChElement element = character->get_Ch_Element();
    if (brask::IsAlive(m_Frame.Get()))
        m_Frame->set_spriteName(names->GetFriendElementFrameSprName(element));
    if (brask::IsAlive(m_LvTitleSpr.Get()))
        m_LvTitleSpr->set_color(names->GetElementColor(element));
    if (brask::IsAlive(m_CurLvLabel.Get()))
    {
        // When the element has no font, the label keeps the one it has and still gets the new
        // level.
        if (zunda::UIFont* font = names->GetElementNumFont(element))
            m_CurLvLabel->set_font(font);
        m_CurLvLabel->set_text(S(std::to_string(card->get_Lv())));
    }
    int32_t stars = 0, step = 0;
    // CardFaceStars fills both values by reference: stars is how many to show, step selects the
    // star image.
    CardFaceStars(card, stars, step);
    SetRarityStar(stars, step);
    SetLabel(m_CardNameLabel.Get(), card->get_CharName());
    if (brask::IsAlive(m_CardImgTexture.Get()))
    {
        // Disabled before the load is requested, so a row that is drawn again does not keep the
        // previous card's portrait in view.
        m_CardImgTexture->set_enabled(false);
        if (AssetBundleManager* bundles = AssetBundleManager::get_Instance(); brask::IsAlive(bundles))
            bundles->ExecutePlayTextureAssetLoad(ObjectOf(m_CardImgTexture.Get()), names->GetCardImageCSName(card),
                                                 KestoEngine::TypeOfClass(brask::ClassOf<zunda::UITexture>()),
                                                 eASSETSHADER::NONE);
        // The placement is worked out from the card, not from the loaded image, so it can be done
        // right after the request.
        names->AdjustPositionFriendListCardImg(m_CardImgTexture->get_transform(), card);
    }
    if (brask::IsAlive(m_SprCardBg.Get()))
        m_SprCardBg->set_spriteName(
            names->GetCardFrameBackSpriteName(element, character->get_Ch_Value(), false, false));
    if (brask::IsAlive(m_CloverObj.Get()))
    {
        // A count of zero hides the whole block; the label is written only when the block is
        // shown.
        const uint16_t clovers = card->get_CloverCnt();
        m_CloverObj->SetActive(clovers != 0);
        if (clovers != 0)
            SetLabel(m_CloverLabel.Get(), S(std::to_string(clovers)));
    }
    // Both texts are fetched once and kept, so each turn of the blink can swap them without
    // another table lookup. A card with no ace skill gets two empty strings, which blanks the
    // label instead of leaving the former skill on it.
    Skill* ace = card->get_AceSkill();
    m_AceEffName = ace != nullptr ? TableHolders::GetText(ace->get_Sk_na_id_Symbol()) : brask::String::Empty();
    m_AceEffDesc = ace != nullptr ? ace->GetDescStr(card->get_Lv(), 1) : brask::String::Empty();
    SetLabel(m_AceEffNameLabel.Get(), m_AceEffName.Get());
    if (brask::IsAlive(m_AceEffNameLabel.Get()))
        m_AceEffNameLabel->set_color(AceSkNameColor);
    // The market's manager details belong to the market slot; the friend rows never ask for them.
    (void)bTransMarket;
    // What remains is the blink, which sits on the label's own object, so without the label there
    // is nothing left to do.
    if (!brask::IsAlive(m_AceEffNameLabel.Get()))
        return;
    zunda::TweenAlpha* blink =
        brask::Ref<KestoEngine::GameObject>(m_AceEffNameLabel->get_gameObject())->GetComponent<zunda::TweenAlpha>();
    if (!brask::IsAlive(blink))
        return;
    // The callback is bound by method name, so this string has to match the name given in
    // Register.
    blink->onPingPonged = zunda::UITweener::OnFinished::Create(this, "OnPingPonged");
    // The name was put up just above, so the flag is set to false to make the first turn show the
    // description.
    m_PingPongFlag = false;
    blink->Play(true);
    blink->Reset();
}

// Switches the label's text, colour and scale together: true for the skill's name, false for its
// description.
void MenuFriendListItem::SetAceText(bool name)
{
    zunda::UILabel* label = m_AceEffNameLabel.Get();
    if (!brask::IsAlive(label))
        return;
    label->set_text(name ? m_AceEffName.Get() : m_AceEffDesc.Get());
    label->set_color(name ? AceSkNameColor : AceSkDescColor);
    label->get_transform()->set_localScale(name ? AceSkNameScale : AceSkDescScale);
}

// Runs when the blink has gone through a ping-pong. After SetCard the flag is false, so the first
// call shows the description, sets a duration of 2 and flips the flag; the second shows the name
// with a duration of 1 and flips it back. The description thus stays up longer than the name.
void MenuFriendListItem::OnPingPonged(zunda::UITweener* tween)
{
    SetAceText(m_PingPongFlag);
    if (brask::IsAlive(tween))
        tween->duration = m_PingPongFlag ? 1.0f : 2.0f;
    m_PingPongFlag = !m_PingPongFlag;
}

// Shows cnt stars with the image for evolStep and moves the row so that the visible stars stay
// centred, whatever their number.
void MenuFriendListItem::SetRarityStar(int32_t cnt, int32_t evolStep)
{
    if (!brask::IsAlive(m_RarityStarObj.Get()))
        return;
    // Measured from the first grid found. If this row has no grid the value stays 0, and the next
    // call tries again.
    if (m_WidthPerStar == 0.0f)
        if (zunda::UIGrid* grid = m_RarityStarObj->GetComponent<zunda::UIGrid>(); brask::IsAlive(grid))
            m_WidthPerStar = -0.5f * grid->cellWidth;
    brask::Ref<brask::String> star = ResourceManager::get_Instance()->GetFullSizeCardStarSprName(evolStep);
    brask::Ref<KestoEngine::Transform> row = m_RarityStarObj->get_transform();
    for (int32_t i = 0; i < row->get_childCount(); ++i)
    {
        brask::Ref<KestoEngine::Transform> slot = row->GetChild(i);
        const std::string name = slot->get_name()->ToUTF8();
        // Slots are matched by name, not by position: with cnt 3 the children "0", "1" and "2" are
        // shown and "3" is hidden. A name that is not all digits is hidden too, and testing that
        // first keeps std::stoi from throwing on it.
        const bool numbered = !name.empty() && std::all_of(name.begin(), name.end(), ::isdigit);
        const bool shown = numbered && std::stoi(name) < cnt;
        SetActive(slot->get_gameObject(), shown);
        if (!shown)
            continue;
        if (brask::Ref<KestoEngine::Transform> bg = slot->Find(S("Bg")); bg != nullptr)
            if (zunda::UISprite* sprite = bg->GetComponent<zunda::UISprite>(); brask::IsAlive(sprite))
                sprite->set_spriteName(star.Get());
    }
    // With no stars the position is left alone; the formula would otherwise shift the empty row by
    // half a star to the right.
    if (cnt >= 1)
    {
        KestoEngine::Vector3 p = row->get_localPosition();
        // A cell width of 20 gives -10 per star, so three stars move the row to x -20 and one star
        // leaves it at 0.
        p.x = static_cast<float>(cnt - 1) * m_WidthPerStar;
        row->set_localPosition(p);
    }
}

// Without a player the tap acts as a long press. On the selection screen the row itself is handed
// to the current game list; in other states the player's profile is requested by SID.
void MenuFriendListItem::FriendClick()
{
    if (FriendInfo == nullptr)
    {
        FriendLongPress();
        return;
    }
    FriendListPanel* screen = LobbyFriendScreen();
    if (screen != nullptr && screen->CurState() == FriendListPanel::eState::SELECTION)
    {
        MenuMain* menu = MenuMain::instance.Get();
        GameList* list = brask::IsAlive(menu) ? menu->get_CurGameList() : nullptr;
        if (brask::IsAlive(list))
            list->FriendClick(this);
        // Returns even when no game list was found, so a tap on the selection screen never turns
        // into a profile request.
        return;
    }
    Send(BuildProfile(FriendInfo->SID, 0));
}

// The card goes before the stone: once CardInfo is set, a missing card popup ends the press and
// StoneInfo is not tried.
void MenuFriendListItem::FriendLongPress()
{
    // Needed although init disables the long-press component, because FriendClick calls this
    // method directly for a row without a player.
    if (NormalTutorialRuns())
        return;
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    if (CardInfo != nullptr)
    {
        CardInfoPopup* popup = brask::IsAlive(boxes) ? As<CardInfoPopup>(boxes->CardInfoPopup.Get()) : nullptr;
        // True for a row with no player behind it, such as one drawn by InitTransferUserProfile.
        const bool mute = FriendInfo == nullptr;
        if (brask::IsAlive(popup))
            popup->Open(CardInfo.Get(), false, true, nullptr, mute, false, false, false, true);
        return;
    }
    if (StoneInfo == nullptr)
        return;
    MenuMain* menu = MenuMain::instance.Get();
    KestoEngine::ZedaDurerurod* market = brask::IsAlive(menu) ? menu->Slot("TransferMarketPanel") : nullptr;
    if (!brask::IsAlive(market))
        return;
    // The market screen's stone popup, wherever it sits under the screen.
    brask::Array<brask::Ref<StoneCollectionPopupBehaviour>>* popups =
        brask::Ref<KestoEngine::GameObject>(market->get_gameObject())
            ->GetComponentsInChildren<StoneCollectionPopupBehaviour>(true);
    if (popups != nullptr && popups->Length() > 0)
        (*popups)[0]->OpenStoneInfo(StoneInfo.Get());
}

// Sends nothing itself. The box calls SendFriendDeleteMsg on its yes, and that method is found by
// its registered name, so the two strings must stay equal.
void MenuFriendListItem::OnClickDeleteBtn()
{
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    if (!brask::IsAlive(boxes) || !brask::IsAlive(boxes->MsgBoxYN.Get()))
        return;
    boxes->MsgBoxYN->Open(boxes::ActionOf(this, StaticClass(), "SendFriendDeleteMsg"), S("ui_friend_cancel"),
                          S("ui_friend_cancel_really"));
}

// The SID is read from FriendInfo when the yes arrives, not when the box opens. A row without a
// player sends nothing.
void MenuFriendListItem::SendFriendDeleteMsg()
{
    if (FriendInfo == nullptr)
        return;
    CS_FriendDelete* msg = CS_FriendDelete::New();
    msg->delete_friend_sid = FriendInfo->SID;
    Send(msg);
}

// Only sends the request; the row's relation and its blocks are not changed here.
void MenuFriendListItem::OnClickReqFriendBtn()
{
    if (FriendInfo == nullptr)
        return;
    Send(BuildFriendRequest(FriendInfo->SID));
}

void MenuFriendListItem::OnClickWriteMailSelectBtn()
{
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    if (brask::IsAlive(boxes) && brask::IsAlive(boxes->MsgBoxWriteMail.Get()))
        boxes->MsgBoxWriteMail->Open(FriendInfo.Get());
}

// The accept and reject buttons both end here. BuildFriendResponse weighs the answer against the
// friend list and the MaxFriend limit, and a null message means that there is nothing to send.
void MenuFriendListItem::SendReqResponseMsg(bool bAccept)
{
    if (FriendInfo == nullptr)
        return;
    ReplyOutcomes out;
    CS_FriendResponse* msg = BuildFriendResponse(FriendInfo->SID, bAccept, FriendListManager::Instance(),
                                                 PlayerAssetManager::get_Instance().AssetInfo().MaxFriend, out);
    if (msg == nullptr)
    {
        // The full box shows only in the lobby.
        if (LobbyScreen::get_Instance() != nullptr)
            boxes::Notice("ui_friend_friend", "ui_friend_full_error");
        return;
    }
    Send(msg);
}

void MenuFriendListItem::Register(brask::ClassBuilder<MenuFriendListItem>& c)
{
    using Self = MenuFriendListItem;
    // These strings are what name-based lookups go by. SetCard binds "OnPingPonged" and
    // OnClickDeleteBtn binds "SendFriendDeleteMsg", so a method renamed here has to be renamed
    // there as well.
    c.Name("", "MenuFriendListItem")
        .Constructor(&Self::Ctor)
        .Field("m_PlayerInfoObj", &Self::m_PlayerInfoObj)
        .Field("m_CardInfoObj", &Self::m_CardInfoObj)
        .Field("m_StoneInfoObj", &Self::m_StoneInfoObj)
        .Field("m_StoneItem", &Self::m_StoneItem)
        .Field("m_CountryIcon", &Self::m_CountryIcon)
        .Field("m_RankLabel", &Self::m_RankLabel)
        .Field("m_PlayerNameLabel", &Self::m_PlayerNameLabel)
        .Field("m_ClubNameLabel", &Self::m_ClubNameLabel)
        .Field("m_SprTeamCapacity", &Self::m_SprTeamCapacity)
        .Field("m_Frame", &Self::m_Frame)
        .Field("m_LvTitleSpr", &Self::m_LvTitleSpr)
        .Field("m_CurLvLabel", &Self::m_CurLvLabel)
        .Field("m_RarityStarObj", &Self::m_RarityStarObj)
        .Field("m_CardNameLabel", &Self::m_CardNameLabel)
        .Field("m_AceEffNameLabel", &Self::m_AceEffNameLabel)
        .Field("m_BuyCostLabel", &Self::m_BuyCostLabel)
        .Field("m_OpenCostLabel", &Self::m_OpenCostLabel)
        .Field("m_OpenSlotBtn", &Self::m_OpenSlotBtn)
        .Field("m_EventBuyCostLabel", &Self::m_EventBuyCostLabel)
        .Field("m_EventRemainCntLabel", &Self::m_EventRemainCntLabel)
        .Field("m_EventBossPointIcon", &Self::m_EventBossPointIcon)
        .Field("m_PvpObj", &Self::m_PvpObj)
        .Field("m_PvpIcon", &Self::m_PvpIcon)
        .Field("m_PvpBgs", &Self::m_PvpBgs)
        .Field("m_CardImgTexture", &Self::m_CardImgTexture)
        .Field("m_SprCardBg", &Self::m_SprCardBg)
        .Field("m_CloverObj", &Self::m_CloverObj)
        .Field("m_CloverLabel", &Self::m_CloverLabel)
        .Field("m_AdditionalInfoObj", &Self::m_AdditionalInfoObj)
        .Field("m_HoldInfoObj", &Self::m_HoldInfoObj)
        .Field("m_LastPlayTimeLabel", &Self::m_LastPlayTimeLabel)
        .Field("m_OnHoldHidingObjs", &Self::m_OnHoldHidingObjs)
        .Field("m_NormalSliderTime", &Self::m_NormalSliderTime)
        .Field("m_NormalSliderTimeLabel", &Self::m_NormalSliderTimeLabel)
        .Field("m_PingPongFlag", &Self::m_PingPongFlag, BRASK_FIELD_PRIVATE)
        .Field("m_AceEffName", &Self::m_AceEffName, BRASK_FIELD_PRIVATE)
        .Field("m_AceEffDesc", &Self::m_AceEffDesc, BRASK_FIELD_PRIVATE)
        .Field("FriendInfo", &Self::FriendInfo)
        .Field("CardInfo", &Self::CardInfo)
        .Field("StoneInfo", &Self::StoneInfo)
        .Field("Index", &Self::Index)
        .Field("ShowProfile", &Self::ShowProfile)
        .Method("FriendClick", &Self::FriendClick)
        .Method("FriendLongPress", &Self::FriendLongPress)
        .Method("OnClickAcceptBtn", &Self::OnClickAcceptBtn)
        .Method("OnClickRejectBtn", &Self::OnClickRejectBtn)
        .Method("OnClickDeleteBtn", &Self::OnClickDeleteBtn)
        .Method("OnClickReqFriendBtn", &Self::OnClickReqFriendBtn)
        .Method("OnClickWriteMailSelectBtn", &Self::OnClickWriteMailSelectBtn)
        .Method("SendFriendDeleteMsg", &Self::SendFriendDeleteMsg)
        .Method("OnPingPonged", &Self::OnPingPonged);
    // The market slot's entries go onto the same builder, so both lists together describe one
    // class.
    RegisterMarketSlot(c);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterMenuFriendListItemClasses()
{
    // The returned class is not needed; asking for it is the whole purpose of the call.
    brask::ClassOf<MenuFriendListItem>();
}
} // namespace game
