#include "tools/content/SubSceneLevels.h"

#include "game/lobby/FriendListPanel.h"
#include "game/lobby/ManagementMain.h"
#include "game/battle-ui/SkillBarInfoPopup.h"
#include "game/ui-widgets/boxes/ManagerUseSkillPopup.h"
#include "game/ui-widgets/scenes/ManagerSlotBehaviour.h"
#include "game/subscenes/SubSceneCards.h"
#include "game/subscenes/SubSceneManager.h"
#include "game/ui-widgets/effects/SimpleComeOutBehaviour.h"
#include "tools/content/CardListTree.h"
#include "tools/content/CardManageTree.h"
#include "tools/content/ClubScreenTree.h"
#include "tools/content/CollectionScreenTree.h"
#include "tools/content/GachaScreen.h"
#include "tools/content/LevelMaker.h"
#include "tools/content/FriendScreenTree.h"
#include "tools/content/MailScreenTree.h"
#include "tools/content/AllStarRoomTree.h"
#include "tools/content/ButtonIcons.h"
#include "tools/content/ManagementSelectionTree.h"
#include "tools/content/MatchStartLevels.h"
#include "tools/content/PackageBoxTree.h"
#include "tools/content/PatchScreen.h"
#include "tools/content/PvpLeagueScreen.h"
#include "tools/content/ProfileTree.h"
#include "tools/content/SceneObjects.h"
#include "tools/content/SpecialScheduleTree.h"
#include "tools/content/SponsorScreenTree.h"
#include "tools/content/RecallTree.h"
#include "tools/content/RevealTree.h"
#include "tools/content/SkinStoreTree.h"
#include "tools/content/TransferMarketPanelTree.h"
#include "tools/content/VipStoreTree.h"
#include "zunda/TweenPosition.h"
#include "zunda/UIButtonColor.h" // UIButton
#include "zunda/UIButtonMessage.h"
#include "zunda/UIDragPanelContents.h"
#include "zunda/UILabel.h"
#include "zunda/UIPanel.h"
#include "zunda/UIScreenCover.h"
#include "zunda/UISprite.h"
#include "zunda/UITexture.h"

namespace content
{
namespace
{
using game::eSUBSCENE;
// The friend level's screen is the friend panel with its invitation page.
void BuildFriendCard(SceneObjects& scene, GameObject* root)
{
    auto* card = scene.Behaviour<game::SubScene_Friend>(root);
    game::FriendListPanel* panel = nullptr;
    BuildFriendScreen(scene, root, panel);
    card->m_FriendListPanel = panel;
}

// A reveal's touch box: the whole screen, taking taps only while a reveal runs.
auto ScreenRevealTouch(SceneObjects& scene)
{
    return [&scene](GameObject* reveal) {
        auto* box = static_cast<BoxCollider*>(scene.Component(reveal, ClassID(BoxCollider)));
        box->SetSize(Vector3f(reveal::kTouchWidth, reveal::kTouchHeight, 0));
        box->SetIsTrigger(true);
        SceneObjects::Handle<KestoEngine::BoxCollider>(box)->set_enabled(false);
    };
}

// The management panel's slots: three columns (sponsor, trainer, scout), each position's main
// slot above its sub slot, left of the manage page's menu column and under its title.
constexpr float kSlotWidth = 270;
constexpr float kSlotHeight = 220;
constexpr float kSlotColumnX[] = {-350, -60, 230};
constexpr float kSlotMainY = 55;
constexpr float kSlotSubY = -185;
// The slots draw on a panel of their own in front of the lobby's pages (and their touch boxes
// stand before the page strip's), behind the selection and the message boxes.
constexpr float kSlotsInFront = -10;
// The card's place on the slot's left, its texts and the use button on its right.
constexpr float kSlotCardX = -70;
constexpr float kSlotCardY = -5;
constexpr float kSlotCardWidth = 100;
constexpr float kSlotCardHeight = 130;
constexpr float kSlotTextX = 60;
constexpr float kUseBtnWidth = 110;
constexpr float kUseBtnHeight = 40;
// The slot's touch box stands behind its use button, so a tap on the button reaches the button.
constexpr float kSlotTouchBehind = 1;
// The card's picture draws in a call of its own, after the slot's pictures by standing nearer.
constexpr float kSlotPictureInFront = -0.25f;
constexpr int kSlotBackDepth = 2;
constexpr int kSlotPartDepth = 3;
constexpr int kSlotPictureDepth = 4;
constexpr int kSlotTextDepth = 6;
const KestoEngine::Color kSlotColour(0.2f, 0.26f, 0.4f, 0.92f);
const KestoEngine::Color kSlotEmptyColour(0.32f, 0.38f, 0.52f, 1);
const KestoEngine::Color kSlotShadeColour(0.08f, 0.08f, 0.1f, 0.85f);
const KestoEngine::Color kUseBtnColour(0.3f, 0.62f, 0.32f, 1);
const KestoEngine::Color kSlotMarkColour(0.95f, 0.8f, 0.3f, 1);

// One manager slot under the management screen at (x, y): its frame, the card's place (the card's
// back and picture with its skill name, the empty slot's frame with a plus, or the lock's shade
// with its padlock and rank), the title, the kind's icon and caption, the cool-down and the use
// button; the slot's touch area covers it, the use button's stands in front. Both send their
// clicks to the slot; the screen takes the slots' clicks.
game::ManagerSlotBehaviour* BuildManagerSlot(SceneObjects& scene, const PatchScreen& art, GameObject* parent,
                                             game::eChPosition pos, game::eManagerType type, float x, float y)
{
    using game::eManagerType;
    using KestoEngine::Color;
    const std::string name = std::string("Slot") + game::EnumName(pos) + (type == eManagerType::MAIN ? "Main" : "Sub");
    GameObject* root = scene.Object(name.c_str(), true, parent);
    Place(root, Vector3f(x, y, 0), Vector3f(1, 1, 1));
    auto* slot = scene.Behaviour<game::ManagerSlotBehaviour>(root);
    slot->m_Position = pos;
    slot->m_Type = type;
    auto object = [&](const char* part, bool active, GameObject* under, float px = 0, float py = 0) {
        GameObject* go = scene.Object(part, active, under != nullptr ? under : root);
        Place(go, Vector3f(px, py, 0), Vector3f(1, 1, 1));
        return go;
    };
    auto panel = [&](GameObject* under, const char* part, float px, float py, float w, float h, int depth,
                     const Color& colour) {
        return AddSprite(scene, art, scene.Object(part, true, under), "panel", Vector3f(px, py, 0), Vector3f(w, h, 1),
                         depth, colour);
    };
    auto label = [&](const char* part, GameObject* under, float px, float py, int size) {
        return AddLabel(scene, art, scene.Object(part, true, under != nullptr ? under : root), "", Vector3f(px, py, 0),
                        size, 0, kSlotTextDepth);
    };
    auto handle = [](GameObject* go) { return SceneObjects::Handle<KestoEngine::GameObject>(go); };
    auto press = [&](GameObject* go, const char* function) {
        auto* message = scene.Behaviour<zunda::UIButtonMessage>(go);
        message->target = handle(root);
        message->functionName = brask::String::New(function);
    };
    auto touch = [&](GameObject* go, float w, float h, float behind) {
        auto* box = static_cast<BoxCollider*>(scene.Component(go, ClassID(BoxCollider)));
        box->SetSize(Vector3f(w, h, 0));
        box->SetCenter(Vector3f(0, 0, behind));
        box->SetIsTrigger(true);
    };
    panel(root, "Frame", 0, 0, kSlotWidth, kSlotHeight, kSlotBackDepth, kSlotColour);

    GameObject* card = object("Card", false, nullptr, kSlotCardX, kSlotCardY);
    slot->m_CardObj = handle(card);
    slot->m_SprCardBg = panel(card, "CardBg", 0, 0, kSlotCardWidth, kSlotCardHeight, kSlotPartDepth, kSlotEmptyColour);
    GameObject* picture = scene.Object("CardImg", true, object("CardImgAt", true, card));
    Place(picture, Vector3f(0, 0, kSlotPictureInFront), Vector3f(kSlotCardWidth - 10, kSlotCardHeight - 10, 1));
    slot->m_CardImgTexture = scene.Behaviour<zunda::UITexture>(picture);
    slot->m_CardImgTexture->mDepth = kSlotPictureDepth;
    // The skill's name goes with the card: an empty slot has none.
    slot->m_SkillLabel = label("Skill", card, kSlotTextX - kSlotCardX, 5, 18);

    GameObject* add = object("Add", true, nullptr, kSlotCardX, kSlotCardY);
    slot->m_AddObj = handle(add);
    panel(add, "EmptyFrame", 0, 0, kSlotCardWidth, kSlotCardHeight, kSlotPartDepth, kSlotEmptyColour);
    AddButtonIcon(scene, art, add, kIconPlus, Vector3f(0, 0, 0), 44, kSlotTextDepth);

    GameObject* lock = object("Lock", false, nullptr, kSlotCardX, kSlotCardY);
    slot->m_LockObj = handle(lock);
    panel(lock, "Shade", 0, 0, kSlotCardWidth, kSlotCardHeight, kSlotPictureDepth + 1, kSlotShadeColour);
    AddButtonIcon(scene, art, lock, kIconLock, Vector3f(0, 20, 0), 40, kSlotTextDepth);
    // Under the padlock the level that opens the slot, after its caption: "Lv. 40".
    AddCaption(scene, art, scene.Object("LockRankCaption", true, lock), "ui_matchinfo_lv", Vector3f(-24, -30, 0), 18, 0,
               kSlotTextDepth);
    slot->m_LockRankValLabel = label("LockRank", lock, 14, -30, 22);

    slot->m_TitleLabel = label("Title", nullptr, -20, 88, 20);
    // The kind's icon, as the slot names it when it wakes.
    const char* kindIcon = pos == game::eChPosition::SP   ? kIconManagerSponsor
                           : pos == game::eChPosition::TR ? kIconManagerTrainer
                                                          : kIconManagerScouter;
    slot->m_RightTopIcon =
        AddSprite(scene, art, scene.Object("Icon", true, root), kindIcon, Vector3f(kSlotWidth / 2 - 24, 88, 0),
                  Vector3f(30, 30, 1), kSlotTextDepth, kSlotMarkColour);
    slot->m_TypeLabel = label("Type", nullptr, kSlotTextX, 45, 18);
    GameObject* time = object("TimeInfo", false, nullptr, kSlotTextX, -30);
    slot->m_TimeInfoObj = handle(time);
    slot->m_TimeLabel = label("Time", time, 0, 0, 18);

    GameObject* active = object("ActiveCtrls", true, nullptr, kSlotTextX, -75);
    slot->m_ActiveCtrls = handle(active);
    GameObject* use = object("UseBtn", true, active);
    panel(use, "Background", 0, 0, kUseBtnWidth, kUseBtnHeight, kSlotPartDepth, kUseBtnColour);
    AddButtonIcon(scene, art, use, kIconEnchant, Vector3f(0, 0, 0), 28, kSlotTextDepth);
    touch(use, kUseBtnWidth, kUseBtnHeight, 0);
    slot->m_UseBtn = scene.Behaviour<zunda::UIButton>(use);
    press(use, "OnClickUseBtn");

    GameObject* slotTouch = object("SlotBtn", true, nullptr);
    touch(slotTouch, kSlotWidth, kSlotHeight, kSlotTouchBehind);
    slot->m_SlotBtn = scene.Behaviour<zunda::UIDragPanelContents>(slotTouch);
    press(slotTouch, "OnClickSlot");
    return slot;
}

// The manager skill popup, hidden until opened: the card part and the skill bar, each sliding in
// from the side and out again.
game::ManagerUseSkillPopup* BuildManagerSkillPopup(SceneObjects& scene, GameObject* root)
{
    GameObject* popupObj = scene.Object("ManagerUseSkillPopup", false, root);
    auto* popup = scene.Behaviour<game::ManagerUseSkillPopup>(popupObj);
    auto slide = [&](const char* name, float y) {
        GameObject* part = scene.Object(name, true, popupObj);
        const float xs[][2] = {{-800, 0}, {0, 800}};
        for (const auto& x : xs)
        {
            auto* tween = scene.Behaviour<zunda::TweenPosition>(part, false);
            tween->from = KestoEngine::Vector3(x[0], y, 0);
            tween->to = KestoEngine::Vector3(x[1], y, 0);
            tween->duration = 0.4f;
        }
        return part;
    };
    GameObject* main = slide("Main", 60);
    popup->m_MainObj = SceneObjects::Handle<KestoEngine::GameObject>(main);
    popup->m_CharacterImg = scene.Behaviour<zunda::UITexture>(scene.Object("CharacterImg", true, main));
    GameObject* bottom = slide("Bottom", -200);
    popup->m_BottomObj = SceneObjects::Handle<KestoEngine::GameObject>(bottom);
    auto* bar = scene.Behaviour<game::SkillBarInfoPopup>(bottom);
    bar->LabelName = scene.Behaviour<zunda::UILabel>(scene.Object("LabelName", true, bottom));
    bar->LabelDesc = scene.Behaviour<zunda::UILabel>(scene.Object("LabelDesc", true, bottom));
    popup->m_SkillBarInfoPopup = bar;
    return popup;
}

// The stone reveal of the management level: in front of the lobby, behind the message boxes.
constexpr float kRevealInFront = -40.0f;

// The management level: the card's screen is the manager panel, its six slots (each position's
// main and sub, in position order) on the frame that slides in; its second screen is the manager
// skill popup's object.
void BuildManagementCard(SceneObjects& scene, GameObject* root)
{
    using game::eChPosition;
    using game::eManagerType;
    auto* card = scene.Behaviour<game::SubScene_Management>(root);
    // The panel's slots and the stone reveal draw in the screens' atlas and font, which the level
    // carries.
    const PatchScreen art = BuildLevelArt(scene);
    GameObject* screen = scene.Object("Screen", true, root);
    Place(screen, Vector3f(0, 0, kSlotsInFront), Vector3f(1, 1, 1));
    scene.Behaviour<zunda::UIPanel>(screen);
    // The slots' frame slides in from below when the panel opens and out again when it closes.
    GameObject* frame = scene.Object("ManagerSlots", true, screen);
    auto* slide = scene.Behaviour<zunda::TweenPosition>(frame, false);
    slide->from = KestoEngine::Vector3(0, -640, 0);
    slide->to = KestoEngine::Vector3(0, 0, 0);
    slide->duration = 0.25f;
    auto* slotsFrame = scene.Behaviour<game::SimpleComeOutBehaviour>(frame);
    game::ManagerSlotBehaviour* made[game::ManagementMain::kSlotCount] = {};
    int index = 0;
    const eChPosition positions[] = {eChPosition::SP, eChPosition::TR, eChPosition::CT};
    for (int column = 0; column < 3; ++column)
        for (eManagerType type : {eManagerType::MAIN, eManagerType::SUB})
            made[index++] = BuildManagerSlot(scene, art, frame, positions[column], type, kSlotColumnX[column],
                                             type == eManagerType::MAIN ? kSlotMainY : kSlotSubY);
    auto* management = scene.Behaviour<game::ManagementMain>(screen);
    card->m_ManagementMain = management;
    management->m_ManagerSlots = slotsFrame;
    management->m_SponsorSlot = made[0];
    management->m_SubSponsorSlot = made[1];
    management->m_TrainerSlot = made[2];
    management->m_SubTrainerSlot = made[3];
    management->m_ScouterSlot = made[4];
    management->m_SubScouterSlot = made[5];
    for (game::ManagerSlotBehaviour* slot : made)
        slot->m_ParentBehaviour = management;
    card->m_ManagerUseSkillPopup = BuildManagerSkillPopup(scene, root);
    // A skill that made a stone reveals it over the panel, on a panel of its own in front of the
    // lobby.
    LevelMaker maker(scene, art);
    GameObject* front = scene.Object("RevealFront", true, root);
    Place(front, Vector3f(0, 0, kRevealInFront), Vector3f(1, 1, 1));
    scene.Behaviour<zunda::UIPanel>(front);
    management->m_ShowEffect = reveal::RevealTree(maker, front, ScreenRevealTouch(scene));
}

// The manager selection's backdrop colour.
const KestoEngine::Color kSelectionBackdrop(0.14f, 0.18f, 0.28f, 1);
// In front of the lobby and the manager panel it covers, behind the message boxes.
constexpr float kSelectionInFront = -40.0f;

// A screen's panel in front of the lobby at depth `z`, returned, over its backdrop: the panel's
// widget of the lowest depth (below every widget of the screen), a unit behind the screen, so
// that it opens the panel's batch of the screens' atlas (one draw for the backdrop and the
// screen's pictures; the batch's box reaches back to the backdrop, so it still draws before the
// screen's texts). The backdrop takes the touches that miss the screen's buttons: every screen so
// built covers the lobby, whose buttons must not answer under it. Opaque, it is the toolkit's
// screen cover while it stands, so the lobby's batches it hides are not drawn.
GameObject* PanelsOverBackdrop(SceneObjects& scene, GameObject* root, const PatchScreen& art,
                               const KestoEngine::Color& backdrop, float z)
{
    GameObject* front = scene.Object("Front", true, root);
    Place(front, Vector3f(0, 0, z), Vector3f(1, 1, 1));
    scene.Behaviour<zunda::UIPanel>(front);
    GameObject* back = scene.Object("Back", true, front);
    Place(back, Vector3f(0, 0, 1), Vector3f(1, 1, 1));
    zunda::UISprite* cover = AddScreenBackdrop(scene, art, back, backdrop);
    cover->mDepth = kBackdropUnderTheScreenDepth;
    scene.Behaviour<zunda::UIScreenCover>(SceneObjects::ObjectOf(cover));
    return front;
}

// The manager selection level: the selection screen over a backdrop of its own (which stands
// while the screen slides), on a panel in front of the lobby, drawn in the screens' atlas and
// font, which the level carries.
void BuildManagementSelectionCard(SceneObjects& scene, GameObject* root)
{
    auto* card = scene.Behaviour<game::SubScene_ManagementSelection>(root);
    const PatchScreen art = BuildLevelArt(scene);
    LevelMaker maker(scene, art);
    GameObject* front = PanelsOverBackdrop(scene, root, art, kSelectionBackdrop, kSelectionInFront);
    card->m_ManagementSelection = managementselection::ManagementSelectionTree(maker, front);
}

// The profile popup's backdrop colour.
const KestoEngine::Color kProfileBackdrop(0.12f, 0.16f, 0.24f, 1);
// In front of the lobby, behind the message boxes (the memo box, the chain failure box).
constexpr float kProfileInFront = -40.0f;

// The profile level: the profile popup over a backdrop of its own, on a panel in front of the
// lobby, drawn in the screens' atlas and font, which the level carries.
void BuildProfileCard(SceneObjects& scene, GameObject* root)
{
    auto* card = scene.Behaviour<game::SubScene_Profile>(root);
    const PatchScreen art = BuildLevelArt(scene);
    LevelMaker maker(scene, art);
    GameObject* front = PanelsOverBackdrop(scene, root, art, kProfileBackdrop, kProfileInFront);
    card->m_ProfileInfoPopup = profile::ProfileInfoPopupTree(maker, front);
}

// The card-management screen's backdrop colour.
const KestoEngine::Color kCardManageBackdrop(0.16f, 0.2f, 0.3f, 1);

// The card-management level: the card-management screen with its tabs, card list and popup. It
// covers the lobby as a screen of its own, so it draws: a backdrop over the whole screen and its
// widgets in the atlas and font of the screens, which the level carries.
void BuildCardManageCard(SceneObjects& scene, GameObject* root)
{
    auto* card = scene.Behaviour<game::SubScene_CardManage>(root);
    const PatchScreen art = BuildLevelArt(scene);
    AddScreenBackdrop(scene, art, root, kCardManageBackdrop);
    LevelMaker maker(scene, art);
    card->m_CardManageMain = cardmanage::CardManageTree(maker, root);
}

// The special-match calendar's backdrop colour.
const KestoEngine::Color kScheduleBackdrop(0.12f, 0.2f, 0.26f, 1);

// The special-match calendar level: the calendar over its backdrop, which takes the touches that
// miss the calendar's buttons: the lobby's buttons under it (the manager slots) are hidden and
// must not answer.
void BuildSpecialScheduleCard(SceneObjects& scene, GameObject* root)
{
    auto* card = scene.Behaviour<game::SubScene_SpecialSchedule>(root);
    const PatchScreen art = BuildLevelArt(scene);
    LevelMaker maker(scene, art);
    GameObject* front = PanelsOverBackdrop(scene, root, art, kScheduleBackdrop, kSelectionInFront);
    card->m_SpecialSchedule = specialschedule::SpecialScheduleTree(maker, front);
}

// A screen of a level of its own over the lobby: the screens' atlas and font, which the level
// carries, the maker drawing in them, and the screen's panel in front of its backdrop.
struct ScreenLevel
{
    ScreenLevel(SceneObjects& scene, GameObject* root, const KestoEngine::Color& backdrop)
        : art(BuildLevelArt(scene)), maker(scene, art),
          front(PanelsOverBackdrop(scene, root, art, backdrop, kSelectionInFront))
    {
    }
    PatchScreen art;
    LevelMaker maker;
    GameObject* front;
};

// The VIP store's backdrop colour.
const KestoEngine::Color kVipStoreBackdrop(0.16f, 0.12f, 0.26f, 1);

// The VIP store level: the store over a backdrop of its own, on a panel in front of the lobby,
// drawn in the screens' atlas and font, which the level carries; the reveal's touch box covers
// the screen and takes taps only while a reveal runs.
void BuildVipStoreCard(SceneObjects& scene, GameObject* root)
{
    auto* card = scene.Behaviour<game::SubScene_VipStore>(root);
    ScreenLevel level(scene, root, kVipStoreBackdrop);
    card->m_MsgBoxVipStore = vipstore::VipStoreTree(level.maker, level.front, ScreenRevealTouch(scene));
}

// The transfer market's backdrop colour.
const KestoEngine::Color kTransferMarketBackdrop(0.1f, 0.14f, 0.2f, 1);

// The transfer market level: the market screen over a backdrop of its own, on a panel in front of
// the lobby, drawn in the screens' atlas and font, which the level carries.
void BuildTransferMarketCard(SceneObjects& scene, GameObject* root)
{
    auto* card = scene.Behaviour<game::SubScene_TransferMarket>(root);
    ScreenLevel level(scene, root, kTransferMarketBackdrop);
    card->m_TransferMarketPanel = marketpanel::TransferMarketPanelTree(level.maker, level.front);
}

// The recall box's backdrop colour.
const KestoEngine::Color kRecallBackdrop(0.1f, 0.16f, 0.24f, 1);

// The recall level: the recall box over a backdrop of its own, on a panel in front of the lobby,
// drawn in the screens' atlas and font, which the level carries.
void BuildRecallCard(SceneObjects& scene, GameObject* root)
{
    auto* card = scene.Behaviour<game::SubScene_Recall>(root);
    ScreenLevel level(scene, root, kRecallBackdrop);
    card->m_MsgBoxRecall = recall::RecallTree(level.maker, level.front);
}

// The skin store's backdrop colour.
const KestoEngine::Color kSkinStoreBackdrop(0.12f, 0.2f, 0.22f, 1);

// The skin store level: the store over a backdrop of its own, on a panel in front of the lobby,
// drawn in the screens' atlas and font, which the level carries.
void BuildSkinStoreCard(SceneObjects& scene, GameObject* root)
{
    auto* card = scene.Behaviour<game::SubScene_SkinStore>(root);
    ScreenLevel level(scene, root, kSkinStoreBackdrop);
    card->m_SkinStore = skinstore::SkinStoreTree(level.maker, level.front);
}

// The package boxes' backdrop colour.
const KestoEngine::Color kPackageBackdrop(0.2f, 0.12f, 0.1f, 1);

// A package box's level: the box over a backdrop of its own, on a panel in front of the lobby,
// drawn in the screens' atlas and font, which the level carries; the card hands the box over. The
// box is a popup: its backdrop takes the touches that miss the box's buttons, so none reaches the
// lobby's buttons under it while the box stands (it closes only by its close button, the back key
// or its offer's end).
template <class Card, brask::Ref<KestoEngine::ZedaDurerurod> Card::*Field, auto Tree>
void BuildPackageCard(SceneObjects& scene, GameObject* root)
{
    auto* card = scene.Behaviour<Card>(root);
    ScreenLevel level(scene, root, kPackageBackdrop);
    card->*Field = Tree(level.maker, level.front);
}

// The all-star level's backdrop colour.
const KestoEngine::Color kAllStarBackdrop(0.16f, 0.12f, 0.24f, 1);

// The all-star level: the room panel over a backdrop of its own, on a panel in front of the lobby,
// drawn in the screens' atlas and font, which the level carries. The backdrop is the panel's own,
// so that it goes with the panel when the panel closes for the pre-match view.
void BuildAllStarCard(SceneObjects& scene, GameObject* root)
{
    auto* card = scene.Behaviour<game::SubScene_AllStar>(root);
    const PatchScreen art = BuildLevelArt(scene);
    LevelMaker maker(scene, art);
    GameObject* front = scene.Object("Front", true, root);
    Place(front, Vector3f(0, 0, kSelectionInFront), Vector3f(1, 1, 1));
    scene.Behaviour<zunda::UIPanel>(front);
    GameObject* node = scene.Object("AllStarRoomPanel", false, front);
    AddScreenBackdrop(scene, art, node, kAllStarBackdrop);
    card->m_AllStarRoomPanel = allstar::AllStarRoomPanelTreeOn(maker, node);
}

// The club level's backdrop colour.
const KestoEngine::Color kClubBackdrop(0.12f, 0.2f, 0.16f, 1);

// The club level: the club screen over a backdrop of its own, on a panel in front of the lobby,
// drawn in the screens' atlas (with the club's emblems and buildings) and font.
void BuildClubLevel(SceneObjects& scene, GameObject* root)
{
    ScreenLevel level(scene, root, kClubBackdrop);
    BuildClubCard(level.maker, level.art.atlas, root, level.front);
}

struct LevelRow
{
    eSUBSCENE kind;
    void (*build)(SceneObjects&, GameObject*);
};
using namespace game;
constexpr LevelRow kLevels[] = {
    {eSUBSCENE::MAIL, &BuildMailCard},
    {eSUBSCENE::COLLECTION, &BuildCollectionCard},
    {eSUBSCENE::TRANSFER_MARKET, &BuildTransferMarketCard},
    {eSUBSCENE::FRIEND, &BuildFriendCard},
    {eSUBSCENE::PROFILE, &BuildProfileCard},
    {eSUBSCENE::SPONSOR, &BuildSponsorCard},
    {eSUBSCENE::MANAGEMENT, &BuildManagementCard},
    {eSUBSCENE::MANAGEMENT_SELECTION, &BuildManagementSelectionCard},
    {eSUBSCENE::ALLSTAR, &BuildAllStarCard},
    {eSUBSCENE::CARDMANAGE, &BuildCardManageCard},
    {eSUBSCENE::GACHA, &BuildGachaCard},
    {eSUBSCENE::TEAM_PREVIEW, &BuildTeamPreviewCard},
    {eSUBSCENE::PACKAGE_BONUS, &BuildPackageCard<SubScene_BonusPackage, &SubScene_BonusPackage::m_MsgBoxBonusPackage,
                                                 &packagetree::BonusBoxTree<LevelMaker>>},
    {eSUBSCENE::PACKAGE_MONTHLY,
     &BuildPackageCard<SubScene_MonthlyPackage, &SubScene_MonthlyPackage::m_MsgBoxMonthlyPackage,
                       &packagetree::MonthlyBoxTree<LevelMaker>>},
    {eSUBSCENE::PACKAGE_DAILY, &BuildPackageCard<SubScene_DailyPackage, &SubScene_DailyPackage::m_MsgBoxDailyPackage,
                                                 &packagetree::DailyBoxTree<LevelMaker>>},
    {eSUBSCENE::PVP, &BuildPvpCard},
    {eSUBSCENE::SPECIAL_SCHEDULE, &BuildSpecialScheduleCard},
    {eSUBSCENE::MATCHINFO, &BuildMatchInfoCard},
    {eSUBSCENE::VIP_STORE, &BuildVipStoreCard},
    {eSUBSCENE::PACKAGE_1YEAR, &BuildPackageCard<SubScene_1YearPackage, &SubScene_1YearPackage::m_MsgBox1YearPackage,
                                                 &packagetree::OneYearBoxTree<LevelMaker>>},
    {eSUBSCENE::PACKAGE_30DAYS,
     &BuildPackageCard<SubScene_30DaysPackage, &SubScene_30DaysPackage::m_MsgBox30DaysPackage,
                       &packagetree::ThirtyDaysBoxTree<LevelMaker>>},
    {eSUBSCENE::SKIN_STORE, &BuildSkinStoreCard},
    {eSUBSCENE::CLUB, &BuildClubLevel},
    {eSUBSCENE::RECALL, &BuildRecallCard},
};
} // namespace

const std::vector<eSUBSCENE>& SubSceneLevelKinds()
{
    static const std::vector<eSUBSCENE> kKinds = [] {
        std::vector<eSUBSCENE> kinds;
        for (const LevelRow& row : kLevels)
            kinds.push_back(row.kind);
        return kinds;
    }();
    return kKinds;
}

std::string SubSceneLevelPath(eSUBSCENE kind)
{
    return std::string("Assets/Scenes/SubScenes/") + game::SubSceneLevelName(kind) + ".kesto";
}

void BuildSubSceneLevel(builders::FileBuild& build, eSUBSCENE kind)
{
    for (const LevelRow& row : kLevels)
    {
        if (row.kind != kind)
            continue;
        SceneObjects scene(build);
        row.build(scene, scene.Object(game::SubSceneLevelName(kind)));
        return;
    }
}
} // namespace content
