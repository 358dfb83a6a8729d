/*
 * Draws one card at full size and can lay a downloaded picture over the plain one. Setting the
 * card leads to RenderCard, which runs Start if needed, fills the labels, stars, frame and effect
 * layers, and asks the asset bundles for the plain image. The download is separate:
 * StartTextureDownLoad or UpdateNewTextureDownLoad locks the given button, BeginDownload attaches
 * a CDownloadTexture, and CompleteDownload or FailDownload unlocks the button. Both paths share
 * the two download flags and the component on m_HighImgTexture, and each new render clears these
 * through a coroutine that finishes later.
 */
#include "game/ui-widgets/card-views/FullSizeCard.h"

#include <string>

#include "game/cards/CardFaceLines.h"
#include "game/core/AssetBundleManager.h"
#include "game/core/CDownloadTexture.h"
#include "game/core/NeighbourServices.h" // DBManager.GetText
#include "game/player/InvenCard.h"
#include "game/resources/ResourceManager.h"
#include "game/tables/CharacterTables.h"
#include "game/ui-widgets/controls/UISpriteAnimationInstant.h"
#include "scripting-api/bindings/ScriptingFormat.h" // FormatValues
#include "scripting-api/core/Object.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h"
#include "zunda/UIGrid.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"
#include "zunda/UISpriteAnimation.h"
#include "zunda/UITexture.h"

namespace game
{
namespace
{
using KGameObject = KestoEngine::GameObject;

brask::String* S(const std::string& text)
{
    return brask::String::New(text);
}

// A star sparkle plays again half a second after it ends.
constexpr float kSparkleRestartDelay = 0.5f;

// The method is looked up by its text name with zero parameters, so it has to be registered under
// that name in Register and take no arguments.
System::Action* ActionOf(brask::Object* target, BraskClass* klass, const char* method)
{
    return static_cast<System::Action*>(System::MulticastDelegate::Create(
        System::Action::StaticClass(), target, brask_class_get_method_from_name(klass, method, 0)));
}

void SetActive(KestoEngine::GameObject* go, bool active)
{
    brask::Ref<KGameObject>(go)->SetActive(active);
}

// The component is dereferenced at once, so callers check the optional ones for null first.
template <class T> KGameObject* ObjectOf(const brask::Ref<T>& component)
{
    return component->get_gameObject();
}
} // namespace

void FullSizeCard::set_CardInfo(InvenCard* value)
{
    m_CardInfo = value;
    RenderCard();
}

void FullSizeCard::set_IsNew(bool value)
{
    // The value is stored even when there is no animation to show it.
    m_IsNew = value;
    if (m_IsNewAni == nullptr)
        return;
    SetActive(ObjectOf(m_IsNewAni), value);
    if (value)
        m_IsNewAni->Reset();
    m_IsNewAni->set_enabled(value);
}

void FullSizeCard::set_IsAlphaCoverOn(bool value)
{
    m_IsAlphaCoverOn = value;
    if (m_AlphaCoverObj != nullptr)
        m_AlphaCoverObj->SetActive(value);
}

void FullSizeCard::Start()
{
    // RenderCard may call this ahead of the regular start. Without the guard, the later call would
    // reach Clear and wipe a card that is already drawn.
    if (m_bStarted)
        return;
    m_bStarted = true;
    // Half a cell, negative: the row moves left by this much for each star after the first.
    // SetRarityStar needs it, so it is set before any stars are shown.
    m_WidthPerStar = brask::Ref<zunda::UIGrid>(m_RarityStarObj->GetComponent<zunda::UIGrid>())->cellWidth * -0.5f;
    brask::Array<brask::Ref<UISpriteAnimationInstant>>* sparkles =
        m_RarityStarObj->GetComponentsInChildren<UISpriteAnimationInstant>(true);
    for (uintptr_t i = 0; sparkles != nullptr && i < sparkles->Length(); ++i)
        (*sparkles)[i]->set_OnFinished(
            UISpriteAnimationInstant::RestartAction((*sparkles)[i].Get(), kSparkleRestartDelay));
    Clear();
}

void FullSizeCard::Clear()
{
    SetActive(ObjectOf(m_ImgTexture), false);
    m_NameLabel->set_text(brask::String::Empty());
    m_CostLabel->set_text(brask::String::Empty());
    m_PlusLabel->set_text(brask::String::Empty());
    SetRarityStar(0, 0);
    // The player and manager layers are not checked themselves; a card that has the effect layer
    // must have both of them too.
    if (m_RareEffLayerObj != nullptr)
    {
        m_RareEffLayerObj->SetActive(false);
        m_RareEffLayerPlayerObj->SetActive(false);
        m_RareEffLayerManagerObj->SetActive(false);
    }
    if (m_HighImgTexture != nullptr)
        DestroyDownloadCompo();
    SetDownloadFlags(false, false);
}

void FullSizeCard::SetRarityStar(int32_t cnt, int32_t evolStep)
{
    brask::Ref<brask::String> starName = ResourceManager::get_Instance()->GetFullSizeCardStarSprName(evolStep);
    brask::Ref<KestoEngine::Transform> row = m_RarityStarObj->get_transform();
    const int32_t slots = row->get_childCount();
    for (int32_t i = 0; i < slots; ++i)
    {
        brask::Ref<KestoEngine::Transform> slot = row->GetChild(i);
        // The slot's name, not its place among the children, is its number, counted from 0: a
        // count of 3 shows the slots named 0, 1 and 2. The name has to start with a number,
        // because std::stoi throws otherwise.
        const int32_t n = std::stoi(slot->get_name()->ToUTF8());
        const bool shown = n < cnt;
        SetActive(slot->get_gameObject(), shown);
        if (!shown)
            continue;
        // A shown slot needs both children, Bg with a sprite and Eff with the sparkle; hidden
        // slots are not looked into.
        brask::Ref<KestoEngine::Transform> bg = slot->Find(S("Bg"));
        brask::Ref<zunda::UISprite>(bg->GetComponent<zunda::UISprite>())->set_spriteName(starName.Get());
        brask::Ref<KestoEngine::Transform> eff = slot->Find(S("Eff"));
        brask::Ref<UISpriteAnimationInstant>(eff->GetComponent<UISpriteAnimationInstant>())->Reset();
    }
    if (cnt >= 1)
    {
        KestoEngine::Vector3 p = row->get_localPosition();
        // Keeps the visible stars centred. With a cell width of 40, m_WidthPerStar is -20, so one
        // star leaves the row at 0 and three put it at -40. A count of 0 leaves the row where it
        // was, as nothing is visible.
        p.x = static_cast<float>(cnt - 1) * m_WidthPerStar;
        row->set_localPosition(p);
    }
}

// Redraws everything from m_CardInfo, or empties the display when it is null. The high image, the
// season object and the rare effect layers are optional; the other widgets used here must be
// assigned.
void FullSizeCard::RenderCard()
{
    if (m_CardInfo == nullptr)
    {
        Clear();
        return;
    }
    // Has to come before any drawing, because Start ends in Clear and also sets the star spacing
    // used further down.
    if (!m_bStarted)
        Start();
    ResourceManager* names = ResourceManager::get_Instance();
    brask::Ref<Character> c = m_CardInfo->get_CharInfo();
    const bool isManager = eChPositionExt::IsManager(c->get_Ch_Position());
    if (isManager)
    {
        m_CostLabel->set_text(brask::String::Empty());
        SetActive(ObjectOf(m_CostBarSpr), false);
        SetActive(ObjectOf(m_PositionSpr), true);
        m_PositionSpr->set_spriteName(
            names->GetChElementPositionSprName(c->get_Ch_Element(), c->get_Ch_Position(), true));
    }
    else
    {
        m_CostLabel->set_text(S(std::to_string(c->get_Ch_Cost())));
        SetActive(ObjectOf(m_CostBarSpr), true);
        SetActive(ObjectOf(m_PositionSpr), false);
    }
    // The order matters: this call switches the plain image on when a high image exists, and the
    // lines after it switch it off again, so the previous card's picture is not left showing while
    // the new one is requested.
    HighImgTextureClear();
    SetActive(ObjectOf(m_ImgTexture), true);
    m_ImgTexture->set_enabled(false);
    AssetBundleManager::get_Instance()->ExecutePlayTextureAssetLoad(
        ObjectOf(m_ImgTexture), names->GetCardImageCSName(m_CardInfo.Get()),
        KestoEngine::TypeOfClass(brask::ClassOf<zunda::UITexture>()), eASSETSHADER::NONE);
    m_NameLabel->set_text(CardLevelNameLine(m_CardInfo.Get()));
    int32_t stars = 0, step = 0;
    CardFaceStars(m_CardInfo.Get(), stars, step);
    SetRarityStar(stars, step);
    const int32_t plus = m_CardInfo->get_TotalPlusCnt();
    // A plus count of 3 reads "+3"; zero or less leaves the label empty.
    m_PlusLabel->set_text(plus < 1 ? brask::String::Empty() : S("+" + std::to_string(plus)));
    m_FrameTexture->set_spriteName(
        names->GetCharCardFrameImgSprName(c->get_Ch_Element(), c->get_Ch_Value(), isManager));
    if (m_Season2Obj != nullptr)
        m_Season2Obj->SetActive(c->get_IsSeason2Char());
    if (m_RareEffLayerObj != nullptr)
    {
        // A value of 5 or more counts as rare, 4 does not. At most one of the player and manager
        // layers is on at a time.
        const bool rare = c->get_Ch_Value() > 4;
        m_RareEffLayerObj->SetActive(rare);
        m_RareEffLayerPlayerObj->SetActive(rare && !isManager);
        m_RareEffLayerManagerObj->SetActive(rare && isManager);
    }
    // The last argument tells whether this card has an effect layer at all, not whether the layer
    // is switched on for this card.
    m_SprBG->set_spriteName(names->GetCardFrameBackSpriteName(c->get_Ch_Element(), c->get_Ch_Value(), isManager,
                                                              m_RareEffLayerObj != nullptr));
}

void FullSizeCard::HighImgTextureClear()
{
    if (m_HighImgTexture == nullptr)
        return;
    m_ImgTexture->set_enabled(true);
    StartCoroutine(ClearDownloadCompo());
}

brask::Enumerator FullSizeCard::ClearDownloadCompo()
{
    // The high image stays up until the coroutine resumes, after the plain one has been enabled.
    // From then on the component, the flags and the picture all go together, so nothing of the old
    // card's download is left.
    co_yield nullptr;
    m_HighImgTexture->set_enabled(false);
    DestroyDownloadCompo();
    SetDownloadFlags(false, false);
    m_HighImgTexture->set_material(nullptr);
    m_HighImgTexture->set_mainTexture(nullptr);
}

brask::Enumerator FullSizeCard::DisableImgTexture()
{
    co_yield nullptr;
    m_ImgTexture->set_enabled(false);
}

void FullSizeCard::StartTextureDownLoad(KestoEngine::GameObject* _DisableBtnObject)
{
    // A request made while a download runs is dropped whole: the new button is neither stored nor
    // locked, and the running download still unlocks its own.
    if (m_HighImgTexture == nullptr || get_IsDownloading())
        return;
    SetActive(ObjectOf(m_HighImgTexture), true);
    brask::Ref<brask::String> fileName = ResourceManager::get_Instance()->GetCardImageCSName(m_CardInfo.Get());
    brask::Ref<CDownloadTexture> present = m_HighImgTexture->GetComponent<CDownloadTexture>();
    if (present != nullptr && brask::String::Equal(present->get_FileName(), fileName.Get()))
    {
        // The same file is there already: show it again rather than download it twice.
        if (m_HighImgTexture->get_mainTexture() != nullptr)
            m_HighImgTexture->set_enabled(true);
        return;
    }
    // The button is remembered because CompleteDownload and FailDownload take no arguments and
    // unlock it through this field.
    DisableBtnObject = _DisableBtnObject;
    SetButtonUsable(false);
    DestroyDownloadCompo();
    BeginDownload(fileName.Get());
}

void FullSizeCard::UpdateNewTextureDownLoad(KestoEngine::GameObject* _DisableBtnObject)
{
    if (m_HighImgTexture == nullptr || get_IsDownloading())
        return;
    DisableBtnObject = _DisableBtnObject;
    SetButtonUsable(false);
    // The flags are set here already so that the wait in the coroutine counts as started.
    // BeginDownload sets them again, since a ClearDownloadCompo resuming in between sets both to
    // false.
    SetDownloadFlags(true, false);
    StartCoroutine(UpdateNewTextureDownLoadCoroutine());
}

brask::Enumerator FullSizeCard::UpdateNewTextureDownLoadCoroutine()
{
    // Waiting once lets a ClearDownloadCompo started by an earlier render go first; it would
    // otherwise destroy the component added below. Unlike StartTextureDownLoad, this path
    // downloads again even when the same file is already there.
    co_yield nullptr;
    SetActive(ObjectOf(m_HighImgTexture), true);
    DestroyDownloadCompo();
    BeginDownload(ResourceManager::get_Instance()->GetCardImageCSName(m_CardInfo.Get()));
}

// Callers remove the old component first, so that a later GetComponent finds the one added here.
// The high image stays off until CompleteDownload.
void FullSizeCard::BeginDownload(brask::String* fileName)
{
    brask::Ref<brask::String> name = fileName;
    SetDownloadFlags(true, false);
    m_HighImgTexture->set_enabled(false);
    brask::Ref<CDownloadTexture> download = static_cast<CDownloadTexture*>(
        ObjectOf(m_HighImgTexture)->AddComponent(KestoEngine::TypeOfClass(CDownloadTexture::StaticClass())));
    download->SetDownLoad(name.Get(), ActionOf(this, StaticClass(), "CompleteDownload"),
                          ActionOf(this, StaticClass(), "FailDownload"));
}

void FullSizeCard::CompleteDownload()
{
    m_HighImgTexture->set_enabled(true);
    SetDownloadFlags(false, true);
    SetButtonUsable(true);
    // The plain image goes off one resume after the high one came on, so there is no moment with
    // neither of them on.
    StartCoroutine(DisableImgTexture());
}

void FullSizeCard::FailDownload()
{
    // The second flag means finished, not succeeded: a failure sets it as well, but leaves the
    // high image disabled.
    SetDownloadFlags(false, true);
    SetButtonUsable(true);
}

void FullSizeCard::SetDownloadFlags(bool started, bool completed)
{
    m_bStartDownload = started;
    m_bCompleteDownload = completed;
}

void FullSizeCard::SetButtonUsable(bool usable)
{
    static constexpr float kDimmedAlpha = 0.2f; // the button's label while its download runs
    // The button object must carry a BoxCollider and have a child named Label with a UILabel;
    // neither is checked.
    brask::Ref<KestoEngine::BoxCollider>(DisableBtnObject->GetComponent<KestoEngine::BoxCollider>())
        ->set_enabled(usable);
    brask::Ref<KestoEngine::Transform> label = DisableBtnObject->get_transform()->Find(S("Label"));
    brask::Ref<zunda::UILabel>(label->GetComponent<zunda::UILabel>())->set_alpha(usable ? 1.0f : kDimmedAlpha);
}

void FullSizeCard::DestroyDownloadCompo()
{
    brask::Ref<CDownloadTexture> old = m_HighImgTexture->GetComponent<CDownloadTexture>();
    // Destroyed immediately rather than later, because BeginDownload may add a new component to
    // the same object straight afterwards.
    if (old != nullptr)
        KestoEngine::Object::DestroyImmediate(old.Get());
}

void FullSizeCard::Register(brask::ClassBuilder<FullSizeCard>& c)
{
    using Self = FullSizeCard;
    // Names given here are also used as text: BeginDownload asks for CompleteDownload and
    // FailDownload through ActionOf, so renaming either means changing both places.
    c.Name("", "FullSizeCard")
        .Field("m_NameLabel", &Self::m_NameLabel)
        .Field("m_RarityStarObj", &Self::m_RarityStarObj)
        .Field("m_CostLabel", &Self::m_CostLabel)
        .Field("m_ImgTexture", &Self::m_ImgTexture)
        .Field("m_HighImgTexture", &Self::m_HighImgTexture)
        .Field("m_FrameTexture", &Self::m_FrameTexture)
        .Field("m_Season2Obj", &Self::m_Season2Obj)
        .Field("m_SprBG", &Self::m_SprBG)
        .Field("m_CostBarSpr", &Self::m_CostBarSpr)
        .Field("m_RareEffLayerObj", &Self::m_RareEffLayerObj)
        .Field("m_RareEffLayerPlayerObj", &Self::m_RareEffLayerPlayerObj)
        .Field("m_RareEffLayerManagerObj", &Self::m_RareEffLayerManagerObj)
        .Field("m_PositionSpr", &Self::m_PositionSpr)
        .Field("m_IsNewAni", &Self::m_IsNewAni)
        .Field("m_PlusLabel", &Self::m_PlusLabel)
        .Field("m_AlphaCoverObj", &Self::m_AlphaCoverObj)
        .Field("m_CardInfo", &Self::m_CardInfo, BRASK_FIELD_PRIVATE)
        .Field("m_IsNew", &Self::m_IsNew, BRASK_FIELD_PRIVATE)
        .Field("m_IsAlphaCoverOn", &Self::m_IsAlphaCoverOn, BRASK_FIELD_PRIVATE)
        .Field("m_bStarted", &Self::m_bStarted, BRASK_FIELD_PRIVATE)
        .Field("m_WidthPerStar", &Self::m_WidthPerStar, BRASK_FIELD_PRIVATE)
        .Field("m_bStartDownload", &Self::m_bStartDownload, BRASK_FIELD_PRIVATE)
        .Field("m_bCompleteDownload", &Self::m_bCompleteDownload, BRASK_FIELD_PRIVATE)
        .Field("DisableBtnObject", &Self::DisableBtnObject, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("get_CardInfo", &Self::get_CardInfo)
        .Method("set_CardInfo", &Self::set_CardInfo)
        .Method("get_IsNew", &Self::get_IsNew)
        .Method("set_IsNew", &Self::set_IsNew)
        .Method("get_IsAlphaCoverOn", &Self::get_IsAlphaCoverOn)
        .Method("set_IsAlphaCoverOn", &Self::set_IsAlphaCoverOn)
        .Method("get_IsDownloading", &Self::get_IsDownloading)
        .Method("Start", &Self::Start)
        .Method("Clear", &Self::Clear)
        .Method("SetRarityStar", &Self::SetRarityStar)
        .Method("RenderCard", &Self::RenderCard)
        .Method("HighImgTextureClear", &Self::HighImgTextureClear)
        .Method("StartTextureDownLoad", &Self::StartTextureDownLoad)
        .Method("UpdateNewTextureDownLoad", &Self::UpdateNewTextureDownLoad)
        .Method("CompleteDownload", &Self::CompleteDownload)
        .Method("FailDownload", &Self::FailDownload)
        .Method("ClearDownloadCompo", &Self::ClearDownloadCompo)
        .Method("DisableImgTexture", &Self::DisableImgTexture)
        .Method("UpdateNewTextureDownLoadCoroutine", &Self::UpdateNewTextureDownLoadCoroutine);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterFullSizeCardClasses()
{
    brask::ClassOf<FullSizeCard>();
}
} // namespace game
