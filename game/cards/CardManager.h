#pragma once
// CardManager: a scene-independent component holding the two sides of a match (the player's and
// the opponent's) and answering card queries from the player's side: 0 or none without one. Made
// on first use (found in the scene, else a new object "CardManager"); set-up, saving and
// formation editing do nothing.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace game
{
class Card;
class Enemy;
class Player;
enum class FormationType : int32_t;

class CardManager : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CardManager, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<Player> player;
    brask::Ref<Enemy> enemy;

    static CardManager* get_instance();
    // Forgets the recorded instance.
    static void ResetForTests();

    void Awake();
    void Start() {}
    void OnApplicationQuit();

    Player* getPlayer() { return player.Get(); }
    Enemy* getEnemy() { return enemy.Get(); }
    int32_t getUserCardCount();
    Card* getUserCard(int32_t idx);
    Card* getFormationCard(int32_t line, int32_t n);
    int32_t getFormationCardCount(int32_t line);
    Card* getAceCard();
    FormationType getFormationType();
    bool isFormationSetCard(int32_t formationIdx) { return false; }
    bool setFormationCard(int32_t formationIdx, int32_t cardIdx) { return false; }
    void init() {}
    void initTeaminformation() {}
    void initBattle() {}
    void savePlayerData() {}
    void unFormationCard(Card* card, int32_t formationIdx) {}
};
} // namespace game
