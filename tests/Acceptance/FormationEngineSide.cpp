#include "tests/Acceptance/FormationEngineSide.h"

#include <fstream>

#include "Runtime/BaseClasses/GameObject.h"
#include "game/cards/CardListUI.h"
#include "game/cards/CardListUIContent.h"
#include "game/cards/CardManageMain.h"
#include "game/cards/CardManagePopupUI.h"
#include "game/cards/CardManageSubMenu.h"
#include "game/cards/FormationTap.h"
#include "game/cards/FormationUIContent.h"
#include "game/cards/SpecializePopupBehaviour.h"
#include "game/core/NeighbourServices.h" // GetText
#include "game/network/NetworkManager.h"
#include "game/player/Inventory.h"
#include "game/player/PlayerState.h"
#include "game/player/ScreenServices.h"
#include "game/player/TeamFormation.h"
#include "game/subscenes/SubSceneManager.h"
#include "game/tables/TableHolders.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/effects/TabPageBehaviour.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tools/content/ContentScenes.h"
#include "tools/content/LevelMaker.h"
#include "tools/content/MessageBoxTree.h"
#include "tools/content/PatchScreen.h"
#include "tools/content/SceneObjects.h"
#include "zunda/UICheckbox.h"
#include "zunda/UILabel.h"

namespace formationaccept
{
namespace
{
constexpr int kFirstCharacter = 20001;
const char* const kButtons[] = {"FormationBtn", "EnchantBtn", "EvolutionBtn", "SellBtn", "VornStoneBtn"};
const char* const kHandlers[] = {"FormationBtnClick", "EnchantBtnClick", "EvolutionBtnClick", "SellBtnClick",
                                 "VornStoneBtnClick"};

brask::String* S(const std::string& text)
{
    return brask::String::New(text);
}

KestoEngine::GameObject* Find(const char* name)
{
    return KestoEngine::GameObject::Find(S(name));
}

// The lobby's services as the running lobby gives them: the anchor its sub-scenes load under.
class AcceptanceLobby : public game::LobbyScreen
{
public:
    KestoEngine::Transform* get_AnchorTrans() override
    {
        KestoEngine::GameObject* anchor = Find("SubSceneAnchor");
        return anchor != nullptr ? anchor->get_transform() : nullptr;
    }
};

game::LobbyScreen& Lobby()
{
    static auto* lobby = new AcceptanceLobby();
    return *lobby;
}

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

game::FormationUIContent* PlaceOf(int team, const char* place)
{
    game::FormationTap* tab = Tab();
    KestoEngine::GameObject* obj = tab != nullptr ? tab->GetFormationObj(team) : nullptr;
    if (obj == nullptr)
        return nullptr;
    brask::Ref<KestoEngine::Transform> t = obj->get_transform()->Find(S(place));
    return t != nullptr ? t->get_gameObject()->GetComponent<game::FormationUIContent>() : nullptr;
}

bool Active(KestoEngine::Component* c)
{
    return brask::IsAlive(c) && c->get_gameObject()->get_activeSelf();
}

std::string Name(KestoEngine::Component* c)
{
    return brask::Ref<brask::String>(c->get_gameObject()->get_name())->ToUTF8();
}
} // namespace

bool LoadLobby(const std::string& path)
{
    const std::vector<UInt8> bytes = content::SceneFileBytes(
        [](builders::FileBuild& build) {
            content::SceneObjects scene(build);
            // The lobby's screen as the lobby level has it: the root, its camera and panel, and
            // under the main root the page and the anchor the sub-scenes load under, so what they
            // show is drawn.
            const content::PatchScreen screen = content::BuildPatchScreen(scene);
            GameObject* spinner = scene.Object("LoadingSpin", false);
            GameObject* mainRoot = scene.Object("MainRoot", true, screen.panel);
            scene.Object("MainPage", true, mainRoot);
            scene.Object("SubSceneAnchor", true, mainRoot);
            auto* manager = scene.Behaviour<game::SubSceneManager>(scene.Object("SubSceneManager"));
            manager->m_LoadingSpinObject = content::SceneObjects::Handle<KestoEngine::GameObject>(spinner);
            content::LevelMaker boxes(scene);
            content::BuildMsgBoxManager<true>(boxes, scene.Object("Boxes"));
            // The lobby's card-management sub-menu, open, with its five buttons.
            GameObject* menuObj = scene.Object("CardManageSubMenu", true);
            auto* menu = scene.Behaviour<game::CardManageSubMenu>(menuObj);
            KestoEngine::GameObject* self = content::SceneObjects::Handle<KestoEngine::GameObject>(menuObj);
            for (int i = 0; i < 5; ++i)
                content::cardtree::MessageButton(boxes, menuObj, self, kButtons[i], kHandlers[i], 100.0f * i, 0.0f);
            (void)menu;
        },
        path);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out)
        return false;
    accept::LoadScene(path);
    return true;
}

bool LobbyReady()
{
    return brask::IsAlive(game::SubSceneManager::get_Instance()) && brask::IsAlive(game::MsgBoxManager::get_Instance());
}

bool HoldTwentyCardsOnFiveTeams()
{
    static brask::GCHandle rows(game::KeyedRows<game::Character>::New());
    auto* table = static_cast<game::KeyedRows<game::Character>*>(rows.Target());
    for (int i = 0; i < 20; ++i)
    {
        game::Character* row = game::Character::New();
        row->set_Ch_ID(kFirstCharacter + i);
        row->set_Ch_Number(kFirstCharacter + i);
        row->set_Ch_Value(3);
        row->set_Ch_Cost(i == 0 ? 9 : i == 1 ? 4 : i == 2 ? 3 : 1);
        row->set_Ch_Element(game::eChElement::fire);
        row->set_Ch_Position(i == 2 ? game::eChPosition::MF : game::eChPosition::FW);
        row->set_Ch_PositionM(i == 2 ? game::eChExpertPosition::CM : game::eChExpertPosition::ST);
        table->set_Item(kFirstCharacter + i, row);
    }
    game::TableHolders::SetCharacters(table);
    game::PlayerState& player = game::PlayerState::Instance();
    player.inventory.Clear();
    for (int i = 1; i <= 20; ++i)
        player.inventory.AddCard(game::InvenCard::New(i, kFirstCharacter + i - 1, 10, 0, 0, 0, 0, 0, 0, 0, nullptr,
                                                      nullptr, 0, 0, 0, false));
    player.inventory.set_IsInit(true);
    player.assets.AssetInfo().Cost = 10;
    for (int team = 1; team <= 5; ++team)
        player.teams.GetFormation(team)->Clear();
    game::TeamFormation* first = player.teams.GetFormation(1);
    first->SetCard(game::HeldCard(2), game::eChPosition::FW, 0);
    first->SetCard(game::HeldCard(3), game::eChPosition::MF, 0);
    first->set_Ace(game::HeldCard(2));
    player.teams.set_CurTeamIdx(1);
    player.teams.set_MainTeamIdx(1);
    game::CardListUI::m_PrevSortCategory = game::eSortCategory::GET;
    game::CardListUI::m_PrevSortType = game::eSortType::LOW;
    return game::TableHolders::GetCharacter(kFirstCharacter) != nullptr;
}

void Activate()
{
    if (game::NetworkManager* network = game::NetworkManager::get_Instance(); brask::IsAlive(network))
        network->set_IsActivated(true);
}

void TapSubMenu(const char* button)
{
    game::LobbyScreen::set_Instance(&Lobby());
    Lobby().SceneRoot = Find("MainPage");
    // The lobby's card button has opened the menu.
    KestoEngine::GameObject* menuObj = Find("CardManageSubMenu");
    if (menuObj == nullptr)
        return;
    menuObj->GetComponent<game::CardManageSubMenu>()->Open(true, true);
    brask::Ref<KestoEngine::Transform> t = menuObj->get_transform()->Find(S(button));
    if (t != nullptr)
        t->get_gameObject()->SendMessage(S("OnClick"), KestoEngine::SendMessageOptions::DontRequireReceiver);
}

bool ScreenStarted()
{
    game::CardManageMain* screen = Screen();
    return screen != nullptr && screen->IsStarted;
}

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

void TapTab(const char* button)
{
    game::CardManageMain* screen = Screen();
    if (screen == nullptr)
        return;
    brask::Ref<KestoEngine::Transform> tabs = screen->m_FormationRadioBtn->get_transform()->get_parent();
    brask::Ref<KestoEngine::Transform> t = tabs->Find(S(button));
    if (t != nullptr)
        t->get_gameObject()->SendMessage(S("OnClick"), KestoEngine::SendMessageOptions::DontRequireReceiver);
}

bool FormationShown()
{
    return Tab() != nullptr && Active(Tab()) && Tab()->get_TeamIdx() != 0;
}

int ShownTeam()
{
    return Tab() != nullptr ? Tab()->get_TeamIdx() : 0;
}

bool TapListCard(long long handle)
{
    game::CardManageMain* screen = Screen();
    if (screen == nullptr)
        return false;
    for (const brask::Ref<game::CardListUIContent>& entry : *screen->m_CardListUI->m_CardContentList)
        if (entry->get_gameObject()->get_activeSelf() && entry->get_CardInfo() != nullptr &&
            entry->get_CardInfo()->get_Handle() == handle)
        {
            entry->get_gameObject()->SendMessage(S("OnClick"), KestoEngine::SendMessageOptions::DontRequireReceiver);
            return true;
        }
    return false;
}

bool CardPopupShown()
{
    game::FormationTap* tab = Tab();
    return tab != nullptr && tab->m_CardManagePopupUI->get_IsOpened();
}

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
    return p != nullptr && p->get_CardInfo() != nullptr ? p->get_CardInfo()->get_Handle() : 0;
}

bool MainTeamMarkShown()
{
    game::FormationTap* tab = Tab();
    return tab != nullptr && tab->m_MainTeamOnObj->get_activeSelf();
}

int TeamCapacity(int team)
{
    return game::PlayerState::Instance().teams.GetFormation(team)->CalcTeamCapacity();
}

game::SpecializePopupBehaviour* SpecializePopup()
{
    game::MsgBoxManager* boxes = game::MsgBoxManager::get_Instance();
    if (!brask::IsAlive(boxes))
        return nullptr;
    brask::Ref<brask::Array<brask::Ref<game::SpecializePopupBehaviour>>> popups =
        boxes->get_gameObject()->GetComponentsInChildren<game::SpecializePopupBehaviour>(true);
    return popups != nullptr && popups->Length() > 0 ? (*popups)[0].Get() : nullptr;
}

int SpecializePoints()
{
    game::SpecializePopupBehaviour* popup = SpecializePopup();
    return popup != nullptr ? popup->get_RemainPoint() : -1;
}

bool SpecializePopupShown()
{
    return Active(SpecializePopup());
}

std::string NoticeTitle()
{
    game::MsgBoxManager* boxes = game::MsgBoxManager::get_Instance();
    if (!brask::IsAlive(boxes) || !Active(boxes->MsgBoxNotice.Get()) ||
        !brask::IsAlive(boxes->MsgBoxNotice->m_TitleLabel.Get()))
        return "";
    brask::String* text = boxes->MsgBoxNotice->m_TitleLabel->get_text();
    return text != nullptr ? text->ToUTF8() : "";
}

std::string KeyText(const char* key)
{
    brask::String* text = game::services::GetText(S(key));
    return text != nullptr ? text->ToUTF8() : "";
}
} // namespace formationaccept
