/*
 * Shows the result of a finished match and, in a second small class, a ranking popup that just
 * hides itself on close. Awake caches the MVP and best cards and fills the static parts; Start
 * then runs a timed coroutine for the win and MVP effects. SetPopupMove slides the panel and names
 * a callback for its end, and EndMovePopup makes the totals count up from 0. CloseBtnClick frees
 * bundles, hands over to the clear popup and hides the match panels. Lookups go by child path from
 * m_transform, and the shared helpers pass null along, so a missing child leaves its part
 * unchanged.
 */
#include "game/battle-ui/BattleResultPopup.h"

#include "game/battle-ui/BackBarPanelManager.h"
#include "game/battle-ui/BackGroundPanelManager.h"
#include "game/battle-ui/BattleInfo.h"
#include "game/battle-ui/BattlePanelManager.h"
#include "game/battle-ui/PopupPanelManager.h"
#include "game/core/AppBackButtonManager.h"
#include "game/core/AssetBundleManager.h"
#include "game/core/CSoundManager.h"
#include "game/core/Chapter.h"
#include "game/core/NeighbourServices.h" // GetText
#include "game/dbmanager/DBManager.h"    // eCONTENT
#include "game/match/BattlePlayManager.h"
#include "game/match/CBattleGameContent.h"
#include "game/match/Card.h"
#include "game/match/CardPanelManager.h"
#include "game/match/CommandPanelManager.h"
#include "game/match/User.h"
#include "game/player/HeldCards.h" // RawOf
#include "game/player/InvenCard.h"
#include "game/resources/ResourceManager.h"
#include "game/tables/CharactersRows.gen.h"
#include "game/tables/TableHolders.h"
#include "game/ui-widgets/effects/NumberCounters.h"
#include "game/ui-widgets/effects/TweenSequences.h"
#include "scripting-api/assets/Resources.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "stand-ins/brask/ClassLibrary.h"
#include "zunda/TweenPosition.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

#include <string>

namespace game
{
namespace
{
using KTransform = KestoEngine::Transform;

brask::String* Str(const char* text)
{
    return brask::String::New(text);
}

// Accepts a null parent, so lookups can be chained and a gap in the path ends as null in On,
// SetShown or SetText.
KTransform* Child(KTransform* parent, const char* path)
{
    return parent != nullptr ? parent->Find(Str(path)) : nullptr;
}

template <class T> T* On(KTransform* t)
{
    return t != nullptr ? t->GetComponent<T>() : nullptr;
}

void SetShown(KTransform* t, bool shown)
{
    if (t != nullptr)
        t->get_gameObject()->SetActive(shown);
}

// A null text clears the label instead of leaving the old text in place.
void SetText(KTransform* parent, const char* path, brask::String* text)
{
    if (zunda::UILabel* label = On<zunda::UILabel>(Child(parent, path)))
        label->set_text(text != nullptr ? text : Str(""));
}

void SetNumber(KTransform* parent, const char* path, int32_t value)
{
    SetText(parent, path, Str(std::to_string(value).c_str()));
}

// Shows exactly the child `shown` of `group`.
void ShowOnly(KTransform* group, const char* shown)
{
    if (group == nullptr)
        return;
    for (int32_t i = 0; i < group->get_childCount(); ++i)
    {
        // Children whose name differs are switched off, so a name that matches none hides the
        // whole group. The comparison is exact, including case.
        KTransform* child = group->GetChild(i);
        child->get_gameObject()->SetActive(child->get_gameObject()->get_name()->ToUTF8() == shown);
    }
}

// Without a card or its data the sprite keeps the image it had.
void Thumbnail(KTransform* target, Card* card)
{
    zunda::UISprite* sprite = On<zunda::UISprite>(target);
    InvenCard* held = card != nullptr ? RawOf(card->data) : nullptr;
    if (sprite != nullptr && held != nullptr)
        ResourceManager::get_Instance()->SetCharThumbnailImgSpr(sprite, held, true, nullptr);
}

// Null means there are no figures for that side; the callers that print numbers then show 0.
CBattleGameContent* TallyOf(User* side)
{
    BattlePlayManager* play = BattlePlayManager::get_Instance();
    return play != nullptr && side != nullptr ? play->GetGameContent(side) : nullptr;
}

// Without a manager the result is NOTHING, which ShowSymbolResult displays like a defeat.
eSTAGERESULT StageResult()
{
    BattlePlayManager* play = BattlePlayManager::get_Instance();
    return play != nullptr ? play->StageResult : eSTAGERESULT::NOTHING;
}

// The delay and duration of the list's tween `i`; 0 where the list holds none.
float Span(CListTweenPosition* list, int32_t i, bool withDelay)
{
    if (list == nullptr || list->TwPosList == nullptr || i >= list->TwPosList->get_Count())
        return 0.0f;
    zunda::TweenPosition* tween = list->TwPosList->get_Item(i).Get();
    if (tween == nullptr)
        return 0.0f;
    // With a delay of 0.2 and a duration of 0.5 this gives 0.7 with the delay and 0.5 without it.
    return tween->duration + (withDelay ? tween->delay : 0.0f);
}

// Uses the engine's own object test before reaching for the game object, so a manager that is not
// there is skipped.
void HideObjectOf(KestoEngine::Component* c)
{
    if (KestoEngine::Object::op_Implicit(c))
        c->get_gameObject()->SetActive(false);
}
} // namespace

void BattleResultPopup::OnEnable()
{
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance())
        back->AddObject(this);
}

void BattleResultPopup::OnDisable()
{
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance())
        back->RemoveObject(this);
}

// The order matters: m_transform is the root of the lookups below, and ShowResult reads the two
// best cards cached just before it. The MVP card and points are kept for ShowMVPEffect, which runs
// later from the coroutine. BattleInfo has to exist by now.
void BattleResultPopup::Awake()
{
    m_transform = get_transform();
    if (BattlePlayManager* play = BattlePlayManager::get_Instance())
    {
        m_MVPCard = play->MVPCard.Get();
        m_MVPUser = play->MVPUser.Get();
        // The points belong to the MVP's side, so m_MVPUser has to be set first; without a tally
        // they are 0.
        CBattleGameContent* tally = TallyOf(m_MVPUser.Get());
        m_nMVPPoint = tally != nullptr ? tally->get_MVPPoint() : 0;
    }
    BattleInfo* info = BattleInfo::get_Instance();
    User* player = info->get_UserPlayer();
    User* rival = info->get_RivalPlayer();
    m_UserHighPointCard = player != nullptr ? player->GetHighPointCard() : nullptr;
    m_RivalHighPointCard = rival != nullptr ? rival->GetHighPointCard() : nullptr;
    SetStaticText();
    ShowSymbolResult();
    ShowResult();
    ShowPVPDrawPopup();
}

// The effects run as a coroutine because they wait between steps; the rest of the popup is already
// filled in by Awake.
void BattleResultPopup::Start()
{
    StartCoroutine(ProcEffectReslut());
}

void BattleResultPopup::SetStaticText()
{
    KTransform* titles = Child(m_transform.Get(), "MovePopup/LabelCategory");
    SetText(titles, "TimeBonus", services::GetText(Str("ui_result_time")));
    SetText(titles, "MVPBonus", services::GetText(Str("ui_result_mvp")));
    // This title has no text of its own, so whatever the label held is cleared.
    SetText(titles, "Stage", Str(""));
    SetText(titles, "TotalPoint", services::GetText(Str("ui_result_point")));
}

// Starts from the defeat set and replaces only what differs, so results other than a win or draw
// show as a defeat. A draw has its own symbol but keeps the Lose background and plays no sound.
void BattleResultPopup::ShowSymbolResult()
{
    const char* symbol = "Lose";
    const char* background = "Lose";
    const char* sound = "snd_match_lose";
    switch (StageResult())
    {
        case eSTAGERESULT::WIN:
            symbol = background = "Win";
            sound = "snd_match_win";
            break;
        case eSTAGERESULT::DRAW:
            symbol = "Draw";
            sound = nullptr;
            break;
        default: break;
    }
    ShowOnly(Child(m_transform.Get(), "MovePopup/SymbolResult"), symbol);
    ShowOnly(Child(m_transform.Get(), "MovePopup/SymbolBG"), background);
    if (sound != nullptr)
        if (CSoundManager* sounds = CSoundManager::get_Instance())
            sounds->PlaySound(Str(sound), true);
}

void BattleResultPopup::ShowResult()
{
    BattleInfo* info = BattleInfo::get_Instance();
    SetLabelData(Child(m_transform.Get(), "MovePopup/LabelData/Player"), info->get_UserPlayer(),
                 m_UserHighPointCard.Get());
    SetLabelData(Child(m_transform.Get(), "MovePopup/LabelData/Rival"), info->get_RivalPlayer(),
                 m_RivalHighPointCard.Get());
}

// The name shown is that of the best card's character, not the user's. Without such a card the
// name is cleared, and without a tally the numbers are 0.
void BattleResultPopup::SetLabelData(KTransform* Parent, User* player, Card* HighPointCard)
{
    if (Parent == nullptr)
        return;
    CBattleGameContent* tally = TallyOf(player);
    Thumbnail(Child(Parent, "AceCard"), HighPointCard);
    InvenCard* held = HighPointCard != nullptr ? RawOf(HighPointCard->data) : nullptr;
    Character* character = held != nullptr ? held->get_CharInfo() : nullptr;
    SetText(Parent, "Name", character != nullptr ? TableHolders::GetText(character->get_Ch_Name_ID_Symbol()) : nullptr);
    SetNumber(Parent, "TimeBonus", tally != nullptr ? tally->get_TimePoint() : 0);
    SetNumber(Parent, "Score", tally != nullptr ? tally->get_Score() : 0);
    // Only a starting value: EndMovePopup later attaches a counter to this same label that runs
    // from 0 to the match total.
    SetText(Parent, "TotalPoint", Str("0"));
    SetNumber(Parent, "MVPBonus", tally != nullptr ? tally->get_MVPPoint() : 0);
}

// Limited to PVP matches in the LEAGUE or ARENA chapter. It compares the scores themselves and not
// StageResult, so 2 to 2 opens it and 2 to 1 does not. Both tallies have to exist.
void BattleResultPopup::ShowPVPDrawPopup()
{
    BattleInfo* info = BattleInfo::get_Instance();
    if (info->m_eContentType != eCONTENT::PVP ||
        (info->m_eChapterType != eCHAPTER::LEAGUE && info->m_eChapterType != eCHAPTER::ARENA))
        return;
    CBattleGameContent* player = TallyOf(info->get_UserPlayer());
    CBattleGameContent* rival = TallyOf(info->get_RivalPlayer());
    if (player != nullptr && rival != nullptr && player->get_Score() == rival->get_Score())
        SetShown(ParentPVPDrawPopup.Get(), true);
}

// Sets the state both ways, so the effect is also switched off when the match was not won.
void BattleResultPopup::ShowWinEffect()
{
    SetShown(Child(m_transform.Get(), "Effect/WinEffect"), StageResult() == eSTAGERESULT::WIN);
}

// Prepares the moving object and its points but keeps Flash hidden, since the coroutine shows it
// later by ShowMVPRingEffect.
void BattleResultPopup::ShowMVPEffect()
{
    KTransform* effect = Child(m_transform.Get(), "Effect/MVPEffect");
    SetShown(effect, true);
    SetShown(Child(effect, "MoveObject"), true);
    SetNumber(effect, "MoveObject/Point", m_nMVPPoint);
    SetShown(Child(effect, "Flash"), false);
    // The card image is set while Flash is still hidden, so it is in place when the ring appears.
    Thumbnail(Child(effect, "Flash/CardTexture"), m_MVPCard.Get());
}

void BattleResultPopup::ShowMVPRingEffect()
{
    SetShown(Child(m_transform.Get(), "Effect/MVPEffect/Flash"), true);
}

void BattleResultPopup::HideMVPRingEffect()
{
    SetShown(Child(m_transform.Get(), "Effect/MVPEffect/Flash"), false);
}

void BattleResultPopup::ShowMVPMark()
{
    BattleInfo* info = BattleInfo::get_Instance();
    // Compares object identity with the player's user. Any other value, null included, selects the
    // rival's block.
    const bool playerMVP = m_MVPUser != nullptr && m_MVPUser.Get() == static_cast<User*>(info->get_UserPlayer());
    KTransform* blocks = Child(m_transform.Get(), "MovePopup/LabelData");
    KTransform* mvpBlock = Child(blocks, playerMVP ? "Player" : "Rival");
    KTransform* otherBlock = Child(blocks, playerMVP ? "Rival" : "Player");
    SetShown(Child(mvpBlock, "MVP"), true);
    // Reads the points from the tally of the chosen side, so the number matches the block that
    // carries the mark.
    CBattleGameContent* tally =
        TallyOf(playerMVP ? static_cast<User*>(info->get_UserPlayer()) : static_cast<User*>(info->get_RivalPlayer()));
    SetNumber(mvpBlock, "MVP/MVPPoint", tally != nullptr ? tally->get_MVPPoint() : 0);
    SetShown(Child(otherBlock, "MVP"), false);
}

// The same direction goes to the panel and the button, so both move together. Only the panel
// reports its end.
void BattleResultPopup::SetPopupMove(bool bMove)
{
    if (zunda::TweenPosition* panel = On<zunda::TweenPosition>(Child(m_transform.Get(), "MovePopup")))
    {
        panel->Play(bMove);
        // The callback is given by name, so the string has to stay the same as the one in
        // Register.
        panel->onFinished = zunda::UITweener::OnFinished::Create(this, "EndMovePopupByTween");
    }
    if (zunda::TweenPosition* button = On<zunda::TweenPosition>(Child(m_transform.Get(), "MoveBtn")))
        button->Play(bMove);
}

// Starts one counter for each side, and a side without label or tally is skipped while the other
// still runs.
void BattleResultPopup::EndMovePopup()
{
    BattleInfo* info = BattleInfo::get_Instance();
    BattlePlayManager* play = BattlePlayManager::get_Instance();
    struct Block
    {
        const char* path;
        User* side;
    };
    const Block blocks[] = {{"MovePopup/LabelData/Player/TotalPoint", info->get_UserPlayer()},
                            {"MovePopup/LabelData/Rival/TotalPoint", info->get_RivalPlayer()}};
    for (const Block& block : blocks)
    {
        KTransform* label = Child(m_transform.Get(), block.path);
        CBattleGameContent* tally = TallyOf(block.side);
        if (label == nullptr || play == nullptr || tally == nullptr)
            continue;
        // The component is added by class name and the result is cast without a check of its type,
        // so the string and the cast have to name the same class.
        auto* counter =
            static_cast<CGraduallyIncreaseNum*>(label->get_gameObject()->AddComponent(Str("CGraduallyIncreaseNum")));
        if (counter != nullptr)
            counter->SetIncreaseNumber(0, play->GetMatchTotalPoint(tally), kTotalTime, kTotalDelay);
    }
}

// The waits follow the tweens of the MVP object, so the ring and the mark keep step with its
// movement. With spans of 0.7, 0.7 and 0.6 the ring appears 0.7 after the first wait, goes at 1.4,
// and the mark comes at 2.0. Without the tween list the three spans are 0 and the steps follow
// almost at once.
brask::Enumerator BattleResultPopup::ProcEffectReslut()
{
    ShowWinEffect();
    ShowMVPEffect();
    co_yield KestoEngine::WaitForSeconds::New(c_fDelayTime);
    brask::Ref<CListTweenPosition> list =
        On<CListTweenPosition>(Child(m_transform.Get(), "Effect/MVPEffect/MoveObject/MVP"));
    co_yield KestoEngine::WaitForSeconds::New(Span(list.Get(), 0, true));
    ShowMVPRingEffect();
    co_yield KestoEngine::WaitForSeconds::New(Span(list.Get(), 1, true));
    HideMVPRingEffect();
    // Only the duration counts here, as the third tween's delay is left out of the wait.
    co_yield KestoEngine::WaitForSeconds::New(Span(list.Get(), 2, false));
    ShowMVPMark();
}

void BattleResultPopup::CloseBtnClick()
{
    KestoEngine::Resources::UnloadUnusedAssets();
    using Names = System::Collections::Generic::List<brask::Ref<brask::String>>;
    // Names the bundles that must survive the cleanup: the current music and the two result sounds
    // that ShowSymbolResult plays.
    brask::Ref<Names> keep = Names::New();
    if (CSoundManager* sounds = CSoundManager::get_Instance())
        keep->Add(sounds->GetBGMName());
    keep->Add(Str("snd_match_lose"));
    keep->Add(Str("snd_match_win"));
    AssetBundleManager::get_Instance()->DestroyBundlesExceptSome(keep.Get());

    // The popup disappears before the clear popup opens, so the two do not show together.
    get_gameObject()->SetActive(false);
    PopupPanelManager* popups = PopupPanelManager::get_Instance();
    popups->ShowClearPopup(true);
    // After this the method touches only the managers and none of its own members. The reference
    // held by the popup manager is cleared next, so it does not keep pointing to the destroyed
    // popup.
    KestoEngine::Object::Destroy(get_gameObject());
    popups->set_TransformResult(nullptr);

    HideObjectOf(BackBarPanelManager::get_Instance());
    HideObjectOf(BackGroundPanelManager::get_Instance());
    HideObjectOf(BattlePanelManager::get_Instance());
    HideObjectOf(CardPanelManager::get_Instance());
    HideObjectOf(CommandPanelManager::get_Instance());
}

// The names given here are what string lookups go by, such as the tween callback set in
// SetPopupMove.
void BattleResultPopup::Register(brask::ClassBuilder<BattleResultPopup>& c)
{
    using Self = BattleResultPopup;
    c.Name("", "BattleResultPopup")
        .Field("m_transform", &Self::m_transform)
        .Field("ParentPVPDrawPopup", &Self::ParentPVPDrawPopup)
        .Field("m_MVPCard", &Self::m_MVPCard)
        .Field("m_nMVPPoint", &Self::m_nMVPPoint)
        .Field("m_UserHighPointCard", &Self::m_UserHighPointCard)
        .Field("m_RivalHighPointCard", &Self::m_RivalHighPointCard)
        .Field("m_MVPUser", &Self::m_MVPUser)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("Awake", &Self::Awake)
        .Method("Start", &Self::Start)
        .Method("SetPopupMove", &Self::SetPopupMove)
        .Method("EndMovePopup", &Self::EndMovePopup)
        .Method("EndMovePopupByTween", &Self::EndMovePopupByTween)
        .Method("CloseBtnClick", &Self::CloseBtnClick)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick);
}

// Sets only the name of the method the close button calls; it has to match the name registered for
// CloseBtnClick.
void BattleRankingPopup::Awake()
{
    m_transform = get_transform();
    if (zunda::UIButtonMessage* button = On<zunda::UIButtonMessage>(Child(m_transform.Get(), "BtnClose")))
        button->functionName = Str("CloseBtnClick");
}

// Hides the object without destroying it, so it can be shown again.
void BattleRankingPopup::CloseBtnClick()
{
    get_gameObject()->SetActive(false);
}

void BattleRankingPopup::Register(brask::ClassBuilder<BattleRankingPopup>& c)
{
    using Self = BattleRankingPopup;
    c.Name("", "BattleRankingPopup")
        .Field("m_transform", &Self::m_transform)
        .Method("Awake", &Self::Awake)
        .Method("CloseBtnClick", &Self::CloseBtnClick);
}
} // namespace game
