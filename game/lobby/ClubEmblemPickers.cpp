/*
 * Lets the player choose the two parts of a club emblem, a mark and then the flag behind it, and
 * stores each in the wizard's request. Both pages count the atlas sprites that share a name prefix
 * and hand the numbered names to the grid's cells. On the mark page a tapped cell writes its name
 * into the page's SelectedObj, which OnClickNext reads. The flag page instead takes the cell
 * centred by UICenterOnChild, moved by its arrows or by scrolling. In both, the number in the
 * sprite name becomes the emblem part, and ProceedNext opens the following page.
 */
#include "game/lobby/ClubEmblemPickers.h"

#include <cstdio>
#include <string>

#include "game/core/Util.h"
#include "game/lobby/ClubCreate.h"
#include "game/messages/Messages.gen.h"
#include "game/player/ClubManager.h"  // WithMark, WithFlag
#include "game/social/ClubMessages.h" // EmblemPageIndex
#include "game/ui-widgets/controls/UIButtonExt.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/services/Debug.h"
#include "zunda/SpringPanel.h"
#include "zunda/UIAtlas.h"
#include "zunda/UIButtonColor.h" // UIButton
#include "zunda/UICenterOnChild.h"
#include "zunda/UIDraggablePanel.h"
#include "zunda/UIGrid.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
// "prefix{i:d2}".
brask::String* ChoiceName(brask::String* prefix, int32_t i)
{
    // Two digits at least: 3 gives "03", 12 gives "12" and 100 gives "100". A null prefix leaves
    // the digits alone.
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", i);
    return brask::String::New((prefix != nullptr ? prefix->ToUTF8() : std::string()) + digits);
}

// The number of the atlas's sprites whose names begin with the prefix.
int32_t CountWithPrefix(zunda::UIAtlas* atlas, brask::String* prefix)
{
    // A missing atlas, prefix or sprite list counts as no choices, which makes BuildCells hide its
    // cells.
    if (!brask::IsAlive(atlas) || prefix == nullptr || atlas->get_spriteList() == nullptr)
        return 0;
    const std::string start = prefix->ToUTF8();
    int32_t count = 0;
    // The count also serves as the highest number, so the sprites of a prefix must be numbered
    // from 01 without gaps. If 05 were missing among ten numbers, the count would be 9: a cell
    // would ask for the missing 05 and 10 would never be offered.
    for (zunda::UIAtlas::Sprite* sprite : *atlas->get_spriteList())
        if (sprite != nullptr && sprite->name != nullptr && sprite->name->ToUTF8().rfind(start, 0) == 0)
            ++count;
    return count;
}

// The grid's cells in name order, each set to the i-th choice or hidden past the choices.
System::Collections::Generic::List<brask::Ref<KestoEngine::Transform>>*
BuildCells(zunda::UIGrid* grid, zunda::UIAtlas* atlas, brask::String* prefix, KestoEngine::GameObject* focus,
           SelectedObj* selected)
{
    if (!brask::IsAlive(grid))
        return nullptr;
    const int32_t count = CountWithPrefix(atlas, prefix);
    // The order comes from the cells' object names, so these names decide which cell gets which
    // number.
    auto* cells = Util::GetAlphaOrderChilds(grid->get_transform());
    for (int32_t i = 0; cells != nullptr && i < cells->get_Count(); ++i)
        if (auto* cell = cells->get_Item(i)->get_gameObject()->GetComponent<SelectableObj>())
            cell->SetData(i < count ? ChoiceName(prefix, i + 1) : nullptr, focus, selected);
    // Hidden cells stay in the returned list, so its length can exceed the number of choices.
    return cells;
}

int32_t NumberOf(brask::String* spriteName)
{
    // -1 stands for no choice; the callers refuse any negative number.
    return spriteName != nullptr ? EmblemPageIndex(spriteName->ToUTF8()) : -1;
}

CS_Club_Create* Request(ClubCreate* wizard)
{
    // The request is read from the wizard on each use and not kept, because Open replaces it for
    // every run.
    return brask::IsAlive(wizard) ? wizard->ClubCreateMsg.Get() : nullptr;
}
} // namespace

// ---- Cells

void SelectableObj::SetData(brask::String* spriteName, KestoEngine::GameObject* focusObj, SelectedObj* obj)
{
    // Stored even when null, so a hidden cell doesn't keep an old name.
    m_SelectedName = spriteName;
    if (spriteName == nullptr)
    {
        // SetData hides a cell but doesn't show one again; a cell given a name relies on being
        // active already.
        get_gameObject()->SetActive(false);
        return;
    }
    if (brask::IsAlive(m_Select.Get()))
        m_Select->set_spriteName(spriteName);
    m_SelectedObj = obj;
    m_FocusObj = focusObj;
}

void SelectableObj::OnClickSelectable()
{
    // Copies the local position, so the focus frame lands on the cell only when both share the
    // same parent space. The flag page passes no frame, and the move is skipped.
    if (brask::IsAlive(m_FocusObj.Get()))
        m_FocusObj->get_transform()->set_localPosition(get_transform()->get_localPosition());
    // Hands the choice to the page through the shared SelectedObj; the cell doesn't know the page
    // or the request.
    if (brask::IsAlive(m_SelectedObj.Get()))
        m_SelectedObj->SelectedName = m_SelectedName;
}

void SelectedObj::Register(brask::ClassBuilder<SelectedObj>& c)
{
    c.Name("", "SelectedObj").Field("SelectedName", &SelectedObj::SelectedName);
}

void SelectableObj::Register(brask::ClassBuilder<SelectableObj>& c)
{
    c.Name("", "SelectableObj")
        .Field("m_Select", &SelectableObj::m_Select)
        .Method("OnClickSelectable", &SelectableObj::OnClickSelectable);
}

// ---- Marks

void ClubCreate_EmblemMark::Ctor()
{
    // Set at construction, before Awake builds the cells with it.
    markSpriteNm = brask::String::New("Club_flag_emblem_");
}

void ClubCreate_EmblemMark::Awake()
{
    // The SelectedObj sits on the page's own object, and every cell gets the same one, so the last
    // tap wins.
    BuildCells(m_Grid.Get(), m_MarkAtlas.Get(), markSpriteNm.Get(), m_FocusObj.Get(), GetComponent<SelectedObj>());
}

void ClubCreate_EmblemMark::OnEnable()
{
    CS_Club_Create* request = Request(m_ClubCreate.Get());
    // Fetched again because this page, unlike the flag page, doesn't keep the list Awake built.
    auto* cells = brask::IsAlive(m_Grid.Get()) ? Util::GetAlphaOrderChilds(m_Grid->get_transform()) : nullptr;
    if (request == nullptr || cells == nullptr || cells->get_Count() == 0)
        return;
    const int32_t mark = ClubManager::GetEmblemMarkIndex(request->emblem);
    // Nothing chosen yet (0): the first cell; otherwise the cell of the chosen mark.
    brask::String* wanted = ChoiceName(markSpriteNm.Get(), mark);
    for (int32_t i = 0; i < cells->get_Count(); ++i)
    {
        auto* cell = cells->get_Item(i)->get_gameObject()->GetComponent<SelectableObj>();
        // With mark 0 the first cell that has a SelectableObj matches. With mark 7 the cell named
        // "Club_flag_emblem_07" does, so a returning player finds the earlier choice selected.
        if (cell != nullptr && (mark == 0 || brask::String::Equal(cell->get_SelectedName(), wanted)))
        {
            // Goes through the tap handler, so the frame and the SelectedObj change together and
            // OnClickNext has a name even if the player taps nothing.
            cell->OnClickSelectable();
            return;
        }
    }
}

void ClubCreate_EmblemMark::OnClickNext()
{
    CS_Club_Create* request = Request(m_ClubCreate.Get());
    SelectedObj* selected = GetComponent<SelectedObj>();
    const int32_t mark = brask::IsAlive(selected) ? NumberOf(selected->SelectedName.Get()) : -1;
    // Without a request or a readable number the page stays open and the emblem is unchanged.
    if (request == nullptr || mark < 0)
        return;
    // Starts from the present emblem value and writes the result back, so the later pages read the
    // chosen mark from the same request.
    request->emblem = ClubManager::WithMark(request->emblem, mark);
    m_ClubCreate->ProceedNext();
}

void ClubCreate_EmblemMark::Register(brask::ClassBuilder<ClubCreate_EmblemMark>& c)
{
    using Self = ClubCreate_EmblemMark;
    c.Name("", "ClubCreate_EmblemMark")
        .Constructor(&Self::Ctor)
        .Field("m_ClubCreate", &Self::m_ClubCreate)
        .Field("m_FocusObj", &Self::m_FocusObj)
        .Field("m_Grid", &Self::m_Grid)
        .Field("m_PrevBtn", &Self::m_PrevBtn)
        .Field("m_NextBtn", &Self::m_NextBtn)
        .Field("m_MarkAtlas", &Self::m_MarkAtlas)
        .Field("markSpriteNm", &Self::markSpriteNm)
        .Method("Awake", &Self::Awake)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnClickNext", &Self::OnClickNext);
}

// ---- Flags

void ClubCreate_EmblemFlag::Ctor()
{
    flagSpriteNm = brask::String::New("Club_flag_bg_");
}

void ClubCreate_EmblemFlag::Awake()
{
    // Kept because Recenter looks up its target cell by index in this list.
    m_Childs = BuildCells(m_Grid.Get(), m_MarkAtlas.Get(), flagSpriteNm.Get(), nullptr, GetComponent<SelectedObj>());
    // Holds the number of flags, one more than the last valid index: for 10 flags it is 10 and the
    // last index is 9. The arrows test against this and not the list's length, which may include
    // hidden cells.
    m_LastIndex = CountWithPrefix(m_MarkAtlas.Get(), flagSpriteNm.Get());
    if (brask::IsAlive(m_Grid.Get()))
        if (auto* center = m_Grid->get_gameObject()->GetComponent<zunda::UICenterOnChild>())
            center->onFinished = zunda::SpringPanel::OnFinished::Create(this, "ResetBtnState");
}

void ClubCreate_EmblemFlag::OnEnable()
{
    CS_Club_Create* request = Request(m_ClubCreate.Get());
    // Draws the mark chosen on the previous page over the flags, so the player sees the combined
    // emblem.
    if (request != nullptr && brask::IsAlive(m_Mark.Get()))
        m_Mark->set_spriteName(
            ChoiceName(brask::String::New("Club_flag_emblem_"), ClubManager::GetEmblemMarkIndex(request->emblem)));
    if (brask::IsAlive(m_Grid.Get()))
        if (auto* center = m_Grid->get_gameObject()->GetComponent<zunda::UICenterOnChild>())
            center->Recenter();
}

void ClubCreate_EmblemFlag::Update()
{
    // Runs its work only until a first centred cell has been recorded in m_InitCen; after that
    // each frame returns here.
    if (m_InitCen != nullptr || !brask::IsAlive(m_Grid.Get()))
        return;
    auto* center = m_Grid->get_gameObject()->GetComponent<zunda::UICenterOnChild>();
    if (center == nullptr)
        return;
    // Falls back to the first flag when nothing is centred. If the centre is still null
    // afterwards, m_InitCen stays null and the next frame tries again.
    if (center->get_centeredObject() == nullptr)
        Recenter(0);
    m_InitCen = center->get_centeredObject();
}

void ClubCreate_EmblemFlag::Recenter(int32_t index)
{
    KestoEngine::Debug::Log(brask::String::New("Recenter" + std::to_string(index)));
    m_CenterIndex = index;
    auto* center =
        brask::IsAlive(m_Grid.Get()) ? m_Grid->get_gameObject()->GetComponent<zunda::UICenterOnChild>() : nullptr;
    // An index outside the list moves nothing, and neither does a missing list or centring
    // component.
    if (center != nullptr && m_Childs != nullptr && index >= 0 && index < m_Childs->get_Count())
        center->Recenter(m_Childs->get_Item(index));
}

void ClubCreate_EmblemFlag::ResetBtnState()
{
    if (brask::IsAlive(m_PrevBtn.Get()))
        UIButtonExt::SetEnableWithOtherWidgets(m_PrevBtn.Get(), m_CenterIndex != 0, true);
    if (brask::IsAlive(m_NextBtn.Get()))
        UIButtonExt::SetEnableWithOtherWidgets(m_NextBtn.Get(), m_CenterIndex < m_LastIndex - 1, true);
}

void ClubCreate_EmblemFlag::OnLeftArrowClick()
{
    if (m_CenterIndex > 0)
        Recenter(m_CenterIndex - 1);
    else if (brask::IsAlive(m_PrevBtn.Get()))
        UIButtonExt::SetEnableWithOtherWidgets(m_PrevBtn.Get(), false, true);
}

void ClubCreate_EmblemFlag::OnRightArrowClick()
{
    // At the last flag (9 + 1 == 10) the arrow is only disabled, so the view never moves on to a
    // hidden cell.
    if (m_CenterIndex + 1 == m_LastIndex)
    {
        if (brask::IsAlive(m_NextBtn.Get()))
            UIButtonExt::SetEnableWithOtherWidgets(m_NextBtn.Get(), false, true);
        return;
    }
    Recenter(m_CenterIndex + 1);
}

void ClubCreate_EmblemFlag::OnClickNext()
{
    CS_Club_Create* request = Request(m_ClubCreate.Get());
    auto* center =
        brask::IsAlive(m_Grid.Get()) ? m_Grid->get_gameObject()->GetComponent<zunda::UICenterOnChild>() : nullptr;
    if (request == nullptr || center == nullptr)
        return;
    // The choice is read from the centred object and not from m_CenterIndex, so what counts is the
    // flag the grid has settled on.
    KestoEngine::GameObject* centred = center->get_centeredObject();
    // Still moving: centre on the nearest flag and stay.
    if (centred == nullptr)
    {
        center->Recenter();
        return;
    }
    auto* cell = centred->GetComponent<SelectableObj>();
    const int32_t flag = cell != nullptr ? NumberOf(cell->get_SelectedName()) : -1;
    if (flag < 0)
        return;
    // Adds the flag to the emblem value the mark page stored; the name and completion pages draw
    // the result with SetData.
    request->emblem = ClubManager::WithFlag(request->emblem, flag);
    m_ClubCreate->ProceedNext();
}

void ClubCreate_EmblemFlag::Register(brask::ClassBuilder<ClubCreate_EmblemFlag>& c)
{
    using Self = ClubCreate_EmblemFlag;
    // "ResetBtnState" must keep this name here, since Awake binds it by string as the centring
    // callback.
    c.Name("", "ClubCreate_EmblemFlag")
        .Constructor(&Self::Ctor)
        .Field("m_ClubCreate", &Self::m_ClubCreate)
        .Field("m_FocusObj", &Self::m_FocusObj)
        .Field("m_DragPanel", &Self::m_DragPanel)
        .Field("m_Grid", &Self::m_Grid)
        .Field("m_PrevBtn", &Self::m_PrevBtn)
        .Field("m_NextBtn", &Self::m_NextBtn)
        .Field("m_MarkAtlas", &Self::m_MarkAtlas)
        .Field("m_Mark", &Self::m_Mark)
        .Field("flagSpriteNm", &Self::flagSpriteNm)
        .Field("m_Childs", &Self::m_Childs)
        .Field("m_InitCen", &Self::m_InitCen)
        .Field("m_CenterIndex", &Self::m_CenterIndex)
        .Field("m_LastIndex", &Self::m_LastIndex)
        .Method("Awake", &Self::Awake)
        .Method("OnEnable", &Self::OnEnable)
        .Method("Update", &Self::Update)
        .Method("Recenter", &Self::Recenter)
        .Method("ResetBtnState", &Self::ResetBtnState)
        .Method("OnLeftArrowClick", &Self::OnLeftArrowClick)
        .Method("OnRightArrowClick", &Self::OnRightArrowClick)
        .Method("OnClickNext", &Self::OnClickNext);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterClubEmblemPickersClasses()
{
    brask::ClassOf<SelectedObj>();
    brask::ClassOf<SelectableObj>();
    brask::ClassOf<ClubCreate_EmblemMark>();
    brask::ClassOf<ClubCreate_EmblemFlag>();
}
} // namespace game
