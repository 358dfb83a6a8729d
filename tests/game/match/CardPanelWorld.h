#pragma once
// The card panel's world: a panel of view groups made in code ("PlayerCards"/"RivalCards" with
// "BattleCard0".."BattleCard4" and the line-push groups, each view inactive until bound), both
// sides held by BattleInfo and an initialized match engine.
#include <string>
#include <vector>

#include "game/battle-ui/CIncATBCompo.h"
#include "game/match/BattleCard.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/game/match/MatchCoreWorld.h"

namespace cardpanel_test
{
using namespace game;
using KGameObject = KestoEngine::GameObject;
using matchcore_test::MatchCoreTest;

class CardPanel : public MatchCoreTest
{
protected:
    void SetUp() override
    {
        MatchCoreTest::SetUp();
        engine = StartInitializedMatch();
        KGameObject* root = KGameObject::New(Str("CardPanel"));
        for (const char* group : {"PlayerCards", "PlayerLinePushCard", "RivalCards", "RivalLinePushCard"})
        {
            KGameObject* parent = KGameObject::New(Str(group));
            parent->get_transform()->SetParent(root->get_transform());
            const int views = std::string(group).find("LinePush") != std::string::npos ? 1 : 5;
            for (int i = 0; i < views; ++i)
            {
                KGameObject* view = KGameObject::New(Str(("BattleCard" + std::to_string(i)).c_str()));
                view->get_transform()->SetParent(parent->get_transform());
                BattleCard* card = view->AddComponent<BattleCard>();
                KGameObject* marker = KGameObject::New(Str("BallOwn"));
                marker->get_transform()->SetParent(view->get_transform());
                marker->SetActive(false);
                card->m_ParentBallOwn = marker->get_transform();
                view->AddComponent<CIncATBCompo>();
                view->SetActive(false);
            }
        }
        panel = root->AddComponent<CardPanelManager>();
    }

    // The side's view i of its line group, bound to the card at that detail position.
    BattleCard* Bind(User* side, int i, Card* card, eDETAILPOS pos, bool gk = false)
    {
        BattleCard* view = ViewAt(side, i);
        view->m_CardInfo = card;
        view->m_Owner = side;
        view->set_m_DetailPos(pos);
        view->m_bIsGK = gk;
        card->IsGK = gk;
        view->get_gameObject()->SetActive(true);
        return view;
    }
    BattleCard* ViewAt(User* side, int i)
    {
        KestoEngine::Transform* group = panel->GetPlayerCardsParent(side);
        return group->GetChild(i)->get_gameObject()->GetComponent<BattleCard>();
    }
    // A card of that action speed with a full gauge.
    Card* Full(int32_t speed = 100)
    {
        Card* card = MakeCard();
        Add(card, static_cast<eSKEFFECT>(60), static_cast<float>(speed - card->get_ActionSpeed()));
        card->set_ATB(Card::c_nMaxATB);
        return card;
    }
    std::vector<std::string> TargetNames()
    {
        std::vector<std::string> names;
        for (KGameObject* object : *panel->m_TargetObjectList)
            names.push_back(object->get_name()->ToUTF8());
        return names;
    }

    BattlePlayManager* engine = nullptr;
    CardPanelManager* panel = nullptr;
};
} // namespace cardpanel_test
