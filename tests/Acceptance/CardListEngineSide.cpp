#include "tests/Acceptance/CardListEngineSide.h"

#include <fstream>

#include "Runtime/BaseClasses/GameObject.h"
#include "game/cards/CardInfoPopup.h"
#include "game/cards/CardListUI.h"
#include "game/cards/CardListUIContent.h"
#include "game/cards/RarityStarsHelper.h"
#include "game/player/Inventory.h"
#include "game/player/PlayerState.h"
#include "game/player/ScreenServices.h"
#include "game/subscenes/SubSceneManager.h"
#include "game/tables/TableHolders.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "scripting-api/assets/Resources.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tools/content/ContentScenes.h"
#include "tools/content/LevelMaker.h"
#include "tools/content/MessageBoxTree.h"
#include "tools/content/SceneObjects.h"
#include "zunda/UIDraggablePanel.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace cardlistaccept
{
namespace
{
game::CardListUI* List()
{
    brask::Ref<brask::Array<brask::Ref<KestoEngine::Object>>> lists =
        KestoEngine::Object::FindObjectsOfType(KestoEngine::TypeOf<game::CardListUI>());
    return lists->Length() > 0 ? brask::Cast<game::CardListUI>((*lists)[0].Get()) : nullptr;
}

game::CardInfoPopup* Popup()
{
    game::MsgBoxManager* boxes = game::MsgBoxManager::get_Instance();
    return brask::IsAlive(boxes) ? brask::Cast<game::CardInfoPopup>(boxes->CardInfoPopup.Get()) : nullptr;
}

KestoEngine::GameObject* Find(const char* name)
{
    return KestoEngine::GameObject::Find(brask::String::New(std::string(name)));
}

game::LobbyScreen& Lobby()
{
    static auto* lobby = new game::LobbyScreen();
    return *lobby;
}
} // namespace

bool LoadLobbyWithBoxes(const std::string& path)
{
    const std::vector<UInt8> bytes = content::SceneFileBytes(
        [](builders::FileBuild& build) {
            content::SceneObjects scene(build);
            GameObject* spinner = scene.Object("LoadingSpin", false);
            scene.Object("MainRoot");
            scene.Object("MainPage");
            auto* manager = scene.Behaviour<game::SubSceneManager>(scene.Object("SubSceneManager"));
            manager->m_LoadingSpinObject = content::SceneObjects::Handle<KestoEngine::GameObject>(spinner);
            content::LevelMaker boxes(scene);
            content::BuildMsgBoxManager(boxes, scene.Object("Boxes"));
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

bool HoldTwentyFiveCards()
{
    constexpr int kCharacter = 10101;
    if (game::TableHolders::GetCharacter(kCharacter) == nullptr)
    {
        // This lobby loads no design data: the first character of the game's data, as a row.
        static brask::GCHandle rows(game::KeyedRows<game::Character>::New());
        game::Character* row = game::Character::New();
        row->set_Ch_ID(kCharacter);
        row->set_Ch_Number(kCharacter);
        row->set_Ch_Value(5);
        row->set_Ch_Element(game::eChElement::fire);
        row->set_Ch_Position(game::eChPosition::FW);
        row->set_Ch_PositionM(game::eChExpertPosition::ST);
        static_cast<game::KeyedRows<game::Character>*>(rows.Target())->set_Item(kCharacter, row);
        game::TableHolders::SetCharacters(static_cast<game::KeyedRows<game::Character>*>(rows.Target()));
    }
    if (game::TableHolders::GetCharacter(kCharacter) == nullptr)
        return false;
    game::Inventory& inventory = game::PlayerState::Instance().inventory;
    inventory.Clear();
    for (int i = 1; i <= 25; ++i)
        inventory.AddCard(game::InvenCard::New(i, kCharacter, static_cast<uint16_t>(26 - i), 0, 0, 0, 0, 0, 0, 0,
                                               nullptr, nullptr, 0, 0, 0, false));
    inventory.set_IsInit(true);
    game::CardListUI::m_PrevSortCategory = game::eSortCategory::LV;
    game::CardListUI::m_PrevSortType = game::eSortType::HIGH;
    return true;
}

void OpenCardManage()
{
    game::LobbyScreen::set_Instance(&Lobby());
    game::SubSceneManager::get_Instance()->LoadSubScene(game::eSUBSCENE::CARDMANAGE, Find("MainRoot")->get_transform(),
                                                        nullptr, Find("MainPage"));
}

bool CardListShown()
{
    game::CardListUI* list = List();
    return list != nullptr && list->get_IsStarted() && list->get_IsLoaded();
}

std::string PageLabel()
{
    game::CardListUI* list = List();
    brask::String* text = list != nullptr ? list->m_PageLabel->get_text() : nullptr;
    return text != nullptr ? text->ToUTF8() : "";
}

std::vector<long long> PageHandles()
{
    std::vector<long long> handles;
    if (game::CardListUI* list = List())
        for (const brask::Ref<game::CardListUIContent>& entry : *list->m_CardContentList)
            if (entry->get_gameObject()->get_activeSelf() && entry->get_CardInfo() != nullptr)
                handles.push_back(entry->get_CardInfo()->get_Handle());
    return handles;
}

bool ThumbnailsHaveStars()
{
    game::CardListUI* list = List();
    if (list == nullptr)
        return false;
    for (const brask::Ref<game::CardListUIContent>& entry : *list->m_CardContentList)
    {
        if (!entry->get_gameObject()->get_activeSelf())
            continue;
        game::RarityStarsHelper* stars = entry->get_gameObject()->GetComponent<game::RarityStarsHelper>();
        if (stars == nullptr || stars->get_Stars() == nullptr)
            return false;
    }
    return true;
}

int GameObjectCount()
{
    // Inactive objects too: a page change only shows and hides.
    return static_cast<int>(
        KestoEngine::Resources::FindObjectsOfTypeAll(KestoEngine::TypeOf<KestoEngine::GameObject>())->Length());
}

void Swipe(float dx)
{
    game::CardListUI* list = List();
    if (list == nullptr)
        return;
    brask::Ref<KestoEngine::Transform> area = list->m_ScrollPanel->get_transform();
    KestoEngine::Vector3 origin = list->m_ScrollPanel->get_OriginPos();
    area->set_localPosition(KestoEngine::Vector3(origin.x + dx, origin.y, origin.z));
    list->OnDragFinished();
}

void LongPressEntry(int i)
{
    game::CardListUI* list = List();
    if (list != nullptr)
        list->OnLongPressContent(list->m_CardContentList->get_Item(i)->get_gameObject());
}

bool CardInfoShown()
{
    game::CardInfoPopup* popup = Popup();
    return popup != nullptr && popup->get_gameObject()->get_activeInHierarchy();
}

bool StatsPageShown()
{
    game::CardInfoPopup* popup = Popup();
    return popup != nullptr && popup->m_StatsContentObj->get_activeInHierarchy();
}

std::string CriticalDamage()
{
    game::CardInfoPopup* popup = Popup();
    brask::String* text = popup != nullptr ? popup->m_CriticalDamageLabel->get_text() : nullptr;
    return text != nullptr ? text->ToUTF8() : "";
}

void TapLock()
{
    if (game::CardInfoPopup* popup = Popup())
        popup->OnClickFavoriteBtn();
}

std::string LockSprite()
{
    game::CardInfoPopup* popup = Popup();
    if (popup == nullptr || !popup->m_FavoriteBtnObj->get_activeSelf())
        return "";
    zunda::UISprite* sprite = popup->m_FavoriteBtnObj->GetComponentInChildren<zunda::UISprite>();
    brask::String* name = sprite != nullptr ? sprite->get_spriteName() : nullptr;
    return name != nullptr ? name->ToUTF8() : "";
}

bool EntryLockShown()
{
    game::CardInfoPopup* popup = Popup();
    game::InvenCard* card = popup != nullptr ? popup->get_CardInfo() : nullptr;
    auto* entry = card != nullptr
                      ? brask::Cast<game::CardListUIContent>(card->get_CardListRenderData()->get_TargetContent())
                      : nullptr;
    return entry != nullptr && entry->m_FavoriteIconObj->get_activeSelf();
}

int ShownFavorite()
{
    game::CardInfoPopup* popup = Popup();
    return popup != nullptr && popup->get_CardInfo() != nullptr ? popup->get_CardInfo()->get_Favorite() : -1;
}

void BackKey()
{
    if (game::CardInfoPopup* popup = Popup())
        popup->AppBackButtonClick();
}
} // namespace cardlistaccept
