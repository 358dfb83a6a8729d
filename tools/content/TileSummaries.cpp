#include "tools/content/TileSummaries.h"

#include "game/modes/MatchButtonInfo.h"
#include "tools/content/SceneObjects.h"
#include "zunda/TweenAlpha.h"
#include "zunda/UIButtonColor.h" // UIButton
#include "zunda/UIButtonMessage.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"
#include "zunda/UISpriteAnimation.h"
#include "scripting-api/gameobjects/Transform.h"

namespace content
{
namespace
{
using KGameObject = KestoEngine::GameObject;
const KestoEngine::Color kTextColour(0.12f, 0.1f, 0.12f, 1);
constexpr int kTextSize = 18;
// A summary row's caption's centre left of the tile's middle, its value's right of it.
constexpr float kSummaryCaptionX = 35;
constexpr float kSummaryValueX = 55;

struct Parts
{
    SceneObjects& scene;
    const PatchScreen& screen;
    GameObject* face;
    int depth;

    GameObject* Object(const char* name, bool active = true, GameObject* under = nullptr)
    {
        return scene.Object(name, active, under != nullptr ? under : face);
    }
    zunda::UILabel* Label(const char* name, float x, float y, GameObject* under = nullptr)
    {
        return AddLabel(scene, screen, Object(name, true, under), "", Vector3f(x, y, 0), kTextSize, 0, depth + 1,
                        kTextColour);
    }
    // A caption of the game's text table: a static label showing `key`'s text.
    zunda::UILabel* Caption(const char* name, float x, float y, const char* key, GameObject* under = nullptr)
    {
        return AddCaption(scene, screen, Object(name, true, under), key, Vector3f(x, y, 0), kTextSize, 0, depth + 1,
                          kTextColour);
    }
    zunda::UISprite* Sprite(const char* name, float x, float y, float size, GameObject* under = nullptr)
    {
        return AddSprite(scene, screen, Object(name, true, under), "ball", Vector3f(x, y, 0), Vector3f(size, size, 1),
                         depth + 1);
    }
    static KGameObject* Handle(GameObject* go) { return SceneObjects::Handle<KGameObject>(go); }
};

void AllStarSummary(Parts& p, bool isGameListInfo)
{
    auto* info = p.scene.Behaviour<game::MatchButtonInfoALLSTAR>(p.face);
    info->m_IsGameListInfo = isGameListInfo;
    GameObject* all = p.Object("AllCtrls");
    info->m_AllCtrlsObj = Parts::Handle(all);
    info->m_MainIcon = p.Sprite("MainIcon", 0, 40, 48, all);
    GameObject* ani = p.Object("MainIconAni", false, all);
    AddSprite(p.scene, p.screen, ani, "ball", Vector3f(0, 40, 0), Vector3f(56, 56, 1), p.depth + 1,
              KestoEngine::Color(1, 0.6f, 0.2f, 1));
    info->m_AllStarMainIconAni = p.scene.Behaviour<zunda::UISpriteAnimation>(ani);
    GameObject* canCreate = p.Object("CanCreateRoomCtrls", false, all);
    p.scene.Behaviour<zunda::TweenAlpha>(canCreate, false);
    p.Caption("Label", 0, -10, "ui_menu_summary_raid", canCreate);
    info->m_CanCreateRoomCtrlsObj = Parts::Handle(canCreate);
    GameObject* created = p.Object("CreatedRoomCtrls", false, all);
    info->m_CurJoinCntLabel = p.Label("CurJoinCntLabel", 0, -10, created);
    info->m_CreatedRoomCtrlsObj = Parts::Handle(created);
    info->m_TimeLabel = p.Label("TimeLabel", 0, -35, all);
    GameObject* hide = p.Object("HideIfMatchBtnOnCtrls", true, all);
    // The other players' rooms open to join, after their caption.
    p.Caption("TeamCntLabel", -kSummaryCaptionX, -60, "ui_menu_summary_rooms", hide);
    info->m_TeamCntValLabel = p.Label("TeamCntValLabel", kSummaryValueX, -60, hide);
    info->m_HideIfMatchBtnOnCtrlsObj = Parts::Handle(hide);
    GameObject* effect = p.Object("MatchStartEffCtrls", false, all);
    p.scene.Behaviour<zunda::TweenAlpha>(effect, false);
    info->m_MatchStartEffCtrlsObj = Parts::Handle(effect);
    GameObject* button = p.Object("MatchBtn", false, all);
    Place(button, Vector3f(0, -70, 0), Vector3f(1, 1, 1));
    // The button's picture on a child: its caption keeps the tile's units.
    AddSprite(p.scene, p.screen, p.Object("Background", true, button), "panel", Vector3f(0, 0, 0), Vector3f(140, 40, 1),
              p.depth + 1, KestoEngine::Color(0.3f, 0.5f, 0.9f, 1));
    info->m_MatchBtn = p.scene.Behaviour<zunda::UIButton>(button);
    auto* message = p.scene.Behaviour<zunda::UIButtonMessage>(button);
    message->target = Parts::Handle(p.face);
    message->functionName = brask::String::New("OnClickMatchBtn");
    p.Label("Label", 0, 0, button);
}
} // namespace

void AddTileSummary(SceneObjects& scene, const PatchScreen& screen, GameObject* face, game::eCONTENT content,
                    bool isGameListInfo, int depth)
{
    Parts p{scene, screen, face, depth};
    switch (content)
    {
        case game::eCONTENT::NORMAL:
        {
            auto* info = scene.Behaviour<game::MatchButtonInfoNORMAL>(face);
            info->m_IsGameListInfo = isGameListInfo;
            info->m_SubTitleLabel = p.Label("SubTitleLabel", 0, 60);
            GameObject* contentCtrls = p.Object("GameContentCtrls");
            info->m_GameContentCtrlsObj = Parts::Handle(contentCtrls);
            // The best score and the missions cleared, each after its caption.
            p.Caption("BestScoreLabel", -kSummaryCaptionX, 20, "ui_menu_summary_best", contentCtrls);
            info->m_BestScoreValLabel = p.Label("BestScoreValLabel", kSummaryValueX, 20, contentCtrls);
            p.Caption("MissionClearLabel", -kSummaryCaptionX, -10, "ui_menu_summary_missions", contentCtrls);
            info->m_MissionClearValLabel = p.Label("MissionClearValLabel", kSummaryValueX, -10, contentCtrls);
            GameObject* listCtrls = p.Object("GameListInfoCtrls", false);
            info->m_GameListInfoCtrlsObj = Parts::Handle(listCtrls);
            GameObject* modes = p.Object("Modes", true, listCtrls);
            info->m_ParentGameListInfoCtrls = SceneObjects::Handle<KestoEngine::Transform>(modes->GetTransformPtr());
            for (const char* mode : {"NORMAL", "CHALLENGE", "HELL"})
                p.Object(mode, false, modes);
            break;
        }
        case game::eCONTENT::SPECIAL:
        {
            auto* info = scene.Behaviour<game::MatchButtonInfoSPECIAL>(face);
            info->m_SubTitleLabel = p.Label("SubTitleLabel", 0, 40);
            GameObject* guerrilla = p.Object("Guerrilla", false);
            p.Label("Label", 0, 10, guerrilla)->mText = brask::String::New("!");
            info->m_GuerrillaLabelTw = scene.Behaviour<zunda::TweenAlpha>(guerrilla, false);
            break;
        }
        case game::eCONTENT::COLOSSEUM:
        {
            auto* info = scene.Behaviour<game::MatchButtonInfoCOLOSSEUM>(face);
            GameObject* rank = p.Object("Rank", false);
            info->m_RankObj = Parts::Handle(rank);
            info->m_RankLabel = p.Label("RankLabel", 0, 40, rank);
            info->m_RemainTimeLabel = p.Label("RemainTimeLabel", 0, 10);
            break;
        }
        case game::eCONTENT::PVP:
        {
            auto* info = scene.Behaviour<game::MatchButtonInfoLEAGUE>(face);
            info->SprLeague = p.Sprite("SprLeague", 0, 50, 40);
            info->LabelLeague = p.Label("LabelLeague", 0, 20);
            info->LabelScore = p.Label("LabelScore", 0, -5);
            break;
        }
        case game::eCONTENT::ALLSTAR: AllStarSummary(p, isGameListInfo); break;
        default: break;
    }
}
} // namespace content
