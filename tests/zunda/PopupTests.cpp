// The popup list: the items it lays out when opened, their colliders, where it opens, the keys, the
// highlight, what it reports and localizes, and that nothing of it is left once closed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Utilities/PlayerPrefs.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h"
#include "scripting-api/text/TextAsset.h" // the localization's language assets
#include "tests/Support/TestAtlas.h"
#include "tests/zunda/OptionProbe.h"
#include "tests/zunda/TestFonts.h"
#include "tests/zunda/TouchWorld.h"
#include "zunda/LanguageSelection.h"
#include "zunda/Localization.h"
#include "zunda/UIAtlas.h"
#include "zunda/UILabel.h"
#include "zunda/UIPopupList.h"
#include "zunda/UIRoot.h"

namespace zundatest
{
namespace
{
using KestoEngine::GameObject;
using KestoEngine::KeyCode;
using KestoEngine::Vector3;
using Lines = std::vector<std::string>;
using zunda::UIPopupList;

// Each test gets a fresh world with one event camera, a small atlas and a font, and calls the
// popup's handlers such as OnClick, OnKey and OnItemPress directly instead of simulating touches.
// Reports land in OptionProbe, whose lines are static and so shared by every popup of a test.
// NewPopup clears them last, so a test reads only what its newest popup reported after starting.
// Results are then checked on the item labels, the probe's lines and the number of list objects in
// the world.
class ZundaPopups : public TouchWorld
{
protected:
    static void SetUpTestSuite()
    {
        TouchWorld::SetUpTestSuite();
        // Runs once for the suite, after the base set-up and before any test adds a probe or makes
        // a language asset.
        OptionProbe::StaticClass();
        RegisterTextAssetScripting();
    }
    void SetUp() override
    {
        TouchWorld::SetUp();
        ::PlayerPrefs::SetPreferencesFile("");
        ::PlayerPrefs::DeleteAll();
        // The probe's lines and the state behind these resets are static, so they would otherwise
        // carry over from the test before.
        OptionProbe::Clear();
        UIPopupList::ResetForTests();
        zunda::Localization::ResetForTests();
        NewEventCamera("camera", 0);
        // The font has letters only; an item text with digits or signs would need its characters
        // added here.
        font = MakeBoxFont(u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
        atlas = testatlas::MakeAtlas("popup", 64, 64,
                                     {{"bg", {0, 0, 16, 16}, {0, 0, 16, 16}, {255, 255, 255, 255}},
                                      {"hl", {16, 0, 16, 16}, {16, 0, 16, 16}, {0, 255, 0, 255}}});
    }
    void TearDown() override
    {
        // Reset while the test's objects still exist, before the base class takes the world down.
        zunda::Localization::ResetForTests();
        ::PlayerPrefs::DeleteAll();
        TouchWorld::TearDown();
    }
    // A started popup "list" at height y on the screen's one-unit-per-pixel camera, under a panel
    // object, showing a 100 x 20 widget, with items A, B, C and a text label, reporting to a probe.
    UIPopupList* NewPopup(float y = 0.0f, bool animated = false, bool withLabel = true)
    {
        // The panel is the popup's parent, so positions of the opened list can be compared in the
        // same space as the popup's own y.
        GameObject* go = NewObject("list", NewObject("panel"));
        go->get_transform()->set_position(Vector3(0, y, 10));
        KestoEngine::Transform* widget = NewWidget(go, material, 0)->get_transform();
        widget->set_localPosition(Vector3()); // on the popup, not where its object was made
        widget->set_localScale(Vector3(100, 20, 1));
        go->AddComponent<OptionProbe>();
        UIPopupList* popup = go->AddComponent<UIPopupList>();
        popup->atlas = atlas;
        popup->font = font;
        popup->backgroundSprite = Str("bg");
        popup->highlightSprite = Str("hl");
        popup->isAnimated = animated;
        // The probe sits on the popup's own object, which is why the reported lines begin with
        // "list".
        popup->eventReceiver = go;
        for (const char* item : {"A", "B", "C"})
            popup->items->Add(Str(item));
        if (withLabel)
            popup->textLabel = NewObject("shown")->AddComponent<zunda::UILabel>();
        // Everything above is set before this frame end, so the popup starts with its items, label
        // and receiver in place.
        EndOfFrame();
        // Drops whatever was reported during the start, and also the lines of popups made earlier
        // in the same test.
        OptionProbe::Clear();
        return popup;
    }
    // Labels in item order, so index 1 is "B". They are raw pointers into the open list; collect
    // them again after it has been closed and reopened.
    static std::vector<zunda::UILabel*> Items(UIPopupList* popup)
    {
        std::vector<zunda::UILabel*> labels;
        for (int32_t i = 0; i < popup->mLabelList->get_Count(); ++i)
            labels.push_back(popup->mLabelList->get_Item(i).Get());
        return labels;
    }
    // Counts by exact object name over the whole world, not for one popup, so the tests using it
    // keep to a single popup.
    static int DropDownLists()
    {
        std::vector<Object*> objects;
        Object::FindObjectsOfType(ClassID(GameObject), &objects, true);
        int count = 0;
        for (Object* o : objects)
            count += std::string(o->GetName()) == "Drop-down List";
        return count;
    }

    zunda::UIFont* font = nullptr;
    zunda::UIAtlas* atlas = nullptr;
    // Member initializers run when gtest constructs the fixture, after SetUpTestSuite but before
    // SetUp, whereas the font and atlas are filled in by SetUp.
    KestoEngine::Material* material = NewMaterial("widgets");
};

TEST_F(ZundaPopups, OpeningLaysTheItemsOutBelowEachOtherWithFullWidthColliders)
{
    UIPopupList* popup = NewPopup(200);
    popup->OnClick();
    ASSERT_TRUE(popup->get_isOpen());
    const std::vector<zunda::UILabel*> labels = Items(popup);
    ASSERT_EQ(3u, labels.size());
    // The first row starts one padding of 4 below the list's top, and the rows follow 24 apart:
    // -4, -28, -52.
    const float ys[] = {-4, -28, -52};
    for (size_t i = 0; i < labels.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(ys[i], labels[i]->get_cachedTransform()->get_localPosition().y);
        auto* box = static_cast<KestoEngine::BoxCollider*>(labels[i]->get_gameObject()->get_collider());
        ASSERT_NE(nullptr, box);
        const float x = 92.0f; // the popup's own 100 less twice the padding, wider than any item
        // The box is measured in the label's local space, which is scaled by 20, so 92 units
        // become 4.6.
        EXPECT_FLOAT_EQ(x / 20.0f, box->get_size().x);
        // A height of 1.2 is 24 units, the same as the row step. Centred at -0.5, the first box
        // spans -2 to -26 and the second -26 to -50, so the rows touch without a gap or an
        // overlap.
        EXPECT_FLOAT_EQ(1.2f, box->get_size().y);
        EXPECT_FLOAT_EQ(x * 0.5f / 20.0f, box->get_center().x);
        EXPECT_FLOAT_EQ(-0.5f, box->get_center().y);
    }
    EXPECT_EQ("A", labels[0]->get_text()->ToUTF8());
    EXPECT_TRUE(popup->mHighlightedLabel == labels[0]) << "the selection is highlighted";
}

TEST_F(ZundaPopups, AutoOpensAboveInTheLowerHalfOfTheScreenAndBelowInTheUpperHalf)
{
    UIPopupList* lower = NewPopup(-200);
    lower->OnClick();
    // The widget is 20 high and centred on the popup, so its top is at -200 + 10 = -190.
    EXPECT_LT(-190.0f, lower->mChild->get_transform()->get_localPosition().y) << "above the popup's top";
    UIPopupList* upper = NewPopup(200);
    upper->OnClick();
    // The same widget's bottom edge: 200 - 10 = 190.
    EXPECT_FLOAT_EQ(190.0f, upper->mChild->get_transform()->get_localPosition().y)
        << "below: from the bottom of the popup's own widgets";
}

TEST_F(ZundaPopups, ArrowKeysMoveTheChoiceWithinTheListAndEscapeCloses)
{
    UIPopupList* popup = NewPopup(200);
    popup->OnClick();
    popup->OnKey(KeyCode::UpArrow);
    EXPECT_TRUE(OptionProbe::Lines().empty()) << "up on the first item";
    popup->OnKey(KeyCode::DownArrow);
    popup->OnKey(KeyCode::DownArrow);
    popup->OnKey(KeyCode::DownArrow);
    // Four key presses give two lines: up on A and the third down, on C, leave the choice as it is
    // and report nothing.
    EXPECT_EQ(OptionProbe::Lines(), (Lines{"list OnSelectionChange B", "list OnSelectionChange C"}))
        << "down on the last item does nothing";
    // The arrows alone change the selection and the shown text; no press or confirming key was
    // needed.
    EXPECT_EQ("C", popup->textLabel->get_text()->ToUTF8());
    popup->OnKey(KeyCode::Escape);
    EXPECT_FALSE(popup->get_isOpen());
    // The list's object is counted only after the frame has ended, as closing need not remove it
    // at once.
    EndOfFrame();
    EXPECT_EQ(0, DropDownLists()) << "a closed popup owns no child object";
}

TEST_F(ZundaPopups, AnAnimatedListFadesOutAndIsGoneAfterItsAnimation)
{
    UIPopupList* popup = NewPopup(200, true);
    popup->OnClick();
    EXPECT_EQ(1, DropDownLists());
    popup->OnSelect(false);
    EXPECT_FALSE(popup->get_isOpen()) << "closed at once";
    // The two steps bracket the fade: it must outlast the first 0.1 and be over by the second. A
    // changed fade time would need other steps here.
    Frame(0.1);
    EXPECT_EQ(1, DropDownLists()) << "still fading";
    Frame(0.1);
    EXPECT_EQ(0, DropDownLists());
}

TEST_F(ZundaPopups, ALabelStillSlidingInTakesNoHighlight)
{
    UIPopupList* popup = NewPopup(200, true);
    popup->OnClick();
    const std::vector<zunda::UILabel*> labels = Items(popup);
    // No frame has passed since the click, so the label is still on its way and the highlight
    // stays on A.
    popup->OnItemHover(labels[1]->get_gameObject(), true);
    EXPECT_TRUE(popup->mHighlightedLabel == labels[0]);
    // Enough frames for the slide to finish; the same hover then succeeds.
    for (int frame = 0; frame < 20; ++frame)
        Frame();
    popup->OnItemHover(labels[1]->get_gameObject(), true);
    EXPECT_TRUE(popup->mHighlightedLabel == labels[1]) << "in place, it takes the highlight";
}

TEST_F(ZundaPopups, APressOnAnItemSelectsItsKeyAndWithoutALabelEveryChoiceIsReported)
{
    UIPopupList* popup = NewPopup(200, false, false);
    popup->OnClick();
    const std::vector<zunda::UILabel*> labels = Items(popup);
    popup->OnItemPress(labels[1]->get_gameObject(), true);
    // B is already selected by the press, yet it is reported again because this popup has no text
    // label.
    popup->set_selection(Str("B"));
    EXPECT_EQ(OptionProbe::Lines(), (Lines{"list OnSelectionChange B", "list OnSelectionChange B"}));

    // Making this popup clears the probe, so the two lines above do not count in the check below.
    UIPopupList* labelled = NewPopup(200);
    labelled->set_selection(Str("A"));
    EXPECT_TRUE(OptionProbe::Lines().empty()) << "the current value again reports nothing";
}

TEST_F(ZundaPopups, WithoutAnAtlasFontOrItemsAClickOnlyCloses)
{
    UIPopupList* popup = NewPopup(200);
    popup->atlas = nullptr;
    popup->OnClick();
    EXPECT_FALSE(popup->get_isOpen());
    // The atlas is put back so that the second click is stopped by the empty item list alone.
    popup->atlas = atlas;
    popup->items->Clear();
    popup->OnClick();
    EXPECT_FALSE(popup->get_isOpen());
    EndOfFrame();
    EXPECT_EQ(0, DropDownLists());
}

TEST_F(ZundaPopups, LocalizedItemsShowTheirTextsAndReportTheirKeys)
{
    GameObject* root = NewObject("root");
    root->AddComponent<zunda::UIRoot>();
    GameObject* locObject = NewObject("loc");
    // The object stays inactive until its languages are filled in, so the component first wakes
    // with them present.
    locObject->SetActive(false);
    zunda::Localization* loc = locObject->AddComponent<zunda::Localization>();
    loc->languages = zunda::Localization::AssetArray::New(1);
    loc->languages->Data()[0] = NewTextAsset("English", "A = Alpha\nB = Beta\nC = Gamma\n");
    locObject->SetActive(true);

    UIPopupList* popup = NewPopup(200);
    popup->isLocalized = true;
    popup->OnClick();
    const std::vector<zunda::UILabel*> labels = Items(popup);
    EXPECT_EQ("Beta", labels[1]->get_text()->ToUTF8());
    // The press is made on the label reading "Beta", but the receiver gets the key "B"; only the
    // text label shows the translation.
    popup->OnItemPress(labels[1]->get_gameObject(), true);
    EXPECT_EQ(OptionProbe::Lines(), (Lines{"list OnSelectionChange B"}));
    EXPECT_EQ("Beta", popup->textLabel->get_text()->ToUTF8());
}
TEST_F(ZundaPopups, ALanguageSelectionListsTheLanguagesAndSwitchesToTheChosenOne)
{
    GameObject* locObject = NewObject("loc");
    locObject->SetActive(false);
    zunda::Localization* loc = locObject->AddComponent<zunda::Localization>();
    loc->languages = zunda::Localization::AssetArray::New(3);
    loc->languages->Data()[0] = NewTextAsset("English", "A = Alpha\n");
    // Slot 1 of the three is left unset, which is the missing language the list must skip.
    loc->languages->Data()[2] = NewTextAsset("French", "A = Alpha fr\n");
    locObject->SetActive(true);

    GameObject* go = NewObject("languages");
    // This popup has no atlas, font or items of its own: it is never opened, and its items come
    // from the LanguageSelection added beside it.
    UIPopupList* popup = go->AddComponent<UIPopupList>();
    popup->textLabel = NewObject("shown")->AddComponent<zunda::UILabel>();
    go->AddComponent<zunda::LanguageSelection>();
    EndOfFrame();
    ASSERT_EQ(2, popup->items->get_Count()) << "the missing language is left out";
    EXPECT_EQ("English", popup->items->get_Item(0)->ToUTF8());
    EXPECT_EQ("French", popup->items->get_Item(1)->ToUTF8());
    EXPECT_EQ("English", popup->get_selection()->ToUTF8());
    popup->set_selection(Str("French"));
    EXPECT_EQ("French", loc->get_currentLanguage()->ToUTF8());
    // The text differs between the two assets, so this shows that the French entries are in use
    // and not just that the language's name changed.
    EXPECT_EQ("Alpha fr", loc->Get(Str("A"))->ToUTF8());
}
} // namespace
} // namespace zundatest
