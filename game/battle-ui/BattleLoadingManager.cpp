/*
 * Awake reads both players from BattleInfo, keeps their aces and fills the two bars; Start then
 * switches the animation object on and runs two independent coroutines, one for the voices and one
 * for the scene load. The load coroutine and Release share m_LoadAsync and m_bReleased, which lets
 * them come in either order. The bar parts are found by child name, and a part that is not found
 * is skipped without stopping the others.
 */
#include "game/battle-ui/BattleLoadingManager.h"

#include <string>

#include "game/battle-ui/BattleInfo.h"
#include "game/core/AssetBundleManager.h"
#include "game/core/CSoundManager.h"
#include "game/match/Card.h"
#include "game/match/User.h"
#include "game/player/HeldCards.h"
#include "game/player/InvenCard.h"
#include "game/resources/ResourceManager.h"
#include "game/tables/TableHolders.h"
#include "game/ui-widgets/effects/Blinks.h"
#include "game/ui-widgets/scenes/LoadSceneManager.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/services/Application.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"
#include "zunda/UITexture.h"

namespace game
{
brask::Ref<BattleLoadingManager> BattleLoadingManager::s_Instance;

namespace
{
using KestoEngine::Transform;

constexpr int32_t kFirstVoice = 1;
constexpr int32_t kLastVoice = 3;

// Gives null for a null parent, a child that is not found or a child without the component, so the
// callers need to test just the result.
template <class T> T* PartOf(Transform* parent, const char* name)
{
    Transform* at = parent != nullptr ? parent->Find(brask::String::New(name)) : nullptr;
    return at != nullptr ? at->GetComponent<T>() : nullptr;
}

void LoadIllustration(zunda::UITexture* target, Card* card)
{
    if (target == nullptr)
        return;
    if (AssetBundleManager* bundles = AssetBundleManager::get_Instance())
        bundles->ExecutePlayTextureAssetLoad(
            target->get_gameObject(), ResourceManager::get_Instance()->GetCardImageCSName(RawOf(card->data)),
            KestoEngine::TypeOfClass(brask::ClassOf<zunda::UITexture>()), eASSETSHADER::NONE);
}
} // namespace

void BattleLoadingManager::Awake()
{
    // 1., 2.
    s_Instance = this;
    if (CSoundManager* sounds = CSoundManager::get_Instance())
        sounds->StopBGM();
    // 3.
    BattleInfo* info = BattleInfo::get_Instance();
    // BattleInfo hands the players out under another type, hence the casts. Without a BattleInfo
    // both users stay null, both aces become null and SetPlayerObject merely logs for each side.
    User* user = info != nullptr ? reinterpret_cast<User*>(info->get_UserPlayer()) : nullptr;
    User* rival = info != nullptr ? reinterpret_cast<User*>(info->get_RivalPlayer()) : nullptr;
    if (user != nullptr)
        user->InitUserPosition();
    if (rival != nullptr)
        rival->InitUserPosition();
    // 4., 5., 6.
    Transform* bars = m_PanelPlayerBar.Get();
    // Kept in fields because ProcLoadingSound reads them after Awake has returned.
    UserPlayerAceCard = user != nullptr ? user->GetAceCard() : nullptr;
    RivalPlayerAceCard = rival != nullptr ? rival->GetAceCard() : nullptr;
    SetPlayerObject(bars != nullptr ? bars->Find(brask::String::New("PlayerBar")) : nullptr, UserPlayerAceCard.Get());
    SetPlayerObject(bars != nullptr ? bars->Find(brask::String::New("RivalBar")) : nullptr, RivalPlayerAceCard.Get());
}

void BattleLoadingManager::Start()
{
    if (m_MCLoading.Get() != nullptr)
        m_MCLoading->SetActive(true);
    // The two run side by side, so the voice waits do not hold up the load.
    StartCoroutine(ProcLoadingSound());
    StartCoroutine(ProcNextSceneLoad());
}

void BattleLoadingManager::OnDestroy()
{
    // Cleared only while it still points here: a screen destroyed after a newer one's Awake must
    // not wipe the newer one's entry.
    if (s_Instance.Get() == this)
        s_Instance = nullptr;
}

// PlayerParent may be null, as when Awake does not find a bar: the setters reach their child
// through PartOf and then skip their part. The ace is checked here because the setters read its
// data unconditionally.
void BattleLoadingManager::SetPlayerObject(Transform* PlayerParent, Card* PlayerCardInfo)
{
    if (PlayerCardInfo == nullptr)
    {
        // A side without an ace shows an empty bar.
        KestoEngine::Debug::Log(brask::String::New("BattleLoading: a side has no ace card"));
        return;
    }
    SetName(PlayerParent, PlayerCardInfo);
    SetIcon(PlayerParent, PlayerCardInfo);
    SetMainTexture(PlayerParent, PlayerCardInfo);
    SetMainFlashTexture(PlayerParent, PlayerCardInfo);
}

void BattleLoadingManager::SetName(Transform* Parent, Card* CardInfo)
{
    // The name goes from the character row's symbol through the text table. If the row or the
    // label is missing, the label keeps the text it had.
    Character* row = CharInfoOf(CardInfo->data);
    if (auto* label = PartOf<zunda::UILabel>(Parent, "LabelName"); label != nullptr && row != nullptr)
        label->set_text(TableHolders::GetText(row->get_Ch_Name_ID_Symbol()));
}

void BattleLoadingManager::SetIcon(Transform* Parent, Card* CardInfo)
{
    if (auto* icon = PartOf<zunda::UISprite>(Parent, "TextureIcon"))
        ResourceManager::get_Instance()->SetCharThumbnailImgSpr(icon, RawOf(CardInfo->data), true, nullptr);
}

void BattleLoadingManager::SetMainTexture(Transform* Parent, Card* CardInfo)
{
    LoadIllustration(PartOf<zunda::UITexture>(Parent, "TextureMain"), CardInfo);
}

void BattleLoadingManager::SetMainFlashTexture(Transform* Parent, Card* CardInfo)
{
    // Gets the same illustration as TextureMain and is then switched off; FuncFlash finds it by
    // this same child name and switches it on.
    zunda::UITexture* flash = PartOf<zunda::UITexture>(Parent, "TextureMain_Flash");
    LoadIllustration(flash, CardInfo);
    if (flash != nullptr)
        flash->get_gameObject()->SetActive(false);
}

void BattleLoadingManager::PlayVoice(KestoEngine::AudioSource* source, Card* ace)
{
    // Without a sound manager or an ace no voice is requested, but the caller's wait after it
    // still runs.
    CSoundManager* sounds = CSoundManager::get_Instance();
    if (sounds == nullptr || ace == nullptr)
        return;
    sounds->PlayBattleRandomCharSound(source, RawOf(ace->data)->get_ID(), kFirstVoice, kLastVoice);
}

brask::Enumerator BattleLoadingManager::ProcLoadingSound()
{
    co_yield nullptr;
    // The wait hangs on the source, not on the ace: a user source without an ace still puts the
    // rival's voice 3.0 s later, while without a user source the rival's comes straight after the
    // first frame.
    if (m_AudioSourceUser.Get() != nullptr)
    {
        PlayVoice(m_AudioSourceUser.Get(), UserPlayerAceCard.Get());
        co_yield KestoEngine::WaitForSeconds::New(c_fVoiceWait);
    }
    if (m_AudioSourceRival.Get() != nullptr)
    {
        PlayVoice(m_AudioSourceRival.Get(), RivalPlayerAceCard.Get());
        co_yield KestoEngine::WaitForSeconds::New(c_fVoiceWait);
    }
}

brask::Enumerator BattleLoadingManager::ProcNextSceneLoad()
{
    // A release during this delay finds no load to act on and survives only in m_bReleased.
    co_yield KestoEngine::WaitForSeconds::New(c_fLoadDelay);
    m_LoadAsync = static_cast<KestoEngine::AsyncOperation*>(
        KestoEngine::Application::LoadLevelAsync(brask::String::New("Battle")));
    // With no load to follow, the coroutine ends here and eLoadScene keeps its value.
    if (m_LoadAsync.Get() == nullptr)
        co_return;
    // A release that came before the load is kept.
    m_LoadAsync->set_allowSceneActivation(m_bReleased);
    // While activation is held back, progress stops at 0.9 and the load does not report itself
    // done, so waiting for isDone here could hang until the release. A progress of 0.9 or more
    // ends the loop.
    while (m_LoadAsync->get_progress() < c_fActivateProgress)
    {
        KestoEngine::Debug::Log(brask::String::New(std::to_string(m_LoadAsync->get_progress())));
        KestoEngine::Debug::Log(brask::String::New(m_LoadAsync->get_isDone() ? "True" : "False"));
        co_yield nullptr;
    }
    // Set once the load reaches the threshold, whether or not the release has come by then.
    if (LoadSceneManager* scenes = LoadSceneManager::get_Instance())
        scenes->eLoadScene = eSCENE::BATTLE;
}

void BattleLoadingManager::Release()
{
    // The flag serves a load that does not exist yet, the call below one that does. Repeated
    // releases change nothing, so LoopEnd and FuncEndWin may both arrive.
    m_bReleased = true;
    if (m_LoadAsync.Get() != nullptr)
        m_LoadAsync->set_allowSceneActivation(true);
}

void BattleLoadingManager::LoopEnd()
{
    Release();
}

void BattleLoadingManager::FuncEndWin()
{
    KestoEngine::Debug::Log(brask::String::New("FuncEndWin"));
    Release();
}

void BattleLoadingManager::FuncIllustFlash()
{
    KestoEngine::Debug::Log(brask::String::New("FuncIllustFlash"));
}

void BattleLoadingManager::FuncFlash(Transform* Parent)
{
    Transform* flash = Parent != nullptr ? Parent->Find(brask::String::New("TextureMain_Flash")) : nullptr;
    if (flash == nullptr)
        return;
    // Switched on before the component is added, since a component on an inactive object would not
    // start running yet.
    flash->get_gameObject()->SetActive(true);
    flash->get_gameObject()->AddComponent<CFlashActive>();
}

void BattleLoadingManager::Register(brask::ClassBuilder<BattleLoadingManager>& c)
{
    using Self = BattleLoadingManager;
    // The method names are what messages sent by name are matched against: LoopEnd and FuncFlash
    // must keep the spelling BattleLoadingAnimation uses, or its calls are silently dropped.
    c.Name("", "BattleLoadingManager")
        .Field("m_LoadAsync", &Self::m_LoadAsync)
        .Field("m_PanelPlayerBar", &Self::m_PanelPlayerBar)
        .Field("m_AudioSourceUser", &Self::m_AudioSourceUser)
        .Field("m_AudioSourceRival", &Self::m_AudioSourceRival)
        .Field("m_MCLoading", &Self::m_MCLoading)
        .Field("UserPlayerAceCard", &Self::UserPlayerAceCard)
        .Field("RivalPlayerAceCard", &Self::RivalPlayerAceCard)
        .Method("Awake", &Self::Awake)
        .Method("Start", &Self::Start)
        .Method("OnDestroy", &Self::OnDestroy)
        .Method("SetPlayerObject", &Self::SetPlayerObject)
        .Method("LoopEnd", &Self::LoopEnd)
        .Method("FuncEndWin", &Self::FuncEndWin)
        .Method("FuncIllustFlash", &Self::FuncIllustFlash)
        .Method("FuncFlash", &Self::FuncFlash);
}
} // namespace game
