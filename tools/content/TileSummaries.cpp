/*
 * Builds the contents of one tile face: the MatchButtonInfo component that suits the content, and
 * the labels, sprites and child nodes that its fields then point to. AddTileSummary bundles its
 * arguments into a Parts and switches on the content; the cases create their nodes through Parts,
 * which hangs them on the face unless given another parent. Nodes made inactive are stored beside
 * visible ones, so the info component can switch between states without building anything. The
 * story content forks on isGameListInfo to get either working mode buttons or bare mode nodes, and
 * the raid content is laid out in a function of its own.
 */
#include "tools/content/TileSummaries.h"

#include "Runtime/Dynamics/BoxCollider.h"
#include "game/modes/MatchButtonInfo.h"
#include "tools/content/ButtonIcons.h"
#include "tools/content/ColosseumPanel.h" // Button
#include "tools/content/PatchScreen.h"    // Place
#include "tools/content/SceneObjects.h"
#include "zunda/TweenAlpha.h"
#include "zunda/UIButtonColor.h" // UIButton
#include "zunda/UIButtonMessage.h"
#include "zunda/UICheckbox.h"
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
// Used with its sign as it stands, while kSummaryCaptionX is negated where it is used: the centres
// lie at -35 and 55, 90 units apart.
constexpr float kSummaryValueX = 55;

// Filled by brace initialisation in AddTileSummary, so the order of the fields matters. It holds
// references to the caller's scene and screen and must not outlive that call.
struct Parts
{
    SceneObjects& scene;
    const PatchScreen& screen;
    GameObject* face;
    // The base of the stacking order: labels and sprites made by the methods below go to depth +
    // 1, and the mode buttons use up to depth + 4.
    int depth;

    // A null `under` means the tile's face, so a parent that is null by mistake puts the node on
    // the face instead of failing.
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

// The story tile in a list's information panel: the leagues reached in the mode played (its
// progress line after its caption), the mode's name, and a button for each of the three modes; a
// mode not yet open shows its lock and a darker plate under its caption, and a tap on it says what
// opens it.
constexpr float kProgressY = 60;
constexpr float kModeNameY = 95;
// The centre of the first button. With the pitch of 36 the three stand at 22, -14 and -50, and
// their height of 30 leaves gaps of 6.
constexpr float kModeButtonTopY = 22;
constexpr float kModeButtonPitch = 36;
constexpr float kModeButtonWidth = 160;
constexpr float kModeButtonHeight = 30;
const KestoEngine::Color kModePlate(0.32f, 0.4f, 0.54f, 1);
const KestoEngine::Color kModeLockedPlate(0.2f, 0.22f, 0.28f, 1);
const KestoEngine::Color kModeChosen(0.95f, 0.75f, 0.25f, 1);

// Expects info->m_arModeRadioBtns to exist already with room for c_nModeCount entries, as it is
// filled here but not created. The three arrays below are indexed by the same mode number, so a
// new mode needs an entry in each of them.
void StoryModeControls(Parts& p, game::MatchButtonInfoNORMAL* info, GameObject* listCtrls, GameObject* modes)
{
    p.Caption("SubTitleCaption", -kSummaryCaptionX, kProgressY, "ui_menu_summary_leagues", listCtrls);
    const char* const modeNames[] = {"NORMAL", "CHALLENGE", "HELL"};
    const char* const captions[] = {"ui_menu_mode_normal", "ui_menu_mode_challenge", "ui_menu_mode_hell"};
    // Null marks the mode that has no locked tap; the loop below then gives its button a touch box
    // without a handler.
    const char* const lockedTaps[] = {nullptr, "InvaildChallengeBtnClick", "InvaildHellBtnClick"};
    GameObject* buttons = p.Object("ModeBtns", true, listCtrls);
    for (int i = 0; i < game::MatchButtonInfoNORMAL::c_nModeCount; ++i)
    {
        // The chosen mode's name over the progress line.
        p.Caption("Name", 0, kModeNameY, captions[i], p.scene.Object(modeNames[i], false, modes));
        // Shares its name with the hidden node made just above, but stands under "ModeBtns" rather
        // than `modes`, so a search by name has to start from the right parent.
        GameObject* go = p.Object(modeNames[i], true, buttons);
        Place(go, Vector3f(0, kModeButtonTopY - kModeButtonPitch * static_cast<float>(i), 0), Vector3f(1, 1, 1));
        AddSprite(p.scene, p.screen, p.Object("Plate", true, go), "panel", Vector3f(0, 0, 0),
                  Vector3f(kModeButtonWidth, kModeButtonHeight, 1), p.depth + 1, kModePlate);
        // Hidden at first. When shown, its opaque plate at depth + 2 covers the normal one at
        // depth + 1, while the caption at + 3 and the lock at + 4 stay in front.
        GameObject* lock = p.Object("BackgroundCtrls", false, go);
        AddSprite(p.scene, p.screen, p.Object("Plate", true, lock), "panel", Vector3f(0, 0, 0),
                  Vector3f(kModeButtonWidth, kModeButtonHeight, 1), p.depth + 2, kModeLockedPlate);
        AddButtonIcon(p.scene, p.screen, lock, kIconLock, Vector3f(kModeButtonWidth / 2 - 16, 0, 0), 18, p.depth + 4);
        AddCaption(p.scene, p.screen, p.Object("Label", true, go), captions[i], Vector3f(0, 0, 0), 16, 0, p.depth + 3);
        if (lockedTaps[i] != nullptr)
            Button(p.scene, go, p.face, lockedTaps[i], kModeButtonWidth, kModeButtonHeight);
        else
        {
            auto* box = static_cast<BoxCollider*>(p.scene.Component(go, ClassID(BoxCollider)));
            box->SetSize(Vector3f(kModeButtonWidth, kModeButtonHeight, 0));
            box->SetIsTrigger(true);
        }
        // The checkmark is a strip 4 high centred at y = -30 / 2 + 3 = -12, so it covers -14 to
        // -10, just inside the plate's lower edge at -15.
        auto* button = p.scene.Behaviour<zunda::UICheckbox>(go);
        button->checkSprite = AddSprite(p.scene, p.screen, p.Object("Checkmark", true, go), "panel",
                                        Vector3f(0, -kModeButtonHeight / 2 + 3, 0),
                                        Vector3f(kModeButtonWidth - 10, 4, 1), p.depth + 3, kModeChosen);
        // The common root makes the buttons one radio group, where choosing one clears the others.
        button->radioButtonRoot = SceneObjects::Handle<KestoEngine::Transform>(buttons->GetTransformPtr());
        // No mode is chosen by the build itself; both flags are cleared so that no button starts
        // out marked.
        button->startsChecked = false;
        button->mChecked = false;
        (*info->m_arModeRadioBtns)[i] = button;
    }
}

void AllStarSummary(Parts& p, bool isGameListInfo)
{
    auto* info = p.scene.Behaviour<game::MatchButtonInfoALLSTAR>(p.face);
    info->m_IsGameListInfo = isGameListInfo;
    GameObject* all = p.Object("AllCtrls");
    info->m_AllCtrlsObj = Parts::Handle(all);
    info->m_MainIcon = p.Sprite("MainIcon", 0, 40, 48, all);
    // Hidden, at the same centre as MainIcon; at 56 against 48 it reaches 4 units further on each
    // side.
    GameObject* ani = p.Object("MainIconAni", false, all);
    AddSprite(p.scene, p.screen, ani, "ball", Vector3f(0, 40, 0), Vector3f(56, 56, 1), p.depth + 1,
              KestoEngine::Color(1, 0.6f, 0.2f, 1));
    info->m_AllStarMainIconAni = p.scene.Behaviour<zunda::UISpriteAnimation>(ani);
    GameObject* canCreate = p.Object("CanCreateRoomCtrls", false, all);
    p.scene.Behaviour<zunda::TweenAlpha>(canCreate, false);
    p.Caption("Label", 0, -10, "ui_menu_summary_raid", canCreate);
    info->m_CanCreateRoomCtrlsObj = Parts::Handle(canCreate);
    // Its label takes the same place, y = -10, as the caption in CanCreateRoomCtrls. Both nodes
    // start hidden, and showing them together would print one text over the other.
    GameObject* created = p.Object("CreatedRoomCtrls", false, all);
    info->m_CurJoinCntLabel = p.Label("CurJoinCntLabel", 0, -10, created);
    info->m_CreatedRoomCtrlsObj = Parts::Handle(created);
    info->m_TimeLabel = p.Label("TimeLabel", 0, -35, all);
    // The match button below is 40 high at y = -70 and so covers -90 to -50, right over this row
    // at -60. Keeping the row under one node lets it be hidden as a whole when the button is on.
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
    // The tap goes to the face, because that is the object carrying the info component added at
    // the top of this function.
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
            // Made on the face itself, outside both control groups, so switching between them
            // leaves it visible. Its offset to the right leaves room for the caption
            // StoryModeControls puts on the same line.
            info->m_SubTitleLabel = p.Label("SubTitleLabel", kSummaryValueX, kProgressY);
            GameObject* contentCtrls = p.Object("GameContentCtrls");
            info->m_GameContentCtrlsObj = Parts::Handle(contentCtrls);
            // The best score and the missions cleared, each after its caption.
            p.Caption("BestScoreLabel", -kSummaryCaptionX, 20, "ui_menu_summary_best", contentCtrls);
            info->m_BestScoreValLabel = p.Label("BestScoreValLabel", kSummaryValueX, 20, contentCtrls);
            p.Caption("MissionClearLabel", -kSummaryCaptionX, -10, "ui_menu_summary_missions", contentCtrls);
            info->m_MissionClearValLabel = p.Label("MissionClearValLabel", kSummaryValueX, -10, contentCtrls);
            // Starts hidden and GameContentCtrls visible whatever isGameListInfo says; the flag is
            // just recorded in the info and decides what is built under this node.
            GameObject* listCtrls = p.Object("GameListInfoCtrls", false);
            info->m_GameListInfoCtrlsObj = Parts::Handle(listCtrls);
            GameObject* modes = p.Object("Modes", true, listCtrls);
            info->m_ParentGameListInfoCtrls = SceneObjects::Handle<KestoEngine::Transform>(modes->GetTransformPtr());
            // Either way `modes`, whose transform was stored above, ends up with the same three
            // hidden children; without the list panel they carry no caption.
            if (isGameListInfo)
                StoryModeControls(p, info, listCtrls, modes);
            else
                for (const char* mode : {"NORMAL", "CHALLENGE", "HELL"})
                    p.Object(mode, false, modes);
            break;
        }
        case game::eCONTENT::SPECIAL:
        {
            auto* info = scene.Behaviour<game::MatchButtonInfoSPECIAL>(face);
            info->m_SubTitleLabel = p.Label("SubTitleLabel", 0, 40);
            GameObject* guerrilla = p.Object("Guerrilla", false);
            // The text is set here because no field of the info keeps this label; the info holds
            // the tween on its parent node instead.
            p.Label("Label", 0, 10, guerrilla)->mText = brask::String::New("!");
            info->m_GuerrillaLabelTw = scene.Behaviour<zunda::TweenAlpha>(guerrilla, false);
            break;
        }
        case game::eCONTENT::COLOSSEUM:
        {
            auto* info = scene.Behaviour<game::MatchButtonInfoCOLOSSEUM>(face);
            GameObject* rank = p.Object("Rank", false);
            info->m_RankObj = Parts::Handle(rank);
            // Hidden together with its parent "Rank", whereas the remaining time below stands on
            // the face and shows with or without a rank.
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
        // Other contents get no info component and no children; the face is left as it was.
        default: break;
    }
}
} // namespace content
