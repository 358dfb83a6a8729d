// The battle log: a side's first line slides in and a line made meanwhile parks until it joins,
// the stacked slots of both sides, the repeat rule of skill lines, the texts and colours of every
// kind, the lines parked before kick-off, and the support passive under a weather that lowers
// support effects.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/battle-ui/BattleLogManager.h"
#include "game/battle-ui/Log_Base.h"
#include "game/skills/SkillEffects.h"
#include "tests/game/battle-ui/HudTestWorld.h"
#include "game/ui-widgets/effects/Blinks.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenPosition.h"
#include "zunda/UILabel.h"

namespace
{
using namespace hud_test;

class BattleLog : public HudWorld
{
protected:
    static KGameObject* Line(User* side, int32_t i) { return side->m_LogList->get_Item(i); }
    static Vector3 At(User* side, int32_t i) { return Line(side, i)->get_transform()->get_localPosition(); }
    static std::string Text(User* side, int32_t i)
    {
        return Line(side, i)
            ->get_transform()
            ->Find(S("LabelLog"))
            ->GetComponent<zunda::UILabel>()
            ->get_text()
            ->ToUTF8();
    }
    struct Look
    {
        Vector3 at;
        float alpha;
        bool shown;
        bool blinking;
        std::string text;
        bool operator==(const Look&) const = default;
    };
    // A user-side line of `kind` (a skill line: skill `skill`, 0: none, the prefab's text stays),
    // behind a first line sliding in when `behind`; the line and what it shows each frame until the
    // side's lines are gone.
    std::pair<KGameObject*, std::vector<Look>> Life(int32_t skill, bool behind,
                                                    eBATTLELOG kind = eBATTLELOG::LOG_SkillPassive)
    {
        hud.log->IncreaseLogIndex();
        if (behind)
            hud.log->CreateLog(nullptr, UserSide(), eBATTLELOG::LOG_Critical);
        hud.log->CreateLog(nullptr, UserSide(), kind, skill, 1, 1);
        KGameObject* line = Line(UserSide(), UserSide()->m_LogList->get_Count() - 1);
        std::vector<Look> looks;
        for (int frame = 0; frame < 64 * 4 && UserSide()->m_LogList->get_Count() > 0; ++frame)
        {
            Run(1.0 / 64);
            zunda::UILabel* label = line->get_transform()->Find(S("LabelLog"))->GetComponent<zunda::UILabel>();
            CSwitchOnOff2* blink = line->GetComponent<CSwitchOnOff2>();
            looks.push_back({line->get_transform()->get_localPosition(), label->get_alpha(), label->get_enabled(),
                             blink != nullptr && blink->get_enabled(), label->get_text()->ToUTF8()});
        }
        EXPECT_EQ(UserSide()->m_LogList->get_Count(), 0) << "the lines' lives ended";
        return {line, looks};
    }
};

TEST_F(BattleLog, AFirstLineSlidesInAndALineMadeMeanwhileParksThenJoinsTheStack)
{
    struct Case
    {
        User* side;
        float sign;
    } cases[] = {{UserSide(), 1.0f}, {RivalSide(), -1.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.sign);
        hud.log->CreateLog(nullptr, c.side, eBATTLELOG::LOG_Critical);
        ASSERT_EQ(c.side->m_LogList->get_Count(), 1);
        EXPECT_EQ(At(c.side, 0), Vector3(c.sign * -300.0f, c.sign * -305.0f, -1.0f));
        EXPECT_TRUE(c.side->MoveLog);
        EXPECT_EQ(Line(c.side, 0)->get_transform()->get_parent(), hud.bar->GetPlayerBackPanel(c.side)->Find(S("Log")));
        Run(0.1);
        hud.log->CreateLog(nullptr, c.side, eBATTLELOG::LOG_Counter);
        EXPECT_EQ(At(c.side, 1), Vector3(0.0f, c.sign * -345.0f, -1.0f)) << "parked below the end slot";
        Run(0.05);
        EXPECT_EQ(At(c.side, 1), Vector3(0.0f, c.sign * -345.0f, -1.0f)) << "waits while the first slides";
        EXPECT_TRUE(c.side->MoveLog);
        // The slide takes 0.2 s; its end starts the stack's move.
        Run(0.0625);
        EXPECT_FALSE(c.side->MoveLog);
        EXPECT_NE(At(c.side, 1), Vector3(0.0f, c.sign * -345.0f, -1.0f));
        Run(0.35);
        EXPECT_EQ(At(c.side, 1), Vector3(0.0f, c.sign * -305.0f, -2.0f));
        EXPECT_EQ(At(c.side, 0), Vector3(0.0f, c.sign * -275.0f, -2.0f));
    }
}

TEST_F(BattleLog, ThreeLinesMadeTogetherStandInTheirSlotsAndTheirFadesEndThem)
{
    for (int i = 0; i < 3; ++i)
    {
        hud.log->CreateLog(nullptr, UserSide(), eBATTLELOG::LOG_Critical);
        hud.log->CreateLog(nullptr, RivalSide(), eBATTLELOG::LOG_Critical);
    }
    Run(0.6);
    for (int32_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(At(UserSide(), 2 - i).y, -305.0f + 30.0f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(At(RivalSide(), 2 - i).y, 305.0f - 30.0f * static_cast<float>(i));
    }
    // Each line goes when its fade has run (its stay and fade from the prefab), parked for later lines.
    Run(3.0);
    EXPECT_EQ(UserSide()->m_LogList->get_Count(), 0);
    EXPECT_EQ(RivalSide()->m_LogList->get_Count(), 0);
    KestoEngine::Transform* logs = hud.bar->GetPlayerBackPanel(UserSide())->Find(S("Log"));
    for (int32_t i = 0; i < logs->get_childCount(); ++i)
        EXPECT_FALSE(logs->GetChild(i)->get_gameObject()->get_activeSelf()) << "line " << i;
    EXPECT_EQ(hud.log->get_ParkedCount(), 6);
}

// A line made from a parked one shows the same frames as a line made from the prefab did in the same
// place: its wait behind a sliding first line, its move, its label (text, colour, alpha, the blink's
// flips), its stay and its fade, whatever the parked line showed and did before; only a line of the
// same kind and side is taken, and the parking holds at most its bound.
TEST_F(BattleLog, ALineMadeFromAParkedOneLivesFrameByFrameAsANewOne)
{
    AddSkill(501, eSkType::passive, 1.0f);
    const auto [fresh, freshLooks] = Life(0, true);
    EXPECT_EQ(hud.log->get_ParkedCount(), 2);
    // Another life for the parked line: first on the side, with a skill's text.
    const auto [other, otherLooks] = Life(501, false);
    EXPECT_EQ(other, fresh) << "made from the parked line";
    EXPECT_NE(otherLooks.front().text, freshLooks.front().text);
    const auto [again, againLooks] = Life(0, true);
    EXPECT_EQ(again, fresh);
    ASSERT_EQ(freshLooks.size(), againLooks.size());
    for (size_t i = 0; i < freshLooks.size(); ++i)
        EXPECT_TRUE(freshLooks[i] == againLooks[i]) << "frame " << i;
    const KGameObject* first = fresh;

    // Another kind, or the other side, takes a new copy of the prefab.
    hud.log->CreateLog(nullptr, UserSide(), eBATTLELOG::LOG_Counter);
    EXPECT_NE(Line(UserSide(), 0), first);
    hud.log->CreateLog(nullptr, RivalSide(), eBATTLELOG::LOG_SkillPassive);
    EXPECT_NE(Line(RivalSide(), 0), first);
    EXPECT_EQ(hud.log->get_ParkedCount(), 2);
    // A full parking destroys the line whose fade ended.
    Run(3.0);
    EXPECT_EQ(hud.log->get_ParkedCount(), 4);
    for (int i = 0; i < BattleLogManager::c_nParkedLines + 2; ++i)
        hud.log->CreateLog(nullptr, i % 2 == 0 ? static_cast<User*>(UserSide()) : RivalSide(), eBATTLELOG::LOG_GKDown);
    Run(6.0);
    EXPECT_EQ(hud.log->get_ParkedCount(), BattleLogManager::c_nParkedLines);
}

// Before kick-off a line of each kind is parked under each side's log: each first line of a kind on
// a side is one of them, not a new copy of the prefab, and lives frame by frame as a new copy did;
// preparing again keeps the kinds already parked, and a parked line gone with its backdrop is
// replaced.
TEST_F(BattleLog, LinesPreparedBeforeKickOffServeEachKindOnEachSideAndLiveAsNewOnes)
{
    KestoEngine::Transform* userLogs = hud.bar->GetPlayerBackPanel(UserSide())->Find(S("Log"));
    const auto [made, madeLooks] = Life(0, false, eBATTLELOG::LOG_Critical);
    ASSERT_EQ(hud.log->get_ParkedCount(), 1);
    // The parked copy goes: the parking's entry for it is dead.
    KestoEngine::Object::DestroyImmediate(reinterpret_cast<KestoEngine::Object*>(made));
    ASSERT_EQ(userLogs->get_childCount(), 0);

    for (int round = 0; round < 2; ++round)
    {
        hud.log->PrepareLines(UserSide(), RivalSide());
        EXPECT_EQ(hud.log->get_ParkedCount(), 2 * BattleLogManager::c_nLogKinds) << "round " << round;
    }
    std::vector<KestoEngine::Object*> prepared;
    for (User* side : {static_cast<User*>(UserSide()), static_cast<User*>(RivalSide())})
    {
        KestoEngine::Transform* logs = hud.bar->GetPlayerBackPanel(side)->Find(S("Log"));
        ASSERT_EQ(logs->get_childCount(), BattleLogManager::c_nLogKinds);
        for (int32_t i = 0; i < logs->get_childCount(); ++i)
        {
            EXPECT_FALSE(logs->GetChild(i)->get_gameObject()->get_activeSelf());
            prepared.push_back(logs->GetChild(i)->get_gameObject());
        }
    }
    const auto [again, againLooks] = Life(0, false, eBATTLELOG::LOG_Critical);
    EXPECT_NE(std::find(prepared.begin(), prepared.end(), again), prepared.end()) << "a prepared line";
    ASSERT_EQ(madeLooks.size(), againLooks.size());
    for (size_t i = 0; i < madeLooks.size(); ++i)
        EXPECT_TRUE(madeLooks[i] == againLooks[i]) << "frame " << i;

    for (User* side : {static_cast<User*>(UserSide()), static_cast<User*>(RivalSide())})
        for (int32_t kind = 0; kind < BattleLogManager::c_nLogKinds; ++kind)
        {
            SCOPED_TRACE(kind);
            hud.log->CreateLog(nullptr, side, static_cast<eBATTLELOG>(kind), 0, 1, 1);
            KGameObject* line = Line(side, side->m_LogList->get_Count() - 1);
            EXPECT_NE(std::find(prepared.begin(), prepared.end(), line), prepared.end()) << "a prepared line";
            EXPECT_TRUE(line->get_activeSelf());
            EXPECT_EQ(hud.bar->GetPlayerBackPanel(side)->Find(S("Log"))->get_childCount(),
                      BattleLogManager::c_nLogKinds);
        }
    EXPECT_EQ(hud.log->get_ParkedCount(), 0);
}

TEST_F(BattleLog, ASkillLineRepeatingALiveOneOfTheSameActionIsDropped)
{
    AddSkill(501, eSkType::passive, 1.0f);
    AddSkill(502, eSkType::passive, 1.0f);
    struct Case
    {
        const char* what;
        eBATTLELOG first, second;
        int32_t secondSkill;
        bool otherSide, nextCommand;
        int lines;
    } cases[] = {
        {"a passive again", eBATTLELOG::LOG_SkillPassive, eBATTLELOG::LOG_SkillPassive, 501, false, false, 1},
        {"an active again", eBATTLELOG::LOG_SkillActive, eBATTLELOG::LOG_SkillActive, 501, false, false, 1},
        {"after the next command", eBATTLELOG::LOG_SkillPassive, eBATTLELOG::LOG_SkillPassive, 501, false, true, 2},
        {"another skill", eBATTLELOG::LOG_SkillPassive, eBATTLELOG::LOG_SkillPassive, 502, false, false, 2},
        {"an item line", eBATTLELOG::LOG_SkillItem, eBATTLELOG::LOG_SkillItem, 501, false, false, 2},
        {"the other kind", eBATTLELOG::LOG_SkillPassive, eBATTLELOG::LOG_SkillActive, 501, false, false, 2},
        {"the other side", eBATTLELOG::LOG_SkillPassive, eBATTLELOG::LOG_SkillPassive, 501, true, false, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        battlehud_test::Hud::ClearLog();
        Card* card = MakeCard();
        hud.log->CreateLog(card, UserSide(), c.first, 501, 1, 1);
        if (c.nextCommand)
            hud.log->IncreaseLogIndex();
        hud.log->CreateLog(card, c.otherSide ? static_cast<User*>(RivalSide()) : UserSide(), c.second, c.secondSkill, 1,
                           1);
        EXPECT_EQ(UserSide()->m_LogList->get_Count(), c.lines);
        EXPECT_EQ(RivalSide()->m_LogList->get_Count(), c.otherSide ? 1 : 0);
    }
}

TEST_F(BattleLog, EachKindFillsItsLabelInItsSidesColour)
{
    AddSkill(511, eSkType::passive, 7.0f);
    hud.log->m_nLogIndex = 4;
    struct Case
    {
        eBATTLELOG kind;
        int32_t skill;
        const char* text;
        int32_t logIndex;
    } cases[] = {
        {eBATTLELOG::LOG_Critical, 0, "log_text_cri", 1},     {eBATTLELOG::LOG_Counter, 0, "log_text_cou", 1},
        {eBATTLELOG::LOG_ElementBonus, 0, "log_text_bon", 1}, {eBATTLELOG::LOG_ShootChance, 0, "log_text_sho", 1},
        {eBATTLELOG::LOG_GKDown, 0, "log_text_dan", 1},       {eBATTLELOG::LOG_SkillPassive, 511, "name511:v7", 4},
        {eBATTLELOG::LOG_SkillActive, 511, "name511:v7", 4},  {eBATTLELOG::LOG_SkillItem, 511, "name511:v7", 1},
        {eBATTLELOG::LOG_SkillPassive, 599, "", 4}, // no skill row: the line keeps the prefab's empty text
    };
    const KestoEngine::Color blue(94.0f / 255.0f, 159.0f / 255.0f, 254.0f / 255.0f, 1.0f);
    const KestoEngine::Color orange(254.0f / 255.0f, 77.0f / 255.0f, 0.0f, 1.0f);
    for (const Case& c : cases)
    {
        for (User* side : {static_cast<User*>(UserSide()), static_cast<User*>(RivalSide())})
        {
            SCOPED_TRACE(std::string(c.text) + (side == UserSide() ? " player" : " rival"));
            battlehud_test::Hud::ClearLog();
            hud.log->CreateLog(MakeCard(), side, c.kind, c.skill, 1, 1);
            ASSERT_EQ(side->m_LogList->get_Count(), 1);
            EXPECT_EQ(Text(side, 0), c.text);
            Log_Base* entry = Line(side, 0)->GetComponent<Log_Base>();
            EXPECT_EQ(entry->m_Value1, c.skill);
            EXPECT_EQ(entry->m_Value2, 0) << "only value1 is kept";
            EXPECT_EQ(entry->m_LogIndex, c.logIndex);
            const KestoEngine::Color ink = entry->m_Label->get_color();
            const KestoEngine::Color want = side == UserSide() ? blue : orange;
            EXPECT_FLOAT_EQ(ink.r, want.r);
            EXPECT_FLOAT_EQ(ink.g, want.g);
            EXPECT_FLOAT_EQ(ink.b, want.b);
        }
    }
}

TEST_F(BattleLog, ASupportPassiveUnderAWeatherThatLowersSupportShowsItsValuesScaledByTheCardsRate)
{
    // The rain's skill lowers support effects; the sun's does not.
    AddSkill(1000002, eSkType::weather, 0.0f)
        ->set_Sk_Effect1(static_cast<int32_t>(eSKEFFECT::SK_Eff_DecRateSupportType));
    AddSkill(1000001, eSkType::weather, 0.0f);
    AddSkill(521, eSkType::passive, 10.0f, "support_2");
    AddSkill(522, eSkType::passive, 10.0f, "strengthen_1");
    struct Case
    {
        const char* what;
        eWEATHER weather;
        eBATTLELOG kind;
        int32_t skill;
        const char* text;
    } cases[] = {
        {"support passive in the rain", eWEATHER::RAIN, eBATTLELOG::LOG_SkillPassive, 521, "name521:v15"},
        {"support active in the rain", eWEATHER::RAIN, eBATTLELOG::LOG_SkillActive, 521, "name521:v15"},
        {"support passive in the heat", eWEATHER::HOT, eBATTLELOG::LOG_SkillPassive, 521, "name521:v10"},
        {"strengthening passive in the rain", eWEATHER::RAIN, eBATTLELOG::LOG_SkillPassive, 522, "name522:v10"},
        {"an item line in the rain", eWEATHER::RAIN, eBATTLELOG::LOG_SkillItem, 521, "name521:v10"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        battlehud_test::Hud::ClearLog();
        BattleInfo::get_Instance()->set_Weather(c.weather);
        Card* card = MakeCard();
        // A support rate of 0.5 on the card (a live effect of kind 101).
        SKCardEffect* rate = SKCardEffect::New();
        rate->eSkillEffect = static_cast<eSKEFFECT>(101);
        rate->EffectValue = 0.5f;
        rate->LivedATB = 100;
        rate->EffectCount = 1;
        card->ListSKEffect->Add(rate);
        ASSERT_FLOAT_EQ(card->get_RateSupportType(), 0.5f);
        hud.log->CreateLog(card, UserSide(), c.kind, c.skill, 1, 1);
        EXPECT_EQ(Text(UserSide(), 0), c.text);
    }
}
} // namespace

namespace
{
TEST_F(BattleLog, ADelayedLineComesAfterItsDelayWithoutACard)
{
    hud.log->CreateLogDelay(0.5f, RivalSide(), eBATTLELOG::LOG_Counter, 3);
    Run(0.4);
    EXPECT_EQ(RivalSide()->m_LogList->get_Count(), 0);
    Run(0.2);
    ASSERT_EQ(RivalSide()->m_LogList->get_Count(), 1);
    Log_Base* entry = Line(RivalSide(), 0)->GetComponent<Log_Base>();
    EXPECT_STREQ(brask_class_get_name(entry->GetClass()), "LOG_Counter");
    EXPECT_EQ(entry->m_Card.Get(), nullptr);
    EXPECT_EQ(entry->m_Value1, 3);
    EXPECT_EQ(Text(RivalSide(), 0), "log_text_cou");
}

TEST_F(BattleLog, TheManagersOwnRelayoutMovesAWaitingLineToTheEndSlotAndStartsItsFade)
{
    hud.log->CreateLog(nullptr, UserSide(), eBATTLELOG::LOG_Critical);
    hud.log->CreateLog(nullptr, UserSide(), eBATTLELOG::LOG_Counter);
    Log_Base* waiting = Line(UserSide(), 1)->GetComponent<Log_Base>();
    ASSERT_TRUE(waiting->m_Move);
    zunda::TweenAlpha* fade = Line(UserSide(), 1)->GetComponent<zunda::TweenAlpha>();
    ASSERT_FALSE(fade->get_enabled());
    hud.log->EndMoveAddObject(Line(UserSide(), 0)->GetComponent<zunda::TweenPosition>());
    EXPECT_FALSE(waiting->m_Move);
    EXPECT_TRUE(fade->get_enabled());
    EXPECT_EQ(Line(UserSide(), 1)->GetComponent<zunda::TweenPosition>()->to, Vector3(0.0f, -305.0f, -1.0f));
    EXPECT_EQ(Line(UserSide(), 0)->GetComponent<zunda::TweenPosition>()->to, Vector3(0.0f, -305.0f, -1.0f));
    EXPECT_TRUE(Line(UserSide(), 0)->GetComponent<CSwitchOnOff2>()->get_enabled()) << "the moved line blinks";
    // One line alone only blinks.
    battlehud_test::Hud::ClearLog();
    hud.log->CreateLog(nullptr, RivalSide(), eBATTLELOG::LOG_Critical);
    zunda::TweenPosition* slide = Line(RivalSide(), 0)->GetComponent<zunda::TweenPosition>();
    const Vector3 to = slide->to;
    hud.log->EndMoveAddObject(slide);
    EXPECT_EQ(slide->to, to);
    EXPECT_TRUE(Line(RivalSide(), 0)->GetComponent<CSwitchOnOff2>()->get_enabled());
}

TEST_F(BattleLog, AKindWithoutALineClassIsRefusedAndLeavesNoLine)
{
    for (int32_t kind : {8, -1})
    {
        SCOPED_TRACE(kind);
        const Raised raised =
            CatchScriptException([&] { hud.log->CreateLog(nullptr, UserSide(), static_cast<eBATTLELOG>(kind)); });
        EXPECT_EQ(raised.type, "System.NullReferenceException");
        EXPECT_EQ(UserSide()->m_LogList->get_Count(), 0);
        EXPECT_EQ(hud.bar->GetPlayerBackPanel(UserSide())->Find(S("Log"))->get_childCount(), 0);
    }
}
} // namespace
