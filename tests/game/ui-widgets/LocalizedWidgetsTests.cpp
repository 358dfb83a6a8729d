// The game's localizing widgets and small view components: the sprite that shows its language's
// variant, the label that replaces its text tags, the marquee of a label wider than its panel,
// the limit-break points, the object picked by language and the object that goes when disabled.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "Runtime/Input/TimeManager.h"
#include "game/core/NeighbourServices.h"
#include "game/core/OptionManager.h"
#include "game/ui-widgets/controls/LabelScroller.h"
#include "game/ui-widgets/controls/LimitBreakInfoBehaviour.h"
#include "game/ui-widgets/controls/LocalizeObjSelector.h"
#include "game/ui-widgets/controls/UILocalizeSprite.h"
#include "game/ui-widgets/controls/UIStaticLabel.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/Support/TestAtlas.h"
#include "tests/zunda/TestFonts.h"
#include "tests/zunda/ZundaWorld.h"
#include "zunda/UIAtlas.h"

namespace
{
using game::eLanguage;
using KestoEngine::GameObject;
using KestoEngine::Vector3;

// Makes a runtime string from UTF-8, as the widgets take no plain C++ strings.
brask::String* S(const std::string& s)
{
    return brask::String::New(s);
}
// Gives null a readable form, so a missing name or text fails the comparison with a message
// instead of being dereferenced.
std::string Utf8Of(brask::String* s)
{
    return s != nullptr ? s->ToUTF8() : std::string("<null>");
}

// The text table: a key without text reads as the key itself, as the game's text table does.
brask::String* LookUp(brask::String* key)
{
    // The two texts differ in length on purpose: in the box font the English one is 120 units wide
    // and the French one 40, so a change of language decides whether a label overflows its panel.
    static const std::map<std::string, std::map<eLanguage, std::string>> texts = {
        {"ui_start", {{eLanguage::en, "aaaaaaaaaaaa"}, {eLanguage::fr, "aaaa"}}},
    };
    const auto found = texts.find(key->ToUTF8());
    if (found == texts.end())
        return key;
    // The language is read at each lookup, so a label follows SetLanguage as soon as it asks
    // again. A key with no text in that language also reads as itself.
    const auto text = found->second.find(game::OptionManager::get_Instance()->Language);
    return text != found->second.end() ? S(text->second) : key;
}

// The text lookup and the current language are global, so SetUp gives each test the same starting
// point and TearDown puts both back for the tests that follow.
class GameLocalizedWidgets : public zundatest::ZundaWorld
{
protected:
    void SetUp() override
    {
        ZundaWorld::SetUp();
        game::services::SetTextLookup(&LookUp);
        SetLanguage(eLanguage::ko);
        now = 10.0;
        GetTimeManager().SetTime(now);
    }
    void TearDown() override
    {
        game::services::SetTextLookup(nullptr);
        SetLanguage(eLanguage::ko);
        ZundaWorld::TearDown();
    }
    static void ExpectX(float expected, float actual) { EXPECT_NEAR(expected, actual, 1e-3); }
    static void SetLanguage(eLanguage language) { game::OptionManager::get_Instance()->Language = language; }
    // The names decide the outcome of the sprite tests: btn_start has an English and a French
    // variant but no Japanese one, so Japanese has to fall back. The sprites lie side by side, 4
    // units wide, at x 0 to 16.
    zunda::UIAtlas* Atlas()
    {
        std::vector<testatlas::Entry> entries;
        float x = 0;
        for (const char* name :
             {"btn_start", "en_btn_start", "fr_btn_start", "limitBreak_point_sel", "limitBreak_point_dis"})
        {
            entries.push_back({name, KestoEngine::Rect(x, 0, 4, 4), KestoEngine::Rect(x, 0, 4, 4),
                               KestoEngine::Color32(200, 0, 0, 255)});
            x += 4;
        }
        return testatlas::MakeAtlas("names", 32, 8, entries);
    }
    // A panel clipped at centre 0, width 200, and a label of the box font (10 units a glyph) under it.
    template <class L> L* NewClippedLabel(const char* text)
    {
        GameObject* panel = NewObject("panel");
        auto* p = panel->AddComponent<zunda::UIPanel>();
        p->set_clipping(zunda::UIDrawCall::Clipping::HardClip);
        p->set_clipRange(KestoEngine::Vector4(0, 0, 200, 50));
        L* label = NewObject("label", panel)->AddComponent<L>();
        label->set_font(zundatest::MakeBoxFont(u"a"));
        // With a left pivot the text grows to the right from the label's position. Left at the
        // panel's centre, 12 glyphs end at 120, past the clip's right edge at 100, and 4 glyphs
        // end at 40.
        label->set_pivot(zunda::UIWidget::Pivot::Left);
        label->get_transform()->set_localScale(Vector3(20, 20, 1));
        label->set_text(S(text));
        return label;
    }
    // Moves the label so that its line 1 ends at `x` in the panel's space.
    static void EndAt(zunda::UILabel* label, float x)
    {
        // Measures where the line ends now and shifts the label by the difference: a line ending
        // at 110 moves 10 to the right to end at 120.
        const float end = label->CalculateLineEndPos(1, true).x;
        Vector3 p = label->get_transform()->get_localPosition();
        p.x += x - end;
        label->get_transform()->set_localPosition(p);
        // A fatal assertion leaves this helper and not the test that called it, so the test body
        // still carries on after a failure here.
        ASSERT_FLOAT_EQ(x, label->CalculateLineEndPos(1, true).x);
    }
    // Moves the clock and calls Update directly, so the whole `dt` reaches the scroller in one
    // step.
    void Tick(game::LabelScroller* scroller, double dt)
    {
        now += dt;
        GetTimeManager().SetTime(now);
        scroller->Update();
    }

    double now = 0.0;
};

// Korean shows the plain name. Without fullLocalize the other languages here take the "en_"
// variant; with it a language's own prefix is tried first, and Japanese still ends at
// "en_btn_start" because the atlas has no sprite of its own for it.
TEST_F(GameLocalizedWidgets, ALocalizeSpriteShowsItsLanguagesVariant)
{
    struct Case
    {
        eLanguage language;
        bool full;
        const char* shown;
    };
    const Case cases[] = {
        {eLanguage::ko, false, "btn_start"},   {eLanguage::fr, false, "en_btn_start"},
        {eLanguage::fr, true, "fr_btn_start"}, {eLanguage::ja, false, "en_btn_start"},
        {eLanguage::ja, true, "en_btn_start"},
    };
    zunda::UIAtlas* atlas = Atlas();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.shown) + (c.full ? " full" : ""));
        SetLanguage(c.language);
        auto* sprite = NewObject("s")->AddComponent<game::UILocalizeSprite>();
        sprite->set_atlas(atlas);
        sprite->fullLocalize = c.full;
        // The qualified call goes to the base class's setter and past the override, so the plain
        // name is stored without being localized. OnStart then has the work still to do.
        sprite->zunda::UISprite::set_spriteName(S("btn_start")); // as the prefab names it
        sprite->OnStart();
        EXPECT_EQ(c.shown, Utf8Of(sprite->get_spriteName()));
        // The base name is kept beside the shown one, so a later language can be built from it.
        EXPECT_EQ("btn_start", Utf8Of(sprite->mOrgSpriteName.Get()));
    }
}

TEST_F(GameLocalizedWidgets, SettingTheNameKeepsTheBaseAndEveryLanguageChangeStartsFromIt)
{
    auto* sprite = NewObject("s")->AddComponent<game::UILocalizeSprite>();
    sprite->set_atlas(Atlas());
    SetLanguage(eLanguage::fr);
    // Calling through the base pointer has to reach the override as well, or names written by code
    // that knows just the toolkit's sprite would stay unlocalized.
    zunda::UISprite* asSprite = sprite;
    asSprite->set_spriteName(S("btn_start")); // through the toolkit's sprite, as scripts write it
    EXPECT_EQ("en_btn_start", Utf8Of(asSprite->get_spriteName()));
    sprite->fullLocalize = true;
    // Has to rebuild from "btn_start". Starting from the shown "en_btn_start" would put a second
    // prefix in front of the first.
    sprite->OnLocalize();
    EXPECT_EQ("fr_btn_start", Utf8Of(sprite->get_spriteName()));
    // OnLocalize is not called after this change; enabling the object again must be enough to pick
    // up the new language.
    SetLanguage(eLanguage::ko);
    sprite->get_gameObject()->SetActive(false);
    sprite->get_gameObject()->SetActive(true); // enabled again after the change
    EXPECT_EQ("btn_start", Utf8Of(sprite->get_spriteName()));
}

// After the English pass the shown text no longer contains a tag, so the French text can come just
// from the kept source. Characters around a tag stay in place, as the "!" shows.
TEST_F(GameLocalizedWidgets, AStaticLabelReplacesItsTagsAndKeepsTheSourceForTheNextLanguage)
{
    struct Case
    {
        const char* name;
        const char* prefab;
        const char* en;
        const char* fr;
    };
    const Case cases[] = {
        {"no tag", "plain", "plain", "plain"},
        {"a tag with texts", "<@ui_start>!", "aaaaaaaaaaaa!", "aaaa!"},
        {"a tag whose key has no text", "<@ui_missing>", "ui_missing", "ui_missing"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetLanguage(eLanguage::en);
        auto* label = NewObject("l")->AddComponent<game::UIStaticLabel>();
        label->set_text(S(c.prefab));
        label->OnStart();
        EXPECT_EQ(c.en, Utf8Of(label->get_text()));
        SetLanguage(eLanguage::fr);
        label->OnLocalize();
        EXPECT_EQ(c.fr, Utf8Of(label->get_text()));
    }
}

// The line ends at 120 and the panel's edge is at 100, so the label travels 20 to the left in 2 s,
// half of it after the first second. It reaches the end at 2 s, rests for 1 s, and is back at its
// start at 3 s, when the next pass begins.
TEST_F(GameLocalizedWidgets, AMarqueeScrollsTheOverhangInItsDurationRestsAndJumpsBack)
{
    auto* label = NewClippedLabel<zunda::UILabel>("aaaaaaaaaaaa");
    EndAt(label, 120.0f);
    // Taken after EndAt has moved the label, since the marquee scrolls from this position and
    // returns to it.
    const float x0 = label->get_transform()->get_localPosition().x;
    auto* scroller = label->get_gameObject()->AddComponent<game::LabelScroller>();
    scroller->m_Duration = 2.0f;
    scroller->m_Interval = 1.0f;
    scroller->Start();
    ASSERT_TRUE(scroller->m_IsInit);
    ExpectX(x0 - 20, scroller->m_To.x);
    Tick(scroller, 1.0);
    ExpectX(x0 - 10, label->get_transform()->get_localPosition().x);
    Tick(scroller, 1.0);
    ExpectX(x0 - 20, label->get_transform()->get_localPosition().x);
    Tick(scroller, 0.5); // resting at the end
    ExpectX(x0 - 20, label->get_transform()->get_localPosition().x);
    Tick(scroller, 0.5);
    ExpectX(x0, label->get_transform()->get_localPosition().x);
    Tick(scroller, 1.0); // no start delay: scrolling again at once
    ExpectX(x0 - 10, label->get_transform()->get_localPosition().x);

    // Stopped while resting at the end, the label is back at its start.
    Tick(scroller, 1.0);
    Tick(scroller, 0.5);
    // At this point the label stands 20 to the left, so returning to x0 is the work of Stop and
    // not of the next pass.
    scroller->Stop();
    ExpectX(x0, label->get_transform()->get_localPosition().x);
    EXPECT_FALSE(scroller->get_enabled());
}

TEST_F(GameLocalizedWidgets, ALabelThatFitsSwitchesItsMarqueeOff)
{
    auto* label = NewClippedLabel<zunda::UILabel>("aaaaaaaaaa");
    // Ten glyphs ending exactly on the edge at 100 leave no overhang, and this boundary counts as
    // fitting.
    EndAt(label, 100.0f); // the right edge
    auto* scroller = label->get_gameObject()->AddComponent<game::LabelScroller>();
    scroller->Start();
    EXPECT_FALSE(scroller->get_enabled());
    EXPECT_FALSE(scroller->m_IsInit);
    // Without a panel on the parent nothing starts at all.
    auto* lone = NewObject("lone")->AddComponent<zunda::UILabel>();
    auto* idle = lone->get_gameObject()->AddComponent<game::LabelScroller>();
    idle->Play();
    EXPECT_FALSE(idle->m_IsPlaying);
}

// The tag's text is 12 glyphs in English and runs past the edge, so SetIdTag starts the marquee.
// In French it is 4 glyphs, and OnLocalize has to measure again and switch the scroller off.
TEST_F(GameLocalizedWidgets, SetIdTagRestartsTheMarqueeForTheNewTextWidth)
{
    SetLanguage(eLanguage::en);
    auto* label = NewClippedLabel<game::UIStaticLabel>("<@ui_missing>");
    auto* scroller = label->get_gameObject()->AddComponent<game::LabelScroller>();
    scroller->Start();
    EXPECT_FALSE(scroller->m_IsInit) << "a static label's marquee waits for its text";
    label->SetIdTag(S("<@ui_start>")); // 12 glyphs in English
    EXPECT_TRUE(scroller->m_IsPlaying);
    EXPECT_GT(scroller->m_From.x, scroller->m_To.x) << "scrolls left";
    SetLanguage(eLanguage::fr);
    label->OnLocalize(); // 4 glyphs fit
    EXPECT_FALSE(scroller->get_enabled());
}

// The same object goes through all the rows, so going from 2 to 0 also shows that lit points are
// turned off again. A count of 9 lights the five points there are and reaches no further.
TEST_F(GameLocalizedWidgets, TheLimitBreakPointsLightTheFirstCount)
{
    struct Case
    {
        int count;
        const char* lit;
    };
    const Case cases[] = {{2, "11000"}, {0, "00000"}, {9, "11111"}};
    zunda::UIAtlas* atlas = Atlas();
    auto* info = NewObject("points")->AddComponent<game::LimitBreakInfoBehaviour>();
    for (int i = 0; i < 5; ++i)
    {
        auto* point = NewObject("p", info->get_gameObject())->AddComponent<zunda::UISprite>();
        point->set_atlas(atlas);
        info->m_LimitBreakPoints->Add(point);
    }
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.count);
        info->SetLimitBreakCnt(c.count);
        std::string lit;
        // Reads the points in list order as a string of digits: a count of 2 gives "11000". A name
        // other than the lit sprite's reads as 0.
        for (int i = 0; i < 5; ++i)
            lit +=
                Utf8Of(info->m_LimitBreakPoints->get_Item(i)->get_spriteName()) == "limitBreak_point_sel" ? '1' : '0';
        EXPECT_EQ(c.lit, lit);
    }
}

// An object being assigned does not mean that its language shows it: Japanese has one here and
// still shows the English object. The default appears for a language without an object of its own,
// and for French when its slot is empty.
TEST_F(GameLocalizedWidgets, TheSelectorShowsTheLanguagesObjectAndHidesAllWhenDisabled)
{
    struct Case
    {
        eLanguage language;
        bool withFr;
        const char* shown;
    };
    const Case cases[] = {
        {eLanguage::ja, true, "en"}, {eLanguage::xu, true, "default"}, {eLanguage::fr, false, "default"},
        {eLanguage::fr, true, "fr"}, {eLanguage::zh_TW, true, "zhTW"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.shown);
        SetLanguage(c.language);
        GameObject* root = NewObject("selector");
        auto* selector = root->AddComponent<game::LocalizeObjSelector>();
        std::map<std::string, GameObject*> objects;
        // Fills the selector's slot and records the object under its name, so the loops below can
        // check the hidden objects as well as the shown one.
        auto make = [&](const char* name, brask::Ref<GameObject>& slot) {
            slot = objects[name] = NewObject(name, root);
        };
        make("default", selector->defaultObj);
        make("ko", selector->koObj);
        make("en", selector->enObj);
        if (c.withFr)
            make("fr", selector->frObj);
        make("de", selector->deObj);
        make("ja", selector->jaObj);
        make("zhCN", selector->zhCNObj);
        make("zhTW", selector->zhTWObj);
        selector->Localize();
        // Compares all the objects made for the row, so a second one left visible fails too.
        for (const auto& [name, go] : objects)
            EXPECT_EQ(name == c.shown, go->get_activeSelf()) << name;
        selector->OnDisable();
        for (const auto& [name, go] : objects)
            EXPECT_FALSE(go->get_activeSelf()) << name;
    }
}

TEST_F(GameLocalizedWidgets, ALegendTextsObjectGoesWhenItIsDisabled)
{
    GameObject* go = NewObject("legend");
    go->AddComponent<game::LegendTxt>();
    // Keeps hold of the object so that its state can still be asked for after the frame in which
    // it is destroyed.
    brask::GCHandle watch(go);
    go->SetActive(false);
    // The object's removal is complete by the end of the frame, so the check comes after it.
    EndOfFrame();
    EXPECT_FALSE(brask::IsAlive(static_cast<GameObject*>(watch.Target())));
}
} // namespace
