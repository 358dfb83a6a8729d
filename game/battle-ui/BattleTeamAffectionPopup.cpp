/*
 * Runs one question-and-answer event as a chain of tween callbacks, effect callbacks and
 * coroutines, each step starting the next. SetTeamAffectionPopup fills the panels and must come
 * first, since the later steps read the event row and card it stores. Start lets the panels slide
 * in, and the end of the card's slide brings the speech bubble and then the answer buttons. An
 * answer sets off the panels' reaction, while the server's reply separately updates the stored
 * love and starts the point effect. That effect's end shows the result and starts the timed close,
 * and OnDisable hands control back to the clear screen.
 */
#include "game/battle-ui/BattleTeamAffectionPopup.h"

#include <algorithm>
#include <string>

#include "game/battle-ui/BattleClearPopup.h"
#include "game/battle-ui/BattleInfo.h"
#include "game/battle-ui/CBattleTeamAffectionBtn.h"
#include "game/battle-ui/PopupPanelManager.h"
#include "game/core/AppBackButtonManager.h"
#include "game/core/AssetBundleManager.h"
#include "game/core/CSoundManager.h"
#include "game/dbmanager/DBManager.h"
#include "game/match/Card.h"
#include "game/match/User.h"
#include "game/messages/CardCollectionMessages.gen.h"
#include "game/player/HeldCards.h"
#include "game/player/InvenCard.h"
#include "game/player/PlayerAssetManager.h"
#include "game/player/ReplyOutcomes.h"
#include "game/resources/ResourceManager.h"
#include "game/shop/CardCollectionReplies.h"
#include "game/tables/SkillTables.h"
#include "game/tables/TableHolders.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/controls/TweenAlphaGroup.h"
#include "game/ui-widgets/effects/Blinks.h"
#include "game/ui-widgets/effects/TeamAffectionEffect.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/bindings/ScriptingFormat.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenPosition.h"
#include "zunda/TweenScale.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"
#include "zunda/UITexture.h"

namespace game
{
namespace
{
using KestoEngine::Transform;
using KestoEngine::Vector3;

// Counted from the moment the card's speech bubble appears to the first answer button.
constexpr float kButtonsWait = 0.5f;
constexpr float kButtonsApart = 0.2f;
// Multiplied by the button's index, so the three buttons leave after 0, 0.1 and 0.2 s.
constexpr float kButtonLeaveApart = 0.1f;
constexpr float kMoveSeconds = 0.1f;
// Kept positive and negated at each use; both panels shift by the same distance, one after the
// other.
constexpr float kMoveLeft = 10.0f;
constexpr float kBubbleShrinkSeconds = 0.2f;
constexpr float kPointMoveSeconds = 0.4f;
constexpr float kPointHold = 0.5f;
constexpr float kPointZ = -2.0f;
constexpr int32_t kLoveError = 1;

// Builds a callback from a method's name. The lookup asks for a method with no parameters, so the
// name must match one that Register lists with an empty argument list; a rename has to be made in
// both places.
System::Action* ActionOf(brask::Object* target, const char* method)
{
    return static_cast<System::Action*>(System::MulticastDelegate::Create(
        System::Action::StaticClass(), target, brask_class_get_method_from_name(target->GetClass(), method, 0)));
}

// Switches the whole game object that carries the part, not just the component. A null part is
// passed over, so a layout may leave such parts unset.
void Show(KestoEngine::Component* part, bool shown)
{
    if (part != nullptr)
        part->get_gameObject()->SetActive(shown);
}

void ShowObject(KestoEngine::GameObject* go, bool shown)
{
    if (go != nullptr)
        go->SetActive(shown);
}

// Looks the key up in the text tables; the Ref holds the found string while it is converted.
std::string TextOf(brask::String* key)
{
    return brask::Ref<brask::String>(TableHolders::GetText(key))->ToUTF8();
}

void PlayOnce(const char* sound)
{
    if (CSoundManager* sounds = CSoundManager::get_Instance())
        sounds->PlaySound(brask::String::New(sound), true);
}

// Moves `part` by dx in `seconds` from where it stands.
zunda::TweenPosition* MoveBy(Transform* part, float dx, float seconds)
{
    // Null in, null out: a caller that wants to set up the returned tween has to check it first.
    if (part == nullptr)
        return nullptr;
    // The target is worked out from the current local position, so a second call during a running
    // move would start from the half-way point and end elsewhere.
    const Vector3 at = part->get_localPosition();
    return zunda::TweenPosition::Begin(part->get_gameObject(), seconds, Vector3(at.x + dx, at.y, at.z));
}
} // namespace

void BattleTeamAffectionPopup::Ctor()
{
    arBtns = Buttons::New(3);
    // Heights for the point label. NumPointCallBack moves it to entry 1 (-40) and EndMoveOut lifts
    // it to entry 2 (30).
    arPosY = Floats::New(3);
    (*arPosY)[0] = -95.0f;
    (*arPosY)[1] = -40.0f;
    (*arPosY)[2] = 30.0f;
}

// Works by switching a black overlay child on or off, so the panel's own colours stay untouched. A
// panel without that child is left as it is.
void BattleTeamAffectionPopup::Dim(Transform* panel, bool dimmed)
{
    if (panel == nullptr)
        return;
    if (Transform* black = panel->Find(brask::String::New("PanelTexCard/SprCardBlack")))
        black->get_gameObject()->SetActive(dimmed);
}

// The number is compared with the character row's Ch_Number, not with a card's own id. The first
// match in list order wins.
Card* BattleTeamAffectionPopup::GetTeamEventCardInfo(int32_t nNumberCardId)
{
    BattleInfo* info = BattleInfo::get_Instance();
    User* side = info != nullptr ? reinterpret_cast<User*>(info->get_UserPlayer()) : nullptr;
    if (side == nullptr || side->m_CardList.Get() == nullptr)
        return nullptr;
    for (int32_t i = 0; i < side->m_CardList->get_Count(); ++i)
    {
        Card* card = side->m_CardList->get_Item(i);
        // Cards marked as any kind of help card are passed over, even when their character number
        // matches.
        if (card == nullptr || card->eHelpCard != eHELPCARD::NOTHING)
            continue;
        Character* row = CharInfoOf(card->data);
        if (row != nullptr && row->get_Ch_Number() == nNumberCardId)
            return card;
    }
    return nullptr;
}

// Fills the popup for one event. Both the event row and the card must be found before the panels
// are set up, because SetTeamAffectionCard and GetCardSpeech use them without a check. The answer
// buttons are left inactive here and stay so until EnableBtns.
void BattleTeamAffectionPopup::SetTeamAffectionPopup(int32_t CardId, int32_t _TeamAffectionId)
{
    // 1.
    TeamAffectionCardId = CardId;
    // CardId is the character number, and it is kept because UpdateTeamAffectionInfo and EndFunc
    // use it as the key of the love record.
    TeamAffectionId = _TeamAffectionId;
    DBManager* db = DBManager::get_Instance();
    TaEventData = db != nullptr ? db->GetTaEvent(_TeamAffectionId) : nullptr;
    if (TaEventData.Get() == nullptr)
    {
        get_gameObject()->SetActive(false);
        return;
    }
    // 2.
    TaEventCardInfo = GetTeamEventCardInfo(CardId);
    if (TaEventCardInfo.Get() == nullptr)
    {
        get_gameObject()->SetActive(false);
        return;
    }
    // 3., 4.
    SetTeamAffectionCard();
    SetTeamAffectionUser();
    // 5.
    Character* row = CharInfoOf(TaEventCardInfo->data);
    // Runs parallel to the values below: the entry at index k is the text of the answer that
    // counts as values[k].
    brask::String* answers[] = {TaEventData->get_Ta_A1_TextId(), TaEventData->get_Ta_A2_TextId(),
                                TaEventData->get_Ta_A3_TextId()};
    // The values are 1, 2 and 4, not the index: the third button has index 2 but value 4. Both are
    // handed to the button.
    const int32_t values[] = {Select0, Select1, Select2};
    for (int32_t k = 0; k < 3; ++k)
    {
        CBattleTeamAffectionBtn* button = (*arBtns)[k];
        if (button == nullptr)
            continue;
        // The gender number is the only value put into an answer, so it is {0} here, while in the
        // card's question it is {1}.
        const std::string answer =
            FormatValues(brask::Ref<brask::String>(answers[k])->ToUTF8(), static_cast<int32_t>(row->get_Ch_Gender()));
        button->SetTeamAffectionBtn(row->get_Ch_ID(), values[k], k, brask::String::New(answer), this, this);
        // 6.
        button->get_gameObject()->SetActive(false);
    }
}

// The question text takes two values: {0} is the row's Ch_Taq and {1} the gender number.
brask::String* BattleTeamAffectionPopup::GetCardSpeech()
{
    Character* row = CharInfoOf(TaEventCardInfo->data);
    const std::string question = TextOf(TaEventData->get_Ta_Q_TextId());
    return brask::String::New(FormatValues(question, row->get_Ch_Taq(), static_cast<int32_t>(row->get_Ch_Gender())));
}

// Fills the card's side from TaEventCardInfo, with the picture, the element and value frame and
// the question.
void BattleTeamAffectionPopup::SetTeamAffectionCard()
{
    InvenCard* held = RawOf(TaEventCardInfo->data);
    Character* row = CharInfoOf(TaEventCardInfo->data);
    ResourceManager* names = ResourceManager::get_Instance();
    if (TexCard.Get() != nullptr)
        if (AssetBundleManager* bundles = AssetBundleManager::get_Instance())
            bundles->ExecutePlayTextureAssetLoad(TexCard->get_gameObject(), names->GetCardImageCSName(held),
                                                 KestoEngine::TypeOfClass(brask::ClassOf<zunda::UITexture>()),
                                                 eASSETSHADER::NONE);
    if (SprCardBg.Get() != nullptr)
        SprCardBg->set_spriteName(
            names->GetCardFrameBackSpriteName(row->get_Ch_Element(), row->get_Ch_Value(), false, false));
    if (LabelCardSpeech.Get() != nullptr)
        LabelCardSpeech->set_text(GetCardSpeech());
    // The side that speaks is lit and the other is dark. The card speaks first, so it starts lit
    // and SetTeamAffectionUser starts dark.
    Dim(ParentTeamAffectionCard.Get(), false);
    // The finish callback is set before EnableTweenPosition starts the slide. It is the only way
    // to EndTwPosCard, so without this tween neither the card's bubble nor the buttons would
    // appear.
    if (ParentTeamAffectionCard.Get() != nullptr)
        if (auto* slide = ParentTeamAffectionCard->GetComponent<zunda::TweenPosition>())
            slide->onFinished = zunda::UITweener::OnFinished::Create(this, "EndTwPosCard");
}

void BattleTeamAffectionPopup::SetTeamAffectionUser()
{
    // A default card of 1 shows the man; every other value shows the woman, so exactly one of the
    // two is visible.
    const bool man = PlayerAssetManager::get_Instance().AssetInfo().get_DefaultCard() == 1;
    Show(SprUserMan.Get(), man);
    Show(SprUserWoman.Get(), !man);
    Dim(ParentTeamAffectionUser.Get(), true);
}

// Joins the back key list, which OnDisable leaves again; the two must stay paired. The point
// labels are hidden until NumPointCallBack picks one of them.
void BattleTeamAffectionPopup::OnEnable()
{
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance())
        back->AddObject(this);
    Show(LabelSuccess.Get(), false);
    Show(LabelFail.Get(), false);
}

void BattleTeamAffectionPopup::Start()
{
    Show(ParentMaxLoveReward.Get(), false);
    StartCoroutine(EnableTweenPosition());
}

// Yields once before it enables the slides, so they do not begin within Start itself. A panel
// without a slide is skipped.
brask::Enumerator BattleTeamAffectionPopup::EnableTweenPosition()
{
    co_yield nullptr;
    for (Transform* panel : {ParentTeamAffectionCard.Get(), ParentTeamAffectionUser.Get()})
        if (panel != nullptr)
            if (auto* slide = panel->GetComponent<zunda::TweenPosition>())
                slide->set_enabled(true);
}

void BattleTeamAffectionPopup::EndTwPosCard(zunda::UITweener* /*tween*/)
{
    ShowObject(SpeechBubbleCard.Get(), true);
    StartCoroutine(EnableBtns());
}

// With the waits of 0.5 and 0.2 s the buttons appear at 0.5, 0.7 and 0.9 s. A null entry still
// uses up its turn, so the others keep their times.
brask::Enumerator BattleTeamAffectionPopup::EnableBtns()
{
    co_yield KestoEngine::WaitForSeconds::New(kButtonsWait);
    for (int32_t i = 0; i < 3; ++i)
    {
        if (CBattleTeamAffectionBtn* button = (*arBtns)[i])
            button->get_gameObject()->SetActive(true);
        // No wait follows the last button.
        if (i < 2)
            co_yield KestoEngine::WaitForSeconds::New(kButtonsApart);
    }
}

// Despite its name this sends nothing; it plays the reaction to the chosen answer. Two chains
// start here side by side: the blink, which ends in EndPanelSwitch, and the shrinking bubble,
// which ends in EndTwScaleZero.
void BattleTeamAffectionPopup::SendTeamAffectionResult(CBattleTeamAffectionBtn* SelectBtn, int32_t /*SelectIndex*/)
{
    // 1. No second answer.
    for (int32_t i = 0; i < 3; ++i)
        if (CBattleTeamAffectionBtn* button = (*arBtns)[i])
            if (auto* message = button->GetComponent<zunda::UIButtonMessage>())
                message->set_enabled(false);
    // With a null button nothing blinks, so EndPanelSwitch is not called and the buttons stay in
    // place.
    if (SelectBtn != nullptr)
    {
        auto* blink = SelectBtn->get_gameObject()->AddComponent<CPanelSwitchOnOffAlpha>();
        blink->SetSwitchOnOff(0.0f, 6, 5.0f, 0.08f, ActionOf(this, "EndPanelSwitch"));
        // The answer's text is copied now, while the user's bubble is still hidden; EndTwScaleZero
        // then shows it already filled.
        if (LabelUserSpeech.Get() != nullptr && SelectBtn->LabelTalk.Get() != nullptr)
            LabelUserSpeech->set_text(SelectBtn->LabelTalk->get_text());
    }
    if (SpeechBubbleCard.Get() != nullptr)
        zunda::TweenScale::Begin(SpeechBubbleCard.Get(), kBubbleShrinkSeconds, Vector3(0.0f, 0.0f, 0.0f))->onFinished =
            zunda::UITweener::OnFinished::Create(this, "EndTwScaleZero");
    MoveBy(ParentTeamAffectionCard.Get(), -kMoveLeft, kMoveSeconds);
    Dim(ParentTeamAffectionCard.Get(), true);
}

// The turn passes to the user: once the card's bubble is gone, the user's bubble opens and that
// side is lit and moved left, as the card's side was.
void BattleTeamAffectionPopup::EndTwScaleZero(zunda::UITweener* /*tween*/)
{
    ShowObject(SpeechBubbleUser.Get(), true);
    MoveBy(ParentTeamAffectionUser.Get(), -kMoveLeft, kMoveSeconds);
    Dim(ParentTeamAffectionUser.Get(), false);
}

// The buttons leave by playing their own move and fade backwards, one 0.1 s after the other. Each
// tween is optional on each button.
void BattleTeamAffectionPopup::EndPanelSwitch()
{
    for (int32_t i = 0; i < 3; ++i)
    {
        CBattleTeamAffectionBtn* button = (*arBtns)[i];
        if (button == nullptr)
            continue;
        if (auto* move = button->GetComponent<zunda::TweenPosition>())
        {
            move->delay = i * kButtonLeaveApart;
            move->Play(false);
        }
        if (auto* fade = button->GetComponent<TweenAlphaGroup>())
        {
            fade->delay = i * kButtonLeaveApart;
            fade->Play(false);
        }
    }
}

void BattleTeamAffectionPopup::OnRecv_SC_LoveResult(SC_LoveResult* msg)
{
    // Stored before the null check, because the update and the effect read the reply from this
    // field rather than from an argument.
    m_LoveResult = msg;
    if (msg == nullptr)
        return;
    if (msg->error_code == kLoveError)
    {
        get_gameObject()->SetActive(false);
        if (PopupPanelManager* popups = PopupPanelManager::get_Instance())
            if (popups->MsgBoxNotice.Get() != nullptr)
                popups->MsgBoxNotice->Open(nullptr, brask::String::New(""),
                                           brask::String::New("ui_battleresult_love_error"));
        return;
    }
    // The update has to come before the effect: EndFunc reads the love from the player's record,
    // and without an effect object it runs at once inside the next call.
    UpdateTeamAffectionInfo();
    ShowTeamAffectionEffect();
}

void BattleTeamAffectionPopup::UpdateTeamAffectionInfo()
{
    KestoEngine::Debug::Log(brask::String::New("UpdateTeamAffectionInfo"));
    // The record made when absent; its love kept to 0..30.
    ReplyOutcomes ignored;
    // The outcomes are not used here; the result panel later reads the love from the player's
    // record.
    ApplyLoveResult(*m_LoveResult.Get(), TeamAffectionCardId, PlayerAssetManager::get_Instance(), ignored);
}

// Only sets the text; NumPointCallBack makes the label visible. Zero and negative points go to the
// fail label as they are, and gains get a plus sign: 3 becomes "+3", 0 stays "0".
void BattleTeamAffectionPopup::SetTeamAffectionPoint(int32_t nPoint)
{
    if (nPoint <= 0)
    {
        if (LabelFail.Get() != nullptr)
            LabelFail->set_text(brask::String::New(std::to_string(nPoint)));
    }
    else if (LabelSuccess.Get() != nullptr)
        LabelSuccess->set_text(brask::String::New("+" + std::to_string(nPoint)));
    // Kept for NumPointCallBack and EndFunc, which choose the label and the sounds by its sign.
    m_nTeamAffectionPoint = nPoint;
}

void BattleTeamAffectionPopup::ShowTeamAffectionEffect()
{
    const int32_t p = m_LoveResult->earn_point;
    SetTeamAffectionPoint(p);
    // Without an effect object both callbacks are called directly and in the same order, so the
    // result still appears and the popup still closes.
    if (m_TaEffect.Get() == nullptr)
    {
        NumPointCallBack();
        EndFunc();
        return;
    }
    System::Action* onPoint = ActionOf(this, "NumPointCallBack");
    System::Action* onEnd = ActionOf(this, "EndFunc");
    // Three cases: 0 or less fails, exactly 1 is the plain success, and 2 or more takes the larger
    // effect.
    if (p <= 0)
        m_TaEffect->StartFailEffect(onPoint, onEnd);
    else if (p == 1)
        m_TaEffect->StartSuccessEffect(onPoint, onEnd);
    else
        m_TaEffect->StartSuccess3Effect(onPoint, onEnd);
}

// Brings the point label in. The label is kept in LabelPoint because EndMoveCenter and EndMoveOut
// carry on with it after this call has returned.
void BattleTeamAffectionPopup::NumPointCallBack()
{
    // 1.
    const bool gained = m_nTeamAffectionPoint > 0;
    LabelPoint = gained ? LabelSuccess.Get() : LabelFail.Get();
    if (gained)
        PlayOnce("snd_love_success_part2");
    // Without a label only the label's movement is dropped; the result and the closing hang on
    // EndFunc.
    if (LabelPoint.Get() == nullptr)
        return;
    Show(LabelPoint.Get(), true);
    // 2.
    zunda::TweenPosition* move = zunda::TweenPosition::Begin(LabelPoint->get_gameObject(), kPointMoveSeconds,
                                                             Vector3(0.0f, (*arPosY)[1], kPointZ));
    move->method = zunda::UITweener::Method::EaseInOut;
    move->onFinished = zunda::UITweener::OnFinished::Create(this, "EndMoveCenter");
    if (auto* fade = LabelPoint->GetComponent<zunda::TweenAlpha>())
    {
        // Puts the fade back to its start before it plays forward along with the move.
        fade->Reset();
        fade->Play(true);
    }
}

void BattleTeamAffectionPopup::EndMoveCenter(zunda::UITweener* /*tween*/)
{
    StartCoroutine(EndMoveOut());
}

brask::Enumerator BattleTeamAffectionPopup::EndMoveOut()
{
    co_yield KestoEngine::WaitForSeconds::New(kPointHold);
    // Checked again because the field is read anew after the wait.
    if (LabelPoint.Get() == nullptr)
        co_return;
    zunda::TweenPosition* move = zunda::TweenPosition::Begin(LabelPoint->get_gameObject(), kPointMoveSeconds,
                                                             Vector3(0.0f, (*arPosY)[2], kPointZ));
    move->method = zunda::UITweener::Method::EaseInOut;
    // The name resolves to the registered overload that takes a tween and has an empty body, not
    // to this coroutine, so the chain ends here and does not loop.
    move->onFinished = zunda::UITweener::OnFinished::Create(this, "EndMoveOut");
    if (auto* fade = LabelPoint->GetComponent<zunda::TweenAlpha>())
    {
        // Set to the end of the fade first, so that playing backwards runs the whole way from
        // there to the start.
        fade->set_tweenFactor(1.0f);
        fade->Play(false);
    }
}

// Shows the result and starts the countdown to the close. It reads the love from the player's
// record, so the reply must have been applied by now.
void BattleTeamAffectionPopup::EndFunc()
{
    // 1.
    Show(ParentResult.Get(), true);
    BasicTeamAffection* record = PlayerAssetManager::get_Instance().GetBasicTeamAffection(TeamAffectionCardId);
    // A character without a record counts as love 0, which leaves every heart off.
    const int32_t love = record != nullptr ? record->get_love() : 0;
    if (Skill* skill = TableHolders::GetSkill(c_nTeamAffectionSkill);
        skill != nullptr && LabelResultEffect.Get() != nullptr)
        LabelResultEffect->set_text(skill->GetDescStr(1, love));
    if (LabelResultPoint.Get() != nullptr)
        LabelResultPoint->set_text(brask::String::New(FormatValues("[FF3482]{0}[-] / {1}", love, c_MaxLove)));
    // 2. Each heart stands for 10 levels.
    Transform* hearts = ParentResult.Get() != nullptr ? ParentResult->Find(brask::String::New("Heart")) : nullptr;
    // The condition also tests the parent, so a layout without a "Heart" child skips the loop.
    for (int32_t i = 0; i < 3 && hearts != nullptr; ++i)
    {
        Transform* heart = hearts->Find(brask::String::New("Enable" + std::to_string(i)));
        if (heart == nullptr)
            continue;
        // The love left for this heart after the ones before it. With love 23 the three get 23, 13
        // and 3, so the fills are 1, 1 and 0.3. With love 10 the second gets 0 and is switched
        // off.
        const int32_t x = love - c_nLovePerHeart * i;
        heart->get_gameObject()->SetActive(x > 0);
        if (x > 0)
            if (auto* sprite = heart->GetComponent<zunda::UISprite>())
                sprite->set_fillAmount(std::min(static_cast<float>(x) / c_nLovePerHeart, 1.0f));
    }
    // 3.
    if (m_nTeamAffectionPoint > 0)
        PlayOnce("snd_love_success_part3");
    // 4.
    if (love >= c_MaxLove)
        ShowMaxLoveReward();
    // 5.
    StartCoroutine(CloseCoroutine());
}

// Called whenever the love stands at the maximum, whether or not this answer brought it there.
void BattleTeamAffectionPopup::ShowMaxLoveReward()
{
    Show(ParentMaxLoveReward.Get(), true);
}

// Waits 2 s so that the result can be read, then takes the popup down.
brask::Enumerator BattleTeamAffectionPopup::CloseCoroutine()
{
    co_yield KestoEngine::WaitForSeconds::New(c_fCloseDelay);
    // The manager's entry is cleared only while it still points at this popup, so another one set
    // in the meantime is kept. This comes before the destruction, which would otherwise leave the
    // manager holding a destroyed object.
    if (PopupPanelManager* popups = PopupPanelManager::get_Instance())
        if (popups->m_BattleTeamAffectionPopup.Get() == this)
            popups->set_TeamAffectionPopup(nullptr);
    KestoEngine::Object::Destroy(get_gameObject());
}

// The way out for every ending: the timed close, a missing event or card, and the error reply all
// deactivate or destroy the object. The clear screen is resumed here and not in CloseCoroutine, so
// it also goes on when the popup is merely hidden.
void BattleTeamAffectionPopup::OnDisable()
{
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance())
    {
        back->RemoveObject(this);
        back->set_Waiting(false);
    }
    PlayerAssetManager::get_Instance().InitTeamAffection();
    // The clear screen goes on.
    PopupPanelManager* popups = PopupPanelManager::get_Instance();
    Transform* clear = popups != nullptr ? popups->m_TransformClear.Get() : nullptr;
    BattleClearPopup* screen = clear != nullptr ? clear->GetComponent<BattleClearPopup>() : nullptr;
    // With no clear screen to resume there is nothing more to do.
    if (screen == nullptr)
        return;
    BattleInfo* info = BattleInfo::get_Instance();
    // Both conditions are needed for the league variant; other content, or no battle info at all,
    // takes the general one.
    if (info != nullptr && info->m_eContentType == eCONTENT::PVP && info->m_eChapterType == eCHAPTER::LEAGUE)
        screen->SetPVPLeagueShowedItem();
    else
        screen->InitShowedItem();
}

// Publishes the members under their names. The names are more than labels: the tween and effect
// callbacks are created from strings such as "EndTwPosCard" and "EndFunc", so each of those
// methods must be listed here with the same spelling. The coroutines are started directly and need
// no entry. EndMoveOut exists twice, so its entry picks the tween overload explicitly.
void BattleTeamAffectionPopup::Register(brask::ClassBuilder<BattleTeamAffectionPopup>& c)
{
    using Self = BattleTeamAffectionPopup;
    c.Name("", "BattleTeamAffectionPopup")
        .Constructor(&Self::Ctor)
        .Field("arBtns", &Self::arBtns)
        .Field("ParentTeamAffectionCard", &Self::ParentTeamAffectionCard)
        .Field("LabelCardSpeech", &Self::LabelCardSpeech)
        .Field("TexCard", &Self::TexCard)
        .Field("SprCardBg", &Self::SprCardBg)
        .Field("ParentTeamAffectionUser", &Self::ParentTeamAffectionUser)
        .Field("LabelUserSpeech", &Self::LabelUserSpeech)
        .Field("SprUserMan", &Self::SprUserMan)
        .Field("SprUserWoman", &Self::SprUserWoman)
        .Field("SpeechBubbleCard", &Self::SpeechBubbleCard)
        .Field("SpeechBubbleUser", &Self::SpeechBubbleUser)
        .Field("m_TaEffect", &Self::m_TaEffect)
        .Field("ParentResult", &Self::ParentResult)
        .Field("LabelResultEffect", &Self::LabelResultEffect)
        .Field("LabelResultPoint", &Self::LabelResultPoint)
        .Field("LabelSuccess", &Self::LabelSuccess)
        .Field("LabelFail", &Self::LabelFail)
        .Field("LabelPoint", &Self::LabelPoint)
        .Field("ParentMaxLoveReward", &Self::ParentMaxLoveReward)
        .Field("m_nTeamAffectionPoint", &Self::m_nTeamAffectionPoint)
        .Field("arPosY", &Self::arPosY)
        .Field("TeamAffectionCardId", &Self::TeamAffectionCardId)
        .Field("TeamAffectionId", &Self::TeamAffectionId)
        .Field("TaEventCardInfo", &Self::TaEventCardInfo)
        .Field("TaEventData", &Self::TaEventData)
        .Field("m_LoveResult", &Self::m_LoveResult)
        .Method("SetTeamAffectionPopup", &Self::SetTeamAffectionPopup)
        .Method("SendTeamAffectionResult", &Self::SendTeamAffectionResult)
        .Method("OnRecv_SC_LoveResult", &Self::OnRecv_SC_LoveResult)
        .Method("EndTwPosCard", &Self::EndTwPosCard)
        .Method("EndTwScaleZero", &Self::EndTwScaleZero)
        .Method("EndPanelSwitch", &Self::EndPanelSwitch)
        .Method("NumPointCallBack", &Self::NumPointCallBack)
        .Method("EndMoveCenter", &Self::EndMoveCenter)
        .Method("EndMoveOut", brask::Overload<void(zunda::UITweener*)>(&Self::EndMoveOut))
        .Method("EndFunc", &Self::EndFunc)
        .Method("ShowMaxLoveReward", &Self::ShowMaxLoveReward)
        .Method("OnEnable", &Self::OnEnable)
        .Method("Start", &Self::Start)
        .Method("OnDisable", &Self::OnDisable)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick);
}
} // namespace game
