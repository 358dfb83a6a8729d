// The buff and element icons on a match card's effects, over the "Battle" tree's cards: the icon
// form by owner and skill type, the activation count of count-limited skills and the detailed
// entry's description by the deciding skill's buff check.
#include <gtest/gtest.h>

#include "game/battle-ui/BattleBuffSkillIcon.h"
#include "game/battle-ui/BattleBuffSkillIcon2.h"
#include "game/battle-ui/CElementIcon.h"
#include "tests/game/match/TurnWorld.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace matchscene_test
{
namespace
{
using KGameObject = KestoEngine::GameObject;

// Both icon components sit on one holder and share their sprites and labels, so a widget shows
// what the last call on either component wrote. `owner` is the card an effect comes from and
// `shown` another card of the same side; keeping them apart lets a test tell the effect's owner
// from the card the entry is opened for.
class BuffIcons : public TurnWorld
{
protected:
    void SetUp() override
    {
        // The base world comes first: the two cards read at the end of this method are taken from
        // its views.
        TurnWorld::SetUp();
        holder = KGameObject::New(brask::String::New("Icons"));
        compact = holder->AddComponent<BattleBuffSkillIcon>();
        detailed = holder->AddComponent<BattleBuffSkillIcon2>();
        compact->SprBG = detailed->SprBG = Sprite("SprBG");
        compact->SprBuffIcon = detailed->SprBuffIcon = Sprite("SprBuffIcon");
        compact->SprSkillIcon = detailed->SprSkillIcon = Sprite("SprSkillIcon");
        compact->SprItemIcon = detailed->SprItemIcon = Sprite("SprItemIcon");
        compact->SprSystemIcon = detailed->SprSystemIcon = Sprite("SprSystemIcon");
        compact->LabelAddCount = detailed->LabelAddCount = Label("LabelAddCount");
        compact->LabelActiveCount = detailed->LabelActiveCount = Label("LabelActiveCount");
        // The name and the description belong to the detailed entry alone, so these two labels are
        // not shared with the compact icon.
        detailed->LabelName = Label("LabelName");
        detailed->LabelDesc = Label("LabelDesc");
        owner = View(user, 1)->m_CardInfo.Get();
        shown = View(user, 2)->m_CardInfo.Get();
    }
    void TearDown() override
    {
        // The widgets are children of the holder, so it is removed as one tree, and before the
        // base world it was built in is torn down.
        KestoEngine::Object::DestroyImmediate(holder, false);
        TurnWorld::TearDown();
    }
    zunda::UISprite* Sprite(const char* name)
    {
        KGameObject* go = KGameObject::New(brask::String::New(name));
        go->get_transform()->set_parent(holder->get_transform());
        return go->AddComponent<zunda::UISprite>();
    }
    zunda::UILabel* Label(const char* name)
    {
        KGameObject* go = KGameObject::New(brask::String::New(name));
        go->get_transform()->set_parent(holder->get_transform());
        return go->AddComponent<zunda::UILabel>();
    }
    // A skill row of that type and effect owned by `owner` (held by it when `held`).
    SKCardEffect* EffectOf(int32_t id, eSkType type, bool held, eSKEFFECT kind = eSKEFFECT::SK_Eff_IncHP)
    {
        Skill* skill = world->AddSkill(id, 0.0f, 0.0f, 0.0f);
        skill->set_Sk_Type(type);
        skill->set_Sk_icon(brask::String::New("icon_" + std::to_string(id)));
        // The {0} is where the description's value goes: 12.5 gives "desc 12.5".
        skill->set_Sk_de_id(brask::String::New("desc {0}"));
        // Holding a skill means that the owner's row names it as its main skill. The row outlives
        // the call, so a later call with `held` false leaves the earlier id in place.
        if (held)
            RowOf(owner)->set_Skill_Main_ID(id);
        SKCardEffect* e = SKCardEffect::New();
        e->SkillId = id;
        e->eSkillEffect = kind;
        e->EffectOwnCard = owner;
        // Shows up as the first number of the activation count, the 2 of "2[C4C4C4]/5".
        e->EffectCount = 2;
        e->LivedATB = 100;
        return e;
    }
    // Reads the object's own active flag, so an icon counts as hidden when its object is switched
    // off, whatever its parent's state.
    static bool Shown(zunda::UISprite* sprite) { return sprite->get_gameObject()->get_activeSelf(); }
    static std::string Text(zunda::UILabel* label) { return label->get_text()->ToUTF8(); }

    KGameObject* holder = nullptr;
    BattleBuffSkillIcon* compact = nullptr;
    BattleBuffSkillIcon2* detailed = nullptr;
    Card* owner = nullptr;
    Card* shown = nullptr;
};

// Ownership is asked before the type: a system or item skill gets its special icon just when the
// owner does not hold it as its main skill. Of the three forms (framed, system, item) exactly one
// is expected in each case.
TEST_F(BuffIcons, TheOwnersOwnSkillShowsFramedWhateverItsTypeElseTheTypeChoosesTheIcon)
{
    struct Case
    {
        const char* what;
        eSkType type;
        bool held;
        bool framed, system, item;
    };
    const Case cases[] = {
        {"held system skill", eSkType::system, true, true, false, false},
        {"held item skill", eSkType::item, true, true, false, false},
        {"system skill", eSkType::system, false, false, true, false},
        {"item skill", eSkType::item, false, false, false, true},
        {"another card's active skill", eSkType::active, false, true, false, false},
    };
    // Raised before each use, so the cases run on separate rows 8101 to 8105 and no type or icon
    // name carries over.
    int32_t id = 8100;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SKCardEffect* e = EffectOf(++id, c.type, c.held);
        // EffectOf writes the main skill for a held one and never clears it. Without this line the
        // third case would start with 8102, the second case's skill, still in the owner's row.
        RowOf(owner)->set_Skill_Main_ID(c.held ? id : 0);
        world->AddItem(77, 1, 1, 0)->set_It_Icon_image(brask::String::New("stone_77"));
        // Set in each case, also where no item icon is expected, which shows that the skill's type
        // brings the item icon up and not the mere presence of an item id.
        e->ItemID = 77;
        // Moved away first, so that the (0, 0, 0.1) expected below can come only from the call
        // itself.
        compact->SprSystemIcon->get_transform()->set_localPosition(KestoEngine::Vector3(5, 5, 5));
        compact->SetBattleBuffSkillIcon(e, false);
        // The background and the skill icon form the frame and must switch together.
        EXPECT_EQ(Shown(compact->SprBG.Get()), c.framed);
        EXPECT_EQ(Shown(compact->SprSkillIcon.Get()), c.framed);
        EXPECT_EQ(Shown(compact->SprSystemIcon.Get()), c.system);
        EXPECT_EQ(Shown(compact->SprItemIcon.Get()), c.item);
        if (c.framed)
        {
            EXPECT_EQ(compact->SprSkillIcon->get_spriteName()->ToUTF8(), "icon_" + std::to_string(id));
        }
        if (c.system)
        {
            EXPECT_EQ(compact->SprSystemIcon->get_spriteName()->ToUTF8(), "icon_" + std::to_string(id));
            EXPECT_EQ(compact->SprSystemIcon->get_transform()->get_localPosition(), KestoEngine::Vector3(0, 0, 0.1f));
        }
        if (c.item)
        {
            EXPECT_EQ(compact->SprItemIcon->get_spriteName()->ToUTF8(), "stone_77");
        }
        EXPECT_EQ(compact->SprBuffIcon->get_spriteName()->ToUTF8(), "skillcon_buff");
    }
}

// The two labels are independent: the row's condition decides the activation count, the row's
// addon the stack. The second case has both, the first only the count and the third neither.
TEST_F(BuffIcons, OnlyACountLimitedSkillShowsItsActivationCountAndOnlyAStackingOneItsStack)
{
    struct Case
    {
        const char* what;
        eSKCONDITION condition;
        int32_t addon;
        const char* active;
        const char* stack;
    };
    const Case cases[] = {
        {"count kept", eSKCONDITION::SK_Con_ActiveCountMaintain, 0, "2[C4C4C4]/5", ""},
        {"count executed", eSKCONDITION::SK_Con_ActiveCountExecute, 1, "2[C4C4C4]/5", "3"},
        {"neither", eSKCONDITION::SK_Con_ActivePass, 0, "", ""},
    };
    int32_t id = 8200;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SKCardEffect* e = EffectOf(++id, eSkType::active, false, eSKEFFECT::SK_Eff_DecHP);
        // EffectOf has already put the row into the skill table, so the lookup returns that same
        // row and the changes below reach what the icon reads.
        Skill* skill = TableHolders::GetSkill(id);
        (*skill->get_SkSkConditionInfoList())[0]->set_Sk_condition(static_cast<int32_t>(c.condition));
        // The limit is given to each case, even the one that shows no count, so the condition
        // alone makes the difference. With 2 activations the text is 2, a colour code, then /5.
        skill->set_Sk_Count(5);
        skill->set_Sk_skill_addon(c.addon);
        // Likewise given to each case: where the addon is 0, the stack of 3 must stay unseen.
        e->AddOnCount = 3;
        // A leftover text proves that a skill without a count clears the label instead of leaving
        // it. The stack label gets the same proof from the case order: the second case leaves "3"
        // there and the third expects it empty.
        compact->LabelActiveCount->set_text(brask::String::New("old"));
        compact->SetBattleBuffSkillIcon(e, true);
        EXPECT_EQ(Text(compact->LabelActiveCount.Get()), c.active);
        EXPECT_EQ(Text(compact->LabelAddCount.Get()), c.stack);
        EXPECT_EQ(compact->SprBuffIcon->get_spriteName()->ToUTF8(), "skillcon_debuff");
    }
}

TEST_F(BuffIcons, TheDescriptionFollowsTheDecidingSkillsBuffCheck)
{
    struct Case
    {
        int32_t check;
        const char* desc;
    };
    // 0: the live value on the shown card (two decimals); 1: the value at the effect's levels
    // (the row's value 0 at any level); 2: none.
    const Case cases[] = {{0, "desc 12.5"}, {1, "desc 0"}, {2, ""}};
    int32_t id = 8300;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.check);
        SKCardEffect* e = EffectOf(++id, eSkType::active, false, eSKEFFECT::SK_Eff_IncAtk);
        Skill* skill = TableHolders::GetSkill(id);
        (*skill->get_SkEffectInfoList())[0]->set_Sk_Effect(static_cast<int32_t>(eSKEFFECT::SK_Eff_IncAtk));
        skill->set_Sk_buff_check(c.check);
        skill->set_Sk_na_id(brask::String::New("[FF351A]Name"));
        // Shown as "12.5" and not "12.50": the two decimals are an upper bound, without trailing
        // zeros.
        e->EffectValue = 12.5f;
        // The live value is read from the card the entry is opened for, so the effect has to be in
        // that card's list and not just be passed to the call.
        shown->ListSKEffect->Add(e);
        detailed->SetBattleBuffSkillIcon(shown, e, false);
        EXPECT_EQ(Text(detailed->LabelDesc.Get()), c.desc);
        // The name is expected with each buff check, also with 2, which empties the description
        // alone.
        EXPECT_EQ(Text(detailed->LabelName.Get()), "Name") << "without its colour codes";
        EXPECT_EQ(detailed->m_CardInfo.Get(), shown);
        // Taken off again so that the next case's card carries one attack effect and not a growing
        // pile whose values could mix.
        shown->ListSKEffect->Remove(e);
    }
}

// The element and the flag are both given or both left out here; the values are compared right
// after construction, before any other call touches the icon.
TEST_F(BuffIcons, AnElementIconIsZeroWithoutArgumentsElseItsElementAndFlag)
{
    CElementIcon* none = CElementIcon::New();
    EXPECT_EQ(static_cast<int>(none->element), 0);
    EXPECT_FALSE(none->bEnable);
    CElementIcon* lit = CElementIcon::New(eChElement::fire, true);
    EXPECT_EQ(lit->element, eChElement::fire);
    EXPECT_TRUE(lit->bEnable);
}
} // namespace
} // namespace matchscene_test
