// The guaranteed enchant of the stone enchant popup: below the top level a stone can be raised for
// sure by giving up cards of one character, one step of the design data per stone level (keys 0 to
// 14: the level minus 1). The popup slides in over the enchant popup with all fifteen steps, the
// step of the stone's level and the two after it, one thumbnail and count per material character,
// and the request button, which is enabled only while the player holds enough usable cards (held
// and in no team formation). The fifteen steps and the distinct material characters are read once
// per popup; the cards are counted again at each opening and after each enchant result.
#include <algorithm>
#include <string>
#include <vector>

#include "game/core/AppBackButtonManager.h"
#include "game/player/InvenCard.h"
#include "game/player/PlayerState.h"
#include "game/player/ServerLink.h"
#include "game/player/StoneReplies.h" // the stone requests
#include "game/player/VornStone.h"
#include "game/stones/StonePopupServices.h"
#include "game/stones/StoneTexts.h"
#include "game/stones/StoneWidgets.h"
#include "game/stones/VSEnchantPopupUI.h"
#include "game/tables/StonesRows.gen.h" // Justenc
#include "game/tables/TableHolders.h"
#include "game/ui-widgets/controls/UIButtonExt.h"
#include "scripting-api/services/Debug.h"
#include "zunda/TweenPosition.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
using stonetexts::SetText;
using stonetexts::TextOf;
using stonewidgets::SetLocalX;
using stonewidgets::SetShown;
using stonewidgets::TweenOf;

void ShowRow(KestoEngine::ZedaDurerurod* row, Justenc* step, int32_t colorInd)
{
    if (brask::IsAlive(row) && StonePopups().showDefiniteRow != nullptr)
        StonePopups().showDefiniteRow(row, step, colorInd);
}

template <class List> int32_t CountOf(List* list)
{
    return list != nullptr ? list->get_Count() : 0;
}
} // namespace

bool VSEnchantPopupUI::IsDefPopupShown()
{
    return stonewidgets::IsShown(m_DefPopupObj.Get());
}

void VSEnchantPopupUI::PlaceDefPopup(bool isRight)
{
    zunda::TweenPosition* slide = TweenOf<zunda::TweenPosition>(m_DefPopupObj.Get());
    if (slide != nullptr)
    {
        slide->from = isRight ? m_DefPopupAtRight : m_DefPopupAtLeft;
        slide->to.x = slide->from.x;
        brask::Ref<KestoEngine::Transform>(m_DefPopupObj->get_transform())->set_localPosition(slide->from);
    }
    SetShown(m_DefPopupObj.Get(), false);
    SetShown(m_DefPopupBg.Get(), false);
}

void VSEnchantPopupUI::SlideDefPopupOut()
{
    if (!IsDefPopupShown())
        return;
    zunda::TweenPosition* slide = TweenOf<zunda::TweenPosition>(m_DefPopupObj.Get());
    if (slide == nullptr)
    {
        OnDefPopupHidden(nullptr);
        return;
    }
    slide->onFinished = zunda::UITweener::OnFinished::Create(this, "OnDefPopupHidden");
    slide->Play(false);
}

void VSEnchantPopupUI::OnDefPopupShown(zunda::UITweener*)
{
    SetBlocking(false);
}

void VSEnchantPopupUI::OnDefPopupHidden(zunda::UITweener*)
{
    SetShown(m_DefPopupObj.Get(), false);
    SetShown(m_DefPopupBg.Get(), false);
    SetBlocking(false);
}

void VSEnchantPopupUI::OnClickDefEnchantPopupBtn()
{
    if (IsDefPopupShown())
    {
        CloseDefPopup();
        return;
    }
    if (m_StoneInfo == nullptr)
        return;
    SetShown(m_DefPopupObj.Get(), true);
    SetShown(m_DefPopupBg.Get(), true);
    SetBlocking(true);
    if (m_DefEnchantItems == nullptr)
    {
        m_DefEnchantItems = StepList::New();
        m_DefMatIds = IdList::New();
        for (int32_t key = 0; key < c_DefStepCount; ++key)
        {
            Justenc* step = TableHolders::GetJustenc(key);
            if (step == nullptr)
                KestoEngine::Debug::LogError(brask::String::New("No guaranteed-enchant step has key " +
                                                                std::to_string(key) + "; its row stays hidden"));
            m_DefEnchantItems->Add(step);
            if (step != nullptr && !m_DefMatIds->Contains(step->get_Je_element_id()))
                m_DefMatIds->Add(step->get_Je_element_id());
        }
    }
    SetFulDefinteItem();
    SetOwnMats();
    SetDefEnchantCurItem();
    zunda::TweenPosition* slide = TweenOf<zunda::TweenPosition>(m_DefPopupObj.Get());
    if (slide == nullptr)
    {
        SetBlocking(false);
        return;
    }
    slide->onFinished = zunda::UITweener::OnFinished::Create(this, "OnDefPopupShown");
    slide->Play(true);
}

void VSEnchantPopupUI::CloseDefPopup()
{
    if (!IsDefPopupShown())
        return;
    SetBlocking(true);
    SlideDefPopupOut();
}

void VSEnchantPopupUI::OnClickDefCancelBtn()
{
    CloseDefPopup();
}

void VSEnchantPopupUI::OnClickDefInfoBtn()
{
    SetShown(m_DefPopupInfoPopupObj.Get(), true);
}

void VSEnchantPopupUI::OnClickInfoCancleBtn()
{
    SetShown(m_DefPopupInfoPopupObj.Get(), false);
}

void VSEnchantPopupUI::SetFulDefinteItem()
{
    if (m_DefEnchantItems == nullptr)
        return;
    const int32_t rows = std::min(CountOf(m_DefPopupFull.Get()), m_DefEnchantItems->get_Count());
    for (int32_t i = 0; i < rows; ++i)
    {
        Justenc* step = m_DefEnchantItems->get_Item(i).Get();
        // The first material character keeps the row's own colour.
        const int32_t colour = step != nullptr ? m_DefMatIds->IndexOf(step->get_Je_element_id()) : -1;
        ShowRow(m_DefPopupFull->get_Item(i).Get(), step, colour);
    }
}

void VSEnchantPopupUI::SetOwnMats()
{
    if (m_DefMatIds == nullptr)
        return;
    if (m_DefMatCards == nullptr)
        m_DefMatCards = CardsById::New();
    PlayerState& state = PlayerState::Instance();
    const int32_t slots = CountOf(m_OwnDefMats.Get());
    for (int32_t i = 0; i < slots; ++i)
    {
        // A slot the design data has no material character for stays as laid out.
        if (i >= m_DefMatIds->get_Count())
            break;
        const int32_t id = m_DefMatIds->get_Item(i);
        if (StonePopups().showCharThumbnail != nullptr)
            StonePopups().showCharThumbnail(m_OwnDefMats->get_Item(i).Get(), id);
        brask::Ref<CardList> usable = CardList::New();
        for (const Inventory::CardRef& card : state.inventory.GetCardsByID(id))
            if (!state.teams.HasCardAtAnyFormation(card.Get()))
                usable->Add(card);
        m_DefMatCards->set_Item(id, usable);
        if (i < CountOf(m_OwnDefMatCnts.Get()))
            SetText(m_OwnDefMatCnts->get_Item(i).Get(), std::to_string(usable->get_Count()));
    }
}

int32_t VSEnchantPopupUI::UsableMatCount(int32_t characterId)
{
    brask::Ref<CardList> cards;
    if (m_DefMatCards == nullptr || !m_DefMatCards->TryGetValue(characterId, cards) || cards == nullptr)
        return 0;
    return cards->get_Count();
}

void VSEnchantPopupUI::SetDefEnchantCurItem()
{
    VornStone* stone = m_StoneInfo.Get();
    if (stone == nullptr)
        return;
    const int32_t k = stone->get_Lv() - 1;
    int32_t shown = 0;
    const int32_t rows = CountOf(m_DefPopupCurs.Get());
    for (int32_t i = 0; i < rows; ++i)
    {
        Justenc* step = TableHolders::GetJustenc(k + i);
        ShowRow(m_DefPopupCurs->get_Item(i).Get(), step, -1);
        if (step != nullptr)
            ++shown;
    }
    if (shown > 0)
        SetLocalX(m_DefPopupCurParent.Get(), c_DefCurPoss[std::min(shown, 3) - 1]);
    Justenc* step = TableHolders::GetJustenc(k);
    const int32_t needed = step != nullptr ? step->get_Je_material_number() : 0;
    const bool enough = step != nullptr && UsableMatCount(step->get_Je_element_id()) >= needed;
    SetText(m_DefEnchantBtnLabel.Get(), TextOf(enough ? "ui_item_justenc" : "ui_item_justenc_notenough"));
    if (brask::IsAlive(m_DefEnchantBtn.Get()))
        UIButtonExt::SetEnableWithLabel(m_DefEnchantBtn.Get(), !stone->get_IsMaxLv() && enough, true);
}

void VSEnchantPopupUI::OnClickDefEnchantBtn()
{
    VornStone* stone = m_StoneInfo.Get();
    if (stone == nullptr)
        return;
    Justenc* step = TableHolders::GetJustenc(stone->get_Lv() - 1);
    // Too few usable cards: the button is disabled, and nothing goes out by another road either.
    if (stone->get_IsMaxLv() || step == nullptr ||
        UsableMatCount(step->get_Je_element_id()) < step->get_Je_material_number())
        return;
    CS_Just_Enchant* msg = BuildJustEnchant(*stone, [this](int32_t characterId) {
        std::vector<int64_t> handles;
        brask::Ref<CardList> cards;
        if (m_DefMatCards != nullptr && m_DefMatCards->TryGetValue(characterId, cards) && cards != nullptr)
            for (int32_t i = 0; i < cards->get_Count(); ++i)
                handles.push_back(cards->get_Item(i)->get_Handle());
        return handles;
    });
    if (msg == nullptr)
        return;
    ServerLink::ReqSendMsg(msg, false);
    // The back key waits for the result effect.
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance())
        back->set_Waiting(true);
}
} // namespace game
