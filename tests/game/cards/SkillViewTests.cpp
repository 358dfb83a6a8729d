// The skill views on the builders' prefabs made of live objects: the Vorn cost pips of the skill
// information and of the skill popup, the popup's cool-down for a manager, the maximum levels of a
// specialization slot, and the specialization popup spending points, confirming, resetting and
// cancelling, with what reaches the connection.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "game/cards/SkillInfoBehaviour.h"
#include "game/cards/SkillInfoPopupBehaviour.h"
#include "game/cards/SkillSlotBehaviour.h"
#include "game/cards/SpecializePopupBehaviour.h"
#include "game/cards/SpecializeSlotBehaviour.h"
#include "game/messages/CardGrowthMessages.gen.h" // CS_UpdatePassive
#include "game/player/ServerLink.h"
#include "game/tables/SkillTables.h"
#include "game/ui-widgets/UIUtil.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/effects/Blinks.h" // CSwitchOnOff2
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h"
#include "tests/Support/MessageBoxWorld.h" // RuntimeBoxMaker
#include "tests/game/cards/CardListWorld.h"
#include "tools/content/SkillViewTree.h"
#include "zunda/TweenAlpha.h"
#include "zunda/UIButtonColor.h"
#include "zunda/UILabel.h"

// A named namespace: the program builds its sources as one unit beside the formation tests.
namespace skillviewtest
{
using KestoEngine::GameObject;
using KestoEngine::Transform;

using cardlisttest::Shown;
using cardlisttest::Text;

// One passive update as plain values. The defaulted comparison lets a test compare the whole log
// at once, which checks the number of messages along with their content. In the tests below, type
// 0 comes from the confirm button and type 1 from the reset.
struct Passive
{
    int type;
    int64_t card;
    std::array<uint8_t, 4> levels;
    bool operator==(const Passive&) const = default;
};

// Shared by all the tests of the program run, so the fixture empties it in SetUp before it
// installs the recorder.
std::vector<Passive>& SentLog()
{
    static std::vector<Passive> log;
    return log;
}

// Takes the place of the connection: other messages are accepted with true but not logged. The
// four levels are copied one by one because the record keeps them in a std::array, which can be
// compared.
bool Record(game::NetMessage* m, bool)
{
    if (m->msgBase.msg == game::MSG_COMMAND::CS_UPDATE_PASSIVE)
    {
        auto* msg = static_cast<game::CS_UpdatePassive*>(m);
        SentLog().push_back({msg->type,
                             msg->card_sid,
                             {msg->passive_lv[0], msg->passive_lv[1], msg->passive_lv[2], msg->passive_lv[3]}});
    }
    return true;
}

// The widths of the shown pips under "Vorns", in order; a hidden pip ends the row.
std::vector<float> PipWidths(Transform* vorns)
{
    std::vector<float> widths;
    for (int i = 0; i < vorns->get_childCount(); ++i)
    {
        // Pips are found by name, Spr0, Spr1 and so on, so the result follows their numbers and
        // not the order of the children. Each child is expected to have such a name.
        Transform* pip = vorns->Find(brask::String::New("Spr" + std::to_string(i)));
        if (!Shown(pip->get_gameObject()))
            break;
        // The width is read from the local scale: 34 is a whole pip and 17 is half of one.
        widths.push_back(pip->get_localScale().x);
    }
    return widths;
}

// Base fixture for the views. A test builds its view under root with the shared maker, and
// TearDown destroys root and with it everything built there.
class SkillViews : public cardlisttest::CardListWorld
{
protected:
    // Skills: 700 active with the given Vorn cost, 701 and 702 passive; character 301 holds them
    // in its first three skill slots, the fourth empty.
    void SetUp() override
    {
        CardListWorld::SetUp();
        SentLog().clear();
        game::ServerLink::Install([] { return true; }, &Record);
        active = rows->AddSkill(700, 1.0f, 0.0f, 0.0f);
        active->set_Sk_Type(game::eSkType::active);
        // In these tests this value acts as the Vorn cost: 2.5 gives two full pips and a half one.
        // It has no part in the level limits checked further down.
        active->set_Sk_Max_Level(2.5f);
        // The cool-down the popup test converts to text for its expected manager label.
        active->set_Sk_Cool(12);
        for (int id : {701, 702})
            rows->AddSkill(id, 1.0f, 0.0f, 0.0f)->set_Sk_Type(game::eSkType::passive);
        game::Character* row = Row(301, game::eChElement::fire);
        (*row->m_Skill_IDs)[0] = 700;
        (*row->m_Skill_IDs)[1] = 701;
        (*row->m_Skill_IDs)[2] = 702;
        (*row->m_Skill_IDs)[3] = 0;
        root = NewObject("Root");
        // Done before a test builds a tree with the maker, so that the buttons made later get
        // their colliders.
        cardlisttest::GiveButtonsColliders(maker);
    }
    void TearDown() override
    {
        game::ServerLink::Install(nullptr, nullptr);
        // A test may have destroyed the root already, so it is destroyed here only if still alive,
        // and before the base fixture takes its world down.
        if (brask::IsAlive(root.Get()))
            KestoEngine::Object::DestroyImmediate(root.Get(), false);
        CardListWorld::TearDown();
    }

    testsupport::RuntimeBoxMaker maker;
    brask::Ref<GameObject> root;
    game::Skill* active = nullptr;
};

TEST_F(SkillViews, TheVornCostShowsFullPipsAndAPartlyWideLastOneForAnActiveSkillOnly)
{
    game::SkillInfoBehaviour* info = content::skilltree::SkillInfoTree(maker, root.Get(), "SkillInfo");
    // Looked up once, since SetSkill works on the same pips in every case.
    Transform* vorns = info->m_VornsObj->get_transform()->Find(brask::String::New("Vorns"));
    struct Case
    {
        const char* name;
        game::eSkType type;
        float cost;
        std::vector<float> widths;
    };
    // The passive row comes after the two-pip row on purpose: its three widths show that the pips
    // are laid out anew even while their group is hidden. PipWidths sees them because it asks for
    // each pip's own state.
    const Case cases[] = {
        {"two and a half", game::eSkType::active, 2.5f, {34.0f, 34.0f, 17.0f}},
        {"two", game::eSkType::active, 2.0f, {34.0f, 34.0f}},
        {"passive", game::eSkType::passive, 2.5f, {34.0f, 34.0f, 17.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        active->set_Sk_Type(c.type);
        active->set_Sk_Max_Level(c.cost);
        // The third argument is the level and the fourth the level to display. They differ, 3 and
        // 4, so the label shows which of the two it uses.
        info->SetSkill(active, 10, 3, 4);
        const bool isActive = c.type == game::eSkType::active;
        EXPECT_EQ(Shown(info->m_VornsObj.Get()), isActive);
        EXPECT_EQ(PipWidths(vorns), c.widths);
        EXPECT_EQ(Text(info->m_LvLabel.Get()), "4") << "the display level";
        EXPECT_EQ(Text(info->m_CooltimeLabel.Get()), isActive ? "ui_talant_cooltime" : "");
        EXPECT_EQ(info->m_SkillSlot->SkillID, 700);
        EXPECT_EQ(Shown(info->m_SkillSlot->m_ActiveObj.Get()), isActive);
        EXPECT_EQ(Shown(info->m_SkillSlot->m_PassiveObj.Get()), !isActive);
    }
    // Clearing has to undo what the last case left behind: the level text goes and the slot falls
    // back to its lock cover.
    info->SetSkill(nullptr, 10, 3);
    EXPECT_FALSE(Shown(info->m_VornsObj.Get()));
    EXPECT_EQ(Text(info->m_LvLabel.Get()), "");
    EXPECT_TRUE(Shown(info->m_SkillSlot->m_LockObj.Get())) << "the slot shows its lock cover";
}

TEST_F(SkillViews, ASkillSlotAtLevelZeroIsLockedAndTheSameHighlightTwiceLeavesTheTween)
{
    game::SkillSlotBehaviour* slot = content::skilltree::SkillSlotTree(maker, root.Get(), "Slot", 0.0f, 0.0f);
    // Level 0 locks the slot even though the skill exists, and the icon is hidden with it.
    slot->SetSkill(700, 10, 0);
    EXPECT_TRUE(Shown(slot->m_LockObj.Get()));
    EXPECT_FALSE(Shown(slot->m_SkillIconTexture->get_gameObject()));
    // The same slot is used again, so this also checks that a level above 0 takes the lock cover
    // away.
    slot->SetSkill(700, 10, 2);
    EXPECT_FALSE(Shown(slot->m_LockObj.Get()));
    EXPECT_TRUE(Shown(slot->m_ActiveObj.Get()));

    auto* tween = slot->m_SkillIconTexture->get_gameObject()->AddComponent<zunda::TweenAlpha>();
    // The tween starts disabled, so finding it enabled below can only come from the highlight.
    tween->set_enabled(false);
    slot->set_IsActivated(true);
    EXPECT_TRUE(tween->get_enabled());
    // Half-way serves as a marker: if the repeated highlight restarted the tween, the factor would
    // no longer be 0.5.
    tween->set_tweenFactor(0.5f);
    slot->set_IsActivated(true);
    EXPECT_EQ(tween->get_tweenFactor(), 0.5f) << "the same state again does not reset the tween";
    // An empty value means no highlight at all. The tween stops wherever it was, so the icon's
    // alpha has to be put back to 1 or it would stay faded.
    slot->set_IsActivated(std::nullopt);
    EXPECT_FALSE(tween->get_enabled());
    EXPECT_EQ(slot->m_SkillIconTexture->get_alpha(), 1.0f);
}

TEST_F(SkillViews, ThePopupShowsAManagersCoolDownWithoutPipsAndACardsPipsFlickering)
{
    game::SkillInfoPopupBehaviour* popup = content::skilltree::SkillInfoPopupTree(maker, root.Get());
    Transform* group = popup->get_transform()->Find(brask::String::New("Box"))->Find(brask::String::New("SkillVorns"));
    Transform* vorns = group->Find(brask::String::New("Vorns"));
    struct Case
    {
        const char* name;
        bool manager;
        std::string cooltime, managerCooltime;
        std::vector<float> widths;
    };
    const std::string managerTime =
        "@" + brask::Ref<brask::String>(game::UIUtil::ConvertToCoolTimeStr(12, true))->ToUTF8();
    // The manager comes first, so the card's case also proves that the hidden pip group is shown
    // again and that the manager's time is emptied.
    const Case cases[] = {
        {"manager", true, "", managerTime, {}},
        {"card", false, "ui_talant_cooltime", "", {34.0f, 34.0f, 17.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        popup->Open(active, 1, 10, std::nullopt, nullptr, true, c.manager, std::nullopt, nullptr, nullptr);
        ASSERT_TRUE(Shown(popup->get_gameObject()));
        EXPECT_EQ(Text(popup->m_CooltimeLabel.Get()), c.cooltime);
        EXPECT_EQ(Text(popup->m_ManagerCooltimeLabel.Get()), c.managerCooltime);
        EXPECT_EQ(Shown(group->get_gameObject()), !c.manager);
        if (!c.manager)
        {
            EXPECT_EQ(PipWidths(vorns), c.widths);
            // Checking the first pip is enough to see that the flicker component has been switched
            // on.
            EXPECT_TRUE(vorns->Find(brask::String::New("Spr0"))->GetComponent<game::CSwitchOnOff2>()->get_enabled());
        }
    }
    // A manager's active skill without a display level never reaches its maximum.
    EXPECT_FALSE(popup->m_Slot->get_IsMaxLv());
    EXPECT_NE(Text(popup->m_NextDescLabel.Get()), "ui_talant_maxlevel");
    // The popup is still open from the last case, so a null skill must close it and not merely
    // fail to open it.
    popup->Open(nullptr, 1, 10, std::nullopt, nullptr, false, false, std::nullopt, nullptr, nullptr);
    EXPECT_FALSE(Shown(popup->get_gameObject())) << "without a skill the popup stays closed";
}

TEST_F(SkillViews, ASlotsMaximumLevelDependsOnTheCardKindAndTheSkill)
{
    game::SpecializeSlotBehaviour* slot = content::skilltree::SpecializeSlotTree(maker, root.Get(), "Slot", 0.0f, 0.0f);
    game::Skill* passive = game::TableHolders::GetSkill(701);
    struct Case
    {
        const char* name;
        game::Skill* skill;
        bool manager;
        uint8_t lv;
        std::optional<uint8_t> shown;
        int maxLv;
        bool atMax;
    };
    // A card's slot ends at 5 whatever the skill, a manager's active skill at 2 and a manager's
    // passive at 6. For the manager's active skill the display level decides: level 200 without
    // one is not at the maximum, while level 1 displayed as 2 is. Without a skill the limit is
    // 255, so level 6 stays below it.
    const Case cases[] = {
        {"card at 4", active, false, 4, std::nullopt, 5, false},
        {"card at 5", passive, false, 5, std::nullopt, 5, true},
        {"manager's active, no display level", active, true, 200, std::nullopt, 2, false},
        {"manager's active shown at 2", active, true, 1, 2, 2, true},
        {"manager's passive at 5", passive, true, 5, std::nullopt, 6, false},
        {"manager's passive at 6", passive, true, 6, std::nullopt, 6, true},
        {"manager without a skill", nullptr, true, 6, std::nullopt, 255, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        slot->SetData(c.skill, c.lv, 10, c.manager, c.shown, nullptr);
        EXPECT_EQ(slot->get_MaxLv(), c.maxLv);
        EXPECT_EQ(slot->get_IsMaxLv(), c.atMax);
        // The master icon needs both a skill and the maximum level.
        EXPECT_EQ(Shown(slot->m_MasterIconObj.Get()), c.skill != nullptr && c.atMax);
        // Comes last because a successful raise changes the level the checks above read: the card
        // at 4 would then be at 5, its maximum. The next case sets the level again.
        EXPECT_EQ(slot->LvUp(), !c.atMax);
    }
    slot->SetData(active, 3, 10, false, std::nullopt, nullptr);
    // The label puts the level first and then the maximum of 5 inside colour marks.
    EXPECT_EQ(Text(slot->m_LvLabel.Get()), "3[A9A9A9] / 5[-]");
    EXPECT_EQ(slot->m_Bg->get_spriteName()->ToUTF8(), "proF_activeBg");
    int dots = 0;
    for (int i = 0; i < slot->m_LvPoints->get_Count(); ++i)
        dots += Shown(slot->m_LvPoints->get_Item(i).Get()) ? 1 : 0;
    // One lit dot for each level reached, so level 3 shows three.
    EXPECT_EQ(dots, 3);
}

class SpecializePopup : public SkillViews
{
protected:
    void SetUp() override
    {
        // The base runs first because the popup is built with its maker under its root.
        SkillViews::SetUp();
        // Both boxes are made before the popup, whose builder takes them as arguments; the tests
        // then press the yes button on this one.
        yn = testsupport::NewYesNoBox("MsgBoxYN");
        notice = testsupport::NewYesNoBox("MsgBoxNotice", false);
        popup = content::skilltree::SpecializePopupTree(maker, root.Get(), yn, notice);
    }
    // A level-50 card (11 points) with its slots at the levels.
    game::InvenCard* CardAt(std::array<uint8_t, 4> levels)
    {
        // Every card here has handle 9, which is the second value in each expected message.
        game::InvenCard* card = Held(9, 301, 50);
        for (int i = 0; i < 4; ++i)
            card->SetSpecializeLv(i, levels[static_cast<size_t>(i)]);
        return card;
    }
    bool PlusEnabled(int i) { return popup->m_PlusBtns->get_Item(i)->get_isEnabled(); }
    // Calls the handler with the button's object and does not ask whether the button is enabled,
    // so a test can also tap a plus that is switched off.
    void TapPlus(int i) { popup->OnClickPlusBtn(popup->m_PlusBtns->get_Item(i)->get_gameObject()); }

    game::MsgBoxYNBehaviour* yn = nullptr;
    game::MsgBoxYNBehaviour* notice = nullptr;
    game::SpecializePopupBehaviour* popup = nullptr;
};

TEST_F(SpecializePopup, TwoPointsRaiseASlotToItsMaximumAndAnotherThenConfirmSendsTheLevels)
{
    // 4 + 3 + 2 spent of 11: two points left.
    game::InvenCard* card = CardAt({4, 3, 2, 0});
    popup->Open(card);
    ASSERT_TRUE(Shown(popup->get_gameObject()));
    EXPECT_EQ(popup->get_RemainPoint(), 2);
    EXPECT_EQ(Text(popup->m_PointLabel.Get()), "2");
    EXPECT_TRUE(PlusEnabled(0));
    EXPECT_FALSE(PlusEnabled(3)) << "the slot without a skill";
    // Nothing has changed yet, so there is nothing to confirm; the first spent point enables the
    // button.
    EXPECT_FALSE(popup->m_ConfirmBtn->get_isEnabled());
    EXPECT_TRUE(popup->m_ResetBtn->get_isEnabled()) << "the card has spent points";

    TapPlus(0);
    EXPECT_EQ(popup->m_Slots->get_Item(0)->get_SkLv(), 5);
    // The slot is full at 5 although a point is left, so this plus is off for a different reason
    // than the ones checked after the second tap.
    EXPECT_FALSE(PlusEnabled(0)) << "at its maximum";
    EXPECT_TRUE(popup->m_ConfirmBtn->get_isEnabled());
    EXPECT_EQ(popup->get_RemainPoint(), 1);
    EXPECT_TRUE(PlusEnabled(1)) << "the second point stays for another slot";

    TapPlus(1);
    EXPECT_EQ(popup->get_RemainPoint(), 0);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(PlusEnabled(i)) << "no point left: plus " << i;
    // The plus is already disabled, but the handler runs anyway, so the handler itself has to
    // refuse when no point is left.
    TapPlus(2);
    EXPECT_EQ(popup->m_Slots->get_Item(2)->get_SkLv(), 2) << "points never go below 0";
    EXPECT_TRUE(SentLog().empty());

    popup->OnClickConfirmBtn();
    // The message holds the final levels, not the differences: {4, 3, 2, 0} with one point each on
    // the first two slots becomes {5, 4, 2, 0}.
    EXPECT_EQ(SentLog(), (std::vector<Passive>{{0, 9, {5, 4, 2, 0}}}));
    EXPECT_FALSE(Shown(popup->get_gameObject()));
}

TEST_F(SpecializePopup, ResetAsksFirstAndSendsTheResetLevelsCancelSendsNothing)
{
    struct Case
    {
        const char* name;
        std::array<uint8_t, 4> levels;
        bool resetEnabled;
    };
    // Level 1 in the first slot alone counts as the untouched state, so there is nothing to give
    // back and the reset stays off.
    for (const Case& c : {Case{"spent", {3, 1, 0, 0}, true}, Case{"never spent", {1, 0, 0, 0}, false}})
    {
        SCOPED_TRACE(c.name);
        popup->Open(CardAt(c.levels));
        EXPECT_EQ(popup->m_ResetBtn->get_isEnabled(), c.resetEnabled);
    }
    // Cancelling after a point was spent.
    popup->Open(CardAt({3, 1, 0, 0}));
    // Spends a point first, so the cancel has a real change to drop.
    TapPlus(1);
    popup->OnClickCacelBtn();
    EXPECT_FALSE(Shown(popup->get_gameObject()));
    EXPECT_TRUE(SentLog().empty());

    popup->Open(CardAt({3, 1, 0, 0}));
    // The reset button's tap, as the button sends it.
    popup->get_transform()
        ->Find(brask::String::New("ResetBtn"))
        ->get_gameObject()
        ->SendMessage(brask::String::New("OnClick"), KestoEngine::SendMessageOptions::DontRequireReceiver);
    EXPECT_TRUE(yn->get_gameObject()->get_activeSelf());
    EXPECT_EQ(testsupport::TitleText(yn), "ui_ch_specialization_reset");
    EXPECT_TRUE(SentLog().empty()) << "nothing before the yes";
    // The yes button runs the reset that the tap only prepared, and the popup closes along with
    // it.
    yn->OnClickYesBtn();
    // The first slot goes back to 1 and not to 0. The log holds this one entry, so the cancelled
    // popup sent nothing either.
    EXPECT_EQ(SentLog(), (std::vector<Passive>{{1, 9, {1, 0, 0, 0}}}));
    EXPECT_FALSE(Shown(popup->get_gameObject()));
}
} // namespace skillviewtest
