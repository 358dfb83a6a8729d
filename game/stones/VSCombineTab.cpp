/*
 * Keeps one selection of stones in step across four things: the main stone, the material places,
 * the count m_CurIdx and the enchant sum m_CurEncSum. A list click runs through OnClickListContent
 * into PutIn or Remove, which change them together and redraw the notices, after which the list is
 * marked again. Confirming sends the handles but leaves the selection in place, because
 * OnRecvCombine reads it again for the performance. From there OnFinishedEvol and OnFinishedShow
 * follow each other, and the back key, set waiting at the start, is released only in the last one.
 */
#include "game/stones/VSCombineTab.h"

#include <vector>

#include "game/cards/ShowEffect.h"
#include "game/core/AppBackButtonManager.h"
#include "game/player/ServerLink.h"
#include "game/player/StoneReplies.h"
#include "game/player/VornStone.h"
#include "game/resources/ResourceManager.h"
#include "game/shop/AchievementPopup.h" // MissionRewardManager
#include "game/stones/StonePlaces.h"
#include "game/stones/StoneTexts.h"
#include "game/stones/VornStoneBehaviour.h"
#include "game/stones/VornStoneListUI.h"
#include "game/tables/ItemsRows.gen.h"
#include "game/tables/TableHolders.h"
#include "game/ui-widgets/UIUtil.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/boxes/StoneCollectionPopupBehaviour.h"
#include "game/ui-widgets/card-views/EvolutionEffect.h"
#include "game/ui-widgets/controls/EffectParts.h" // SetShown
#include "game/ui-widgets/controls/UIButtonExt.h"
#include "scripting-api/bindings/ScriptingFormat.h" // FormatValues
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/TweenAlpha.h"
#include "zunda/UIButtonColor.h" // UIButton
#include "zunda/UILabel.h"

namespace game
{
namespace
{
using effectparts::SetShown;
using KestoEngine::GameObject;
using stonetexts::SetText;
using stonetexts::TextOf;

constexpr const char* kCombineTitle = "ui_item_combine_title";
// Ranks above this yield a unique stone and word their notices so.
constexpr int32_t kLastRareRank = 5;
// The performance stands in front of the tab's places.
constexpr float kEvolutionDepth = -10.0f;

Item* RowOf(VornStone* stone)
{
    return stone != nullptr ? stone->get_ItemInfo() : nullptr;
}

// A missing stone or row counts as value 0, so beside a main stone of any other value a stone
// without a row is treated as not matching.
int32_t ValueOf(VornStone* stone)
{
    Item* row = RowOf(stone);
    return row != nullptr ? row->get_It_Value() : 0;
}

// A null stone is passed on to the view; that is how the main place is emptied.
void Show(VornStoneBehaviour* view, VornStone* stone)
{
    if (brask::IsAlive(view))
        view->set_StoneInfo(stone);
}

GameObject* ObjectOf(KestoEngine::Component* c)
{
    return brask::IsAlive(c) ? c->get_gameObject() : nullptr;
}

// Resets the label's alpha tween and plays it forward again.
void RestartAlpha(zunda::UILabel* label)
{
    GameObject* obj = ObjectOf(label);
    zunda::TweenAlpha* tween = obj != nullptr ? obj->GetComponent<zunda::TweenAlpha>() : nullptr;
    if (!brask::IsAlive(tween))
        return;
    // StopAlpha may have left the tween disabled, so it is enabled before it is rewound and
    // played.
    tween->set_enabled(true);
    tween->Reset();
    tween->Play(true);
}

void StopAlpha(zunda::UILabel* label)
{
    GameObject* obj = ObjectOf(label);
    if (zunda::TweenAlpha* tween = obj != nullptr ? obj->GetComponent<zunda::TweenAlpha>() : nullptr;
        brask::IsAlive(tween))
        tween->set_enabled(false);
    // A tween stopped halfway would leave the label partly transparent, so full alpha is put back,
    // also on a label that has no tween.
    if (brask::IsAlive(label))
        label->set_alpha(1.0f);
}

void ShowLine(zunda::UILabel* label, bool shown, const std::string& text = std::string())
{
    // A hidden label keeps its old text; the text is written only when the line is shown.
    SetShown(ObjectOf(label), shown);
    if (shown)
        SetText(label, text);
}

// The rune colour of the element as "RRGGBB" (the bracketed colour code without its brackets).
std::string ColourCode(eChElement element)
{
    brask::String* code = UIUtil::GetEncodeColor(VornStoneBehaviour::GetRuneColor(element));
    const std::string text = code != nullptr ? code->ToUTF8() : std::string();
    // "[FF8800]" has 8 characters, so substr(1, 6) gives "FF8800". A text under two characters is
    // returned unchanged: size() - 2 would wrap round, and on an empty text position 1 would
    // throw.
    return text.size() >= 2 ? text.substr(1, text.size() - 2) : text;
}
} // namespace

void VSCombineTab::Start()
{
    s_Instance = this;
    FillGuide();
}

void VSCombineTab::OnDestroy()
{
    // Only the tab that is still the current instance clears it, so the end of an older tab does
    // not unset a newer one.
    if (s_Instance.Get() == this)
        s_Instance = nullptr;
}

void VSCombineTab::OnEnable()
{
    // Set at each enabling and not once in Start, because the list is shared and its click handler
    // may have been replaced in between.
    if (VornStoneListUI* list = m_StoneListUI.Get(); brask::IsAlive(list))
        list->OnClickContentFunc() = [this](VornStoneListUIContent* entry) { OnClickListContent(entry); };
    // Clear has to come before RemarkList: the marking rule reads m_PerformStone, and only with it
    // null does the rule for choosing a main stone apply.
    Clear();
    RemarkList();
    SetShown(m_TitleGoldDisplay.Get(), true);
}

void VSCombineTab::OnDisable()
{
    Clear();
    if (brask::IsAlive(m_StoneListUI.Get()))
        m_StoneListUI->UncheckAll();
    SetShown(m_TitleGoldDisplay.Get(), false);
    SetShown(m_CombineInfoPopup.Get(), false);
}

EvolutionEffect* VSCombineTab::get_EvolutionEff()
{
    GameObject* made = m_EvolutionEffectPrefab.Get();
    // After the first use the kept performance is returned here. With no object to take, the
    // caller gets a reference that is not alive, and OnRecvCombine then skips the performance.
    if (brask::IsAlive(m_EvolutionEffect.Get()) || !brask::IsAlive(made))
        return m_EvolutionEffect.Get();
    // The performance of the tab's tree itself is taken into place rather than a copy of it: a copy
    // made at run time does not carry the performance's references to its own parts.
    brask::Ref<KestoEngine::Transform> at = made->get_transform();
    // The parent is set first because the position and scale that follow are local, measured
    // against this tab.
    at->set_parent(brask::Ref<KestoEngine::Transform>(get_transform()).Get());
    at->set_localPosition(KestoEngine::Vector3(0.0f, 0.0f, kEvolutionDepth));
    at->set_localScale(KestoEngine::Vector3(1.0f, 1.0f, 1.0f));
    made->set_name(brask::String::New("Evolution"));
    m_EvolutionEffect = made->GetComponent<EvolutionEffect>();
    return m_EvolutionEffect.Get();
}

// Level 1 counts 0 and level 6 counts 5, so five stones of level 6 make a sum of 25. PutIn adds
// this figure and Remove takes it off again, which balances only while a chosen stone keeps its
// level.
int32_t VSCombineTab::EnchantStep(VornStone* stone)
{
    return stone != nullptr ? stone->get_Lv() - 1 : -1;
}

// True means the stone is out. With a main stone of value 3, a stone of value 4 gives true and
// another of value 3 gives false; with no main stone, a stone without a row gives false.
bool VSCombineTab::CheckFuncOnBaseSelect(VornStone* stone)
{
    if (m_PerformStone == nullptr)
    {
        Item* row = RowOf(stone);
        return row != nullptr && row->get_IsUnique();
    }
    return ValueOf(stone) != ValueOf(m_PerformStone.Get());
}

void VSCombineTab::RemarkList()
{
    if (brask::IsAlive(m_StoneListUI.Get()))
        m_StoneListUI->CheckSelectedAndFavorite([this](VornStone* stone) { return CheckFuncOnBaseSelect(stone); });
}

int32_t VSCombineTab::PlaceCount()
{
    // The limit is 5 - 1 = 4 because the main stone is not in m_ContentList; it has its own view,
    // m_FirstSelected.
    return stoneplaces::Count(m_ContentList.Get(), LAST_VS_IDX - 1);
}

VornStone* VSCombineTab::MaterialStone(int32_t place)
{
    return stoneplaces::StoneAt(m_ContentList.Get(), LAST_VS_IDX - 1, place);
}

void VSCombineTab::SetPlace(int32_t place, VornStone* stone)
{
    stoneplaces::Set(m_ContentList.Get(), LAST_VS_IDX - 1, place, stone);
}

void VSCombineTab::OnClickListContent(VornStoneListUIContent* listContent)
{
    VornStone* stone = brask::IsAlive(listContent) ? listContent->get_StoneInfo() : nullptr;
    if (stone == nullptr)
        return;
    VornStoneListUIContentData* marks = stone->get_VSListRenderData();
    // A stone marked as used but without a number is not part of this selection, so the click is
    // dropped. A chosen stone carries its number, 1 to 5, and goes on to be taken out.
    if (marks->get_IsUsed() && marks->get_SelectNum() == 0)
        return;
    // Compared by handle, so the stone is recognised even if the list holds another object for it.
    // The check stands before both branches and stops the stone from being put in or taken out.
    if (VornStone* pending = VornStoneInventory::get_Instance()->get_OptRefershVornStone();
        pending != nullptr && pending->get_Handle() == stone->get_Handle())
    {
        boxes::Notice(kCombineTitle, "ui_item_enchant_option_refresh_exception2");
        return;
    }
    // Numbers start at 1 and Remove's index at 0: number 1 becomes Remove(0), which empties
    // everything, and number 3 becomes Remove(2), which takes out material place 1.
    if (marks->get_SelectNum() != 0)
        Remove(marks->get_SelectNum() - 1);
    else
        PutIn(listContent);
    OnRefreshFavorite();
}

void VSCombineTab::PutIn(VornStoneListUIContent* listContent)
{
    VornStone* stone = listContent->get_StoneInfo();
    // The first stone in becomes the main stone and sets the value the others must match. With
    // five in, the method returns before the sum or the labels are touched.
    if (m_CurIdx == 0)
    {
        m_CurIdx = 1;
        stone->get_VSListRenderData()->set_SelectNum(1);
        Show(m_FirstSelected.Get(), stone);
        m_PerformStone = stone;
    }
    else if (m_CurIdx >= LAST_VS_IDX)
        return;
    else
    {
        // With the main stone and one material in, m_CurIdx is 2: the new stone goes to place 1,
        // the count rises to 3, and 3 is also its number.
        const int32_t place = m_CurIdx - 1;
        ++m_CurIdx;
        stone->get_VSListRenderData()->set_SelectNum(m_CurIdx);
        SetPlace(place, stone);
    }
    m_CurEncSum += EnchantStep(stone);
    SetNoticeLabels();
}

void VSCombineTab::Remove(int32_t idx)
{
    if (idx < 0)
        return;
    if (idx == 0)
    {
        // The materials were chosen to match the main stone's value, so they go out with it. Each
        // stone's mark is cleared before its reference is dropped, since afterwards it could no
        // longer be reached from here.
        if (m_PerformStone != nullptr)
            m_PerformStone->get_VSListRenderData()->set_IsUsed(false);
        m_PerformStone = nullptr;
        Show(m_FirstSelected.Get(), nullptr);
        for (int32_t p = 0; p < PlaceCount(); ++p)
            if (VornStone* stone = MaterialStone(p))
            {
                stone->get_VSListRenderData()->set_IsUsed(false);
                SetPlace(p, nullptr);
            }
        m_CurIdx = 0;
        m_CurEncSum = 0;
        SetNoticeLabels();
        return;
    }
    // An empty place ends it here, so a click on one changes neither count nor sum.
    VornStone* removed = MaterialStone(idx - 1);
    if (removed == nullptr)
        return;
    m_CurEncSum -= EnchantStep(removed);
    removed->get_VSListRenderData()->set_IsUsed(false);
    // For example, with four materials in and idx 2, place 1 is emptied, the stones of places 2
    // and 3 move to 1 and 2 with the numbers 3 and 4, and the count becomes 3 + 1 = 4.
    SetPlace(idx - 1, nullptr);
    // The later materials close up, each numbered by its new place (the main stone is number 1).
    const int32_t p = stoneplaces::CloseUp(m_ContentList.Get(), LAST_VS_IDX - 1, idx - 1, 2);
    // p is the first empty place: the main stone and p materials remain.
    m_CurIdx = p + 1;
    SetNoticeLabels();
}

void VSCombineTab::OnClickMainVS(GameObject* /*obj*/)
{
    Remove(0);
    // With the main stone gone the list's rule changes from matching its value to leaving out
    // unique stones, so the list must be marked again.
    OnRefreshFavorite();
}

void VSCombineTab::OnClickMatVS(GameObject* obj)
{
    // Remove counts the main stone as 0, hence the shift: place 2 becomes Remove(3), which works
    // on place 3 - 1 = 2. An object found in no place gives a negative index and removes nothing.
    if (const int32_t place = stoneplaces::IndexOf(m_ContentList.Get(), LAST_VS_IDX - 1, obj); place >= 0)
        Remove(place + 1);
    OnRefreshFavorite();
}

void VSCombineTab::SetNoticeLabels()
{
    // The ready text appears from a count of 5, the same count that enables the button below.
    SetText(m_NoticeLabel.Get(),
            FormatValues(TextOf(m_CurIdx > LAST_VS_IDX - 1 ? "ui_item_combine_number_ready" : "ui_item_combine_number"),
                         m_CurIdx));
    // The rank row is looked up by the main stone's value alone; the materials have the same value
    // by the list's rule.
    Enchant* row =
        m_PerformStone != nullptr && m_CurIdx != 0 ? TableHolders::GetEnchant(ValueOf(m_PerformStone.Get())) : nullptr;
    if (m_PerformStone == nullptr || m_CurIdx == 0 || row == nullptr)
    {
        // A main stone of a value the rank table lacks is shown as no combine at all.
        SetText(m_CombineGoldLabel.Get(), "0");
        SetText(m_EncSumLabel.Get(), "0");
        StopAlpha(m_EncSumLabel.Get());
        SetText(m_EncSumMaxLabel.Get(), FormatValues(ENC_SUM_MAX, 0));
        ShowLine(m_NoneLabel.Get(), true, TextOf("ui_item_combine_notice_basic"));
        ShowLine(m_MiddleLabel.Get(), false);
        ShowLine(m_LastLabel.Get(), false);
    }
    else
    {
        const eChElement element = RowOf(m_PerformStone.Get())->get_It_Element();
        brask::String* elementText = ResourceManager::get_Instance()->GetChElementText(element);
        const std::string elementWord = elementText != nullptr ? elementText->ToUTF8() : std::string();
        const std::string colour = ColourCode(element);
        const int32_t rank = row->get_Sp_Rank();
        brask::String* gold = UIUtil::ConvertToNumStrWithComma(row->get_Sp_combine_cost());
        SetText(m_CombineGoldLabel.Get(), gold != nullptr ? gold->ToUTF8() : std::string());
        SetText(m_EncSumLabel.Get(), std::to_string(m_CurEncSum));
        SetText(m_EncSumMaxLabel.Get(), FormatValues(ENC_SUM_MAX, row->get_Sp_enc_sum()));
        RestartAlpha(m_EncSumLabel.Get());
        ShowLine(m_NoneLabel.Get(), false);
        // Meeting the figure exactly is enough: with 20 required, a sum of 20 counts as reached
        // and 19 does not.
        const bool reached = m_CurEncSum >= row->get_Sp_enc_sum();
        // The main stone's own rank picks the wording: rank 5 still takes the rare texts and
        // passes 5 + 1 = 6 as the resulting rank, while rank 6 takes the unique ones.
        const char* key =
            reached ? (rank <= kLastRareRank ? "ui_item_combine_notice_rare" : "ui_item_combine_notice_unique")
                    : (rank <= kLastRareRank ? "ui_item_combine_notice_encsum" : "ui_item_combine_notice_encsum6");
        const std::string line =
            FormatValues(TextOf(key), std::string_view(elementWord), rank + 1, std::string_view(colour));
        // Both labels get the same line, but only one of them is visible, depending on whether the
        // sum is reached.
        ShowLine(m_MiddleLabel.Get(), !reached, line);
        ShowLine(m_LastLabel.Get(), reached, line);
    }
    // The level labels start their fade again in the same pass as the sum label, so a stone just
    // put in does not fade out of step with those already there.
    if (brask::IsAlive(m_FirstSelected.Get()))
        RestartAlpha(m_FirstSelected->m_StoneLv.Get());
    for (int32_t p = 0; p < PlaceCount(); ++p)
        if (VornStoneBehaviour* view = m_ContentList->get_Item(p).Get(); brask::IsAlive(view))
            RestartAlpha(view->m_StoneLv.Get());
    // Only the count decides. Five stones whose sum falls short can still be combined; the notice
    // line tells what that means for the result.
    if (brask::IsAlive(m_CombineBtn.Get()))
        UIButtonExt::SetEnableWithLabel(m_CombineBtn.Get(), m_CurIdx == LAST_VS_IDX, false);
}

// Unlike Remove(0), this leaves the marks on the stones alone. Each caller therefore sees to the
// list itself afterwards, by marking it again or unchecking it. The labels come last because they
// are drawn from the fields reset here.
void VSCombineTab::Clear()
{
    for (int32_t p = 0; p < PlaceCount(); ++p)
        SetPlace(p, nullptr);
    m_CurIdx = 0;
    m_CurEncSum = 0;
    m_PerformStone = nullptr;
    Show(m_FirstSelected.Get(), nullptr);
    SetNoticeLabels();
}

void VSCombineTab::OnRefreshFavorite()
{
    VornStoneListUI* list = m_StoneListUI.Get();
    // The list can't be marked before it has loaded, so the method calls itself again by name
    // every half second until it has. Without a live list it falls through, and RemarkList does
    // nothing.
    if (brask::IsAlive(list) && !list->get_IsLoaded())
    {
        Invoke(brask::String::New("OnRefreshFavorite"), kRefreshRetrySeconds);
        return;
    }
    RemarkList();
}

void VSCombineTab::OnClickCombineBtn()
{
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    if (!brask::IsAlive(boxes) || !brask::IsAlive(boxes->MsgBoxYN.Get()))
        return;
    // The cost is taken from the label and not worked out again, so the question shows the same
    // comma-grouped figure as the tab.
    brask::String* gold = brask::IsAlive(m_CombineGoldLabel.Get()) ? m_CombineGoldLabel->get_text() : nullptr;
    const std::string text = FormatValues(TextOf("ui_item_combine_info"),
                                          std::string_view(gold != nullptr ? gold->ToUTF8() : std::string()));
    boxes->MsgBoxYN->OpenByFullStrDesc(boxes::ActionOf(this, StaticClass(), "ConfirmCombine"),
                                       brask::String::New(kCombineTitle), brask::String::New(text));
}

void VSCombineTab::ConfirmCombine()
{
    // The selection can be emptied while the question is open, for instance when the tab is
    // disabled, and then nothing is sent.
    if (m_PerformStone == nullptr)
        return;
    std::vector<int64_t> materials;
    // Runs over the fixed four places and not PlaceCount, so the message gets four entries in
    // place order, with 0 for an empty one: two materials give two handles, then 0, 0.
    for (int32_t p = 0; p < LAST_VS_IDX - 1; ++p)
    {
        VornStone* stone = MaterialStone(p);
        materials.push_back(stone != nullptr ? stone->get_Handle() : 0);
    }
    if (CS_Item_Combine* msg = BuildItemCombine(m_PerformStone->get_Handle(), materials))
        ServerLink::ReqSendMsg(msg, false);
}

void VSCombineTab::OnRecvCombine(VornStone* stone)
{
    // The materials are gathered while the places still hold them; OnFinishedEvol clears the
    // places later.
    brask::Ref<EvolutionEffect::StoneList> mats = EvolutionEffect::StoneList::New();
    for (int32_t p = 0; p < PlaceCount(); ++p)
        if (VornStone* material = MaterialStone(p))
            mats->Add(material);
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance(); brask::IsAlive(back))
        back->set_Waiting(true);
    // Must be set before either way on, because OnFinishedEvol takes the stone to reveal from this
    // field, also when it is called directly below.
    m_AfterStone = stone;
    EvolutionEffect* effect = get_EvolutionEff();
    if (!brask::IsAlive(effect))
    {
        // Without the performance the sequence goes straight on to the reveal.
        OnFinishedEvol();
        return;
    }
    effect->get_gameObject()->SetActive(true);
    effect->StartEvolutionEffect(m_PerformStone.Get(), stone, mats.Get(),
                                 boxes::ActionOf(this, StaticClass(), "OnFinishedEvol"));
}

// Starts the reveal, then puts the tab back to an empty selection behind it. Clear leaves
// m_AfterStone alone, since OnFinishedShow still needs it for the info popup when the reveal ends.
void VSCombineTab::OnFinishedEvol()
{
    Item* row = RowOf(m_AfterStone.Get());
    if (brask::IsAlive(m_ShowEffect.Get()) && row != nullptr)
        m_ShowEffect->StartStoneAni(row, boxes::ActionOf(this, StaticClass(), "OnFinishedShow"));
    else
        OnFinishedShow();
    // Reads the field and not get_EvolutionEff, so no performance is fetched just to be switched
    // off.
    if (brask::IsAlive(m_EvolutionEffect.Get()))
        m_EvolutionEffect->get_gameObject()->SetActive(false);
    Clear();
    if (VornStoneListUI* list = m_StoneListUI.Get(); brask::IsAlive(list))
    {
        // The combine has changed which stones the player holds, so the list is loaded again first
        // and marked after that.
        list->LoadFromInven(false);
        RemarkList();
    }
    MissionRewardManager::get_Instance()->ShowMissionRewardPopup();
}

void VSCombineTab::OnFinishedShow()
{
    // The back key is released before anything else and whatever the state of the list, as this is
    // the only place that ends the wait begun in OnRecvCombine.
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance(); brask::IsAlive(back))
        back->set_Waiting(false);
    if (VornStoneListUI* list = m_StoneListUI.Get(); brask::IsAlive(list) && m_AfterStone != nullptr)
        if (StoneCollectionPopupBehaviour* info = list->get_StoneInfoPopup(); brask::IsAlive(info))
            info->OpenStoneInfo(m_AfterStone.Get());
    // Dropped only after the info popup has been given the stone.
    m_AfterStone = nullptr;
}

void VSCombineTab::OnClickCombineInfoBtn()
{
    SetShown(m_CombineInfoPopup.Get(), true);
}

void VSCombineTab::OnClickCombineInfoClose()
{
    SetShown(m_CombineInfoPopup.Get(), false);
}

void VSCombineTab::FillGuide()
{
    const int32_t rows = m_InfoBefLabels != nullptr ? m_InfoBefLabels->get_Count() : 0;
    for (int32_t i = 0; i < rows; ++i)
    {
        // Table keys start at 1 and labels at 0, so label 0 shows row 1. A key without a row
        // leaves its labels as they were laid out.
        Enchant* row = TableHolders::GetEnchant(i + 1);
        if (row == nullptr)
            continue;
        const int32_t rank = row->get_Sp_Rank();
        zunda::UILabel* condition = m_InfoBefLabels->get_Item(i).Get();
        // If there are fewer result labels than condition labels, the result is null here and
        // SetText skips it.
        zunda::UILabel* result = m_InfoAftLabels != nullptr && i < m_InfoAftLabels->get_Count()
                                     ? m_InfoAftLabels->get_Item(i).Get()
                                     : nullptr;
        const bool rare = rank <= kLastRareRank;
        SetText(condition,
                FormatValues(TextOf(rare ? "ui_item_combine_guide_info_enc1" : "ui_item_combine_guide_info_enc2"), rank,
                             row->get_Sp_enc_sum()));
        // A row of rank 3 names rank 4 as its result; above rank 5 the text takes no number.
        SetText(result, rare ? FormatValues(TextOf("ui_item_combine_guide_info_rst1"), rank + 1)
                             : TextOf("ui_item_combine_guide_info_rst2"));
    }
}

void VSCombineTab::Register(brask::ClassBuilder<VSCombineTab>& c)
{
    using Self = VSCombineTab;
    // ConfirmCombine, OnFinishedEvol, OnFinishedShow and OnRefreshFavorite are also called through
    // their names as strings, so a rename has to be made here and at those calls together.
    c.Name("", "VSCombineTab")
        .Field("m_StoneListUI", &Self::m_StoneListUI)
        .Field("m_CombineBtn", &Self::m_CombineBtn)
        .Field("m_NoticeLabel", &Self::m_NoticeLabel)
        .Field("m_CombineGoldLabel", &Self::m_CombineGoldLabel)
        .Field("m_EncSumLabel", &Self::m_EncSumLabel)
        .Field("m_EncSumMaxLabel", &Self::m_EncSumMaxLabel)
        .Field("m_NoneLabel", &Self::m_NoneLabel)
        .Field("m_MiddleLabel", &Self::m_MiddleLabel)
        .Field("m_LastLabel", &Self::m_LastLabel)
        .Field("m_ContentList", &Self::m_ContentList)
        .Field("m_FirstSelected", &Self::m_FirstSelected)
        .Field("m_TitleGoldDisplay", &Self::m_TitleGoldDisplay)
        .Field("m_EvolutionEffectPrefab", &Self::m_EvolutionEffectPrefab)
        .Field("m_ShowEffect", &Self::m_ShowEffect)
        .Field("m_CombineInfoPopup", &Self::m_CombineInfoPopup)
        .Field("m_InfoBefLabels", &Self::m_InfoBefLabels)
        .Field("m_InfoAftLabels", &Self::m_InfoAftLabels)
        .Field("m_CurIdx", &Self::m_CurIdx, BRASK_FIELD_PRIVATE)
        .Field("m_CurEncSum", &Self::m_CurEncSum, BRASK_FIELD_PRIVATE)
        .Field("m_PerformStone", &Self::m_PerformStone, BRASK_FIELD_PRIVATE)
        .Field("m_AfterStone", &Self::m_AfterStone, BRASK_FIELD_PRIVATE)
        .Field("m_EvolutionEffect", &Self::m_EvolutionEffect, BRASK_FIELD_PRIVATE)
        .Method("Start", &Self::Start)
        .Method("OnDestroy", &Self::OnDestroy)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("OnClickMainVS", &Self::OnClickMainVS)
        .Method("OnClickMatVS", &Self::OnClickMatVS)
        .Method("OnClickCombineBtn", &Self::OnClickCombineBtn)
        .Method("ConfirmCombine", &Self::ConfirmCombine)
        .Method("OnRecvCombine", &Self::OnRecvCombine)
        .Method("OnFinishedEvol", &Self::OnFinishedEvol)
        .Method("OnFinishedShow", &Self::OnFinishedShow)
        .Method("OnRefreshFavorite", &Self::OnRefreshFavorite)
        .Method("OnClickCombineInfoBtn", &Self::OnClickCombineInfoBtn)
        .Method("OnClickCombineInfoClose", &Self::OnClickCombineInfoClose);
}

void CombineInfoPopupPanel::OnEnable()
{
    // Tied to the enabled state and not to the tab's buttons, so the back-key entry is right
    // whichever way the popup is opened or closed.
    boxes::RegisterBackKey(this);
}

void CombineInfoPopupPanel::OnDisable()
{
    boxes::UnregisterBackKey(this);
}

void CombineInfoPopupPanel::AppBackButtonClick()
{
    // Switching the object off runs OnDisable, which takes the panel off the back-key stack.
    get_gameObject()->SetActive(false);
}

void CombineInfoPopupPanel::Register(brask::ClassBuilder<CombineInfoPopupPanel>& c)
{
    using Self = CombineInfoPopupPanel;
    c.Name("", "CombineInfoPopupPanel")
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterVSCombineTabClasses()
{
    brask::ClassOf<VSCombineTab>();
    brask::ClassOf<CombineInfoPopupPanel>();
}
} // namespace game
