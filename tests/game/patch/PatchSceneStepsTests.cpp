// The patch scene's own steps: completion flags turned into follow-ups by the fixed step, the
// touch on the heroine resting for 0.1 s, and the server box's preselected row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Mono/TextAsset.h"
#include "game/core/OptionManager.h"
#include "game/ui-widgets/boxes/MsgBoxOptionSelect.h"
#include "zunda/UICheckbox.h"
#include "tests/Support/MessageBoxWorld.h"
#include "game/core/UpdatePatchManager.h"
#include "game/dbmanager/DBManager.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "tests/game/patch/PatchSceneWorld.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UILabel.h"

namespace
{
using content::ContentTree;

class PatchSceneSteps : public PatchSceneTest
{
protected:
    int PatchListRequests() const
    {
        return Requests(ContentTree::kPatchLivePath) + Requests(ContentTree::kPatchReviewPath);
    }
};

TEST_F(PatchSceneSteps, FlagsRaisedBeforeOneFixedStepStartEveryFollowUpInStepOrder)
{
    struct Case
    {
        const char* name;
        bool unzipped;           // the last pack is unpacked: the patch-list check follows
        bool listRead;           // the patch list is read: the bundle step follows
        bool bundlesDone;        // the bundles are done: the data load follows
        const char* progressKey; // the progress text the latest follow-up leaves
    };
    const Case cases[] = {
        {"packs and patch list", true, true, false, "ui_updatesys_update"},
        {"patch list and bundles", false, true, true, "ui_updatesys_update"},
        {"packs and bundles", true, false, true, "ui_updatesys_read"},
        {"all three", true, true, true, "ui_updatesys_update"},
    };
    ContentTree tree;
    tree.SetAppInfo({InstalledAppEntry()});
    Serve(tree);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        scene->StopAllCoroutines();
        scene->m_bLoadXml = false;
        scene->m_bCompleteNewUpdate = false;
        const int listRequests = PatchListRequests();
        scene->m_bCompleteUnZipFile = c.unzipped;
        scene->m_bCompleteServerXmlDownload = c.listRead;
        scene->m_bCompleteNewUpdate = c.bundlesDone;

        scene->FixedUpdate();

        EXPECT_FALSE(scene->m_bCompleteUnZipFile);
        EXPECT_FALSE(scene->m_bCompleteServerXmlDownload);
        // Step 6 runs after step 5 in the same fixed step; a bundle step started there raises its
        // flag only in a later frame.
        EXPECT_EQ(scene->m_bLoadXml, c.bundlesDone);
        EXPECT_FALSE(scene->m_bCompleteNewUpdate);
        EXPECT_EQ(scene->m_SliderDesc->get_text()->ToUTF8(), c.progressKey);

        // What the follow-ups started goes on in the frames after: the patch-list check asks for
        // the list, the bundle step with nothing to fetch ends at once.
        ASSERT_TRUE(RunUntil(
            [&] {
                return (!c.unzipped || PatchListRequests() > listRequests) &&
                       (!c.listRead || scene->m_bCompleteNewUpdate);
            },
            100));
    }
}

TEST_F(PatchSceneSteps, TouchesWithinATenthOfASecondCountOnce)
{
    struct Case
    {
        const char* name;
        int framesBetween; // frames of 1/64 s between two clicks
        int counted;
    };
    const Case cases[] = {
        {"the same frame", 0, 1},
        {"three frames later (0.047 s)", 3, 1},
        {"six frames later (0.094 s)", 6, 1},
        {"eight frames later (0.125 s)", 8, 2},
    };
    // The heroine rows every touch shows.
    auto* rows = static_cast<TextAsset*>(Object::Produce(ClassID(TextAsset)));
    rows->Reset();
    rows->SetName("Updateheroins");
    rows->SetScript(R"(<Updateheroins>
  <Updateheroin hI_ID="1" mc_script="line_1" mc_illust_face="face_a" snd_voice="v1"/>
  <Updateheroin hI_ID="2" mc_script="line_2" mc_illust_face="face1_b" snd_voice="v2"/>
</Updateheroins>)");
    game::DBManager::get_Instance()->LoadUpdateSceneHeroinXML(HandleOf<KestoEngine::Object>(rows));
    zunda::UIButtonMessage* button =
        KestoEngine::GameObject::New(Str("BtnScreen"))->AddComponent<zunda::UIButtonMessage>();
    button->target = scene->get_gameObject();
    button->functionName = Str("ExecuteTouchScreen");
    scene->m_BtnScreen = button;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The previous case's rest is over.
        for (int i = 0; i < 10; ++i)
            Frame();
        ASSERT_TRUE(button->get_enabled());
        const int before = scene->m_nTouchCount;

        button->OnClick();
        for (int i = 0; i < c.framesBetween; ++i)
            Frame();
        button->OnClick();

        EXPECT_EQ(scene->m_nTouchCount - before, c.counted);
    }
}

TEST_F(PatchSceneSteps, TheServerBoxPreselectsTheKoreanServiceOnlyForKorean)
{
    struct Case
    {
        game::eLanguage language;
        int row; // row 0 live_ko, row 1 live_global
    };
    const Case cases[] = {
        {game::eLanguage::ko, 0},    {game::eLanguage::en, 1}, {game::eLanguage::ja, 1},
        {game::eLanguage::zh_TW, 1}, {game::eLanguage::xu, 1},
    };
    game::OptionManager* options = game::OptionManager::get_Instance();
    options->SpecServer = -1; // the app-info file forces no server
    ASSERT_FALSE(options->IsServerSaved());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.language));
        // The box as the patch scene holds it: six rows of check boxes.
        testsupport::RuntimeBoxMaker maker;
        game::MsgBoxOptionSelect* box = content::boxtree::OptionSelectBox(maker, nullptr);
        scene->m_MsgBoxOption = box;
        options->Language = c.language;

        scene->ShowServerOptionPopup();

        ASSERT_TRUE(box->IsShown());
        EXPECT_EQ(box->Result, c.row);
        std::vector<std::string> rows;
        for (int32_t i = 0; i < game::MsgBoxOptionSelect::c_RowCount; ++i)
        {
            KestoEngine::GameObject* row = (*box->OptionItemList)[static_cast<uintptr_t>(i)].Get();
            if (row->get_activeSelf())
                rows.push_back(row->GetComponentInChildren<zunda::UILabel>()->get_text()->ToUTF8());
        }
        EXPECT_EQ(rows, (std::vector<std::string>{"option_server_live_ko", "option_server_live_global"}));
        // A second invocation while the box shows changes nothing: the player's own choice stays.
        auto check = [&](int row) {
            return (*box->OptionItemList)[static_cast<uintptr_t>(row)]->GetComponentInChildren<zunda::UICheckbox>();
        };
        EXPECT_TRUE(check(c.row)->get_isChecked());
        check(c.row)->set_isChecked(false);
        check(1 - c.row)->set_isChecked(true);
        box->OnActivateOption();
        scene->ShowServerOptionPopup();
        EXPECT_EQ(box->Result, 1 - c.row);
        EXPECT_FALSE(check(c.row)->get_isChecked());
        KestoEngine::Object::DestroyImmediate(reinterpret_cast<KestoEngine::Object*>(box->get_gameObject()));
    }
}
} // namespace

TEST_F(PatchSceneSteps, WithoutHeroineRowsTheStartReportsItAndStillChecksTheAppInfo)
{
    game::DBManager::ResetForTests();
    content::ContentTree tree;
    tree.SetAppInfo({InstalledAppEntry()});
    Serve(tree);
    ASSERT_NO_THROW(scene->Start());
    EXPECT_TRUE(LogCapture::Contains("The patch scene has no heroine rows to show"));
    ASSERT_TRUE(RunUntil([&] { return Requests(ContentTree::kAppInfoPath) > 0; }, 60));
    game::DBManager::ResetForTests();
}
