/*
 * Shows the club's five buildings and runs the upgrade of one of them. The panel fills its items
 * from the club's invest levels; a click goes from the item to the panel, which opens the popup
 * with that building and level. The popup's upgrade is a chain of messages: the invest request,
 * its reply, a request for the club's record, and that record, which refreshes the panels and
 * closes the popup. The popup's stored building links these steps, and each reply handler is
 * registered just before its request is sent.
 */
#include "game/lobby/ClubBuildPanel.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "game/core/AppBackButtonManager.h"
#include "game/core/AssetBundleManager.h"
#include "game/core/ScreenBasics.h"
#include "game/dbmanager/DBManager.h"
#include "game/lobby/ClubMainPanel.h"
#include "game/lobby/ClubRankUpEffect.h"
#include "game/lobby/MyInClub.h"
#include "game/player/ServerLink.h"
#include "game/social/ClubMessages.h" // BuildInvestUpdate, ApplyInvestUpdate
#include "game/social/TypedText.h"    // FormatText, TextOf
#include "game/tables/ClubsRows.gen.h"
#include "game/ui-widgets/UIUtil.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h"
#include "zunda/UILabel.h"
#include "zunda/UIPauseSpriteAnimation.h"
#include "zunda/UISprite.h"
#include "zunda/UITexture.h"

namespace game
{
namespace
{
constexpr int32_t kBuildings = 5;
constexpr uint16_t kInvestReply = static_cast<uint16_t>(MSG_COMMAND::SC_CLUB_MST_INVEST_UPDATE);
constexpr uint16_t kClubInfoReply = static_cast<uint16_t>(MSG_COMMAND::SC_CLUB_MEM_CLUBINFO);
// The touch area reaches this far above the building's picture (its name bubble).
constexpr float kColliderHeadroom = 10.0f;

// These words are part of the picture names, so they must match the art; a value outside the five
// gives an empty word.
const char* LowerName(eCLUBBUILD eBuild)
{
    switch (eBuild)
    {
        case eCLUBBUILD::MEETINGROOM: return "meetingroom";
        case eCLUBBUILD::STADIUM: return "stadium";
        case eCLUBBUILD::LODGING: return "lodging";
        case eCLUBBUILD::SHOP: return "shop";
        case eCLUBBUILD::RESTAURANT: return "restaurant";
        default: return "";
    }
}

std::string LevelPicture(const char* prefix, eCLUBBUILD eBuild, int32_t level)
{
    char index[16];
    // Pictures count from zero with two digits while levels count from one: SHOP at level 3 with
    // the prefix "Club_art_" gives "Club_art_shop02".
    std::snprintf(index, sizeof(index), "%02d", level - 1);
    return std::string(prefix) + LowerName(eBuild) + index;
}

void SetText(zunda::UILabel* label, const std::string& text)
{
    if (brask::IsAlive(label))
        label->set_text(brask::String::New(text));
}

// The table row is looked up by the building's number. Null when the table manager is not alive,
// so callers test the result before reading it.
ClubSkill* SkillRow(eCLUBBUILD eBuild)
{
    DBManager* db = DBManager::get_Instance();
    return brask::IsAlive(db) ? db->GetClubSkill(static_cast<int32_t>(eBuild)) : nullptr;
}

// Null when the player has no club. It is asked anew at each use, because membership can change
// while the panel or popup is open.
ClubInfo* MyClub()
{
    ClubManager* clubs = ClubManager::get_Instance();
    return clubs->get_IsMyClubExist() ? clubs->get_MyClub() : nullptr;
}

// A skill value cut to an integer, with thousands separators and the building's suffix.
std::string SkillValue(ClubSkill* row, int32_t level, const char* suffix)
{
    // Level 1 is entry 0 of the list. The level is not checked here, so callers pass it through
    // Clamp first.
    const float value = (*row->get_Club_Skill_List())[static_cast<uintptr_t>(level - 1)];
    // The fraction is dropped, not rounded: 1234.9 with the suffix "%" reads "1,234%".
    return UIUtil::ConvertToNumStrWithComma(static_cast<int32_t>(std::trunc(value)))->ToUTF8() + suffix;
}

// With levels 1 to 6, 0 becomes 1 and 7 becomes 6. Comparing a level with its clamped value also
// tells whether it was in range.
int32_t Clamp(int32_t level)
{
    return level < ClubManager::c_MinLevel ? ClubManager::c_MinLevel
                                           : (level > ClubManager::c_MaxLevel ? ClubManager::c_MaxLevel : level);
}
} // namespace

std::string GetClubBuildSpriteName(eCLUBBUILD eBuild, int32_t level)
{
    return LevelPicture("Club_art_", eBuild, level);
}

std::string GetPopupClubBuildSpriteName(eCLUBBUILD eBuild, int32_t level)
{
    return LevelPicture("Club_pop_art_", eBuild, level);
}

const char* GetClubBuildName(eCLUBBUILD eBuild)
{
    static const char* const kNames[] = {"ui_club_build_conference_title", "ui_club_build_exercise_title",
                                         "ui_club_build_lodging_title", "ui_club_build_shop_title",
                                         "ui_club_build_restaurant_title"};
    // Building numbers start at 1, so number 1 takes entry 0. A number such as 0 or 6 falls
    // outside the table and gives an empty key.
    const int32_t i = static_cast<int32_t>(eBuild) - 1;
    return i >= 0 && i < kBuildings ? kNames[i] : "";
}

const char* GetClubBuildSkillName(eCLUBBUILD eBuild)
{
    static const char* const kNames[] = {"ui_club_build_conference_function", "ui_club_build_exercise_function",
                                         "ui_club_build_lodging_function", "ui_club_build_shop_function",
                                         "ui_club_build_restaurant_function"};
    // The same numbering as in GetClubBuildName, so both tables must keep the same order of
    // buildings.
    const int32_t i = static_cast<int32_t>(eBuild) - 1;
    return i >= 0 && i < kBuildings ? kNames[i] : "";
}

// ---- One building

void ClubBuildItem::SetBuildItem(eCLUBBUILD eBuild, int32_t nSkillLevel, ClubBuildPanel* panel)
{
    // Building and level are kept as given, because ItemClick hands exactly these to the panel.
    m_eBuild = eBuild;
    m_nSkillLevel = nSkillLevel;
    m_ActActItemClick = panel;
    // The name label moves with the picture's size at each level.
    // A level outside 1..6 (a record not filled) keeps the label where it is.
    if (ClubSkill* row = SkillRow(eBuild);
        row != nullptr && brask::IsAlive(ParentInfo.Get()) && Clamp(nSkillLevel) == nSkillLevel)
        ParentInfo->set_localPosition(KestoEngine::Vector3(static_cast<float>(row->GetSpeechPos(nSkillLevel, 0)),
                                                           static_cast<float>(row->GetSpeechPos(nSkillLevel, 1)),
                                                           0.0f));
    if (brask::IsAlive(SprBuild.Get()))
    {
        // The picture is chosen before MakePixelPerfect, which sizes the sprite to it; the
        // collider below then reads the new size.
        SprBuild->set_spriteName(brask::String::New(GetClubBuildSpriteName(eBuild, nSkillLevel)));
        SprBuild->MakePixelPerfect();
        if (brask::IsAlive(ColliderBuild.Get()))
        {
            KestoEngine::Transform* picture = SprBuild->get_transform();
            const KestoEngine::Vector3 scale = picture->get_localScale();
            // The touch box follows the picture's local scale plus the headroom. A picture of 100
            // by 80 at y 20 gives a box 100 by 90 centred at y 65, so it runs from 20, the
            // picture's own y, up to 110.
            const KestoEngine::Vector3 size(scale.x, scale.y + kColliderHeadroom, -1.0f);
            ColliderBuild->set_size(size);
            ColliderBuild->set_center(KestoEngine::Vector3(0.0f, size.y * 0.5f + picture->get_localPosition().y, 0.0f));
        }
    }
    SetText(LabelBuildName.Get(), TextOf(GetClubBuildName(eBuild)));
    SetText(LabelBuildLevel.Get(), FormatText(TextOf("ui_ch_level"), {std::to_string(nSkillLevel)}));
}

void ClubBuildItem::ItemClick()
{
    // The club is checked at the time of the click, since the item may have been filled while the
    // player was still a member. The panel may also be gone by then.
    if (MyClub() == nullptr || !brask::IsAlive(m_ActActItemClick.Get()))
        return;
    m_ActActItemClick->ActionBuildItemClick(m_eBuild, m_nSkillLevel);
}

void ClubBuildItem::Register(brask::ClassBuilder<ClubBuildItem>& c)
{
    using Self = ClubBuildItem;
    c.Name("", "ClubBuildItem")
        .Field("ParentInfo", &Self::ParentInfo)
        .Field("SprBuild", &Self::SprBuild)
        .Field("LabelBuildName", &Self::LabelBuildName)
        .Field("LabelBuildLevel", &Self::LabelBuildLevel)
        .Field("SprBubble", &Self::SprBubble)
        .Field("ColliderBuild", &Self::ColliderBuild)
        .Field("m_nSkillLevel", &Self::m_nSkillLevel)
        .Field("m_ActActItemClick", &Self::m_ActActItemClick)
        .Method("ItemClick", &Self::ItemClick);
}

// ---- The five buildings

void ClubBuildPanel::Ctor()
{
    // One slot per building; slot i is for building number i + 1.
    BuildItemList = ItemArray::New(kBuildings);
}

void ClubBuildPanel::Awake()
{
    // The background is requested once in the panel's life, whereas the buildings are filled on
    // each enable.
    AssetBundleManager* bundles = AssetBundleManager::get_Instance();
    if (brask::IsAlive(TexBG.Get()) && brask::IsAlive(bundles))
        bundles->ExecutePlayTextureAssetLoad(TexBG->get_gameObject(), brask::String::New("Club_art_back"),
                                             KestoEngine::TypeOfClass(brask::ClassOf<zunda::UITexture>()),
                                             eASSETSHADER::NONE);
}

void ClubBuildPanel::OnEnable()
{
    // Levels may have changed while the panel was hidden, so the items are filled again each time
    // it is shown.
    SetBuildItemList();
}

void ClubBuildPanel::SetBuildItemList()
{
    ClubInfo* mine = MyClub();
    // The array's length is tested too, because it is a registered field and may hold fewer than
    // five items.
    for (int32_t i = 0; i < kBuildings && i < static_cast<int32_t>(BuildItemList->Length()); ++i)
    {
        ClubBuildItem* item = (*BuildItemList)[static_cast<uintptr_t>(i)];
        if (!brask::IsAlive(item))
            continue;
        // The invest list counts from 0 and the buildings from 1: entry 3 is the level of building
        // 4. Without a club the items get the lowest level, but the next line hides them.
        const int32_t level = mine != nullptr ? mine->get_Club().invest[i] : ClubManager::c_MinLevel;
        item->get_gameObject()->SetActive(mine != nullptr);
        item->SetBuildItem(static_cast<eCLUBBUILD>(i + 1), level, this);
    }
}

void ClubBuildPanel::ActionBuildItemClick(eCLUBBUILD eBuild, int32_t nSkillLevel)
{
    if (!brask::IsAlive(ClubBuildInfoPopupObject.Get()))
        return;
    // Activation comes first, so the popup's OnEnable restarts its effects and joins the
    // back-button list before the texts are filled in.
    ClubBuildInfoPopupObject->get_gameObject()->SetActive(true);
    ClubBuildInfoPopupObject->SetClubBuildInfo(MyClub(), eBuild, nSkillLevel);
}

void ClubBuildPanel::Register(brask::ClassBuilder<ClubBuildPanel>& c)
{
    using Self = ClubBuildPanel;
    c.Name("", "ClubBuildPanel")
        .Constructor(&Self::Ctor)
        .Field("TexBG", &Self::TexBG)
        .Field("BuildItemList", &Self::BuildItemList)
        .Field("ClubBuildInfoPopupObject", &Self::ClubBuildInfoPopupObject)
        .Method("Awake", &Self::Awake)
        .Method("OnEnable", &Self::OnEnable)
        .Method("SetBuildItemList", &Self::SetBuildItemList);
}

// ---- The building popup

void ClubBuildInfoPopup::SetClubBuildInfo(ClubInfo* clubinfo, eCLUBBUILD eBuild, int32_t nSkillLevel)
{
    // Remembered for later steps: LevelupBtnClick invests in this building, and the final reply
    // plays its effect.
    m_eBuild = eBuild;
    m_nSkillLevel = nSkillLevel;
    // Only the club's master gets the upgrade and cancel buttons; everyone else, including a
    // player without a club, gets the single OK button.
    const bool master = clubinfo != nullptr && ClubManager::IsClubLeager(clubinfo->get_Club());
    SetActive(BtnOK.Get(), !master);
    SetActive(BtnLevelUp.Get(), master);
    SetActive(BtnCancel.Get(), master);
    if (brask::IsAlive(SprBuild.Get()))
        SprBuild->set_spriteName(brask::String::New(GetPopupClubBuildSpriteName(eBuild, nSkillLevel)));
    SetText(LabelTitle.Get(), TextOf(GetClubBuildName(eBuild)));
    SetText(LabelLevel.Get(), FormatText(TextOf("ui_ch_level"), {std::to_string(nSkillLevel)}));
    SetText(LabelSkillDesc.Get(), TextOf(GetClubBuildSkillName(eBuild)));
    // Without a table row the skill texts keep what they showed before.
    if (ClubSkill* row = SkillRow(eBuild))
    {
        const char* suffix = ClubManager::IsRateSkillBuild(eBuild) ? "%" : "";
        // Neighbouring levels are clamped to keep the list access in range. At level 1 the
        // previous value repeats level 1 and at level 6 the next repeats level 6; both repeats are
        // hidden below.
        SetText(LabelSkillPrev.Get(), SkillValue(row, Clamp(nSkillLevel - 1), suffix));
        SetText(LabelSkillCur.Get(), SkillValue(row, Clamp(nSkillLevel), suffix));
        SetText(LabelSkillNext.Get(), SkillValue(row, Clamp(nSkillLevel + 1), suffix));
        SetText(LabelNextPoint.Get(), std::to_string(ClubManager::GetNextNeedSkillPoint(nSkillLevel)));
    }
    // At the lowest level there is nothing to compare downwards, and at the highest nothing left
    // to buy, so the matching side of the popup disappears.
    const bool bottom = nSkillLevel == ClubManager::c_MinLevel;
    const bool top = ClubManager::IsMaxSkillLevel(nSkillLevel);
    SetActive(LabelSkillPrev.Get(), !bottom);
    SetActive(SprArrowPrev.Get(), !bottom);
    // The widgets are of different classes; the casts to their common base let one list hold them.
    // A widget added to the "next level" side belongs in this list, or it stays visible at the top
    // level.
    for (KestoEngine::Component* next : {static_cast<KestoEngine::Component*>(LabelSkillNext.Get()),
                                         static_cast<KestoEngine::Component*>(LabelNextPoint.Get()),
                                         static_cast<KestoEngine::Component*>(SprArrowNext.Get()),
                                         static_cast<KestoEngine::Component*>(StaticLabelNextPoint.Get()),
                                         static_cast<KestoEngine::Component*>(SprAnimEffect0.Get()),
                                         static_cast<KestoEngine::Component*>(SprAnimEffect1.Get())})
        SetActive(next, !top);
}

void ClubBuildInfoPopup::LevelupBtnClick()
{
    ClubInfo* mine = MyClub();
    if (mine == nullptr)
        return;
    ReplyOutcomes out;
    // Builds the request for the remembered building, or returns null when there is nothing to
    // send. Any boxes it left in the outcome are shown either way, before the null test.
    CS_Club_Mst_Invest_Update* invest = BuildInvestUpdate(mine->get_Club(), m_eBuild, out);
    for (const ReplyOutcomes::Box& box : out.boxes)
        boxes::Notice(box.title.c_str(), box.text.c_str());
    if (invest == nullptr)
        return;
    // The receiver is registered before the message goes out, so that the reply finds it.
    ServerLink::RegMsgReceiver(kInvestReply, this);
    ServerLink::ReqSendMsg(invest, false);
}

void ClubBuildInfoPopup::OnRecv_SC_Club_Mst_Invest_Update(SC_Club_Mst_Invest_Update* msg)
{
    // Undoes the registration made in LevelupBtnClick; the next click registers again.
    ServerLink::DeregMsgReceiver(kInvestReply, this);
    ClubInfo* mine = MyClub();
    const bool master = mine != nullptr && ClubManager::IsClubLeager(mine->get_Club());
    ReplyOutcomes out;
    // A returned message is the request for the club's fresh record, which continues the chain in
    // OnRecv_SC_Club_Mem_ClubInfo. With null the chain ends here and the popup stays open.
    if (NetMessage* info = ApplyInvestUpdate(*msg, master, out))
    {
        ServerLink::RegMsgReceiver(kClubInfoReply, this);
        ServerLink::ReqSendMsg(info, false);
    }
}

void ClubBuildInfoPopup::OnRecv_SC_Club_Mem_ClubInfo(SC_Club_Mem_ClubInfo* msg)
{
    ServerLink::DeregMsgReceiver(kClubInfoReply, this);
    // The new record is stored before the refreshes below, because the building panel reads its
    // levels from the stored club, not from the message.
    if (ClubInfo* mine = MyClub())
        mine->set_Club(msg->club_info);
    if (brask::IsAlive(m_ClubMainPanel.Get()))
    {
        if (ClubBuildPanel* buildings = m_ClubMainPanel->m_ClubBuildPanel.Get(); brask::IsAlive(buildings))
            buildings->SetBuildItemList();
        if (MyInClub* actions = m_ClubMainPanel->m_MyInClubPanel.Get(); brask::IsAlive(actions))
            actions->SetInvestPoint();
        // The level is asked for after the record was replaced, so the effect plays for the
        // building's new level.
        if (ClubRankUpEffect* effect = m_ClubMainPanel->m_ClubRankUpEffect.Get(); brask::IsAlive(effect))
            effect->StartClubBuildEffect(m_eBuild, ClubManager::get_Instance()->GetMyClubSkillLevel(m_eBuild), nullptr);
    }
    // Closes the popup even when the main panel is gone and nothing could be refreshed.
    CloseBtnClick();
}

void ClubBuildInfoPopup::CloseBtnClick()
{
    // Deactivating the object also runs OnDisable, which takes the popup off the back-button list.
    get_gameObject()->SetActive(false);
}

void ClubBuildInfoPopup::AppBackButtonClick()
{
    // The device's back button does the same as the popup's close button.
    CloseBtnClick();
}

void ClubBuildInfoPopup::OnEnable()
{
    RestartEffects();
    // Paired with RemoveObject in OnDisable, so the popup is on the list only while it is shown.
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance())
        back->AddObject(this);
}

void ClubBuildInfoPopup::OnDisable()
{
    // The manager may already be gone when the scene is torn down, hence the test.
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance())
        back->RemoveObject(this);
}

// Both effects restart from their pause; the first loops back to its first frame at its end, and
// the end of the second restarts both.
void ClubBuildInfoPopup::RestartEffects()
{
    for (zunda::UIPauseSpriteAnimation* effect : {SprAnimEffect0.Get(), SprAnimEffect1.Get()})
        if (brask::IsAlive(effect))
        {
            // The pause comes after the reset, so both effects wait in their reset state.
            effect->Reset();
            effect->SetPause(true);
        }
    // The callbacks are named by text, so these strings must match the method names listed in
    // Register. They are set again on every restart, replacing the earlier ones.
    if (brask::IsAlive(SprAnimEffect0.Get()))
        SprAnimEffect0->SetActionLastIndex(
            boxes::ActionOf(this, brask::ClassOf<ClubBuildInfoPopup>(), "FirstEffectFrame"), nullptr);
    if (brask::IsAlive(SprAnimEffect1.Get()))
        SprAnimEffect1->SetActionLastIndex(
            boxes::ActionOf(this, brask::ClassOf<ClubBuildInfoPopup>(), "RestartEffects"), nullptr);
}

void ClubBuildInfoPopup::FirstEffectFrame()
{
    // Moves only the first effect; the second keeps running until its own end restarts both.
    if (brask::IsAlive(SprAnimEffect0.Get()))
        SprAnimEffect0->SetIndex(0);
}

void ClubBuildInfoPopup::Register(brask::ClassBuilder<ClubBuildInfoPopup>& c)
{
    using Self = ClubBuildInfoPopup;
    // RestartEffects and FirstEffectFrame are listed because the animations' end actions look them
    // up by these names. Renaming either one means changing the string here and in RestartEffects
    // together.
    c.Name("", "ClubBuildInfoPopup")
        .Field("m_ClubMainPanel", &Self::m_ClubMainPanel)
        .Field("LabelTitle", &Self::LabelTitle)
        .Field("LabelLevel", &Self::LabelLevel)
        .Field("SprBuild", &Self::SprBuild)
        .Field("LabelSkillDesc", &Self::LabelSkillDesc)
        .Field("LabelSkillPrev", &Self::LabelSkillPrev)
        .Field("LabelSkillCur", &Self::LabelSkillCur)
        .Field("LabelSkillNext", &Self::LabelSkillNext)
        .Field("LabelNextPoint", &Self::LabelNextPoint)
        .Field("StaticLabelNextPoint", &Self::StaticLabelNextPoint)
        .Field("SprArrowPrev", &Self::SprArrowPrev)
        .Field("SprArrowNext", &Self::SprArrowNext)
        .Field("SprAnimEffect0", &Self::SprAnimEffect0)
        .Field("SprAnimEffect1", &Self::SprAnimEffect1)
        .Field("BtnOK", &Self::BtnOK)
        .Field("BtnLevelUp", &Self::BtnLevelUp)
        .Field("BtnCancel", &Self::BtnCancel)
        .Field("m_nSkillLevel", &Self::m_nSkillLevel)
        .Method("LevelupBtnClick", &Self::LevelupBtnClick)
        .Method("CloseBtnClick", &Self::CloseBtnClick)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick)
        .Method("OnRecv_SC_Club_Mst_Invest_Update", &Self::OnRecv_SC_Club_Mst_Invest_Update)
        .Method("OnRecv_SC_Club_Mem_ClubInfo", &Self::OnRecv_SC_Club_Mem_ClubInfo)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("RestartEffects", &Self::RestartEffects)
        .Method("FirstEffectFrame", &Self::FirstEffectFrame);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterClubBuildPanelClasses()
{
    brask::ClassOf<ClubBuildItem>();
    brask::ClassOf<ClubBuildPanel>();
    brask::ClassOf<ClubBuildInfoPopup>();
}
} // namespace game
