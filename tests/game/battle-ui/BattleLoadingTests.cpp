// The battle-loading screen over the "Battle" tree's sides: both aces on their bars, the flash copy
// hidden until the animation asks for it, and a release that comes before the load is kept.
#include <gtest/gtest.h>

#include "game/battle-ui/BattleLoadingManager.h"
#include "game/ui-widgets/effects/Blinks.h"
#include "tests/Support/LogCapture.h"
#include "tests/game/match/TurnWorld.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"
#include "zunda/UITexture.h"

namespace matchscene_test
{
namespace
{
using KGameObject = KestoEngine::GameObject;

class BattleLoading : public TurnWorld
{
protected:
    void SetUp() override
    {
        TurnWorld::SetUp();
        root = KGameObject::New(brask::String::New("BattleLoading"));
        root->SetActive(false);
        KGameObject* bars = Node("PanelPlayerBar", root);
        for (const char* name : {"PlayerBar", "RivalBar"})
        {
            KGameObject* bar = Node(name, bars);
            Node("LabelName", bar)->AddComponent<zunda::UILabel>();
            Node("TextureIcon", bar)->AddComponent<zunda::UISprite>();
            Node("TextureMain", bar)->AddComponent<zunda::UITexture>();
            Node("TextureMain_Flash", bar)->AddComponent<zunda::UITexture>();
        }
        loading = root->AddComponent<BattleLoadingManager>();
        loading->m_PanelPlayerBar = bars->get_transform();
        loading->m_MCLoading = Node("MCLoading", root);
        loading->m_MCLoading->SetActive(false);
        user->SetAceCard(1);
        rival->SetAceCard(2);
        ASSERT_NE(user->GetAceCard(), nullptr);
        ASSERT_NE(rival->GetAceCard(), nullptr);
        RowOf(user->GetAceCard())->set_Ch_Name_ID(brask::String::New("ace_user"));
        RowOf(rival->GetAceCard())->set_Ch_Name_ID(brask::String::New("ace_rival"));
        root->SetActive(true);
    }
    void TearDown() override
    {
        KestoEngine::Object::DestroyImmediate(root, false);
        BattleLoadingManager::ResetForTests();
        TurnWorld::TearDown();
    }
    static KGameObject* Node(const char* name, KGameObject* parent)
    {
        KGameObject* go = KGameObject::New(brask::String::New(name));
        go->get_transform()->set_parent(parent->get_transform());
        return go;
    }
    KestoEngine::Transform* Bar(const char* name) const
    {
        return loading->m_PanelPlayerBar->Find(brask::String::New(name));
    }

    KGameObject* root = nullptr;
    BattleLoadingManager* loading = nullptr;
};

TEST_F(BattleLoading, BothAcesAreOnTheirBarsWithTheFlashCopyHiddenUntilAsked)
{
    EXPECT_EQ(BattleLoadingManager::get_Instance(), loading);
    ASSERT_EQ(loading->UserPlayerAceCard.Get(), user->GetAceCard());
    ASSERT_EQ(loading->RivalPlayerAceCard.Get(), rival->GetAceCard());
    for (auto [bar, name] : {std::pair{"PlayerBar", "ace_user"}, std::pair{"RivalBar", "ace_rival"}})
    {
        SCOPED_TRACE(bar);
        brask::String* shown =
            Bar(bar)->Find(brask::String::New("LabelName"))->GetComponent<zunda::UILabel>()->get_text();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->ToUTF8(), name);
        EXPECT_FALSE(Bar(bar)->Find(brask::String::New("TextureMain_Flash"))->get_gameObject()->get_activeSelf());
    }
    Frame();
    EXPECT_TRUE(loading->m_MCLoading->get_activeSelf()) << "the loading animation runs from the start";
    LogCapture log;
    loading->FuncIllustFlash();
    EXPECT_TRUE(LogCapture::Contains("FuncIllustFlash"));
    EXPECT_FALSE(Bar("PlayerBar")->Find(brask::String::New("TextureMain_Flash"))->get_gameObject()->get_activeSelf())
        << "nothing changes on screen";
    loading->FuncFlash(Bar("RivalBar"));
    KestoEngine::Transform* flash = Bar("RivalBar")->Find(brask::String::New("TextureMain_Flash"));
    EXPECT_TRUE(flash->get_gameObject()->get_activeSelf());
    EXPECT_NE(flash->GetComponent<CFlashActive>(), nullptr);
}

TEST_F(BattleLoading, AReleaseBeforeTheLoadHasBegunIsKept)
{
    Frame();
    ASSERT_EQ(loading->m_LoadAsync, nullptr) << "the load waits 0.3 s";
    LogCapture log;
    loading->FuncEndWin();
    EXPECT_TRUE(LogCapture::Contains("FuncEndWin"));
    EXPECT_TRUE(loading->m_bReleased) << "applied once the load exists";
}
} // namespace
} // namespace matchscene_test
