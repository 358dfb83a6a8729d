/*
 * Fills the lobby's top bar from the player's asset record and passes taps on to the lobby menu,
 * the message boxes or the server. Awake measures the two sliced gauges at full width, writes the
 * final values with SetUserInfo, then has SetIncreaseUserInfo lay count-up components over the
 * same widgets. The measuring comes first because SlicedValue needs those widths. OnEnable checks
 * the recall offer in the shared RecallManager and, while it is valid, starts a coroutine that
 * watches its dates. Widgets, boxes and the menu are tested for being alive before use, so a
 * missing one just makes its step do nothing.
 */
#include "game/lobby/TopUserInfo.h"

#include <algorithm>
#include <string>

#include "game/core/UIValues.h" // SlicedProgressBarValue
#include "game/lobby/MenuMain.h"
#include "game/player/CUpdateGlobe.h"
#include "game/player/MatchTables.h"
#include "game/player/PlayerAssetManager.h"
#include "game/player/RecallManager.h"
#include "game/player/ServerLink.h"
#include "game/player/ShopRequests.h"          // BuildVipStoreBuyable
#include "game/shop/TransferMarketMenuPopup.h" // eTransferMarketType
#include "game/subscenes/SubSceneManager.h"
#include "game/tables/TableHolders.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxYN_ShopBehaviour.h"
#include "game/ui-widgets/controls/BoxColliderUILabel.h"
#include "game/ui-widgets/effects/NumberCounters.h" // CIncreaseNum
#include "game/ui-widgets/effects/ProgressBars.h"   // CSmoothIncreaseUISlider
#include "scripting-api/bindings/ScriptingFormat.h" // FormatValues
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h"
#include "zunda/TweenPosition.h"
#include "zunda/UIButtonColor.h"
#include "zunda/UILabel.h"
#include "zunda/UISlider.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
brask::String* Str(const std::string& text)
{
    return brask::String::New(text);
}

// Skips a label that is unset or already destroyed, so callers can pass each label without testing
// it first.
void SetText(zunda::UILabel* label, const std::string& text)
{
    if (brask::IsAlive(label))
        label->set_text(Str(text));
}

std::string Grouped(int64_t value)
{
    // The n0 format groups the digits by thousands and shows no decimals, so 1234567 reads as
    // 1,234,567.
    return FormatValues("{0:n0}", value);
}

// Both comparisons are false for NaN, so a 0/0 share comes out as 0 instead of reaching a slider.
float Clamp01(float value)
{
    return value > 0.0f ? (value < 1.0f ? value : 1.0f) : 0.0f;
}

// The fill child of a gauge, looked up by name: renaming "Foreground" in the layout would leave
// Awake without a width to measure.
KestoEngine::Transform* Foreground(zunda::UISlider* slider)
{
    if (!brask::IsAlive(slider))
        return nullptr;
    return brask::Ref<KestoEngine::Transform>(slider->get_transform())->Find(Str("Foreground"));
}

// The fill of a sliced gauge for count of max: never below its end caps, full at or over the max.
float SlicedValue(zunda::UISlider* slider, float fullSize, int32_t count, int32_t max)
{
    // A max of 0 or less would give a meaningless share, so the gauge is shown empty.
    if (!brask::IsAlive(slider) || max <= 0)
        return 0.0f;
    // Points may exceed the maximum: 70 of 50 is treated as 50 of 50, a full gauge.
    const int32_t shown = std::min(count, max);
    return Clamp01(uivalues::SlicedProgressBarValue(brask::Ref<KestoEngine::Transform>(slider->get_transform()).Get(),
                                                    fullSize, static_cast<float>(shown), static_cast<float>(max)));
}

// Adds a new component on every call and returns null for a dead widget, so callers test the
// result before setting it up.
template <class T> T* Added(KestoEngine::Component* on)
{
    if (!brask::IsAlive(on))
        return nullptr;
    return brask::Ref<KestoEngine::GameObject>(on->get_gameObject())->AddComponent<T>();
}

template <class T> void RemoveFrom(KestoEngine::Component* on)
{
    if (!brask::IsAlive(on))
        return;
    // Removal is immediate rather than at the end of the frame, so a running count-up gets no
    // further update in which to overwrite fresh values. One call takes off one component of the
    // type.
    if (KestoEngine::Component* added = brask::Ref<KestoEngine::GameObject>(on->get_gameObject())->GetComponent<T>())
        KestoEngine::Object::DestroyImmediate(added);
}

// The lobby menu, or null when it is not set or has been destroyed. The click handlers then do
// nothing, which is why they go through here instead of reading the instance themselves.
MenuMain* Lobby()
{
    MenuMain* menu = MenuMain::instance.Get();
    return brask::IsAlive(menu) ? menu : nullptr;
}

// Opens the one-button notice under a fixed title key; desc is the key of the body text. Without a
// living box manager or box the notice is dropped silently.
void OpenNotice(const char* desc)
{
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    if (brask::IsAlive(boxes) && brask::IsAlive(boxes->MsgBoxNotice.Get()))
        boxes->MsgBoxNotice->Open(nullptr, Str("ui_ch_skin_notice"), Str(desc));
}

void OpenShopOffer(eShopCategory category)
{
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    if (brask::IsAlive(boxes) && brask::IsAlive(boxes->MsgBoxYN_Shop.Get()))
        boxes->MsgBoxYN_Shop->OpenBuyOther(category);
}

// The recall box: opened when the lobby holds it, else its sub-scene is loaded (which opens it).
void OpenRecallBox(MenuMain* menu)
{
    if (KestoEngine::ZedaDurerurod* box = menu->Slot("MsgBoxRecall"))
    {
        // Slot hands back only the general behaviour type, so Open is called by name.
        // DontRequireReceiver keeps the message from being reported as an error when no component
        // on the object takes it.
        brask::Ref<KestoEngine::GameObject>(box->get_gameObject())
            ->SendMessage(Str("Open"), KestoEngine::SendMessageOptions::DontRequireReceiver);
        return;
    }
    menu->LoadSubScene(eSUBSCENE::RECALL, menu->MainSceneRootTrans.Get());
}
} // namespace

float TopUserInfo::RankProgress()
{
    const PlayerAssetManager& m = PlayerAssetManager::get_Instance();
    const PlayerAsset& a = m.AssetInfo();
    // The highest rank has no next level to measure against, so it counts as complete before the
    // table is asked for level + 1.
    if (a.HomeLv == MatchTables::GetMaxRankKey())
        return 1.0f;
    // The highest-rank test uses HomeLv, but the span is measured from EffectHomeLv, so the two
    // levels may differ here.
    const int32_t level = m.EffectHomeLv;
    const double lo = MatchTables::GetTotalReqExp(level);
    const double hi = MatchTables::GetTotalReqExp(level + 1);
    // Equal or falling totals leave no span to divide by; the gauge stays empty instead.
    if (hi <= lo)
        return 0.0f;
    // With totals of 1000 for this level and 1500 for the next, 1200 experience gives 200 / 500 =
    // 0.4. The subtraction is done in double so that large totals keep their low digits, and the
    // clamp covers experience outside the span.
    return Clamp01(static_cast<float>((static_cast<double>(a.HomeExp) - lo) / (hi - lo)));
}

void TopUserInfo::Awake()
{
    m_transform = get_transform();
    // A full gauge gives its fill its whole width, which the sliced values are measured against.
    for (auto [slider, size] :
         {std::pair{SliderST.Get(), &m_fProgressBarSTFullSize}, std::pair{SliderBP.Get(), &m_fProgressBarBPFullSize}})
    {
        // A missing gauge leaves its full size untouched, which is 0 unless it was set elsewhere.
        if (!brask::IsAlive(slider))
            continue;
        slider->set_sliderValue(1.0f);
        if (KestoEngine::Transform* fill = Foreground(slider))
            *size = fill->get_localScale().x;
    }
    if (brask::IsAlive(LabelName.Get()))
    {
        const PlayerAssetManager& m = PlayerAssetManager::get_Instance();
        // The rank text comes from the text table as a format that takes the home level; the
        // result is put in brackets directly before the nickname.
        const std::string rank =
            FormatValues(TableHolders::GetText(Str("ui_friend_rank"))->ToUTF8(), int32_t{m.AssetInfo().HomeLv});
        SetText(LabelName.Get(), "[" + rank + "]" + m.get_NickName());
        // Runs after the text is written, so the collider is sized for the name now on the label
        // rather than for the earlier one.
        if (BoxColliderUILabel* fit = LabelName->GetComponentInChildren<BoxColliderUILabel>())
            fit->SetSize();
    }
    // The plain values go in first. The count-ups added next end on the same stamina and Vorn
    // figures, so removing them early and calling SetUserInfo again leaves the bar consistent.
    SetUserInfo();
    SetIncreaseUserInfo();
}

void TopUserInfo::OnEnable()
{
    RefreshRecallBtn();
}

// Writes the current values at once, without animation. It can be called repeatedly, since it only
// overwrites texts and slider values and adds no components.
void TopUserInfo::SetUserInfo()
{
    const PlayerAssetManager& m = PlayerAssetManager::get_Instance();
    const PlayerAsset& a = m.AssetInfo();
    SetText(LabelGold.Get(), Grouped(m.get_Gold()));
    SetText(LabelCash.Get(), Grouped(m.get_Cash()));
    SetText(LabelGP.Get(), Grouped(m.get_GP()));
    SetText(LabelST.Get(), std::to_string(a.Stamina) + "/" + std::to_string(a.MaxStamina));
    SetText(LabelBP.Get(), std::to_string(a.Vorn) + "/" + std::to_string(a.MaxVorn));
    SetText(LabelDimensionStone.Get(), Grouped(a.DimensionStone));
    if (brask::IsAlive(SliderRank.Get()))
    {
        // The order of the cases matters: the highest rank shows full whatever its experience
        // fields hold, and the HomeMaxExp test keeps a zero maximum out of the division in
        // SetProgressBar.
        if (a.HomeLv == MatchTables::GetMaxRankKey())
            SliderRank->set_sliderValue(1.0f);
        else if (a.HomeMaxExp > 0)
            SetProgressBar(SliderRank.Get(), static_cast<float>(a.HomeExp), static_cast<float>(a.HomeMaxExp));
        else
            SliderRank->set_sliderValue(0.0f);
    }
    // Stamina and Vorn gauges are sliced, so they go through SlicedValue with the width measured
    // in Awake instead of a plain share.
    if (brask::IsAlive(SliderST.Get()))
        SliderST->set_sliderValue(SlicedValue(SliderST.Get(), m_fProgressBarSTFullSize, a.Stamina, a.MaxStamina));
    if (brask::IsAlive(SliderBP.Get()))
        SliderBP->set_sliderValue(SlicedValue(SliderBP.Get(), m_fProgressBarBPFullSize, a.Vorn, a.MaxVorn));
    // The asset's globe number counts from 1 and the globe widget takes an index from 0, so globe
    // 3 is passed as 2.
    if (brask::IsAlive(Globe.Get()))
        Globe->UpdateEnableGlobe(a.Globe - 1);
}

// Max must be above 0 for a meaningful share; the caller in SetUserInfo checks that. 30 of 120
// sets the slider to 0.25, and anything above Max is cut to 1.
void TopUserInfo::SetProgressBar(zunda::UISlider* slider, float Current, float Max)
{
    if (brask::IsAlive(slider))
        slider->set_sliderValue(Clamp01(Current / Max));
}

void TopUserInfo::SetIncreaseUserInfo()
{
    const PlayerAsset& a = PlayerAssetManager::get_Instance().AssetInfo();
    auto countUp = [](zunda::UILabel* label, int32_t goal, int32_t max) {
        // With 37 of 50 stamina, the counter gets the goal 37 and the suffix "/50", which together
        // make the same 37/50 that SetUserInfo writes.
        if (CIncreaseNum* count = Added<CIncreaseNum>(label))
            count->SetIncreaseNumber(0, goal, c_fIncreaseTime, nullptr, nullptr, Str("/" + std::to_string(max)));
    };
    countUp(LabelST.Get(), a.Stamina, a.MaxStamina);
    countUp(LabelBP.Get(), a.Vorn, a.MaxVorn);
    auto gauge = [](zunda::UISlider* slider, float start, float goal) {
        if (CSmoothIncreaseUISlider* smooth = Added<CSmoothIncreaseUISlider>(slider))
            smooth->SetParam(start, goal, c_fIncreaseTime, c_fDelayTime);
    };
    gauge(SliderRank.Get(), 0.0f, RankProgress());
    // The start is the sliced value for a count of 0, not a plain 0, because the end caps keep an
    // empty sliced gauge from having zero width.
    gauge(SliderST.Get(), SlicedValue(SliderST.Get(), m_fProgressBarSTFullSize, 0, a.MaxStamina),
          SlicedValue(SliderST.Get(), m_fProgressBarSTFullSize, a.Stamina, a.MaxStamina));
    gauge(SliderBP.Get(), SlicedValue(SliderBP.Get(), m_fProgressBarBPFullSize, 0, a.MaxVorn),
          SlicedValue(SliderBP.Get(), m_fProgressBarBPFullSize, a.Vorn, a.MaxVorn));
}

// Undoes SetIncreaseUserInfo widget by widget, so the two lists must stay in step: a count-up
// added there but not removed here would go on writing over newer values.
void TopUserInfo::DestroyIncUserInfo()
{
    RemoveFrom<CIncreaseNum>(LabelST.Get());
    RemoveFrom<CIncreaseNum>(LabelBP.Get());
    RemoveFrom<CSmoothIncreaseUISlider>(SliderRank.Get());
    RemoveFrom<CSmoothIncreaseUISlider>(SliderST.Get());
    RemoveFrom<CSmoothIncreaseUISlider>(SliderBP.Get());
}

void TopUserInfo::RefreshRecallBtn()
{
    if (!brask::IsAlive(RecallButton.Get()))
        return;
    brask::Ref<KestoEngine::GameObject> button = RecallButton->get_gameObject();
    const RecallManager& recall = RecallManager::Instance();
    // A base id of 0 means there is no offer. An offer outside its dates is hidden in the same
    // way, but it is not cleared here; the routine does that.
    if (recall.RecallCardBaseID == 0 || !recall.IsValidDate(System::DateTime::get_Now()))
    {
        // The watch was started by name and is stopped by name, so this string has to match the
        // one passed to StartCoroutine below.
        StopCoroutine(Str("UpdateRecallBtnRoutine"));
        button->SetActive(false);
        return;
    }
    button->SetActive(true);
    // A used offer stays visible, dimmed, so that its tap can say it was used.
    if (brask::IsAlive(RecallButton->tweenTarget.Get()))
        if (zunda::UISprite* sprite = RecallButton->tweenTarget->GetComponent<zunda::UISprite>())
            sprite->set_color(recall.IsRecalled ? RecallButton->disabledColor : KestoEngine::Color(1, 1, 1, 1));
    if (brask::Ref<KestoEngine::Transform> label =
            brask::Ref<KestoEngine::Transform>(button->get_transform())->Find(Str("Label"));
        label != nullptr)
        if (zunda::UILabel* text =
                brask::Ref<KestoEngine::GameObject>(label->get_gameObject())->GetComponent<zunda::UILabel>())
            text->set_alpha(recall.IsRecalled ? 0.5f : 1.0f);
    StartCoroutine(Str("UpdateRecallBtnRoutine"));
}

// Watches the offer's dates and ends once they no longer hold.
brask::Enumerator TopUserInfo::UpdateRecallBtnRoutine()
{
    while (true)
    {
        // Waits before the first test, so the button that RefreshRecallBtn has just shown stays
        // for at least one fixed step.
        co_yield KestoEngine::WaitForFixedUpdate::New();
        if (!RecallManager::Instance().IsValidDate(System::DateTime::get_Now()))
            break;
    }
    // Clears the shared offer even if the button is gone by now, so later checks elsewhere do not
    // see the expired one.
    RecallManager::Instance().Clear();
    if (brask::IsAlive(RecallButton.Get()))
        brask::Ref<KestoEngine::GameObject>(RecallButton->get_gameObject())->SetActive(false);
}

void TopUserInfo::ShowRecallBtn(bool flag)
{
    if (!brask::IsAlive(RecallButton.Get()))
        return;
    brask::Ref<KestoEngine::GameObject> button = RecallButton->get_gameObject();
    // The collider is switched off as the button starts to leave, so it takes no taps while
    // sliding out.
    if (auto* collider = static_cast<KestoEngine::Collider*>(button->get_collider()); brask::IsAlive(collider))
        collider->set_enabled(flag);
    if (zunda::TweenPosition* slide = button->GetComponent<zunda::TweenPosition>())
    {
        // The tween's forward direction takes the button out of view, hence the inverted flag:
        // showing it plays the tween backwards.
        slide->Play(!flag);
        slide->Reset();
    }
}

void TopUserInfo::BackBtnClick()
{
    if (MenuMain* menu = Lobby())
        menu->onGotoBack();
}

void TopUserInfo::HomeBtnClick()
{
    zunda::TweenPosition* slide = GetComponent<zunda::TweenPosition>();
    // An enabled tween is taken as a slide still in progress. A bar without a tween lets the click
    // through.
    if (brask::IsAlive(slide) && slide->get_enabled())
        return;
    if (MenuMain* menu = Lobby())
        menu->onGoToMain();
}

void TopUserInfo::RestoreSTBtnClick()
{
    OpenShopOffer(eShopCategory::ST);
}

void TopUserInfo::RestoreBPBtnClick()
{
    OpenShopOffer(eShopCategory::BP);
}

void TopUserInfo::BuyCashBtnClick()
{
    if (MenuMain* menu = Lobby())
        menu->OpenBuyCashPage();
}

void TopUserInfo::BuyGoldBtnClick()
{
    if (MenuMain* menu = Lobby())
        menu->OpenBuyGoldPage();
}

void TopUserInfo::NickNameBtnClick()
{
    if (MenuMain* menu = Lobby())
        menu->ProfileBtnClick();
}

// Returns to the main page before opening the transfer market, here on its NORMAL type;
// BossPointBtnClick takes the same two steps for EVENT.
void TopUserInfo::GPBtnClick()
{
    if (MenuMain* menu = Lobby())
    {
        menu->onGoToMain();
        menu->ShowTransferMarket(eTransferMarketType::NORMAL);
    }
}

void TopUserInfo::BossPointBtnClick()
{
    if (MenuMain* menu = Lobby())
    {
        menu->onGoToMain();
        menu->ShowTransferMarket(eTransferMarketType::EVENT);
    }
}

void TopUserInfo::ChatBtnClick()
{
    if (MenuMain* menu = Lobby())
        menu->ChatBtnClick();
}

// Opens nothing itself: unlike the other click handlers here, it sends a server request directly.
void TopUserInfo::DimensionStoneBtnClick()
{
    // The reply opens the VIP store.
    ServerLink::ReqSendMsg(BuildVipStoreBuyable(), false);
}

void TopUserInfo::RecallBtnClick()
{
    MenuMain* menu = Lobby();
    if (menu == nullptr)
        return;
    const RecallManager& recall = RecallManager::Instance();
    // The cases run from no offer, to an offer already used, to one that can still be taken. The
    // dates are not tested again, since the routine hides the button when they run out.
    if (recall.RecallCardBaseID == 0)
        OpenNotice("ui_ch_recall_notice_rest");
    else if (recall.IsRecalled)
        OpenNotice("ui_ch_recall_notice_done");
    else
        OpenRecallBox(menu);
}

void TopUserInfo::Register(brask::ClassBuilder<TopUserInfo>& c)
{
    using Self = TopUserInfo;
    // These names are looked up as strings at run time. UpdateRecallBtnRoutine in particular has
    // to stay equal to the name used to start and stop the coroutine.
    c.Name("", "TopUserInfo")
        .Field("m_transform", &Self::m_transform)
        .Field("LabelName", &Self::LabelName)
        .Field("LabelGold", &Self::LabelGold)
        .Field("LabelCash", &Self::LabelCash)
        .Field("LabelGP", &Self::LabelGP)
        .Field("LabelST", &Self::LabelST)
        .Field("LabelBP", &Self::LabelBP)
        .Field("LabelDimensionStone", &Self::LabelDimensionStone)
        .Field("SliderRank", &Self::SliderRank)
        .Field("SliderST", &Self::SliderST)
        .Field("SliderBP", &Self::SliderBP)
        .Field("SprPVPLeague", &Self::SprPVPLeague)
        .Field("SprBossIcon", &Self::SprBossIcon)
        .Field("Globe", &Self::Globe)
        .Field("RecallButton", &Self::RecallButton)
        .Field("m_fProgressBarSTFullSize", &Self::m_fProgressBarSTFullSize)
        .Field("m_fProgressBarBPFullSize", &Self::m_fProgressBarBPFullSize)
        .Method("Awake", &Self::Awake)
        .Method("OnEnable", &Self::OnEnable)
        .Method("SetUserInfo", &Self::SetUserInfo)
        .Method("SetIncreaseUserInfo", &Self::SetIncreaseUserInfo)
        .Method("SetProgressBar", &Self::SetProgressBar)
        .Method("DestroyIncUserInfo", &Self::DestroyIncUserInfo)
        .Method("RefreshRecallBtn", &Self::RefreshRecallBtn)
        .Method("ShowRecallBtn", &Self::ShowRecallBtn)
        .Method("UpdateRecallBtnRoutine", &Self::UpdateRecallBtnRoutine)
        .Method("BackBtnClick", &Self::BackBtnClick)
        .Method("HomeBtnClick", &Self::HomeBtnClick)
        .Method("RestoreSTBtnClick", &Self::RestoreSTBtnClick)
        .Method("RestoreBPBtnClick", &Self::RestoreBPBtnClick)
        .Method("BuyCashBtnClick", &Self::BuyCashBtnClick)
        .Method("BuyGoldBtnClick", &Self::BuyGoldBtnClick)
        .Method("NickNameBtnClick", &Self::NickNameBtnClick)
        .Method("GPBtnClick", &Self::GPBtnClick)
        .Method("BossPointBtnClick", &Self::BossPointBtnClick)
        .Method("ChatBtnClick", &Self::ChatBtnClick)
        .Method("DimensionStoneBtnClick", &Self::DimensionStoneBtnClick)
        .Method("RecallBtnClick", &Self::RecallBtnClick);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterTopUserInfoClasses()
{
    brask::ClassOf<TopUserInfo>();
}
} // namespace game
