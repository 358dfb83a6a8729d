// The enchant tab's steps and slots: choosing the base card, putting materials in and taking them
// out (renumbering, the disassemble material as sole material, favourites), the button's checks in
// order, the request it sends and the reply's outcomes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/cards/CardListUIContent.h"
#include "game/cards/CardListUIContentCopy.h"
#include "game/cards/CardLvUpEffect.h"
#include "game/cards/EnchantPerfomBehaviours.h"
#include "game/cards/EnchantTap.h"
#include "game/cards/PlusBonusResultEffectBehaviour.h"
#include "game/cards/ShowEffect.h"
#include "game/messages/Messages.gen.h"
#include "game/player/PlayerAssetManager.h"
#include "game/player/PlayerState.h"
#include "game/player/ScreenServices.h"
#include "game/player/ServerLink.h"
#include "game/player/TeamFormation.h"
#include "game/player/VornStone.h"
#include "game/tables/NumValCalculator.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/controls/TweenAlphaGroup.h"
#include "game/ui-widgets/controls/UISpriteAnimationInstant.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/Support/MessageBoxWorld.h"
#include "tests/game/cards/CardListWorld.h"
#include "zunda/TweenScale.h"
#include "zunda/TweenTransform.h"
#include "zunda/UILabel.h"

namespace
{
using game::eChElement;
using game::eEnchantStep;
using game::EnchantTap;
using game::InvenCard;

// The enchant requests that reached the connection: the base handle and the eight material handles.
struct SentEnchant
{
    // Handle of the card being enchanted, copied out of the message.
    int64_t base;
    // One handle per material slot in slot order, 0 where a slot is empty, so its length stays at
    // kMatSlotCnt however few materials were in.
    std::vector<int64_t> materials;
};
// The log is a function-local static because Record is installed as a plain function and has no
// fixture to write into. It therefore outlives a single test, and SetUp empties it so that size
// checks start from zero.
std::vector<SentEnchant>& SentLog()
{
    static std::vector<SentEnchant> log;
    return log;
}

// Stands in for the connection's send function. It copies the handles out instead of keeping the
// message pointer, so the log does not depend on how long the message lives.
bool Record(game::NetMessage* m, bool)
{
    // Other commands are accepted without being logged, so the size of SentLog counts enchant
    // requests alone. The check also has to come before the cast below, which is right only for
    // this command.
    if (m->msgBase.msg != game::MSG_COMMAND::CS_ENCHANT)
        return true;
    auto* msg = static_cast<game::CS_Enchant*>(m);
    SentEnchant sent{msg->enchant_card, {}};
    for (int i = 0; i < EnchantTap::kMatSlotCnt; ++i)
        sent.materials.push_back(msg->resource_card[i]);
    SentLog().push_back(sent);
    return true;
}

// The alive test comes first so that a null or destroyed object counts as not shown instead of
// being dereferenced. activeSelf is the object's own flag: an inactive parent does not change the
// answer.
bool Shown(KestoEngine::GameObject* obj)
{
    return brask::IsAlive(obj) && obj->get_activeSelf();
}

class EnchantTab : public cardlisttest::CardListWorld
{
protected:
    // Everything the tab reads is prepared here, before a test calls Open: the send hook, the
    // gold, the table rows and the held cards. Cards and rows a test needs on top of these are
    // added before its own Open.
    void SetUp() override
    {
        CardListWorld::SetUp();
        SentLog().clear();
        // The first callable reports the link as available; the second receives each outgoing
        // message.
        game::ServerLink::Install([] { return true; }, &Record);
        // Plenty of gold keeps the price check out of the way in tests that are about something
        // else. The button test sets its own amounts.
        game::PlayerAssetManager::get_Instance().set_Gold(1000000);
        // The base card's row is fire while the ordinary materials are wind, so those materials
        // get no same-element advantage.
        Row(30101, eChElement::fire, 0, 3);
        for (int32_t id : {30201, 30202, 30203, 30204})
            Row(id, eChElement::wind, 0, 3);
        Row(30205, eChElement::wind, 0, 4); // a valuable material
        Row(43951, eChElement::fire, 0, 1); // the disassemble material
        Row(10101, eChElement::fire, 0, 3); // a main character
        // Handle 1 at level 5. The level matters to the price helper and to the level-up tests,
        // which expect the fill to start from 5.
        base = Held(1, 30101, 5);
        // Handles 2 to 5 take the ids 30201 to 30204 (30199 + 2 = 30201), so mats[i] has the
        // handle i + 2. The expected request in the slot-order test relies on this.
        for (int64_t h = 2; h <= 5; ++h)
            mats.push_back(Held(h, static_cast<int32_t>(30199 + h)));
        game::PlayerState::Instance().inventory.set_IsInit(true);
    }

    // The send hook and the tab's instance are global state, so both are cleared here, ahead of
    // the base fixture's own clean-up, and do not leak into the next test.
    void TearDown() override
    {
        game::ServerLink::Install(nullptr, nullptr);
        EnchantTap::ResetInstanceForTests();
        CardListWorld::TearDown();
    }

    // The tab with its list, eight numbered material slots and the boxes; enabled and started.
    void Open()
    {
        // May be called more than once in a test: the looping tests open a fresh page per pass,
        // and tap and boxes then point at the newest one.
        testsupport::RuntimeBoxMaker maker;
        boxes = testsupport::NewMsgBoxManager(maker);
        KestoEngine::GameObject* page = NewObject("EnchantPage");
        // The page is inactive while its fields are wired. Activating it at the end lets the tab
        // become enabled with its list, base slot and material slots already in place.
        page->SetActive(false);
        tap = page->AddComponent<EnchantTap>();
        tap->m_CardListUI = NewList();
        tap->m_BaseContent = NewObject("Base", page)->AddComponent<game::CardListUIContentCopy>();
        tap->m_EnchantBtnLabel = NewObject("BtnLabel", page)->AddComponent<zunda::UILabel>();
        tap->m_MatContentList = EnchantTap::SlotList::New();
        for (int i = 0; i < EnchantTap::kMatSlotCnt; ++i)
        {
            KestoEngine::GameObject* obj = NewObject(("Mat" + std::to_string(i)).c_str(), page);
            auto* slot = obj->AddComponent<game::CardListUIContentCopy>();
            KestoEngine::GameObject* mark = NewObject("SelectNum", obj);
            // The child has to be called "Label", because SlotLabel looks it up by that name.
            NewObject("Label", mark)->AddComponent<zunda::UILabel>();
            // The number mark starts hidden, so a mark seen later was switched on by the tab.
            mark->SetActive(false);
            slot->m_SelectNumObj = mark;
            tap->m_MatContentList->Add(slot);
        }
        page->SetActive(true);
        // Start is called by hand after the activation, as the last step of opening the page.
        tap->Start();
    }

    // Finds the list entry by card identity. It returns null when the list has made no entry for
    // the card, and ChooseBase and Tap pass that result straight on, so they suit cards on the
    // list's first page. Cards beyond it need a loose entry.
    game::CardListUIContent* Entry(InvenCard* card)
    {
        for (const brask::Ref<game::CardListUIContent>& e : *tap->m_CardListUI->m_CardContentList)
            if (e->get_CardInfo() == card)
                return e.Get();
        return nullptr;
    }
    void ChooseBase(InvenCard* card) { tap->OnSelectListContentAsBase(Entry(card)); }
    // Goes through the list's click handler, which toggles: a free card is put in, a card already
    // numbered is taken out, and a greyed card is ignored.
    void Tap(InvenCard* card) { tap->OnClickListContentForSelectMat(Entry(card)); }
    game::CardListUIContentCopy* Slot(int i) { return tap->m_MatContentList->get_Item(i).Get(); }
    // The number lives in the card's list render data, apart from the slot's own number; 0 means
    // the card is not a chosen material.
    static int32_t ListNumber(InvenCard* card) { return card->get_CardListRenderData()->get_SelectNum(); }
    static bool Greyed(InvenCard* card) { return card->get_CardListRenderData()->get_IsUsed(); }
    // The expected cost comes from the same calculator the game uses and depends on the base's
    // present level. The four ordinary materials share grade and level, which is why tests can
    // multiply the price of mats[0].
    int32_t Price(InvenCard* mat)
    {
        return game::NumValCalculator::CalcEnchantPrice(base->get_Lv(), mat->get_CharInfo(), true);
    }
    static std::string SlotLabel(game::CardListUIContentCopy* slot)
    {
        KestoEngine::Transform* label = slot->m_SelectNumObj->get_transform()->Find(brask::String::New("Label"));
        return testsupport::LabelText(label->get_gameObject()->GetComponent<zunda::UILabel>());
    }
    // Tells whether the yes/no box is open. It stays open until something closes it, so a loop
    // over cases has to hide it between passes.
    bool YesNoShown() { return Shown(boxes->MsgBoxYN->get_gameObject()); }
    // Frames of 1/fps seconds on the clock for `seconds`.
    void Play(double seconds, double fps = 30.0)
    {
        // Asking for exactly one frame's length runs one frame: t starts at 0, and after one step
        // it equals the limit and the loop ends. The timing tests use this to look at the state
        // after each frame.
        for (double t = 0; t < seconds; t += 1.0 / fps)
            TweenFrame(1.0 / fps);
    }
    bool NoticeShown() { return Shown(boxes->MsgBoxNotice->get_gameObject()); }

    // Handle 1 from SetUp. Some looping tests replace it with a fresh card per pass, and Price
    // follows whichever card is held here.
    InvenCard* base = nullptr;
    // The ordinary materials in handle order; one test appends more to overfill the slots.
    std::vector<InvenCard*> mats;
    game::MsgBoxManager* boxes = nullptr;
    EnchantTap* tap = nullptr;
};

TEST_F(EnchantTab, TakingOutTheSecondOfThreeMovesTheThirdUpAndRenumbersIt)
{
    Open();
    EXPECT_EQ(tap->get_CurStep(), eEnchantStep::NOT_SELECT);
    ChooseBase(base);
    EXPECT_EQ(tap->get_CurStep(), eEnchantStep::BASE_SELECT);
    EXPECT_TRUE(Greyed(base)) << "the base card is not a material";
    for (int i = 0; i < 3; ++i)
        Tap(mats[i]);
    // An assertion rather than an expectation, since the slot checks below make no sense unless
    // three materials are in.
    ASSERT_EQ(tap->get_CurIdx(), 3);
    EXPECT_EQ(tap->get_CurStep(), eEnchantStep::MAT_SELECT);
    EXPECT_EQ(ListNumber(mats[2]), 3);
    EXPECT_EQ(tap->get_ExpectedGold(), 3 * Price(mats[0]));

    Tap(mats[1]); // a numbered list card is taken out
    // Slots were mats[0], mats[1], mats[2]. With the middle one out, mats[2] moves from slot index
    // 2 to index 1 and its number drops from 3 to 2, in the slot, on the slot's label and on the
    // list card alike.
    EXPECT_EQ(tap->get_CurIdx(), 2);
    EXPECT_EQ(Slot(1)->get_CardInfo(), mats[2]);
    EXPECT_EQ(Slot(1)->get_SelectNum(), 2);
    EXPECT_EQ(SlotLabel(Slot(1)), "2");
    EXPECT_EQ(ListNumber(mats[2]), 2) << "the list card shows the slot's number";
    EXPECT_EQ(Slot(2)->get_CardInfo(), nullptr);
    EXPECT_EQ(ListNumber(mats[1]), 0);
    EXPECT_FALSE(Greyed(mats[1])) << "the card taken out is free again";
    EXPECT_EQ(tap->get_ExpectedGold(), 2 * Price(mats[0]));
    EXPECT_EQ(tap->get_CurStep(), eEnchantStep::MAT_SELECT);

    // The same slot is clicked twice on purpose. The first click removes mats[0] and moves mats[2]
    // into slot 0; the second removes mats[2] and leaves the slots empty.
    tap->OnClickMatContent(Slot(0)->get_gameObject());
    tap->OnClickMatContent(Slot(0)->get_gameObject());
    EXPECT_EQ(tap->get_CurIdx(), 0);
    EXPECT_EQ(tap->get_ExpectedGold(), 0);
    EXPECT_EQ(tap->get_CurStep(), eEnchantStep::BASE_SELECT) << "the last material out goes back a step";
}

// The experience the preview expects from the materials tapped in: a third of each one's total
// experience plus (level x 10 + its row's base) x level, half as much again for a material of the
// base card's element (the base is fire), summed over the materials; all out again leaves nothing.
TEST_F(EnchantTab, ThePreviewSumsTheExperienceEachMaterialBrings)
{
    struct Material
    {
        eChElement element;
        int32_t baseExp;
        uint16_t lv;
        // Total experience, not the part gained within the level.
        int32_t exp;
    };
    struct Case
    {
        const char* what;
        std::vector<Material> materials;
        // Worked for the played fire card: 24051 / 3 = 8017, plus (10 x 10 + 0) x 10 = 1000, gives
        // 9017; half as much again is 13525.5, cut to 13525. The wind card stops at 9017, and a
        // row base of 50 adds 50 x 10 = 500. At level 1 with base 20 and 30 experience: 10 + 30 =
        // 40, then 60 for fire.
        int32_t expected;
    };
    // 24051 is the total experience a played grade-3 card holds half way through level 10.
    const std::vector<Case> cases = {
        {"a level-10 fire card without experience", {{eChElement::fire, 0, 10, 0}}, 1500},
        {"a played level-10 fire card", {{eChElement::fire, 0, 10, 24051}}, 13525},
        {"a played level-10 wind card", {{eChElement::wind, 0, 10, 24051}}, 9017},
        {"a played level-10 wind card of base 50", {{eChElement::wind, 50, 10, 24051}}, 9517},
        {"a level-1 fire card of base 20", {{eChElement::fire, 20, 1, 30}}, 60},
        {"a played fire card and a level-1 wind card",
         {{eChElement::fire, 0, 10, 24051}, {eChElement::wind, 0, 1, 30}},
         13525 + 20},
    };
    // The cards of each case, in the order of the cases. They are made before Open so that the
    // list has entries for them.
    std::vector<std::vector<InvenCard*>> held;
    int32_t id = 30400;
    int64_t handle = 100;
    for (const Case& c : cases)
    {
        held.emplace_back();
        for (const Material& m : c.materials)
        {
            // Element and base experience belong to the row and not to the card, so every material
            // gets a row of its own. Sharing one would let a later material change an earlier
            // case.
            Row(++id, m.element)->set_Ch_Base_Exp(m.baseExp);
            // Built directly because the cases fix the total experience as well as the level.
            InvenCard* card =
                InvenCard::New(++handle, id, m.lv, m.exp, 0, 0, 0, 0, 0, 0, nullptr, nullptr, 0, 0, 0, false);
            game::PlayerState::Instance().inventory.AddCard(card);
            held.back().push_back(card);
        }
    }
    Open();
    ChooseBase(base);
    for (size_t i = 0; i < cases.size(); ++i)
    {
        for (InvenCard* card : held[i])
        {
            // Tapping a missing entry would hand the tab a null, so the test stops here with the
            // case's name instead.
            ASSERT_NE(Entry(card), nullptr) << cases[i].what;
            Tap(card);
        }
        EXPECT_EQ(tap->get_CurIdx(), static_cast<int32_t>(held[i].size())) << cases[i].what;
        EXPECT_EQ(tap->get_ExpectedExp(), cases[i].expected) << cases[i].what;
        // A second tap on a numbered card takes it out. This empties the slots for the next case
        // and at the same time checks that the sum returns to exactly 0, with no remainder from
        // rounding.
        for (InvenCard* card : held[i])
            Tap(card);
        EXPECT_EQ(tap->get_ExpectedExp(), 0) << cases[i].what << ", taken out again";
    }
}

TEST_F(EnchantTab, TheDisassembleMaterialClearsTheOthersAndGreysTheList)
{
    // The disassemble material takes limit breaks off, so the base is given one to lose. The other
    // tests that put this material in do the same.
    base->set_LimitBreakCnt(1);
    InvenCard* disassemble = Held(9, 43951);
    Open();
    ChooseBase(base);
    Tap(mats[0]);
    Tap(mats[1]);
    // Two ordinary materials are in at this point. Putting the disassemble material in empties
    // their slots first, so it lands in slot 0 and the count is 1, not 3.
    Tap(disassemble);
    EXPECT_EQ(tap->get_CurIdx(), 1);
    EXPECT_EQ(Slot(0)->get_CardInfo(), disassemble);
    EXPECT_EQ(tap->get_DisassembleMediumCnt(), 1);
    EXPECT_EQ(tap->get_ExpectedGold(), Price(disassemble)) << "the earlier materials' cost is gone";
    // The greying covers both the materials just thrown out and mats[2], which was never chosen.
    for (InvenCard* other : {mats[0], mats[1], mats[2]})
        EXPECT_TRUE(Greyed(other)) << other->get_Handle();
    EXPECT_EQ(ListNumber(mats[0]), 0);
    Tap(mats[2]);
    EXPECT_EQ(tap->get_CurIdx(), 1) << "a greyed card is ignored";

    // Taking the sole material out undoes the greying and, with no material left, steps back to
    // choosing materials for the same base.
    Tap(disassemble);
    EXPECT_EQ(tap->get_DisassembleMediumCnt(), 0);
    EXPECT_FALSE(Greyed(mats[2]));
    EXPECT_EQ(tap->get_CurStep(), eEnchantStep::BASE_SELECT);
}

// The slots' own marks: the base slot's limit-break mark while limit breaks are expected and its
// disassemble mark while the disassemble material is in, a material's plus-bonus badge, and the
// marks cleared on the materials when the performance starts.
TEST_F(EnchantTab, TheSlotsMarksFollowTheMaterials)
{
    Row(10901, eChElement::fire, 0, 1);                        // the limit-break material
    Row(30301, eChElement::fire, 0, 3)->set_Ch_Bonus_Rate(55); // same element: trunc(1.2 x 55) = 66
    InvenCard* limitBreak = Held(20, 10901);
    InvenCard* bonus = Held(21, 30301);
    InvenCard* disassemble = Held(22, 43951);
    Open();
    // Open wires no limit-break object or bonus badge, so this test adds them. The badge goes on
    // slot 1 because the bonus material is tapped second, after the limit-break material has taken
    // slot 0.
    KestoEngine::GameObject* limitMark = NewObject("LimitBreak", tap->m_BaseContent->get_gameObject());
    limitMark->SetActive(false);
    tap->m_BaseContent->m_LimitBreakObj = limitMark;
    KestoEngine::GameObject* badge = NewObject("Badge", Slot(1)->get_gameObject());
    NewObject("Label", badge)->AddComponent<zunda::UILabel>();
    badge->SetActive(false);
    Slot(1)->m_PlusBonusRateEff = badge->AddComponent<game::TweenAlphaGroup>();

    base->set_LimitBreakCnt(1);
    ChooseBase(base);
    Tap(disassemble);
    EXPECT_TRUE(tap->m_BaseContent->get_IsDisassembleOn());
    Tap(disassemble);
    EXPECT_FALSE(tap->m_BaseContent->get_IsDisassembleOn()) << "the disassemble material is out again";
    // Back to no limit breaks before the limit-break material goes in; the check that follows
    // confirms that the base slot's mark is off to begin with, so the next tap is what lights it.
    base->set_LimitBreakCnt(0);

    EXPECT_FALSE(tap->m_BaseContent->get_IsLimitBreakOn());
    Tap(limitBreak);
    EXPECT_TRUE(tap->m_BaseContent->get_IsLimitBreakOn()) << "a limit break is expected";
    Tap(bonus);
    ASSERT_EQ(Slot(1)->get_CardInfo(), bonus);
    EXPECT_EQ(Slot(1)->get_PlusBonusRate(), 66);
    EXPECT_TRUE(Shown(badge));
    EXPECT_EQ(testsupport::LabelText(badge->GetComponentInChildren<zunda::UILabel>()), "66%");
    EXPECT_FALSE(tap->m_BaseContent->get_IsDisassembleOn());

    // The click sends the request into the log, and nothing answers by itself. The test plays the
    // server by building the reply and handing it to the screen instance.
    tap->OnClickEnchantBtn();
    game::SC_Enchant* reply = game::SC_Enchant::New();
    reply->enchanted_card = base->get_Handle();
    game::EnchantScreen::get_Instance()->OnRecvEnchant(reply);
    // Checked before a frame is played, so the numbers have to be hidden as part of handling the
    // reply and not later in the sequence.
    for (int i = 0; i < 2; ++i)
        EXPECT_FALSE(Shown(Slot(i)->m_SelectNumObj.Get())) << "slot " << i << " flies without its number";
    // Long enough for the result sequence to end, which the step check on the next line confirms
    // before the mark is looked at.
    Play(3.0);
    ASSERT_EQ(tap->get_CurStep(), eEnchantStep::BASE_SELECT);
    EXPECT_FALSE(tap->m_BaseContent->get_IsLimitBreakOn()) << "no limit break is expected any more";
}

// A material wearing the stone whose options are being granted anew is refused with its notice.
TEST_F(EnchantTab, AMaterialWearingTheStoneUnderRegrantIsRefused)
{
    // A card has room for five stone handles. The match is by handle: 700 on the card against 700
    // on the stone under regrant.
    InvenCard::HandleArray* stones = InvenCard::HandleArray::New(5);
    (*stones)[0] = 700;
    mats[0]->set_VornStoneHandles(stones);
    game::VornStoneInventory* inventory = game::VornStoneInventory::get_Instance();
    inventory->set_OptRefershVornStone(game::VornStone::New(700, 1, 1, false));
    Open();
    ChooseBase(base);
    Tap(mats[0]);
    EXPECT_EQ(tap->get_CurIdx(), 0);
    EXPECT_TRUE(NoticeShown());
    EXPECT_EQ(testsupport::DescText(boxes->MsgBoxNotice.Get()), "ui_item_enchant_option_refresh_exception4");
    // Clearing the stone lets the very same tap succeed, which shows that the regrant alone caused
    // the refusal. It also keeps the shared inventory from carrying the stone into later tests.
    inventory->set_OptRefershVornStone(nullptr);
    Tap(mats[0]);
    EXPECT_EQ(tap->get_CurIdx(), 1) << "with the grant over the card is a material again";
}

// Taking limit breaks off a base that stands in a team is refused at the button; nothing is sent.
TEST_F(EnchantTab, DisassemblingADeployedBaseIsRefusedAtTheButton)
{
    base->set_LimitBreakCnt(1);
    InvenCard* disassemble = Held(9, 43951);
    Open();
    ChooseBase(base);
    Tap(disassemble);
    ASSERT_EQ(tap->get_DisassembleMediumCnt(), 1);
    // The base joins the team after the material is already in, so the refusal can only come from
    // the button's check and not from choosing the cards.
    game::TeamFormation* team = game::PlayerState::Instance().teams.GetFormation(1);
    team->SetCard(base, game::eChPosition::FW, 0);
    tap->OnClickEnchantBtn();
    // The formation belongs to the shared player state, so the base is taken out again right after
    // the click, before the results are checked.
    team->Clear();
    EXPECT_TRUE(SentLog().empty());
    EXPECT_TRUE(NoticeShown());
    EXPECT_EQ(testsupport::DescText(boxes->MsgBoxNotice.Get()), "ui_guide_limit_break_down_exception");
    EXPECT_EQ(tap->get_CurIdx(), 1) << "the selection stays";
}

// The result lights the limit-break marks the enchantment added: from 1 to 3, marks 1 and 2.
TEST_F(EnchantTab, TheResultRestartsTheMarksOfTheNewLimitBreaks)
{
    base->set_LimitBreakCnt(1);
    Open();
    auto* effects = NewObject("BaseEffects")->AddComponent<game::EnchantBasePerfomBehaviour>();
    // Five marks, one per possible index, each with its object inactive and its animation
    // disabled. A mark counts as restarted when both have been switched on.
    effects->m_LimitBreakEffects = game::EnchantBasePerfomBehaviour::AnimationList::New();
    for (int i = 0; i < 5; ++i)
    {
        KestoEngine::GameObject* mark = NewObject(("Mark" + std::to_string(i)).c_str());
        mark->SetActive(false);
        auto* animation = mark->AddComponent<game::UISpriteAnimationInstant>();
        animation->set_enabled(false);
        effects->m_LimitBreakEffects->Add(animation);
    }
    tap->m_BaseEnchantEffects = effects;
    ChooseBase(base);
    Tap(mats[0]);
    // The click has to come before the base's count is changed below, while the card still holds
    // its old count of 1; the new marks are the difference between the two values.
    tap->OnClickEnchantBtn();
    base->set_LimitBreakCnt(3); // the card's new values came before the reply
    game::SC_Enchant* reply = game::SC_Enchant::New();
    reply->enchanted_card = base->get_Handle();
    game::EnchantScreen::get_Instance()->OnRecvEnchant(reply);
    Play(0.1);
    for (int i = 0; i < 5; ++i)
    {
        game::UISpriteAnimationInstant* animation = effects->m_LimitBreakEffects->get_Item(i).Get();
        const bool restarted = animation->get_gameObject()->get_activeSelf() && animation->get_enabled();
        // Marks are indexed from 0, so the old count of 1 is the first new index and the new count
        // of 3 is one past the last: 1 and 2 light, while 0, 3 and 4 stay off.
        EXPECT_EQ(restarted, i == 1 || i == 2) << "mark " << i;
    }
}

TEST_F(EnchantTab, AMaterialMadeFavouriteIsTakenOut)
{
    Open();
    ChooseBase(base);
    for (int i = 0; i < 3; ++i)
        Tap(mats[i]);
    // Setting the flag on the card does not touch the slots. The refresh call is what notices it,
    // takes the card out and moves the others up, so mats[1] and mats[2] become numbers 1 and 2.
    mats[0]->set_Favorite(1);
    tap->OnRefreshFavorite();
    EXPECT_EQ(tap->get_CurIdx(), 2);
    EXPECT_EQ(Slot(0)->get_CardInfo(), mats[1]);
    EXPECT_EQ(ListNumber(mats[1]), 1);
    EXPECT_EQ(Slot(1)->get_CardInfo(), mats[2]);
    EXPECT_EQ(ListNumber(mats[2]), 2);
    EXPECT_TRUE(Greyed(mats[0])) << "a favourite is no material";
}

TEST_F(EnchantTab, FullSlotsAndRefusedMaterialsChangeNothing)
{
    // Ten more cards of one id bring the materials to fourteen, well over the eight slots.
    for (int64_t h = 10; h < 20; ++h)
        mats.push_back(Held(h, 30204));
    InvenCard* hero = Held(30, 10101);
    Open();
    // More cards than the list's first page: plain entries showing the cards.
    auto loose = [this](InvenCard* card) {
        // PutInMat and the base selection read the card from the entry they are given, so an entry
        // outside the list serves as well as one the list made.
        auto* entry = NewObject("Loose")->AddComponent<game::CardListUIContent>();
        entry->set_CardInfo(card);
        return entry;
    };
    tap->OnSelectListContentAsBase(loose(base));
    ASSERT_EQ(tap->get_CurStep(), eEnchantStep::BASE_SELECT);
    tap->PutInMat(loose(hero));
    EXPECT_TRUE(NoticeShown());
    EXPECT_EQ(testsupport::DescText(boxes->MsgBoxNotice.Get()), "ui_ch_menu_sell_hero");
    EXPECT_EQ(tap->get_CurIdx(), 0);
    // The first eight go in and the other six are offered to full slots. The last card offered
    // must still have the number 0.
    for (InvenCard* mat : mats)
        tap->PutInMat(loose(mat));
    EXPECT_EQ(tap->get_CurIdx(), EnchantTap::kMatSlotCnt) << "more materials than slots are ignored";
    EXPECT_EQ(ListNumber(mats.back()), 0);
}

// Each row: the gold held, the material; what the button shows and whether the request goes out
// at once or after the yes button.
TEST_F(EnchantTab, TheButtonChecksInOrderBeforeSending)
{
    struct Case
    {
        const char* what;
        // -1 is a marker for exactly the expected cost, which is not known until the material is
        // in. It covers the boundary where gold equals the price and the request must go out.
        int64_t gold;
        int matIdx; // into mats, or -1 for the valuable material
        // The text key of the yes/no box, or null when no box may open.
        const char* yesNoDesc;
        bool sentAtOnce;
    };
    const Case cases[] = {
        {"gold short", 0, 0, "ui_ch_upg_run_fail_buy", false},
        {"gold equal to the cost", -1, 0, nullptr, true},
        {"a valuable material", 1000000, -1, "ui_guide_upg_2_error", false},
    };
    InvenCard* valuable = Held(20, 30205);
    Open();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The log, the box and the step are put back by hand because the cases share one open tab;
        // a box or a request left from the previous case would otherwise count for this one.
        SentLog().clear();
        boxes->MsgBoxYN->get_gameObject()->SetActive(false);
        tap->SetStep(eEnchantStep::NOT_SELECT);
        ChooseBase(base);
        InvenCard* mat = c.matIdx >= 0 ? mats[c.matIdx] : valuable;
        Tap(mat);
        // Set after the tap, because the expected cost exists only once the material has been put
        // in.
        game::PlayerAssetManager::get_Instance().set_Gold(c.gold >= 0 ? c.gold : tap->get_ExpectedGold());
        tap->OnClickEnchantBtn();
        EXPECT_EQ(SentLog().size(), c.sentAtOnce ? 1u : 0u);
        EXPECT_EQ(YesNoShown(), c.yesNoDesc != nullptr);
        if (c.yesNoDesc != nullptr)
        {
            EXPECT_EQ(testsupport::DescText(boxes->MsgBoxYN.Get()), c.yesNoDesc);
        }
        // Yes is pressed for the valuable material alone. When gold is short the box is left
        // unanswered and the log stays empty.
        if (c.yesNoDesc != nullptr && c.matIdx < 0)
        {
            boxes->MsgBoxYN->OnClickYesBtn();
            EXPECT_EQ(SentLog().size(), 1u) << "the yes button sends";
        }
        // Covers both ways a request can get out, at once or through the yes button; in either
        // case it must name the base and the single material, with zeros in the other seven
        // places.
        if (!SentLog().empty())
        {
            EXPECT_EQ(SentLog()[0].base, base->get_Handle());
            EXPECT_EQ(SentLog()[0].materials, (std::vector<int64_t>{mat->get_Handle(), 0, 0, 0, 0, 0, 0, 0}));
        }
    }
}

TEST_F(EnchantTab, TheRequestCarriesTheMaterialsInSlotOrder)
{
    Open();
    ChooseBase(base);
    // Tapped out of handle order so that slot order and handle order differ: mats[2], mats[0] and
    // mats[1] have the handles 4, 2 and 3.
    for (int i : {2, 0, 1})
        Tap(mats[i]);
    tap->OnClickEnchantBtn();
    ASSERT_EQ(SentLog().size(), 1u);
    EXPECT_EQ(SentLog()[0].materials, (std::vector<int64_t>{4, 2, 3, 0, 0, 0, 0, 0}));
}

// Each row: the reply's new_card; the step the tab ends in and whether the base card stays chosen.
TEST_F(EnchantTab, TheReplysOutcomes)
{
    struct Case
    {
        const char* what;
        // 0 is an ordinary result, a positive value is the id of the card received in trade, and
        // -1 means limit breaks were removed.
        int32_t newCard;
        eEnchantStep step;
        bool baseKept;
        int32_t revealed; // the card id the reveal shows, 0 for none
    };
    const Case cases[] = {
        {"an ordinary enchantment", 0, eEnchantStep::BASE_SELECT, true, 0},
        {"a trade", 30204, eEnchantStep::NOT_SELECT, false, 30204},
        {"limit breaks removed", -1, eEnchantStep::NOT_SELECT, false, 0},
    };
    Open();
    tap->m_ShowEffect = NewObject("Reveal")->AddComponent<game::ShowEffect>();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Forgets the card revealed by the previous case; otherwise the row after the trade would
        // still see it.
        tap->m_ShowEffect->m_InvenCard = nullptr;
        // Goes back to the first step so that the base can be chosen again, whichever step the
        // previous case ended in.
        tap->SetStep(eEnchantStep::NOT_SELECT);
        ChooseBase(base);
        Tap(mats[0]);
        Tap(mats[1]);
        tap->OnClickEnchantBtn();
        game::SC_Enchant* reply = game::SC_Enchant::New();
        reply->enchanted_card = base->get_Handle();
        reply->new_card = c.newCard;
        game::EnchantScreen::get_Instance()->OnRecvEnchant(reply);
        Play(3.0); // the result sequence
        EXPECT_EQ(tap->get_CurStep(), c.step);
        EXPECT_EQ(tap->get_BaseCard(), c.baseKept ? base : nullptr);
        EXPECT_EQ(tap->get_CurIdx(), 0) << "the materials are cleared";
        // mats[2] was not used in the case, so a grey mark on it would mean that the list is still
        // locked from the enchantment.
        EXPECT_FALSE(Greyed(mats[2])) << "the list takes materials again";
        if (c.baseKept)
        {
            EXPECT_TRUE(Greyed(base));
        }
        game::InvenCard* revealed = tap->m_ShowEffect->m_InvenCard.Get();
        EXPECT_EQ(revealed != nullptr ? revealed->get_ID() : 0, c.revealed);
    }
}

TEST_F(EnchantTab, NoReplyReachesATabThatIsGone)
{
    Open();
    // Shows that the opened tab is registered, without which the null check after its destruction
    // would prove nothing.
    ASSERT_NE(game::EnchantScreen::get_Instance(), nullptr);
    // Destroyed immediately rather than at the end of a frame, so the instance can be checked on
    // the next line. The replies in the other tests go through this instance.
    KestoEngine::Object::DestroyImmediate(tap->get_gameObject(), false);
    EXPECT_EQ(game::EnchantScreen::get_Instance(), nullptr);
}
} // namespace

namespace
{
// The base card at 60 % of level 5 gains two levels and a part of level 7.
struct TwoLevels
{
    // Total experience before the enchantment, inside level 5.
    int32_t startExp;
    // Total experience after it, inside level 7.
    int32_t endExp;
};
// Works the two values out on a copy, so the base card itself is unchanged until the caller sets
// them. Both are totals that can go straight into set_Exp.
TwoLevels RaiseTwoLevels(InvenCard* base)
{
    InvenCard* probe = InvenCard::New(base, true);
    // Multiplying before dividing matters in integers, since 6 / 10 alone would be 0. If level 5
    // ran from 1000 to 1500, the start would be 1000 + 500 x 6 / 10 = 1300.
    probe->set_Exp(probe->get_PrevReqExp() + (probe->get_ReqExp() - probe->get_PrevReqExp()) * 6 / 10);
    const int32_t start = probe->get_Exp();
    // Reaching the required experience lifts the card one level and with it the requirement, so
    // the same line twice means two different values and takes the card from 5 through 6 to 7. The
    // result is then halfway through what level 7 still needs.
    probe->set_Exp(probe->get_ReqExp());
    probe->set_Exp(probe->get_ReqExp());
    return {start, probe->get_Exp() + (probe->get_ReqExp() - probe->get_Exp()) / 2};
}

TEST_F(EnchantTab, AReplyThatRaisedTheLevelFillsLevelByLevelOnTheClock)
{
    int64_t handle = 50;
    // The same times must come out at both frame rates; a fill that advanced by a fixed amount per
    // frame would pass at one and fail at the other.
    for (double fps : {30.0, 144.0})
    {
        SCOPED_TRACE(fps);
        // A fresh card per pass, because the previous pass left its base at level 7.
        base = Held(++handle, 30101, 5);
        Open();
        KestoEngine::GameObject* effectObj = NewObject("LvUp");
        // Hidden at first, so finding it active at the end proves that the level-up effect was
        // played.
        effectObj->SetActive(false);
        tap->m_CardLvUpEffect = effectObj->AddComponent<game::CardLvUpEffect>();
        tap->m_CardLvUpEffect->m_LvLabel = NewObject("Lv", effectObj)->AddComponent<zunda::UILabel>();
        const TwoLevels exp = RaiseTwoLevels(base);
        base->set_Exp(exp.startExp);
        ASSERT_NEAR(base->get_ExpRate(), 0.6f, 0.01f);
        ChooseBase(base);
        Tap(mats[0]);
        tap->OnClickEnchantBtn();
        base->set_Exp(exp.endExp); // the server's card update before the reply
        ASSERT_EQ(base->get_Lv(), 7);
        game::SC_Enchant* reply = game::SC_Enchant::New();
        reply->enchanted_card = base->get_Handle();
        game::EnchantScreen::get_Instance()->OnRecvEnchant(reply);
        // When the animated copy reached each level and when the sequence ended, from the reply.
        std::vector<double> at;
        double now = 0;
        int32_t lv = tap->m_PerformCard->get_Lv();
        // Ends when the tab returns to the base step. The 4 seconds are a guard against a sequence
        // that does not finish; the expected length is about 1.8 seconds.
        while (now < 4.0 && tap->get_CurStep() != eEnchantStep::BASE_SELECT)
        {
            Play(1.0 / fps, fps);
            now += 1.0 / fps;
            if (tap->m_PerformCard->get_Lv() != lv)
            {
                lv = tap->m_PerformCard->get_Lv();
                at.push_back(now);
            }
        }
        // The end of the sequence is stored as the last entry, after the two level changes, so the
        // three gaps can be checked in the same way.
        at.push_back(now);
        ASSERT_EQ(at.size(), 3u) << "two level-ups, then the end";
        const double frame = 1.0 / fps;
        // A whole level takes 0.75 s and 40 % of level 5 is left, so 0.4 x 0.75 = 0.3 s. Two
        // frames of slack cover times that are seen only at frame ends.
        EXPECT_NEAR(at[0], 0.3, 2 * frame) << "the rest of level 5";
        EXPECT_NEAR(at[1] - at[0], 0.75, 2 * frame);
        EXPECT_NEAR(at[2] - at[1], 0.75, 2 * frame) << "the last, partial fill takes a whole 0.75 s";
        EXPECT_EQ(tap->m_PerformCard->get_Exp(), exp.endExp) << "the fill ends exactly on the target";
        EXPECT_TRUE(effectObj->get_activeSelf());
        EXPECT_EQ(testsupport::LabelText(tap->m_CardLvUpEffect->m_LvLabel.Get()), "7");
        EXPECT_EQ(tap->get_BaseCard(), base);
        // The finished page is switched off before the next pass opens another one.
        tap->get_gameObject()->SetActive(false);
    }
}

TEST_F(EnchantTab, ATapOnTheCoverShowsTheFinalCardWithOneLevelUp)
{
    Open();
    KestoEngine::GameObject* effectObj = NewObject("LvUp");
    effectObj->SetActive(false);
    tap->m_CardLvUpEffect = effectObj->AddComponent<game::CardLvUpEffect>();
    tap->m_CardLvUpEffect->m_LvLabel = NewObject("Lv", effectObj)->AddComponent<zunda::UILabel>();
    base->set_Lv(5);
    const TwoLevels exp = RaiseTwoLevels(base);
    base->set_Exp(exp.startExp);
    ChooseBase(base);
    Tap(mats[0]);
    tap->OnClickEnchantBtn();
    base->set_Exp(exp.endExp);
    game::SC_Enchant* reply = game::SC_Enchant::New();
    reply->enchanted_card = base->get_Handle();
    game::EnchantScreen::get_Instance()->OnRecvEnchant(reply);
    // Stops inside the first 0.3 s of the fill, so the animated copy is still at level 5 when the
    // cover is tapped.
    Play(0.1);
    ASSERT_EQ(tap->get_CurStep(), eEnchantStep::SELECT_COMPLETE);
    tap->OnClickScreenCover();
    EXPECT_EQ(tap->get_CurStep(), eEnchantStep::BASE_SELECT);
    EXPECT_TRUE(effectObj->get_activeSelf());
    EXPECT_EQ(testsupport::LabelText(tap->m_CardLvUpEffect->m_LvLabel.Get()), "7") << "one effect, the final level";
    // Two more seconds would have been enough for the whole 1.8 s fill. The copy still being at
    // level 5 shows that the tap ended the fill, while the effect already shows the final level.
    Play(2.0);
    EXPECT_EQ(tap->m_PerformCard->get_Lv(), 5) << "the fill stopped";
}

// Each row: the plus-bonus material's rate and the base card's rises from the server; whether the
// popup opens, with which picture and text.
TEST_F(EnchantTab, ThePlusBonusResultShowsWhatRose)
{
    struct Case
    {
        const char* what;
        // Decides whether the popup opens at all: with a rate of 0 it stays shut even though the
        // card's values rose.
        int32_t bonusRate;
        // The counts set on the base after the click. The base is new in each case, so the count
        // set is also the rise the popup has to show.
        uint16_t tecRise, spdRise;
        bool opens, success;
        const char* text;
    };
    const Case cases[] = {
        {"two rises", 30, 2, 1, true, true, "ui_ch_array_tec +2 ui_ch_array_spd +1"},
        {"no rise", 30, 0, 0, true, false, ""},
        {"no chance taken", 0, 2, 1, false, false, ""},
    };
    int64_t handle = 60;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        base = Held(++handle, 30101, 5);
        // The row id is made from the base's handle (31061, then 31063, then 31065), so each case
        // has its own row and bonus rate.
        const int32_t matId = static_cast<int32_t>(31000 + handle);
        Row(matId, eChElement::wind, 0, 3)->set_Ch_Bonus_Rate(c.bonusRate);
        InvenCard* mat = Held(++handle, matId);
        Open();
        KestoEngine::GameObject* popupObj = NewObject("PlusBonusResult");
        popupObj->SetActive(false);
        auto* popup = popupObj->AddComponent<game::PlusBonusResultEffectBehaviour>();
        popup->m_SuccessObj = NewObject("Success", popupObj);
        popup->m_FailObj = NewObject("Fail", popupObj);
        popup->m_ValueLabel = NewObject("Value", popupObj)->AddComponent<zunda::UILabel>();
        tap->m_PlusBonusResultEffect = popup;
        ChooseBase(base);
        tap->PutInMat([&] {
            auto* entry = NewObject("Loose")->AddComponent<game::CardListUIContent>();
            entry->set_CardInfo(mat);
            return entry;
        }());
        tap->OnClickEnchantBtn();
        // Changed between the click and the reply, the same order as the level-up tests use: the
        // card is updated first and the reply then starts the result.
        base->set_TECPlusCnt(c.tecRise);
        base->set_SPDPlusCnt(c.spdRise);
        game::SC_Enchant* reply = game::SC_Enchant::New();
        reply->enchanted_card = base->get_Handle();
        game::EnchantScreen::get_Instance()->OnRecvEnchant(reply);
        Play(2.0);
        ASSERT_EQ(tap->get_CurStep(), eEnchantStep::BASE_SELECT);
        EXPECT_EQ(popupObj->get_activeSelf(), c.opens);
        if (c.opens)
        {
            // The popup's main object is the picture it chose. With a chance taken but nothing
            // risen, it opens with the fail picture.
            EXPECT_EQ(popup->m_MainObj.Get(), c.success ? popup->m_SuccessObj.Get() : popup->m_FailObj.Get());
            EXPECT_EQ(testsupport::LabelText(popup->m_ValueLabel.Get()), c.text);
        }
        tap->get_gameObject()->SetActive(false);
    }
}

TEST_F(EnchantTab, MaterialsFlyOneAfterAnotherAndTheFirstArrivalPlaysTheBaseEffects)
{
    for (double fps : {30.0, 144.0})
    {
        SCOPED_TRACE(fps);
        Open();
        KestoEngine::GameObject* stop = NewObject("Stop");
        KestoEngine::GameObject* destination = NewObject("Destination");
        for (int i = 0; i < 3; ++i)
        {
            KestoEngine::GameObject* obj = Slot(i)->get_gameObject();
            // The tween is put on the slot before the flight behaviour and left disabled, so that
            // it does not run before the performance starts.
            obj->AddComponent<zunda::TweenTransform>()->set_enabled(false);
            auto* flight = obj->AddComponent<game::EnchantMatPerfomBehaviour>();
            flight->m_StopTrans = stop->get_transform();
            flight->m_DestinationTrans = destination->get_transform();
        }
        KestoEngine::GameObject* effects = NewObject("BaseEffects");
        auto* baseEffects = effects->AddComponent<game::EnchantBasePerfomBehaviour>();
        auto* pulse = NewObject("Pulse", effects)->AddComponent<zunda::TweenScale>();
        // Disabled at first, so the frame in which it is found enabled marks the start of the base
        // effects.
        pulse->set_enabled(false);
        baseEffects->m_1stTweeners = game::EnchantBasePerfomBehaviour::TweenList::New();
        baseEffects->m_1stTweeners->Add(pulse);
        tap->m_BaseEnchantEffects = baseEffects;
        // Open has already run Start, but before the flights and the base effects were attached.
        // Running it again gives the tab a start with them in place.
        tap->Start();
        ChooseBase(base);
        for (int i = 0; i < 3; ++i)
            Tap(mats[i]);
        tap->OnClickEnchantBtn();
        game::SC_Enchant* reply = game::SC_Enchant::New();
        reply->enchanted_card = base->get_Handle();
        game::EnchantScreen::get_Instance()->OnRecvEnchant(reply);
        // When each material reached the base card, from the reply.
        std::vector<double> arrived(3, -1.0);
        double now = 0;
        int pingPong = -1;
        while (now < 1.5)
        {
            Play(1.0 / fps, fps);
            now += 1.0 / fps;
            // A material has arrived when its slot's object goes inactive.
            for (int i = 0; i < 3; ++i)
                if (arrived[i] < 0 && !Slot(i)->get_gameObject()->get_activeSelf())
                    arrived[i] = now;
            if (pingPong < 0 && pulse->get_enabled())
                pingPong = pulse->pingPongCount;
        }
        const double frame = 1.0 / fps;
        // Expected at 0.90, 0.95 and 1.00 s. Three frames are 0.1 s at 30 fps, wider than the 0.05
        // s between materials, but about 0.02 s at 144 fps, so it is the faster pass that really
        // tells the arrivals apart.
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(arrived[i], 0.5 + 0.2 + 0.2 + 0.05 * i, 3 * frame) << "material " << i;
        EXPECT_EQ(pingPong, 3) << "the base effects ping-pong once per material";
        EXPECT_EQ(tap->get_CurStep(), eEnchantStep::SELECT_COMPLETE) << "the result waits for the base effects";
        // The test wires tweens for the first set of base effects alone, so it reports the end of
        // the second set itself. Until then the tab stays in SELECT_COMPLETE, however much time
        // passes.
        baseEffects->On2ndFinished();
        Play(1.0, fps);
        EXPECT_EQ(tap->get_CurStep(), eEnchantStep::BASE_SELECT);
        tap->get_gameObject()->SetActive(false);
    }
}
} // namespace
