/*
 * Lays out blocks of card lines one under another in a scrolling panel. Both opening methods
 * follow the same course: Print fills a block and resizes its background, Sort uses that
 * background's height to place the next block, and RefreshDragArea runs last, over the finished
 * layout. Print therefore has to run on the upper block before Sort places the lower one. Legend
 * markers are separate objects parented to a block, and they are recognised by name when the block
 * is filled again.
 */
#include "game/ui-widgets/boxes/MsgBoxCardList.h"

#include <string>
#include <vector>

#include "game/tables/TableHolders.h"
#include "game/ui-widgets/UIUtil.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/boxes/NeighbourScreens.h"
#include "scripting-api/bindings/ScriptingFormat.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UIDragPanelContents.h"
#include "zunda/UIDraggablePanel.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"
#include "zunda/ZundaTools.h"

namespace game
{
namespace
{
using brask::String;
using KestoEngine::GameObject;
using KestoEngine::Transform;

// The slots are the opening colour code, the grade text, the card's name and the evolution text.
// The first "[-]" ends the colour after the grade, so the name is drawn without it. For a card
// that cannot evolve the last slot is empty and its colour codes enclose nothing.
constexpr const char* kLineFormat = "{0}{1}[-] {2}[CBFE00]{3}[-]";
constexpr const char* kLegendColour = "[FF834D]";

// Gives null when there is no such child, so callers have to test the result.
Transform* ChildOf(GameObject* obj, const char* name)
{
    brask::Ref<Transform> own = obj->get_transform();
    return own->Find(String::New(name));
}

// A missing child gives null instead of a failure, which lets Print work on a block that lacks one
// of its parts.
template <class T> T* PartOf(GameObject* obj, const char* name)
{
    brask::Ref<Transform> child = ChildOf(obj, name);
    if (child == nullptr)
        return nullptr;
    return brask::Ref<GameObject>(child->get_gameObject())->GetComponent<T>();
}

std::string TextOfKey(const char* key)
{
    return boxes::Text(String::New(key))->ToUTF8();
}

// The title's leading colour code: the 8 characters from its first "["; none when the title has no
// complete code.
std::string ColourTag(const std::string& title)
{
    // Only the length is checked, not the closing bracket: "[FFCC00]Grade" gives "[FFCC00]", while
    // "[FF" gives an empty tag. The subtraction cannot wrap, because a found position is below the
    // size.
    const size_t open = title.find('[');
    if (open == std::string::npos || title.size() - open < 8)
        return {};
    return title.substr(open, 8);
}

// Works in two passes, because detaching a child while walking the children by index would shift
// the later ones and make the loop skip some.
void RemoveLegendMarkers(GameObject* contentObj)
{
    brask::Ref<Transform> own = contentObj->get_transform();
    std::vector<brask::Ref<Transform>> markers;
    for (int32_t i = 0; i < own->get_childCount(); ++i)
    {
        brask::Ref<Transform> child = own->GetChild(i);
        brask::Ref<GameObject> obj = brask::IsAlive(child.Get()) ? child->get_gameObject() : nullptr;
        if (brask::IsAlive(obj.Get()) && obj->get_name()->ToUTF8() == MsgBoxCardList::c_LegendMarkerName)
            markers.push_back(child);
    }
    // Taken out of the block first, so that its children are right at once however the engine
    // finishes the destruction.
    for (brask::Ref<Transform>& marker : markers)
    {
        // The object is fetched before the marker is detached and destroyed, and the reference
        // holds it through both steps.
        brask::Ref<GameObject> obj = marker->get_gameObject();
        marker->set_parent(nullptr);
        KestoEngine::Object::DestroyImmediate(reinterpret_cast<KestoEngine::Object*>(obj.Get()));
    }
}
} // namespace

// Fills all three blocks before placing any. The placing then runs from top to bottom, since each
// block's position is worked out from the one above it: moving the 4-star block after the 3-star
// one would leave the latter placed against an old position.
void MsgBoxCardList::Open(GachaEvent* gachaInfo)
{
    if (gachaInfo == nullptr)
        return;
    boxes::SetShown(this, true);
    if (m_ScrollPanel != nullptr)
        m_ScrollPanel->ResetPositionOrigin();
    boxes::SetLabel(m_NoticeLabel.Get(), boxes::Text(String::New("GachaEventSummary")));
    const eGachaTable table = gachaInfo->get_Gacha_table();
    Print(m_Content5StarObj.Get(), gachaInfo->get_Gacha_table_5_Symbol(), TableHolders::GetGachaTable(table, 5, true),
          GachaScenePanel::Percent5Star, true);
    Print(m_Content4StarObj.Get(), gachaInfo->get_Gacha_table_4_Symbol(), TableHolders::GetGachaTable(table, 4, false),
          GachaScenePanel::Percent4Star, true);
    Print(m_Content3StarObj.Get(), gachaInfo->get_Gacha_table_3_Symbol(), TableHolders::GetGachaTable(table, 3, false),
          GachaScenePanel::get_Percent3Star(), true);
    if (m_NoticeLabel != nullptr && m_Content5StarObj != nullptr)
        UIUtil::RepositionObj(m_NoticeLabel->get_transform(), m_Content5StarObj->get_transform(), GapContents);
    Sort(m_Content5StarObj.Get(), m_Content4StarObj.Get());
    Sort(m_Content4StarObj.Get(), m_Content3StarObj.Get());
    RefreshDragArea();
}

void MsgBoxCardList::OpenBoxBySeason(Box* box)
{
    if (box == nullptr)
        return;
    boxes::SetShown(this, true);
    if (m_ScrollPanel != nullptr)
        m_ScrollPanel->ResetPositionOrigin();
    // This view fills two blocks only, so the third is hidden.
    if (m_Content3StarObj != nullptr)
        m_Content3StarObj->SetActive(false);
    Print(m_Content5StarObj.Get(), Symbol::New(String::New("ui_crystal_500d_package_content1")),
          box->GetDropCharList(2));
    // Needs just the upper block's background height, which the Print above has set; the lower
    // block's own size plays no part, so it can be filled afterwards.
    Sort(m_Content5StarObj.Get(), m_Content4StarObj.Get());
    if (m_Content5StarObj != nullptr && m_Content4StarObj != nullptr)
    {
        brask::Ref<Transform> topBg = ChildOf(m_Content5StarObj.Get(), "Bg");
        brask::Ref<Transform> bottomBg = ChildOf(m_Content4StarObj.Get(), "Bg");
        if (topBg != nullptr && bottomBg != nullptr)
            bottomBg->set_position(topBg->get_position());
    }
    Print(m_Content4StarObj.Get(), Symbol::New(String::New("ui_crystal_500d_package_content2")),
          box->GetDropCharList(1));
    RefreshDragArea();
}

// Builds the whole list as one string for a single label while counting lines, then asks the label
// where the legend lines end and puts a marker there. A null card list counts as empty: the list
// text is cleared and old markers still go.
void MsgBoxCardList::Print(GameObject* contentObj, Symbol* titleTxtId, CardList* dropCardList,
                           std::optional<float> percent, bool bCheckLegend)
{
    if (contentObj == nullptr)
        return;
    std::string title = boxes::Text(SymbolExt::GetStrSafe(titleTxtId))->ToUTF8();
    // The title text is itself the format string. Without a chance it is used as it stands, so a
    // "{0}" in it would stay visible.
    if (percent.has_value())
        title = FormatValues(title, *percent);
    boxes::SetLabel(PartOf<zunda::UILabel>(contentObj, "TitleLabel"), String::New(title));
    // Taken from the finished title, so that the grade on each line has the title's colour unless
    // the legend colour replaces it.
    const std::string tag = ColourTag(title);
    const std::string grade = TextOfKey("Gacha_info_grade");
    const std::string evolves = TextOfKey("Gacha_info_Evol");

    std::string list;
    std::vector<int32_t> legendLines;
    int32_t previous = 0;
    int32_t lineNo = 0;
    const int32_t count = dropCardList != nullptr ? dropCardList->get_Count() : 0;
    for (int32_t i = 0; i < count; ++i)
    {
        Character* card = dropCardList->get_Item(i).Get();
        // Skipped before anything is counted, so an empty entry leaves neither a line nor a gap
        // and does not shift the markers.
        if (card == nullptr)
            continue;
        const int32_t value = card->get_Ch_Value();
        // The first printed card gets no line break before it, and its grade is not compared with
        // the initial 0 of previous.
        if (!list.empty())
        {
            list += '\n';
            if (bCheckLegend && value != previous)
            {
                list += '\n';
                ++lineNo;
            }
        }
        ++lineNo;
        // bCheckLegend controls only the colour here; a legend card's line is recorded for a
        // marker either way, so the season lists get markers too.
        const bool legend = card->get_IsLegend();
        list += FormatValues(kLineFormat, bCheckLegend && legend ? std::string(kLegendColour) : tag,
                             FormatValues(grade, value),
                             boxes::Text(SymbolExt::GetStrSafe(card->get_Ch_Name_ID_Symbol()))->ToUTF8(),
                             card->get_IsEvolutionable7Star() ? evolves : std::string());
        previous = value;
        // The marker goes to the card's own line, the blank lines before it counted.
        if (legend)
            legendLines.push_back(lineNo);
    }
    // The text must be in the label before the background is fitted to it and before the line ends
    // are measured below.
    zunda::UILabel* listLabel = PartOf<zunda::UILabel>(contentObj, "ListLabel");
    boxes::SetLabel(listLabel, String::New(list));
    if (listLabel != nullptr)
        UIUtil::ResizeTextBoxBg(PartOf<zunda::UISprite>(contentObj, "Bg"), listLabel, GapTopSpace);

    // Done ahead of the early return, so that old markers also go when no new ones can be made.
    RemoveLegendMarkers(contentObj);
    if (listLabel == nullptr || m_LegendTxtPrefab == nullptr)
        return;
    brask::Ref<Transform> block = contentObj->get_transform();
    const std::vector<KestoEngine::Vector2> ends = listLabel->CalculateLineEndPositions(legendLines, true);
    for (const KestoEngine::Vector2& end : ends)
    {
        brask::Ref<GameObject> marker = reinterpret_cast<GameObject*>(
            KestoEngine::Object::Instantiate(reinterpret_cast<KestoEngine::Object*>(m_LegendTxtPrefab.Get())));
        // This name is what RemoveLegendMarkers looks for at the next filling; a marker named
        // otherwise would stay behind.
        marker->set_name(String::New(c_LegendMarkerName));
        brask::Ref<Transform> place = marker->get_transform();
        // The parent is set before the local position and scale, which are relative to it.
        place->set_parent(block.Get());
        place->set_localPosition(KestoEngine::Vector3(end.x, end.y, -0.2f));
        place->set_localScale(KestoEngine::Vector3(1.0f, 1.0f, 1.0f));
        marker->SetActive(true);
    }
}

// Only y changes. With the upper block at y -100 and a background 150 high, the lower one goes to
// -100 - 150 - 27 = -277. A missing background counts as height 0. Local positions are compared,
// so the two blocks need parents with the same local space.
void MsgBoxCardList::Sort(GameObject* topObj, GameObject* bottomObj)
{
    if (topObj == nullptr || bottomObj == nullptr)
        return;
    brask::Ref<Transform> top = topObj->get_transform();
    brask::Ref<Transform> bottom = bottomObj->get_transform();
    brask::Ref<Transform> topBg = ChildOf(topObj, "Bg");
    const float height = topBg != nullptr ? topBg->get_localScale().y : 0.0f;
    const KestoEngine::Vector3 own = bottom->get_localPosition();
    bottom->set_localPosition(KestoEngine::Vector3(own.x, top->get_localPosition().y - height - GapContents, own.z));
}

void MsgBoxCardList::OnClickCloseBtn()
{
    boxes::SetShown(this, false);
}

// Must follow the last Print and Sort of an opening, since those change the extent of the
// contents.
void MsgBoxCardList::RefreshDragArea()
{
    if (m_Contents != nullptr)
        zunda::ZundaTools::AddWidgetCollider(m_Contents->get_gameObject());
}

void MsgBoxCardList::Register(brask::ClassBuilder<MsgBoxCardList>& c)
{
    using Self = MsgBoxCardList;
    // Of the methods, only the close handler is registered by name.
    c.Name("", "MsgBoxCardList")
        .Field("m_NoticeLabel", &Self::m_NoticeLabel)
        .Field("m_Content5StarObj", &Self::m_Content5StarObj)
        .Field("m_Content4StarObj", &Self::m_Content4StarObj)
        .Field("m_Content3StarObj", &Self::m_Content3StarObj)
        .Field("m_ScrollPanel", &Self::m_ScrollPanel)
        .Field("m_Contents", &Self::m_Contents)
        .Field("m_LegendTxtPrefab", &Self::m_LegendTxtPrefab)
        .Method("OnClickCloseBtn", &Self::OnClickCloseBtn);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterMsgBoxCardListClasses()
{
    brask::ClassOf<MsgBoxCardList>();
}
} // namespace game
