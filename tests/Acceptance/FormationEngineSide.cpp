/*
 * Reads what the card-management screen shows straight from the live game objects, so a test can
 * compare it with what its taps should have done. Nothing is cached: each call fetches the screen,
 * the formation tab or the box manager anew, and formation places are then found by object name
 * under a team's formation. While the screen is absent, its readers answer with false, zero or an
 * empty result, so a test can poll them between passes until the scene has loaded.
 */
#include "tests/Acceptance/FormationEngineSide.h"

#include "game/cards/CardListUIContent.h"
#include "game/cards/CardManageMain.h"
#include "game/cards/CardManagePopupUI.h"
#include "game/cards/FormationTap.h"
#include "game/cards/FormationUIContent.h"
#include "game/cards/SpecializePopupBehaviour.h"
#include "game/core/NeighbourServices.h" // GetText
#include "game/player/Inventory.h"
#include "game/player/PlayerState.h"
#include "game/player/TeamFormation.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/effects/TabPageBehaviour.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UICheckbox.h"
#include "zunda/UILabel.h"

namespace formationaccept
{
namespace
{
brask::String* S(const std::string& text)
{
    return brask::String::New(text);
}

// A destroyed screen comes back as null, so callers need a null check only.
game::CardManageMain* Screen()
{
    game::CardManageMain* screen = game::CardManageMain::get_Instance();
    return brask::IsAlive(screen) ? screen : nullptr;
}

game::FormationTap* Tab()
{
    game::FormationTap* tab = game::FormationTap::get_Instance();
    return brask::IsAlive(tab) ? tab : nullptr;
}

// Looks up the place by its object name, such as "MF0", under the given team's formation object,
// which need not be the team on show. Null when the tab, the formation, the child or its component
// is missing.
game::FormationUIContent* PlaceOf(int team, const char* place)
{
    game::FormationTap* tab = Tab();
    KestoEngine::GameObject* obj = tab != nullptr ? tab->GetFormationObj(team) : nullptr;
    if (obj == nullptr)
        return nullptr;
    brask::Ref<KestoEngine::Transform> t = obj->get_transform()->Find(S(place));
    return t != nullptr ? t->get_gameObject()->GetComponent<game::FormationUIContent>() : nullptr;
}

// Tests the object's own active flag, not its parents', so a page switched on under an inactive
// parent still counts.
bool Active(KestoEngine::Component* c)
{
    return brask::IsAlive(c) && c->get_gameObject()->get_activeSelf();
}

std::string Name(KestoEngine::Component* c)
{
    return brask::Ref<brask::String>(c->get_gameObject()->get_name())->ToUTF8();
}
} // namespace

bool ScreenStarted()
{
    game::CardManageMain* screen = Screen();
    return screen != nullptr && screen->IsStarted;
}

// The result keeps the fixed order formation, enchant, upgrade, sell. With the sell tab alone
// checked it is just "SellBtn".
std::vector<std::string> CheckedTabs()
{
    std::vector<std::string> names;
    if (game::CardManageMain* screen = Screen())
        for (zunda::UICheckbox* box : {screen->m_FormationRadioBtn.Get(), screen->m_EnchantRadioBtn.Get(),
                                       screen->m_UpgradeRadioBtn.Get(), screen->m_SellRadioBtn.Get()})
            if (box->get_isChecked())
                names.push_back(Name(box));
    return names;
}

std::vector<std::string> ActivePages()
{
    std::vector<std::string> names;
    if (game::CardManageMain* screen = Screen())
        for (game::TabPageBehaviour* page : {screen->m_FormationTap.Get(), screen->m_EnchantTap.Get(),
                                             screen->m_UpgradeTap.Get(), screen->m_SellTap.Get()})
            if (Active(page))
                names.push_back(Name(page));
    return names;
}

bool FormationShown()
{
    // An active tab is not enough: team index 0 means no team is on show yet, so waiting on this
    // also waits for the first team.
    return Tab() != nullptr && Active(Tab()) && Tab()->get_TeamIdx() != 0;
}

int ShownTeam()
{
    return Tab() != nullptr ? Tab()->get_TeamIdx() : 0;
}

bool CardPopupShown()
{
    game::FormationTap* tab = Tab();
    return tab != nullptr && tab->m_CardManagePopupUI->get_IsOpened();
}

// Reads the label the player sees instead of computing the excess. With no cost remaining, a
// cost-5 card held against a cost-4 ace reads "1".
std::string CostOverText(const char* place)
{
    game::FormationUIContent* p = PlaceOf(ShownTeam(), place);
    if (p == nullptr || !p->get_IsCostOver())
        return "";
    brask::Ref<KestoEngine::Transform> t = p->m_CostOverObj->get_transform()->Find(S("ValueLabel"));
    zunda::UILabel* label = t != nullptr ? t->get_gameObject()->GetComponent<zunda::UILabel>() : nullptr;
    return label != nullptr && label->get_text() != nullptr ? label->get_text()->ToUTF8() : "";
}

long long PlaceHandle(int team, const char* place)
{
    game::FormationUIContent* p = PlaceOf(team, place);
    // 0 stands both for an empty place and for a place that was not found.
    return p != nullptr && p->get_CardInfo() != nullptr ? p->get_CardInfo()->get_Handle() : 0;
}

bool MainTeamMarkShown()
{
    game::FormationTap* tab = Tab();
    return tab != nullptr && tab->m_MainTeamOnObj->get_activeSelf();
}

int TeamCapacity(int team)
{
    // Comes from the player's state, not from the tab, so it does not depend on which team is
    // shown.
    return game::PlayerState::Instance().teams.GetFormation(team)->CalcTeamCapacity();
}

game::SpecializePopupBehaviour* SpecializePopup()
{
    game::MsgBoxManager* boxes = game::MsgBoxManager::get_Instance();
    if (!brask::IsAlive(boxes))
        return nullptr;
    // The search includes inactive objects, so a closed popup is found too; a non-null result does
    // not mean that it is open.
    brask::Ref<brask::Array<brask::Ref<game::SpecializePopupBehaviour>>> popups =
        boxes->get_gameObject()->GetComponentsInChildren<game::SpecializePopupBehaviour>(true);
    return popups != nullptr && popups->Length() > 0 ? (*popups)[0].Get() : nullptr;
}

int SpecializePoints()
{
    game::SpecializePopupBehaviour* popup = SpecializePopup();
    // -1 means no popup, which keeps it apart from 0, all points spent.
    return popup != nullptr ? popup->get_RemainPoint() : -1;
}

bool SpecializePopupShown()
{
    return Active(SpecializePopup());
}

std::string NoticeTitle()
{
    game::MsgBoxManager* boxes = game::MsgBoxManager::get_Instance();
    // A hidden notice gives an empty title, so text left in its label is not taken for a new
    // notice.
    if (!brask::IsAlive(boxes) || !Active(boxes->MsgBoxNotice.Get()) ||
        !brask::IsAlive(boxes->MsgBoxNotice->m_TitleLabel.Get()))
        return "";
    brask::String* text = boxes->MsgBoxNotice->m_TitleLabel->get_text();
    return text != nullptr ? text->ToUTF8() : "";
}

std::string KeyText(const char* key)
{
    // Uses the game's own text lookup, so a test can compare a shown title without fixing its
    // wording.
    brask::String* text = game::services::GetText(S(key));
    return text != nullptr ? text->ToUTF8() : "";
}
} // namespace formationaccept
