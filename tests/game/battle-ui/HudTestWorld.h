#pragma once
// The world of the presentation frame's tests: the match scene's world on the toolkit (frames
// stepped by hand on the virtual clock), design rows made in code, the two sides of BattleInfo,
// and the frame itself (cut-in panel, back bar, battle log) made by the scene's builders.
#include <gtest/gtest.h>

#include <optional>

#include "game/match/Card.h"
#include "game/match/User.h"
#include "tests/Support/CardTestWorld.h"
#include "tests/Support/LogCapture.h"
#include "tests/game/match/BattleHudWorld.h"
#include "tests/game/match/MatchSceneWorld.h"
#include "tests/scripting-api/ScriptTestSupport.h"

namespace hud_test
{
using namespace game;
using card_test::CardTestWorld;
using KGameObject = KestoEngine::GameObject;
using KestoEngine::Vector3;

class HudWorld : public matchscene_test::MatchSceneWorld
{
protected:
    void SetUp() override
    {
        MatchSceneWorld::SetUp();
        world.emplace();
        hud.Make();
    }
    void TearDown() override
    {
        hud.Destroy();
        world.reset();
        MatchSceneWorld::TearDown();
    }
    static Player* UserSide() { return BattleInfo::get_Instance()->get_UserPlayer(); }
    static Enemy* RivalSide() { return BattleInfo::get_Instance()->get_RivalPlayer(); }
    // A card of a new character of level 10 on the player's side.
    Card* MakeCard(int32_t aceSkill = 0)
    {
        const int32_t id = 2001 + m_NextId++;
        Character* row = world->AddCharacter(id, 3, 100, 300, 1.0f);
        row->set_Skill_Ace_ID(aceSkill);
        Card* card = Card::New();
        card->data = CardTestWorld::UserCard(CardTestWorld::Record(id, id, 10, 0));
        card->Init(Player::StaticClass());
        return card;
    }
    // A skill row with a name and a description pattern of its five values.
    Skill* AddSkill(int32_t id, eSkType type, float value, const char* icon = "skill_2")
    {
        Skill* s = world->AddSkill(id, value, 0.0f, 0.0f);
        s->set_Sk_Type(type);
        s->set_Sk_na_id(brask::String::New(("name" + std::to_string(id)).c_str()));
        s->set_Sk_de_id(brask::String::New("v{0}"));
        s->set_Sk_icon(brask::String::New(icon));
        return s;
    }
    // Frames of 1/64 s until `seconds` have gone.
    void Run(double seconds)
    {
        for (double t = 0.0; t < seconds - 1e-9; t += 1.0 / 64)
            Frame();
    }
    static brask::String* S(const char* text) { return brask::String::New(text); }

    std::optional<CardTestWorld> world;
    battlehud_test::Hud hud;
    int32_t m_NextId = 0;
};
} // namespace hud_test
