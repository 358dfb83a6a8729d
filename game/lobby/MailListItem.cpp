/*
 * Draws one mailbox row from the mail it is bound to and passes its taps on to the lobby's mail
 * panel. Binding a mail, by setter or through the recycling list, ends in RefreshInfo, which sets
 * the texts, marks and dimming and then lets RefreshReward draw the attached item. The reward's
 * kind picks a named child of the holder, and buffs, event boxes and skins fill that child from
 * their design rows. Since rows are reused for other mails, a redraw has to set whatever differs
 * between mails.
 */
#include "game/core/AsClass.h"
#include "game/core/ScreenBasics.h"
#include "game/lobby/MailListItem.h"

#include <string>

#include "game/core/ThumbnailAtlasManager.h"
#include "game/core/Util.h" // eRewardType
#include "game/dbmanager/DBManager.h"
#include "game/lobby/MailPanel.h"
#include "game/lobby/MenuMain.h"
#include "game/player/MailData.h"
#include "game/player/VornStone.h"
#include "game/resources/ResourceManager.h"
#include "game/stones/VornStoneBehaviour.h"
#include "game/tables/BoxesRows.gen.h"
#include "game/tables/CharactersRows.gen.h"
#include "game/tables/ShopRows.gen.h"
#include "game/ui-widgets/UIUtil.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/boxes/RewardListItem.h"
#include "scripting-api/bindings/ScriptingFormat.h" // FormatValues
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
using KestoEngine::GameObject;
using KestoEngine::Transform;

brask::String* TextOfKey(const std::string& key)
{
    // Without a database the key itself is returned, so a label shows a readable key instead of
    // nothing.
    DBManager* db = DBManager::get_Instance();
    return db != nullptr ? db->GetText(S(key)) : S(key);
}

brask::String* TextOfSymbol(Symbol* symbol)
{
    // Unlike TextOfKey there is no key to fall back on here, so a missing database or symbol gives
    // an empty text.
    DBManager* db = DBManager::get_Instance();
    return db != nullptr && symbol != nullptr ? db->GetText(symbol) : brask::String::Empty();
}

void SetAlpha(zunda::UIWidget* widget, float alpha)
{
    if (brask::IsAlive(widget))
        widget->set_alpha(alpha);
}

Transform* Child(Transform* parent, const char* name)
{
    // A missing parent gives null, and First accepts null too, so First(Child(...)) can be written
    // without checks in between.
    if (!brask::IsAlive(parent))
        return nullptr;
    brask::Ref<Transform> found = parent->Find(S(name));
    return found.Get();
}

template <class T> T* First(Transform* under)
{
    if (!brask::IsAlive(under))
        return nullptr;
    return brask::Ref<GameObject>(under->get_gameObject())->GetComponentInChildren<T>();
}

// The kinds whose count is written with a "*" in front.
bool StarredCount(eRewardType type)
{
    // A card reward of 3 is written "*3", while a kind not listed here, such as gold, is written
    // as the plain number.
    return type == eRewardType::CASH || type == eRewardType::CARD || type == eRewardType::ITEM ||
           type == eRewardType::VSTONE;
}

// The box name of a card or item box row, by its key pattern.
template <class Row> void ShowBoxName(zunda::UILabel* label, Row* row, const char* pattern)
{
    // The row's box id completes the key: id 7 with "box_name_item_{0}" gives "box_name_item_7".
    // Without a row the label keeps the count that RefreshReward wrote before.
    if (row != nullptr)
        boxes::SetLabel(label, TextOfKey(FormatValues(pattern, row->get_Box_id())));
}
} // namespace

void MailListItem::set_Mail(MailData* value)
{
    m_Mail = value;
    RefreshInfo();
}

void MailListItem::UpdateScrollItem()
{
    // A data object of another class turns into null here, and RefreshInfo then leaves the row as
    // it is.
    m_Mail = As<MailData>(get_dataObject());
    RefreshInfo();
}

bool MailListItem::IsErasable()
{
    return m_Mail == nullptr || m_Mail->IsErasable();
}

void MailListItem::RefreshInfo()
{
    if (m_Mail == nullptr)
        return;
    const eMailSealState state = m_Mail->SealState;
    if (brask::IsAlive(m_NewIconObj.Get()))
        m_NewIconObj->SetActive(state == eMailSealState::NEW);
    boxes::SetLabel(m_SubjectLabel.Get(), m_Mail->Subject.Get());
    boxes::SetLabel(m_NicknameLabel.Get(), m_Mail->Nickname.Get());
    // The receive button needs both an attached reward and a mail in state NEW or READ; after the
    // item is taken the state is READ_AND_GET and the button goes away.
    const bool waiting = state == eMailSealState::NEW || state == eMailSealState::READ;
    if (brask::IsAlive(m_ReceiveBtnObj.Get()))
        m_ReceiveBtnObj->SetActive(waiting && m_Mail->HasReward());
    // Only a NEW mail is drawn at full alpha; all other states get c_DimAlpha, 0.3.
    const float alpha = state == eMailSealState::NEW ? 1.0f : c_DimAlpha;
    SetAlpha(m_Bg.Get(), alpha);
    SetAlpha(m_SubjectLabel.Get(), alpha);
    SetAlpha(m_NicknameLabel.Get(), alpha);
    SetAlpha(m_ExpireTimeIcon.Get(), alpha);
    SetAlpha(m_ExpireTimeLabel.Get(), alpha);
    boxes::SetLabel(m_ExpireTimeLabel.Get(), m_Mail->HasExpiry ? UIUtil::ConvertToRemainTimeForMail(m_Mail->ExpireTime)
                                                               : TextOfKey("ui_mail_remain_time_unlimited"));
    // RefreshReward reads m_Mail without a check of its own, so it has to stay behind the null
    // test at the top of this method.
    RefreshReward();
    if (brask::IsAlive(m_SprChainErasable.Get()))
        brask::Ref<GameObject>(m_SprChainErasable->get_gameObject())->SetActive(!IsErasable());
}

void MailListItem::RefreshReward()
{
    if (!brask::IsAlive(m_RewardObj.Get()))
        return;
    const eRewardType type = m_Mail->RewardType;
    // Runs for NONE as well, before the early return, so the holder of a reused row is switched
    // for a mail without a reward too.
    brask::Ref<Transform> kind =
        UIUtil::ActivateChildWithName(m_RewardObj->get_transform(), S(RewardListItem::KindName(type)));
    if (kind == nullptr || type == eRewardType::NONE)
        return;
    // The first label below the kind's child takes the count. The card box and item box cases
    // further down overwrite it with the box's name when its row is found.
    zunda::UILabel* count = First<zunda::UILabel>(kind.Get());
    boxes::SetLabel(count, S((StarredCount(type) ? "*" : "") + std::to_string(m_Mail->RewardCount)));
    DBManager* db = DBManager::get_Instance();
    switch (type)
    {
        case eRewardType::CARD:
            if (zunda::UISprite* picture = First<zunda::UISprite>(kind.Get()); picture != nullptr && db != nullptr)
                if (Character* character = db->GetCharacter(m_Mail->RewardCardID))
                    ResourceManager::get_Instance()->SetCharThumbnailImgSpr(picture, character, 0, true, nullptr, 0, 0);
            break;
        case eRewardType::ITEM:
            if (VornStoneBehaviour* stone = First<VornStoneBehaviour>(kind.Get()))
                stone->set_StoneInfo(VornStone::New(0, m_Mail->RewardCardID, 1, false));
            break;
        case eRewardType::CARDBOX:
            if (db != nullptr)
                ShowBoxName(count, db->GetBox(m_Mail->RewardCardID), "box_name_character_{0}");
            break;
        case eRewardType::ITEMBOX:
            if (db != nullptr)
                ShowBoxName(count, db->GetBoxItem(m_Mail->RewardCardID), "box_name_item_{0}");
            break;
        case eRewardType::BUFF: SetBuffMailItem(kind.Get(), m_Mail.Get()); break;
        case eRewardType::EVENTBOX: SetEventBoxMailItem(kind.Get(), m_Mail.Get()); break;
        case eRewardType::SKIN: SetSkinMailItem(kind.Get(), m_Mail.Get()); break;
        default: break;
    }
    // The reward has its own dimming rule, apart from the row's: a READ mail has a dim row but a
    // bright reward, and only READ_AND_GET dims the reward to 0.3.
    const float alpha = m_Mail->SealState == eMailSealState::READ_AND_GET ? c_DimAlpha : 1.0f;
    // Done after the switch, so the widgets the cases have just filled get the alpha as well; the
    // true argument also takes in inactive children.
    brask::Array<brask::Ref<zunda::UIWidget>>* widgets =
        brask::Ref<GameObject>(kind->get_gameObject())->GetComponentsInChildren<zunda::UIWidget>(true);
    for (uintptr_t i = 0; widgets != nullptr && i < widgets->Length(); ++i)
        SetAlpha(widgets->Data()[i].Get(), alpha);
}

void MailListItem::SetBuffMailItem(Transform* Parent, MailData* MainInfo)
{
    DBManager* db = DBManager::get_Instance();
    // A buff's row is looked up by RewardCount, whereas event boxes and skins use RewardCardID.
    BuffItem* buff = db != nullptr && MainInfo != nullptr ? db->GetBuffItem(MainInfo->RewardCount) : nullptr;
    if (buff == nullptr)
        return;
    // The stored time is divided by 24 for a label in days: 72 is shown as 3.
    boxes::SetLabel(First<zunda::UILabel>(Child(Parent, "LabelDay")),
                    S(FormatValues(TextOfKey("ui_buffevent_day_title")->ToUTF8(), buff->get_buff_time() / 24)));
    boxes::SetLabel(First<zunda::UILabel>(Child(Parent, "LabelDouble")),
                    S(FormatValues("x{0}", buff->get_buff_multiple())));
    if (Transform* types = Child(Parent, "Type"))
    {
        // All type icons are hidden before one is shown, so a reused row does not keep the icon of
        // its former buff. The child's name is the type number, so type 2 shows the child "2";
        // without such a child none is shown.
        for (int32_t i = 0; i < types->get_childCount(); ++i)
            brask::Ref<GameObject>(types->GetChild(i)->get_gameObject())->SetActive(false);
        if (Transform* shown = Child(types, std::to_string(buff->get_buff_type()).c_str()))
            brask::Ref<GameObject>(shown->get_gameObject())->SetActive(true);
    }
}

void MailListItem::SetEventBoxMailItem(Transform* Parent, MailData* MainInfo)
{
    DBManager* db = DBManager::get_Instance();
    EventBox* box = db != nullptr && MainInfo != nullptr ? db->GetEventBoxInfo(MainInfo->RewardCardID) : nullptr;
    if (box == nullptr)
        return;
    // The name is written before the icon is looked for, so a layout without an icon still shows
    // the text.
    boxes::SetLabel(First<zunda::UILabel>(Child(Parent, "Label")), TextOfSymbol(box->get_Eb_Name_Text_Symbol()));
    zunda::UISprite* icon = First<zunda::UISprite>(Child(Parent, "Img"));
    if (icon == nullptr)
        return;
    // The atlas goes in before the sprite name, which refers to a sprite of that atlas, and the
    // resize comes last so that it fits the new sprite.
    if (ThumbnailAtlasManager* atlases = ThumbnailAtlasManager::get_Instance())
        icon->set_atlas(atlases->GetEventBoxIconAtlas());
    icon->set_spriteName(box->get_Eb_Icon());
    icon->MakePixelPerfect();
}

void MailListItem::SetSkinMailItem(Transform* Parent, MailData* MainInfo)
{
    DBManager* db = DBManager::get_Instance();
    CharacterSkin* skin = db != nullptr && MainInfo != nullptr ? db->GetCharacterSkin(MainInfo->RewardCardID) : nullptr;
    if (skin == nullptr)
        return;
    boxes::SetLabel(First<zunda::UILabel>(Parent), TextOfSymbol(skin->get_skinName_id_Symbol()));
    // The picture belongs to the base character, so the skin's row leads to its base first. If
    // that or the sprite is missing, only the skin's name is shown.
    Character* base = db->GetCharacter(skin->get_base_id());
    zunda::UISprite* picture = First<zunda::UISprite>(Parent);
    if (base == nullptr || picture == nullptr)
        return;
    // The position of this skin among its base character's skins, narrowed to the byte that is
    // passed on to pick the thumbnail.
    const auto special = static_cast<uint8_t>(base->GetSkinIdx(skin->get_Key()));
    ResourceManager::get_Instance()->SetCharThumbnailImgSpr(picture, base, 0, false, nullptr, 0, special);
}

void MailListItem::OnClickBody()
{
    // The row has no link to its panel and looks it up on each tap; while the lobby has no living
    // mail panel the tap is dropped.
    if (MailPanel* panel = MailPanel::OfLobby())
        panel->OnClickMailListItemBody(this);
}

void MailListItem::OnClickReceiveBtn()
{
    if (MailPanel* panel = MailPanel::OfLobby())
        panel->OnClickMailListItemReceiveBtn(this);
}

void MailListItem::Register(brask::ClassBuilder<MailListItem>& c)
{
    using Self = MailListItem;
    c.Name("", "MailListItem")
        .Field("m_Bg", &Self::m_Bg)
        .Field("m_NewIconObj", &Self::m_NewIconObj)
        .Field("m_SubjectLabel", &Self::m_SubjectLabel)
        .Field("m_NicknameLabel", &Self::m_NicknameLabel)
        .Field("m_ReceiveBtnObj", &Self::m_ReceiveBtnObj)
        .Field("m_RewardObj", &Self::m_RewardObj)
        .Field("m_ExpireTimeIcon", &Self::m_ExpireTimeIcon)
        .Field("m_ExpireTimeLabel", &Self::m_ExpireTimeLabel)
        .Field("m_SprChainErasable", &Self::m_SprChainErasable)
        .Field("m_Mail", &Self::m_Mail, BRASK_FIELD_PRIVATE)
        .Method("RefreshInfo", &Self::RefreshInfo)
        .Method("IsErasable", &Self::IsErasable)
        .Method("OnClickBody", &Self::OnClickBody)
        .Method("OnClickReceiveBtn", &Self::OnClickReceiveBtn);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterMailListItemClasses()
{
    brask::ClassOf<MailListItem>();
}
} // namespace game
