// The layout the match information popup and the pre-match team view rely on, read back from the
// levels tools/content builds, as a level load does: every child name the screens find.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/AsClass.h"
#include "game/player/TeamRank.h"
#include "game/resources/SpriteNames.h"
#include "game/modes/MainBattleTeamFormationView.h"
#include "game/modes/MainMatchInfo.h"
#include "game/modes/StoryEventPopup.h"
#include "game/ui-widgets/boxes/MatchWeather.h"
#include "game/modes/MatchInfoBattle.h"
#include "game/shop/MissionListItem.h"
#include "zunda/TweenPosition.h"
#include "zunda/UIAtlas.h"
#include "zunda/UICheckbox.h"
#include "zunda/UILabel.h"
#include "zunda/UIPanel.h"
#include "zunda/UISprite.h"
#include "zunda/UITexture.h"
#include "game/subscenes/SubSceneCards.h"
#include "game/subscenes/SubSceneManager.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/game/patch/BuiltScenes.h"
#include "tools/content/SubSceneLevels.h"

namespace
{
using KGameObject = KestoEngine::GameObject;
using KTransform = KestoEngine::Transform;

// The path's children (names joined with "/"), or null.
KTransform* At(KTransform* root, const std::string& path)
{
    return root != nullptr ? root->Find(brask::String::New(path)) : nullptr;
}

// Every label under `root`, shown or not, has a font, and every sprite an atlas holding the
// picture it names: a level drawn bare shows nothing (or the atlas's first picture) there.
void ExpectEveryWidgetDrawn(KGameObject* root)
{
    auto* labels = root->GetComponentsInChildren<zunda::UILabel>(true);
    ASSERT_GT(labels->Length(), 0u);
    for (const auto& label : *labels)
        EXPECT_NE(label->mFont, nullptr) << "a bare label: " << label->get_name()->ToUTF8();
    auto* sprites = root->GetComponentsInChildren<zunda::UISprite>(true);
    ASSERT_GT(sprites->Length(), 0u);
    for (const auto& sprite : *sprites)
    {
        SCOPED_TRACE(sprite->get_name()->ToUTF8());
        ASSERT_NE(sprite->mAtlas, nullptr);
        EXPECT_NE(sprite->mAtlas->GetSprite(sprite->mSpriteName.Get()), nullptr)
            << "no picture " << (sprite->mSpriteName != nullptr ? sprite->mSpriteName->ToUTF8() : "(none)");
    }
}

class MatchStartLayout : public BuiltScenes
{
protected:
    // Loads the kind's level and answers its card (unloaded in TearDown).
    game::SubSceneCard* Load(game::eSUBSCENE kind, const char* file)
    {
        managerObject = KGameObject::New(Str("SubSceneManager"));
        manager = managerObject->AddComponent<game::SubSceneManager>();
        LoadBuiltScene([kind](builders::FileBuild& build) { content::BuildSubSceneLevel(build, kind); }, file);
        m_Kind = kind;
        return static_cast<game::SubSceneCard*>(manager->GetLoadedSubScene(kind));
    }
    void TearDown() override
    {
        if (manager != nullptr)
        {
            manager->UnloadSubScene(m_Kind, true);
            GetPreloadManager().WaitForAllAsyncOperationsToComplete();
            KestoEngine::Object::DestroyImmediate(reinterpret_cast<KestoEngine::Object*>(managerObject));
            game::SubSceneManager::ResetForTests();
        }
        BuiltScenes::TearDown();
    }
    KGameObject* managerObject = nullptr;
    brask::Ref<game::SubSceneManager> manager;
    game::eSUBSCENE m_Kind = game::eSUBSCENE::NONE;
};

TEST_F(MatchStartLayout, TheMatchInformationHasItsTitlesBannerAndOnePanelPerMode)
{
    game::SubSceneCard* card = Load(game::eSUBSCENE::MATCHINFO, "subscene-matchinfo.level");
    ASSERT_NE(card, nullptr);
    auto* info = game::As<game::MainMatchInfo>(card->Screen());
    ASSERT_NE(info, nullptr);
    for (const char* title : {"FREE", "NORMAL", "SPECIAL", "COLOSSEUM", "LEAGUE", "ARENA", "HELL"})
        EXPECT_NE(At(info->ParentTitleMatchType.Get(), title), nullptr) << title;
    for (const char* kind : {"DAILY", "EVENT", "BOSS", "RIVAL", "LIMIT", "EXP", "SPECIAL", "QUEST"})
        EXPECT_NE(At(info->ParentTitleMatchType.Get(), std::string("SPECIAL/") + kind), nullptr) << kind;
    for (const char* part : {"ParentInfo/Label", "ParentInfo/SprOver", "ParentInfo/SprUnder"})
        EXPECT_NE(At(info->ParentRestrictMatch.Get(), part), nullptr) << part;
    const struct
    {
        const char* name;
        BraskClass* klass;
    } panels[] = {{"FREE", game::MatchInfoBattleFREE::StaticClass()},
                  {"NORMAL", game::MatchInfoBattleNORMAL::StaticClass()},
                  {"SPECIAL", game::MatchInfoBattleSPECIAL::StaticClass()},
                  {"COLOSSEUM", game::MatchInfoBattleCOLOSSEUM::StaticClass()},
                  {"LEAGUE", game::MatchInfoBattleLEAGUE::StaticClass()},
                  {"ARENA", game::MatchInfoBattleARENA::StaticClass()},
                  {"PVP", game::MatchInfoBattlePVP::StaticClass()}};
    for (const auto& p : panels)
    {
        SCOPED_TRACE(p.name);
        KTransform* at = At(info->ParentBattleInfo.Get(), p.name);
        ASSERT_NE(at, nullptr);
        auto* panel = brask::Ref<KGameObject>(at->get_gameObject())->GetComponent<game::MatchInfoBattle>();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->GetClass(), p.klass);
        EXPECT_NE(panel->BattleGoBtnObject, nullptr);
    }
    auto* free = brask::Ref<KGameObject>(At(info->ParentBattleInfo.Get(), "FREE")->get_gameObject())
                     ->GetComponent<game::MatchInfoBattleFREE>();
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(At(free->ParentStars.Get(), "Star" + std::to_string(i)), nullptr);
    ASSERT_NE(free->arMission, nullptr);
    ASSERT_EQ(free->arMission->Length(), 3u);
    for (const auto& mission : *free->arMission)
        EXPECT_NE(mission, nullptr);
    EXPECT_NE(info->MatchWeatherInfo, nullptr);
    EXPECT_NE(info->TwPosWeatherDetail, nullptr);
    EXPECT_NE(info->TexCard, nullptr);
    EXPECT_NE(info->TexMap, nullptr);
    // The story-scene list: closed until the story button opens it.
    ASSERT_NE(info->PopupStoryEvent, nullptr);
    EXPECT_FALSE(brask::Ref<KGameObject>(info->PopupStoryEvent->get_gameObject())->get_activeSelf());
}

// The match information covers the lobby as a screen of its own, so it draws: every label, shown
// or not, in a font, and every sprite in an atlas with a picture named; its go, back, home and story
// buttons and the mode panels' texts are the ones the popup fills.
TEST_F(MatchStartLayout, TheMatchInformationDrawsEveryLabelInAFontAndEverySpriteInAnAtlas)
{
    game::SubSceneCard* card = Load(game::eSUBSCENE::MATCHINFO, "subscene-matchinfo.level");
    ASSERT_NE(card, nullptr);
    ExpectEveryWidgetDrawn(brask::Ref<KGameObject>(card->get_gameObject()).Get());
    // The buttons show a caption; the battle panels' values are labels of the popup's font.
    auto* info = game::As<game::MainMatchInfo>(card->Screen());
    ASSERT_NE(info, nullptr);
    for (KTransform* button : {At(info->ParentBattleInfo.Get(), "ARENA/BtnGo"), At(info->get_transform(), "BtnBack"),
                               At(info->get_transform(), "BtnHome"), At(info->get_transform(), "BtnStory")})
    {
        ASSERT_NE(button, nullptr);
        auto* captions =
            brask::Ref<KGameObject>(button->get_gameObject())->GetComponentsInChildren<zunda::UILabel>(true);
        ASSERT_EQ(captions->Length(), 1u);
        EXPECT_FALSE((*captions)[0]->mText->ToUTF8().empty());
    }
}

TEST_F(MatchStartLayout, TheTeamViewHasBothSidesLinesItsDotsPanelsAndStart)
{
    game::SubSceneCard* card = Load(game::eSUBSCENE::TEAM_PREVIEW, "subscene-team-preview.level");
    ASSERT_NE(card, nullptr);
    auto* view = game::As<game::MainBattleTeamFormationView>(card->Screen());
    ASSERT_NE(view, nullptr);
    KGameObject* black = static_cast<game::SubScene_TeamPreview*>(card)->m_BlackPanel.Get();
    ASSERT_NE(black, nullptr) << "the black panel the start shows";
    EXPECT_FALSE(black->get_activeSelf()) << "hidden until a match starts";
    for (KTransform* side : {view->m_ParentUserCards.Get(), view->m_ParentRivalCards.Get()})
        for (int i = 0; i < 4; ++i)
            EXPECT_NE(At(side, "POS_" + std::to_string(i)), nullptr);
    EXPECT_GT(At(view->m_ParentUserCards.Get(), "POS_0")->get_localPosition().y,
              At(view->m_ParentUserCards.Get(), "POS_2")->get_localPosition().y)
        << "the forwards above the defence: the support card's drag runs between them";
    for (const char* part : {"BG/GroundUser", "BG/GroundRival", "BtnLeft", "BtnRight"})
        EXPECT_NE(At(view->m_ParentBack.Get(), part), nullptr) << part;
    for (int i = 0; i < 5; ++i)
        EXPECT_NE(At(view->m_ParentBack.Get(), "FormationIndex/Index" + std::to_string(i) + "/On"), nullptr) << i;
    for (KTransform* panel : {view->m_ParentLeftPanel.Get(), view->m_ParentRightPanel.Get()})
        for (const char* part :
             {"Card/ElementIcon", "Card/Frame", "Card/LabelLevel", "Card/SprLevel", "Card/PanelBG/BgTexture",
              "Card/PanelBG/TexCard", "Card/Clover/Label", "Card/Type", "SkillInfo/LabelName", "SkillInfo/LabelDesc"})
            EXPECT_NE(At(panel, part), nullptr) << part;
    EXPECT_NE(At(view->m_ParentTopInfo.Get(), "TeamCapacity/CapacityIcon"), nullptr);
    EXPECT_NE(At(view->m_ParentTopInfo.Get(), "TeamCapacity/Icon"), nullptr);
    EXPECT_NE(At(view->m_ParentCapacity.Get(), "ValLabel"), nullptr);
    EXPECT_NE(view->m_BtnCheckUserTeam, nullptr);
    EXPECT_NE(view->m_BtnCheckRivalTeam, nullptr);
    EXPECT_NE(view->SprStart, nullptr);
    EXPECT_NE(view->ParentRestrict, nullptr);
    EXPECT_NE(view->LabelRestrictMatch, nullptr);
    EXPECT_NE(At(view->m_ParentRevisionMatch.Get(), "Label"), nullptr);
}

// A card's picture, a material of its own, is a draw call of its own, and draw calls sort by their
// distance from the camera, not by their widgets' depth: the picture lies nearer than its back
// and the screen's panel, and farther than the card's frame, icon and level that draw over it;
// each of these layers is a panel of its own. Level with the screen's atlas, the picture was
// drawn under its back and showed nothing.
TEST_F(MatchStartLayout, TheTeamViewsCardPicturesLieBetweenTheirBackAndTheFrameOverThem)
{
    game::SubSceneCard* card = Load(game::eSUBSCENE::TEAM_PREVIEW, "subscene-team-preview.level");
    ASSERT_NE(card, nullptr);
    auto* view = game::As<game::MainBattleTeamFormationView>(card->Screen());
    ASSERT_NE(view, nullptr);
    for (KTransform* panel : {view->m_ParentLeftPanel.Get(), view->m_ParentRightPanel.Get()})
    {
        KTransform* back = At(panel, "Card/PanelBG/BgTexture");
        KTransform* picture = At(panel, "Card/PanelBG/TexCard");
        KTransform* frame = At(panel, "Card/Frame");
        ASSERT_TRUE(back != nullptr && picture != nullptr && frame != nullptr);
        for (const char* layer : {"Card", "Card/PanelBG"})
            EXPECT_NE(brask::Ref<KGameObject>(At(panel, layer)->get_gameObject())->GetComponent<zunda::UIPanel>(),
                      nullptr)
                << layer;
        // The UI camera looks along +z: nearer is lower.
        EXPECT_LT(back->get_position().z, panel->get_position().z) << "in front of the screen's panel";
        EXPECT_LT(picture->get_position().z, back->get_position().z);
        EXPECT_GT(picture->get_position().z, frame->get_position().z);
    }
}

// The team view covers the lobby as a screen of its own: every label in a font and every sprite
// in an atlas with its picture; the pictures its panels and top bar take at run time (each
// element's mark and frame, each capacity grade's mark) are in that atlas too, and the frames,
// stretched round the card, keep their rims.
TEST_F(MatchStartLayout, TheTeamViewDrawsEveryWidgetAndItsAtlasHoldsThePicturesTheViewSets)
{
    game::SubSceneCard* card = Load(game::eSUBSCENE::TEAM_PREVIEW, "subscene-team-preview.level");
    ASSERT_NE(card, nullptr);
    ExpectEveryWidgetDrawn(brask::Ref<KGameObject>(card->get_gameObject()).Get());
    auto* view = game::As<game::MainBattleTeamFormationView>(card->Screen());
    ASSERT_NE(view, nullptr);
    auto* frame = brask::Ref<KGameObject>(At(view->m_ParentRightPanel.Get(), "Card/Frame")->get_gameObject())
                      ->GetComponent<zunda::UISprite>();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->mType, zunda::UISprite::Type::Sliced);
    zunda::UIAtlas* atlas = frame->mAtlas.Get();
    std::vector<std::string> names;
    for (int e = 1; e <= 5; ++e)
    {
        const auto element = static_cast<game::eChElement>(e);
        names.push_back(game::spritenames::FriendElementIcon(element)->ToUTF8());
        names.push_back(game::spritenames::FriendElementFrame(element)->ToUTF8());
    }
    for (int rank = 0; rank <= 8; ++rank)
        names.push_back(game::spritenames::TeamRankMark(static_cast<game::eTEAMRANK>(rank))->ToUTF8());
    for (const std::string& name : names)
        EXPECT_NE(atlas->GetSprite(Str(name.c_str())), nullptr) << name;
}
} // namespace
