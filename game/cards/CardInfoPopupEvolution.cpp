// The card detail's evolution panel: whether the card can evolve, the material rows with how many
// free cards the player holds of each, the gold cost, and the evolution popup with the chosen
// materials.
#include <algorithm>
#include <string>

#include "game/cards/CardInfoPopup.h"
#include "game/cards/CardListUIContentCopy.h"
#include "game/cards/CardScreenServices.h"
#include "game/core/ScreenBasics.h"
#include "game/core/ThumbnailAtlasManager.h"
#include "game/player/InvenCard.h"
#include "game/player/PlayerState.h"
#include "game/tables/TableHolders.h"
#include "game/ui-widgets/UIUtil.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/TweenAlpha.h"
#include "zunda/UIButtonColor.h" // UIButton
#include "zunda/UILabel.h"

namespace game
{
namespace
{
// Cards whose rows name an evolution that is never offered.
constexpr int32_t kNeverEvolving[] = {11921, 11922, 21921, 21922, 31921, 31922};
constexpr int32_t kShownCountCap = 99;

// A null list or an index past its end reads as 0, which the material check treats as a row
// without material.
int32_t At(IntList* list, int32_t i)
{
    return list != nullptr && i < list->get_Count() ? list->get_Item(i) : 0;
}

bool IsHeld(InvenCard* card)
{
    // Handle 0 never counts as held, whatever the inventory contains, so a card without a handle
    // gets neither the evolve button nor owned counts.
    return card != nullptr && card->get_Handle() != 0 && PlayerState::Instance().inventory.HasCard(card->get_Handle());
}

// A held card the player may give up: a player card in no formation, a manager card in no slot.
bool IsFree(InvenCard* card)
{
    PlayerState& state = PlayerState::Instance();
    return card->get_IsManager() ? !state.managers.IsCardUsing(card) : !state.teams.HasCardAtAnyFormation(card);
}

// A material entry's highlight: the alpha tween of its second child object.
zunda::TweenAlpha* Highlight(CardListUIContentCopy* entry)
{
    brask::Ref<KestoEngine::Transform> at = entry->get_transform();
    if (at->get_childCount() < 2)
        return nullptr;
    brask::Ref<KestoEngine::Transform> second = at->GetChild(1);
    return brask::Ref<KestoEngine::GameObject>(second->get_gameObject())->GetComponent<zunda::TweenAlpha>();
}

// The highlight pulses from the start for a row the player can pay; otherwise it rests at the
// tween's start value.
void SetHighlight(CardListUIContentCopy* entry, bool pulse)
{
    // Null when the entry has fewer than two children or the second child has no tween; the row is
    // then drawn without a highlight.
    zunda::TweenAlpha* tween = Highlight(entry);
    if (!brask::IsAlive(tween))
        return;
    if (pulse)
    {
        // Rewound first, so a tween that was stopped or half way starts its pulse from the
        // beginning.
        tween->Reset();
        tween->Play(true);
        return;
    }
    tween->set_alpha(tween->from);
    tween->set_enabled(false);
}

InvenCard* Placeholder(int32_t id)
{
    return InvenCard::New(0, id, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, 0, 0, 0, false);
}
} // namespace

void CardInfoPopup::set_EvolutionGold(int32_t value)
{
    // The value is kept even without a label, since RenderEvolution and the button's click compare
    // the player's gold with it.
    m_EvolutionGold = value;
    if (brask::IsAlive(m_EvolutionGoldLabel.Get()))
        m_EvolutionGoldLabel->set_text(UIUtil::ConvertToNumStrWithComma(value));
}

std::optional<bool> CardInfoPopup::get_HasEvolutionMats() const
{
    // Null means not checked yet, which differs from an empty list: an evolution that needs no
    // materials leaves the list empty and yields true.
    if (m_HasMatCard == nullptr)
        return std::nullopt;
    for (int32_t i = 0; i < m_HasMatCard->get_Count(); ++i)
        if (!m_HasMatCard->get_Item(i))
            return false;
    return true;
}

void CardInfoPopup::RenderEvolutionAt(KestoEngine::Transform* place)
{
    if (brask::IsAlive(m_EvolutionObjTrans.Get()) && brask::IsAlive(place))
    {
        // The parent changes first because the zero position is meant relative to the new place;
        // set earlier, it would refer to the old parent.
        m_EvolutionObjTrans->set_parent(place);
        m_EvolutionObjTrans->set_localPosition(KestoEngine::Vector3::zero());
    }
    RenderEvolution();
}

void CardInfoPopup::RenderEvolution()
{
    Character* row = m_Card != nullptr ? m_Card->get_CharInfo() : nullptr;
    if (row == nullptr)
        return;
    const int32_t id = row->get_Ch_ID();
    const bool excluded =
        std::find(std::begin(kNeverEvolving), std::end(kNeverEvolving), id) != std::end(kNeverEvolving);
    // A row naming an evolution the tables do not hold has nothing to show.
    const bool evolvable =
        row->get_Ch_Evolution1() != 0 && !excluded && TableHolders::GetEvolution(row->get_Ch_Evolution1()) != nullptr;
    SetActive(m_EvolutionableObj.Get(), evolvable);
    if (!evolvable)
    {
        // The completed mark shows when the row's id differs from its character number, so a base
        // card that cannot evolve shows neither panel nor mark.
        SetActive(m_EvolutionCompletedObj.Get(), id != row->get_Ch_Number());
        return;
    }
    SetActive(m_EvolutionCompletedObj.Get(), false);
    ThumbnailAtlasManager* atlases = ThumbnailAtlasManager::get_Instance();
    // Returning here also skips the material check, so m_HasMatCard is left as it was and a later
    // render outside a match can still run it.
    if (brask::IsAlive(atlases) && atlases->GetBattleAtlas() != nullptr)
    {
        // Inside a match the panel is not offered.
        SetActive(m_EvolutionableObj.Get(), false);
        return;
    }
    // Must run before the gold comparison below: it fills in both the cost and the material flags
    // that decide whether the button pulses.
    CheckAndRenderEvolutionMats();
    if (!brask::IsAlive(m_EvolutionBtn.Get()))
        return;
    KestoEngine::GameObject* target = m_EvolutionBtn->tweenTarget.Get();
    zunda::TweenAlpha* pulse = brask::IsAlive(target) ? target->GetComponent<zunda::TweenAlpha>() : nullptr;
    if (brask::IsAlive(pulse))
    {
        // The button first returns to full opacity with its tween stopped, so a pulse from an
        // earlier render does not carry over to a card that cannot be paid for.
        pulse->set_alpha(1.0f);
        pulse->set_enabled(false);
    }
    const bool held = IsHeld(m_Card.Get());
    m_EvolutionBtn->get_gameObject()->SetActive(held);
    if (!held)
        return;
    // The pulse only signals that gold and materials suffice; the button stays visible for a held
    // card that lacks them. An unchecked state counts as lacking materials.
    if (PlayerState::Instance().assets.get_Gold() >= m_EvolutionGold && get_HasEvolutionMats().value_or(false) &&
        brask::IsAlive(pulse))
    {
        pulse->Reset();
        pulse->Play(true);
    }
}

void CardInfoPopup::CheckAndRenderEvolutionMats()
{
    // The result is kept, so repeated renders do not search the inventory again. The check runs
    // anew only after m_HasMatCard has been set back to null.
    if (get_HasEvolutionMats().has_value())
        return;
    Character* row = m_Card->get_CharInfo();
    Evolution* evolution = TableHolders::GetEvolution(row->get_Ch_Evolution1());
    if (evolution == nullptr)
        return;
    if (m_MatCards == nullptr)
        m_MatCards = CardList::New();
    m_MatCards->Clear();
    set_EvolutionGold(evolution->get_Evol_Cost());
    const bool owned = IsHeld(m_Card.Get());
    // From here on the state counts as checked. An unknown evolution returns above this line and
    // so stays unchecked.
    m_HasMatCard = BoolList::New();
    const Inventory& inventory = PlayerState::Instance().inventory;
    // The card being evolved must not be counted or picked as its own material, so the inventory
    // search leaves it out.
    const Inventory::CardList exclusion = {Inventory::CardRef(m_Card.Get())};
    for (int32_t i = 0; m_MatContents != nullptr && i < m_MatContents->get_Count(); ++i)
    {
        CardListUIContentCopy* entry = m_MatContents->get_Item(i).Get();
        if (!brask::IsAlive(entry))
            continue;
        const int32_t id = At(evolution->get_Evol_Materials(), i);
        const int32_t need = At(evolution->get_Evol_Material_counts(), i);
        // An unused row is emptied and adds no flag, so it cannot block the evolution. Flags
        // therefore number the rows with material: if rows 0 and 2 are used, their flags are 0 and
        // 1.
        if (id == 0 || need == 0)
        {
            entry->set_CardInfo(nullptr);
            continue;
        }
        // One pass over the inventory per material row.
        Inventory::CardList all;
        // For a card the player does not hold, the list stays empty, so the rows show placeholders
        // with just the required number.
        if (owned)
            all = inventory.GetCardsByID(id, &exclusion);
        std::vector<InvenCard*> free;
        for (const Inventory::CardRef& card : all)
            if (IsFree(card.Get()))
                free.push_back(card.Get());
        const int32_t total = static_cast<int32_t>(all.size());
        const int32_t freeCount = static_cast<int32_t>(free.size());
        const bool present = total >= need && freeCount >= need;
        // The first free cards are reserved for the popup and the last of them is shown. With need
        // 2, five held and three free, free[0] and free[1] go into m_MatCards and free[1] appears
        // in the row.
        if (present)
        {
            for (int32_t k = 0; k < need; ++k)
                m_MatCards->Add(free[static_cast<size_t>(k)]);
            entry->set_CardInfo(free[static_cast<size_t>(need - 1)]);
            entry->set_IsFictional(false);
        }
        else
        {
            entry->set_CardInfo(Placeholder(id));
            entry->set_IsFictional(true);
            // Enough cards held, but some stand in formations or manager slots: "in use".
            if (total >= need)
                entry->set_IsDeployed(true);
        }
        m_HasMatCard->Add(present);
        // An owned card shows free over needed, so 2 free of 3 gives "2/3" with the count in
        // white; otherwise just "3". The cap affects the text alone: 150 free cards read as 99,
        // while the check above uses the real number.
        const std::string text =
            owned ? "[FFFFFF]" + std::to_string(std::min(freeCount, kShownCountCap)) + "[-]/" + std::to_string(need)
                  : std::to_string(need);
        entry->PrintText(brask::String::New(text));
        SetHighlight(entry, owned && freeCount >= need);
    }
}

void CardInfoPopup::OnClickEvolutionBtn()
{
    // Without a registered popup opener or a shown card the press does nothing.
    if (CardScreens().openEvolutionPopup == nullptr || m_Card == nullptr)
        return;
    // Too little gold does not stop the popup from opening; the shortage is passed along with the
    // cards and flags from the last material check.
    const bool goldShort = PlayerState::Instance().assets.get_Gold() < m_EvolutionGold;
    CardScreens().openEvolutionPopup(m_EvolutionPopup.Get(), m_FullSizeCard.Get(), m_Card.Get(), m_MatCards.Get(),
                                     m_HasMatCard.Get(), goldShort);
}
} // namespace game
