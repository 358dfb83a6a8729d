#pragma once
// The world of the battle card tests: a card around a held card of a character made in code,
// effect entries and skill rows, the match engine and the skill manager as components, and every
// singleton and recorder the cards reach reset before and after each test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/battle-ui/BattleInfo.h"
#include "game/battle-ui/BattleLogManager.h"
#include "game/match/BattlePlayManager.h"
#include "game/match/Card.h"
#include "game/player/InvenCard.h"
#include "game/player/ScreenServices.h"
#include "game/player/PVPManager.h"
#include "game/skills/BattleSkillManager.h"
#include "game/skills/CardSkill.h"
#include "tests/Support/ApplicationScripting.h"
#include "tests/Support/CardTestWorld.h"
#include "tests/Support/FrameManagers.h"
#include "tests/game/match/BattleHudWorld.h"
#include "tests/game/match/FiredMoments.h"
#include "tests/scripting-api/gameobjects/ScriptApiTestSupport.h"
#include "tests/game/support/TutorialRecorder.h"

namespace battlecard_test
{
using namespace game;
using card_test::CardTestWorld;
using KGameObject = KestoEngine::GameObject;

// The callbacks a test's probes ran, in order.
inline std::vector<std::string> g_Callbacks;

class BattleCardTest : public ScriptApiTest
{
protected:
    // The engine's random stream answers the chance rolls.
    static void SetUpTestSuite()
    {
        ScriptApiTest::SetUpTestSuite();
        testsupport::RegisterApplicationScriptingOnce();
    }
    void SetUp() override
    {
        ScriptApiTest::SetUp();
        ResetAll();
    }
    void TearDown() override
    {
        if (m_LogStarted)
            m_Hud.Destroy();
        m_LogStarted = false;
        ResetAll();
        ScriptApiTest::TearDown();
    }
    static void ResetAll()
    {
        BattleSkillManager::ResetForTests();
        BattlePlayManager::ResetForTests();
        BattleInfo::ResetForTests();
        BattleLogManager::ResetForTests();
        PVPArenaManager::ResetForTests();
        SkillConditionSlot::Install(nullptr);
        TutorialRecorder::ResetForTests();
        g_Callbacks.clear();
    }

    // A card of a character of that type and element around a held card of level 10.
    Card* MakeCard(eChType type = eChType::ATK, eChElement element = eChElement::nothing, int32_t activeSkill = 0)
    {
        const int32_t id = NewCharacter(type, element, activeSkill);
        return Wrap(CardTestWorld::UserCard(CardTestWorld::Record(id - 900, id, 10, 0)));
    }
    // A new character row of that type, element and active skill; its id.
    int32_t NewCharacter(eChType type, eChElement element, int32_t activeSkill)
    {
        const int32_t id = 1001 + m_NextId++;
        Character* row = world.AddCharacter(id, 3, 100, 300, 1.0f);
        row->set_Ch_Type(type);
        row->set_Ch_Element(element);
        row->set_Skill_Main_ID(activeSkill);
        return id;
    }
    // A user's side card around the held card, set up as the match engine does.
    static Card* Wrap(InvenCard* held)
    {
        Card* card = Card::New();
        card->data = held;
        card->Init(Player::StaticClass());
        return card;
    }
    static SKCardEffect* Add(Card* card, eSKEFFECT kind, float value, int32_t skillId = 0, int32_t lived = 100)
    {
        SKCardEffect* e = SKCardEffect::New();
        e->eSkillEffect = kind;
        e->EffectValue = value;
        e->SkillId = skillId;
        e->LivedATB = lived;
        e->EffectCount = 1;
        card->ListSKEffect->Add(e);
        return e;
    }
    Skill* AddSkill(int32_t id, eSkType type, int32_t sustainment = 10)
    {
        Skill* s = world.AddSkill(id, 0.0f, 0.0f, 0.0f);
        s->set_Sk_Type(type);
        s->set_Sk_sustainment_time(sustainment);
        s->set_Sk_condition_check(2);
        // The icon's last digit is the passive type (none).
        s->set_Sk_icon(Str("skill_icon_0"));
        return s;
    }
    // A passive of the card that fires at `condition` and shows in FiredMoments.
    Skill* GiveTimingPassive(Card* card, eSKCONDITION condition, uintptr_t slot = 1, int32_t variant = 0)
    {
        return firedmoments::GiveTimingPassive(world, card, condition, slot, variant);
    }
    static std::vector<int32_t> FiredMoments() { return firedmoments::FiredMoments(); }
    // The battle log with its frame (back bar, cut-in panel) and its stored line; the frame's
    // tweens read the time manager.
    void StartLog()
    {
        InstallFrameManagers();
        m_Hud.Make();
        m_LogStarted = true;
    }

    BattlePlayManager* StartEngine(int32_t incRoundTick)
    {
        BattlePlayManager* engine = KGameObject::New(Str("BattlePlayManager"))->AddComponent<BattlePlayManager>();
        engine->IncRoundTick = incRoundTick;
        return engine;
    }
    BattleSkillManager* StartSkills()
    {
        return KGameObject::New(Str("BattleSkillManager"))->AddComponent<BattleSkillManager>();
    }

    CardTestWorld world;
    int32_t m_NextId = 0;
    battlehud_test::Hud m_Hud;
    bool m_LogStarted = false;
};
} // namespace battlecard_test
