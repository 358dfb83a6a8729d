/*
 * Answers card queries by forwarding them to the player side, with zero or null as the answer
 * while player is unset. Callers reach the component through get_instance, which keeps one shared
 * reference and looks again whenever that reference is empty or its object has been destroyed.
 * Awake keeps the object across scene loads, and quitting drops the reference. The card data
 * itself stays with the player object.
 */
#include "game/cards/CardManager.h"

#include "game/match/Card.h"
#include "game/match/User.h"
#include "scripting-api/core/Object.h"
#include "scripting-api/gameobjects/GameObject.h"

namespace game
{
namespace
{
// Rooted: a global reference the collector scans.
brask::Ref<CardManager> s_Instance;
} // namespace

CardManager* CardManager::get_instance()
{
    // The rooted reference can outlast the engine object, because destroying that object does not
    // empty it. The IsAlive test catches this and leads to a fresh search.
    if (s_Instance == nullptr || !brask::IsAlive(s_Instance.Get()))
    {
        s_Instance =
            static_cast<CardManager*>(KestoEngine::Object::FindObjectOfType(KestoEngine::TypeOf<CardManager>()));
        // A component already in the scene wins; a new object is made only when the search finds
        // none.
        if (s_Instance == nullptr)
            s_Instance = KestoEngine::GameObject::New(brask::String::New("CardManager"))->AddComponent<CardManager>();
    }
    return s_Instance.Get();
}

void CardManager::ResetForTests()
{
    s_Instance = nullptr;
}

void CardManager::Awake()
{
    KestoEngine::Object::DontDestroyOnLoad(get_gameObject());
}

void CardManager::OnApplicationQuit()
{
    // A later get_instance call starts over with the search and may create a new object.
    s_Instance = nullptr;
}

int32_t CardManager::getUserCardCount()
{
    if (player == nullptr)
        return 0;
    brask::Ref<User::CardList> cards = player->m_CardList;
    return cards != nullptr ? cards->get_Count() : 0;
}

Card* CardManager::getUserCard(int32_t idx)
{
    return player != nullptr ? player->GetCard(idx) : nullptr;
}

Card* CardManager::getFormationCard(int32_t line, int32_t n)
{
    // line must be the number of an eBATTLEPLAY_POSITION value, as the cast checks no range.
    return player != nullptr ? player->GetFormationCard(static_cast<eBATTLEPLAY_POSITION>(line), n) : nullptr;
}

int32_t CardManager::getFormationCardCount(int32_t line)
{
    return player != nullptr ? player->GetFormationCardCont(static_cast<eBATTLEPLAY_POSITION>(line)) : 0;
}

Card* CardManager::getAceCard()
{
    return player != nullptr ? player->GetAceCard() : nullptr;
}

FormationType CardManager::getFormationType()
{
    // A fixed answer that does not depend on player.
    return FormationType::f433;
}

void CardManager::Register(brask::ClassBuilder<CardManager>& c)
{
    using Self = CardManager;
    // The strings are the names the class system knows these members by, so renaming a C++ member
    // does not change them.
    c.Name("", "CardManager")
        .Field("player", &Self::player)
        .Field("enemy", &Self::enemy)
        .Method("get_instance", &Self::get_instance)
        .Method("Awake", &Self::Awake)
        .Method("Start", &Self::Start)
        .Method("OnApplicationQuit", &Self::OnApplicationQuit)
        .Method("getPlayer", &Self::getPlayer)
        .Method("getEnemy", &Self::getEnemy)
        .Method("getUserCardCount", &Self::getUserCardCount)
        .Method("getUserCard", &Self::getUserCard)
        .Method("getFormationCard", &Self::getFormationCard)
        .Method("getFormationCardCount", &Self::getFormationCardCount)
        .Method("getAceCard", &Self::getAceCard)
        .Method("getFormationType", &Self::getFormationType)
        .Method("isFormationSetCard", &Self::isFormationSetCard)
        .Method("setFormationCard", &Self::setFormationCard)
        .Method("init", &Self::init)
        .Method("initTeaminformation", &Self::initTeaminformation)
        .Method("initBattle", &Self::initBattle)
        .Method("savePlayerData", &Self::savePlayerData)
        .Method("unFormationCard", &Self::unFormationCard);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterCardManagerClasses()
{
    brask::ClassOf<CardManager>();
}
} // namespace game
