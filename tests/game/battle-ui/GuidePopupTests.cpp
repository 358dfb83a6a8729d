// The in-match guide on its prefab tree made in a running world over the "Battle" tree: the
// pages and their pictures (those the content stores), the don't-show-again box and the closing that destroys the
// popup.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Runtime/Utilities/PlayerPrefs.h"
#include "game/battle-ui/BattleGuidePopup.h"
#include "game/battle-ui/PopupPanelManager.h"
#include "game/core/ResourceLoadAssetCheck.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "tests/game/battle-ui/ActionWorld.h"
#include "tests/game/match/RuntimeBattleMaker.h"
#include "tools/content/AtlasBundles.h"
#include "tools/content/MatchEndTree.h"
#include "zunda/UICheckbox.h"
#include "zunda/UILabel.h"
#include "zunda/UITexture.h"

namespace actionworld
{
namespace
{
// Drives the guide popup inside a live battle world and reads its state back through the page
// label and the picture name its texture asks for. The fixture builds the popup tree under the
// manager's guide parent and enters it as the manager's cached popup, so page clicks, the checkbox
// and closing act on the object the manager knows. Closing destroys that object, so a test that
// goes on afterwards has to build and register another. The picture tests compare names and texels
// with the content tool's own list and use no popup state.
class GuidePopup : public ActionWorld
{
protected:
    void SetUp() override
    {
        ::PlayerPrefs::DeleteAll();
        // The base world has to stand before the next lines, which read the manager singleton and
        // its parent transforms.
        ActionWorld::SetUp();
        popups = PopupPanelManager::get_Instance();
        holder = maker.Object("GuideHolder", popups->m_ParentGuidePopup->get_gameObject(), false);
        guide = content::GuidePopup(maker, holder);
        // Parent and holder are switched on once the tree under them is complete, so the popup
        // does not go live half built.
        popups->m_ParentGuidePopup->get_gameObject()->SetActive(true);
        holder->SetActive(true);
        popups->m_BattleGuidePopup = guide;
    }
    void TearDown() override
    {
        ::PlayerPrefs::DeleteAll();
        // Preferences are wiped before the world goes, so a tick saved by closing the guide does
        // not reach the next test.
        ActionWorld::TearDown();
    }
    // The picture the page's texture waits for.
    std::string Picture() const
    {
        // The load check holds the requested file name, so a test can compare pictures without
        // waiting for one to load. A missing component fails the comparison instead of
        // dereferencing null.
        auto* check = guide->m_TexGuide->get_gameObject()->GetComponent<ResourceLoadAssetCheck>();
        return check != nullptr ? check->get_LoadFileName()->ToUTF8() : std::string();
    }
    std::string Page() const { return guide->m_LabelCurPage->get_text()->ToUTF8(); }

    PopupPanelManager* popups = nullptr;
    BattleGuidePopup* guide = nullptr;
    brask::Ref<KestoEngine::GameObject> holder;
    matchscene_test::RuntimeBattleMaker maker;
};

TEST_F(GuidePopup, ThePicturesOfPagesOneToFiveEndInZeroOneToZeroFiveAndTheContentHasThem)
{
    std::set<std::string> stored;
    for (const content::CardPictureSpec& picture : content::GuidePictures())
        stored.insert(picture.name);
    // A set drops duplicates, so a size of ten also proves that no two pictures share a name.
    EXPECT_EQ(stored.size(), 10u) << "five pages in two forms";
    for (int page = 0; page < 5; ++page)
    {
        const std::string name = BattleGuidePopup::GetGuideSprName(page)->ToUTF8();
        EXPECT_EQ(stored.count(name), 1u) << "the content stores the page's picture " << name;
        EXPECT_EQ(stored.count("en_" + name), 1u) << "and its English form";
        // Pages count from zero and pictures from one: page 0 must end in "01", page 4 in "05".
        const std::string end = "0" + std::to_string(page + 1);
        // A name shorter than the ending would make the unsigned subtraction below wrap around, so
        // the test stops here first.
        ASSERT_GE(name.size(), end.size());
        EXPECT_EQ(name.substr(name.size() - end.size()), end) << name;
        EXPECT_NE(name.find("GuidePopup_"), std::string::npos) << name;
    }
}

// A page is no flat colour: a pitch's lines cross it (outline, halfway line, centre circle,
// penalty boxes) and leave the grass between them.
TEST(GuidePictures, EachPageDrawsAPitchsLinesOverItsColour)
{
    for (const content::CardPictureSpec& picture : content::GuidePictures())
        EXPECT_TRUE(picture.pitch && picture.opaqueColumns == picture.width) << picture.name;
    // The points are worked out for this size. The circle's radius is 160 * 0.16, cut to 25, so
    // its right edge is at x = 169; the pitch's margin is 160 * 0.08, cut to 12. The point at x =
    // 154 therefore lies inside the circle, and (2, 2) lies outside the pitch.
    constexpr int w = 288, h = 160;
    const struct
    {
        int x, y;
        bool line;
        const char* where;
    } cases[] = {
        {w / 2, h / 4, true, "the halfway line"},
        {w / 2 + static_cast<int>(h * 0.16f), h / 2, true, "the centre circle's right edge"},
        {static_cast<int>(h * 0.08f), h / 2, true, "the left goal line"},
        {w / 4, static_cast<int>(h * 0.08f), true, "the bottom touch line"},
        {w / 4, h / 4, false, "the grass of the left half"},
        {w / 2 + 10, h / 2, false, "the grass inside the centre circle"},
        {2, 2, false, "the margin outside the pitch"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(content::PitchLineTexel(c.x, c.y, w, h), c.line) << c.where;
}

TEST_F(GuidePopup, ThePagesStopAtTheFirstAndTheLastAndReloadTheSamePicture)
{
    EXPECT_EQ(Page(), "1");
    EXPECT_EQ(guide->m_LabelTotalPage->get_text()->ToUTF8(), "5");
    const std::string first = BattleGuidePopup::GetGuideSprName(0)->ToUTF8();
    EXPECT_EQ(Picture(), first);
    guide->LeftPageBtnClick();
    EXPECT_EQ(Page(), "1") << "no page before the first";
    EXPECT_EQ(Picture(), first);
    // Four clicks lead from page 1 to page 5; the other two must leave the page and its picture as
    // they are.
    for (int i = 0; i < 6; ++i)
        guide->RightPageBtnClick();
    EXPECT_EQ(Page(), "5") << "no page after the last";
    EXPECT_EQ(guide->m_nCurPage, 4);
    EXPECT_EQ(Picture(), BattleGuidePopup::GetGuideSprName(4)->ToUTF8());
    guide->LeftPageBtnClick();
    EXPECT_EQ(Page(), "4");
}

TEST_F(GuidePopup, ClosingWithTheBoxTickedHidesTheGuideButtonAndTheNextOpeningStartsAtPageOne)
{
    struct Case
    {
        const char* what;
        bool ticked;
    };
    const Case cases[] = {{"ticked", true}, {"unticked", false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The ticked case hides the guide button, so each case shows it again before looking at
        // what closing does to it.
        popups->ShowGuideBtn(true);
        // The box is set before OnActivate, so the saved value checked below also shows that
        // activation keeps the tick.
        guide->m_DontShowBtn->set_isChecked(c.ticked);
        guide->OnActivate();
        // Leaves page 1, so that finding page index 0 after the next opening means something.
        guide->RightPageBtnClick();
        KestoEngine::GameObject* object = guide->get_gameObject();
        guide->CloseBtnClick();
        // The default of -1 tells a key that was not written from a saved 0.
        EXPECT_EQ(KestoEngine::PlayerPrefs::GetInt(brask::String::New(PopupPanelManager::c_SaveGuidePopup), -1),
                  c.ticked ? 1 : 0);
        EXPECT_EQ(popups->m_ParentGuide->get_gameObject()->get_activeSelf(), !c.ticked);
        EXPECT_FALSE(popups->m_ParentGuidePopup->get_gameObject()->get_activeSelf());
        EXPECT_EQ(popups->m_BattleGuidePopup.Get(), nullptr) << "the manager's cache is cleared";
        // The cache is empty as soon as the close returns, but the object is checked a frame
        // later, when the destruction has been carried out.
        Tick();
        EXPECT_FALSE(brask::IsAlive(object)) << "destroyed";
        // The next opening makes a new popup at page 1.
        popups->ShowGuideBtn(true);
        // With the cache empty, the button has to make a popup rather than show the old one.
        popups->GuideBtnClick();
        ASSERT_NE(popups->m_BattleGuidePopup.Get(), nullptr);
        EXPECT_EQ(popups->m_BattleGuidePopup->m_nCurPage, 0);
        // The rest of the cases on the tree's own popup again.
        KestoEngine::Object::DestroyImmediate(popups->get_BattleGuidePopupObject(), false);
        popups->set_BattleGuidePopup(nullptr);
        holder = maker.Object("GuideHolder", popups->m_ParentGuidePopup->get_gameObject(), false);
        guide = content::GuidePopup(maker, holder);
        holder->SetActive(true);
        popups->m_BattleGuidePopup = guide;
    }
}
} // namespace
} // namespace actionworld
