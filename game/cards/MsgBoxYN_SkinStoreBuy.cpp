/*
 * Confirms the purchase of a special skin and turns a yes into a request to the server. OpenBuy
 * stores the character, skin, prices and owning skin list, then opens the box with OnBuy as its
 * action. OnBuy compares the stored prices with the player's balances and either opens the list's
 * shortage notice or sends the purchase. The reply goes to the list, not to this box.
 */
#include "game/cards/MsgBoxYN_SkinStoreBuy.h"

#include <string>

#include "game/cards/CardScreenServices.h"
#include "game/cards/MsgBoxSkinList.h"
#include "game/core/NeighbourServices.h" // GetText
#include "game/core/ScreenBasics.h"
#include "game/messages/Messages.gen.h"
#include "game/player/CharSkinManager.h"
#include "game/player/PlayerState.h"
#include "game/player/ServerLink.h"
#include "game/shop/CardCollectionReplies.h" // BuildBuySkin
#include "game/tables/TableHolders.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "scripting-api/bindings/ScriptingFormat.h" // FormatValues
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/UISprite.h"

namespace game
{

// ---- MsgBoxSkinStoreNotice ----------------------------------------------------------------------

void MsgBoxSkinStoreNotice::Ctor()
{
    MsgBoxYNBehaviour::Ctor();
}

void MsgBoxSkinStoreNotice::OpenShortageCrystal()
{
    // One notice object serves both shortages, so each opener sets both icons; otherwise the icon
    // of an earlier shortage would stay visible.
    SetShown(m_CrystalIconObj.Get(), true);
    SetShown(m_DimensionStoneObj.Get(), false);
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    OpenShortageCashNotice(brask::IsAlive(boxes) ? boxes->MsgBoxYN.Get() : nullptr, nullptr,
                           brask::String::New("ui_cashshop_gold_fail"));
}

void MsgBoxSkinStoreNotice::OpenShortageDimensionStone()
{
    SetShown(m_CrystalIconObj.Get(), false);
    SetShown(m_DimensionStoneObj.Get(), true);
    Open(nullptr, nullptr, brask::String::New("ui_cashshop_vipsotre_error_info"));
}

// ---- MsgBoxYN_SkinStoreBuy ----------------------------------------------------------------------

void MsgBoxYN_SkinStoreBuy::Ctor()
{
    MsgBoxYNBehaviour::Ctor();
}

void MsgBoxYN_SkinStoreBuy::OpenBuy(int32_t charBaseID, int32_t skinID, int32_t idx, MsgBoxSkinList* parentMsgBox)
{
    m_CharBaseID = charBaseID;
    m_SkinID = skinID;
    m_ParentMsgBox = parentMsgBox;
    // idx counts from 0, the skin number passed on from 1: the third special skin has idx 2 and is
    // drawn as 3. Without a live sprite, a thumbnail service or the character the picture is
    // skipped and the box still opens.
    if (brask::IsAlive(m_SkinImg.Get()) && CardScreens().skinThumbnail != nullptr)
        if (Character* character = TableHolders::GetCharacter(charBaseID))
            CardScreens().skinThumbnail(m_SkinImg.Get(), character, static_cast<uint8_t>(idx + 1));
    brask::String* title = brask::String::Empty();
    if (CharacterSkin* row = TableHolders::GetCharacterSkin(skinID))
    {
        // Kept in fields because OnBuy runs later and has to compare the same amounts the text
        // shows.
        m_NeedCrystal = row->get_Eb_Value1();
        m_NeedDimensionStone = row->get_Eb_Value2();
        title = row->get_skinName_id();
    }
    const std::string format = services::GetText(brask::String::New("ui_ch_skin_info"))->ToUTF8();
    // The method is looked up by name and parameter count, so OnBuy must keep zero parameters and
    // its entry in Register; the compiler does not check the string.
    auto* onBuy = static_cast<System::Action*>(System::MulticastDelegate::Create(
        System::Action::StaticClass(), this, brask_class_get_method_from_name(StaticClass(), "OnBuy", 0)));
    OpenByFullStrDesc(onBuy, title, brask::String::New(FormatValues(format, m_NeedCrystal, m_NeedDimensionStone)),
                      nullptr, nullptr, false);
}

void MsgBoxYN_SkinStoreBuy::OnBuy()
{
    // Both prices are paid together; the crystals are checked first, and the exact price is enough.
    const PlayerAssetManager& assets = PlayerState::Instance().assets;
    MsgBoxSkinStoreNotice* notice =
        brask::IsAlive(m_ParentMsgBox.Get()) ? m_ParentMsgBox->m_MsgBoxNotice.Get() : nullptr;
    // With a price of 300 crystals and 20 stones, a player holding 300 and 19 passes here and gets
    // the stone notice below; one holding 250 and 5 hears of the crystals alone.
    if (assets.get_Cash() < m_NeedCrystal)
    {
        if (brask::IsAlive(notice))
            notice->OpenShortageCrystal();
        return;
    }
    if (assets.get_DimensionStone() < m_NeedDimensionStone)
    {
        if (brask::IsAlive(notice))
            notice->OpenShortageDimensionStone();
        return;
    }
    if (!brask::IsAlive(m_ParentMsgBox.Get()))
        return;
    ReplyOutcomes refused;
    // get_WaitBox points the shared forwarder at this list, replacing any earlier one, so that the
    // reply can patch the bought entry. When no message is built, nothing is sent.
    if (CS_BuySkin* msg = BuildBuySkin(m_CharBaseID, m_SkinID, m_ParentMsgBox->get_WaitBox(), assets,
                                       *CharSkinManager::get_Instance(), refused))
        ServerLink::ReqSendMsg(msg, false);
}

void MsgBoxSkinStoreNotice::Register(brask::ClassBuilder<MsgBoxSkinStoreNotice>& c)
{
    using Self = MsgBoxSkinStoreNotice;
    c.Name("", "MsgBoxSkinStoreNotice")
        .Constructor(&Self::Ctor)
        .Field("m_CrystalIconObj", &Self::m_CrystalIconObj)
        .Field("m_DimensionStoneObj", &Self::m_DimensionStoneObj)
        .Method("OpenShortageCrystal", &Self::OpenShortageCrystal)
        .Method("OpenShortageDimensionStone", &Self::OpenShortageDimensionStone);
}

void MsgBoxYN_SkinStoreBuy::Register(brask::ClassBuilder<MsgBoxYN_SkinStoreBuy>& c)
{
    using Self = MsgBoxYN_SkinStoreBuy;
    c.Name("", "MsgBoxYN_SkinStoreBuy")
        .Constructor(&Self::Ctor)
        .Field("m_SkinImg", &Self::m_SkinImg)
        .Field("m_CharBaseID", &Self::m_CharBaseID, BRASK_FIELD_PRIVATE)
        .Field("m_SkinID", &Self::m_SkinID, BRASK_FIELD_PRIVATE)
        .Field("m_ParentMsgBox", &Self::m_ParentMsgBox, BRASK_FIELD_PRIVATE)
        .Field("m_NeedCrystal", &Self::m_NeedCrystal, BRASK_FIELD_PRIVATE)
        .Field("m_NeedDimensionStone", &Self::m_NeedDimensionStone, BRASK_FIELD_PRIVATE)
        .Method("OnBuy", &Self::OnBuy);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterMsgBoxYNSkinStoreBuyClasses()
{
    brask::ClassOf<MsgBoxSkinStoreNotice>();
    brask::ClassOf<MsgBoxYN_SkinStoreBuy>();
}
} // namespace game
