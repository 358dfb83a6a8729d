#include "game/login/loading/Loading.h"

#include <charconv>
#include <string>

#include "game/battle-ui/BattleInfo.h"
#include "game/core/AppBackButtonManager.h"
#include "game/core/AssetBundleManager.h"
#include "game/core/RoadLog.h"
#include "game/core/ResourceLoadAssetCheck.h"
#include "game/core/SingletonBehaviourChild.h"
#include "game/core/ThumbnailAtlasManager.h"
#include "game/dbmanager/DBManager.h"
#include "game/match/BattleAtlasMaker.h"
#include "game/match/User.h"
#include "game/modes/StoryEventManager.h"
#include "game/resources/ResourceManager.h"
#include "game/ui-widgets/scenes/HeroineAtlasManager.h"
#include "game/ui-widgets/scenes/LoadSceneManager.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/assets/Resources.h"
#include "scripting-api/bindings/ScriptingFormat.h" // FormatValues
#include "scripting-api/services/Debug.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/services/Application.h"
#include "zunda/UIAtlas.h"
#include "zunda/UIGrid.h"
#include "zunda/UILabel.h"
#include "zunda/UISlider.h"
#include "zunda/UISprite.h"
#include "zunda/UITexture.h"

namespace game
{
namespace
{
// The made-up progress: fast steps up to kFastUntil, slow ones up to kHold, where it waits for the
// engine, whose own progress stops at kHold until the scene may activate.
constexpr float kFastStep = 0.1f;
constexpr float kSlowStep = 0.01f;
constexpr float kFastUntil = 0.7f;
constexpr float kHold = 0.9f;
// Before a match, the character tip is shown when a draw in [0, 1] is above this.
constexpr float kCharacterTipChance = 0.5f;
constexpr int32_t kTipDraws = 100;

brask::String* Str(const std::string& text)
{
    return brask::String::New(text);
}

void SetActive(KestoEngine::GameObject* go, bool active)
{
    if (go != nullptr)
        go->SetActive(active);
}

void SetEnabled(zunda::UITexture* texture, bool enabled)
{
    if (texture != nullptr)
        brask::Ref<zunda::UITexture>(texture)->set_enabled(enabled);
}

// The picture a texture asked the bundle manager for, when it asked for one.
brask::String* AskedPicture(zunda::UITexture* texture)
{
    ResourceLoadAssetCheck* check =
        brask::Ref<KestoEngine::GameObject>(brask::Ref<zunda::UITexture>(texture)->get_gameObject())
            ->GetComponent<ResourceLoadAssetCheck>();
    return check != nullptr ? brask::Ref<ResourceLoadAssetCheck>(check)->get_LoadFileName() : nullptr;
}

// A texture being dressed with its picture is disabled until the bundle manager applies it. The
// screen waits while that load is in flight; once the manager has given the load up (the bundle
// missing after its downloads) the screen goes on without the picture, so a missing file never
// holds the scene change. A layout without the texture has nothing to wait for.
bool Ready(zunda::UITexture* texture)
{
    if (texture == nullptr || brask::Ref<zunda::UITexture>(texture)->get_enabled())
        return true;
    return !AssetBundleManager::get_Instance()->IsLoadInFlight(brask::Ref<zunda::UITexture>(texture)->get_gameObject());
}

// Says so when a texture is ready without its picture.
void ReportMissing(zunda::UITexture* texture)
{
    if (texture == nullptr || brask::Ref<zunda::UITexture>(texture)->get_enabled())
        return;
    brask::String* picture = AskedPicture(texture);
    KestoEngine::Debug::LogError(Str("The picture \"" + (picture != nullptr ? picture->ToUTF8() : std::string()) +
                                     "\" did not arrive; the loading screen goes on without it"));
}

// The number a star slot of the rarity row is named by ("0", "1", ...). A slot named otherwise is
// a fault of the layout: it is reported and never shown.
int32_t StarNumber(KestoEngine::Transform* star)
{
    const std::string name = brask::Ref<KestoEngine::Transform>(star)->get_name()->ToUTF8();
    int32_t number = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
    if (error == std::errc() && end == name.data() + name.size() && !name.empty())
        return number;
    KestoEngine::Debug::LogError(Str("The loading tip's star slot \"" + name + "\" is not named by its number"));
    return INT32_MAX;
}

void ApplyPicture(zunda::UITexture* texture, brask::String* name)
{
    if (texture == nullptr)
        return;
    SetEnabled(texture, false);
    AssetBundleManager::get_Instance()->ExecutePlayTextureAssetLoad(
        brask::Ref<zunda::UITexture>(texture)->get_gameObject(), name,
        KestoEngine::TypeOfClass(brask::ClassOf<zunda::UITexture>()), eASSETSHADER::NONE);
}
} // namespace

void Loading::Ctor()
{
    m_arLoadLoginBackgroundImages = Textures::New(c_LoginBackgroundCount);
}

void Loading::Awake()
{
    // What a story event of the last scene left on screen goes with it.
    StoryEventManager::get_Instance()->AllClearStoryEvent();
}

void Loading::OnEnable()
{
    // The back key does nothing while a scene loads.
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance())
        brask::Ref<AppBackButtonManager>(back)->set_enabled(false);
}

void Loading::OnDisable()
{
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance())
        brask::Ref<AppBackButtonManager>(back)->set_enabled(true);
}

void Loading::Start()
{
    const eSCENE target = LoadSceneManager::get_Instance()->eLoadScene;
    // What the last scene left was unloaded, and the script heap collected, by the load of this
    // scene itself, one frame ago: collecting again here would free nothing more. Only before the
    // lobby or a match are the downloaded bundles let go, and then what only they held is unloaded
    // once; their script objects go with the collection of the target scene's load.
    if (target == eSCENE::BATTLE || target == eSCENE::MAIN)
    {
        AssetBundleManager::get_Instance()->DestroyAllBundles();
        KestoEngine::Resources::UnloadUnusedAssets();
    }
    KestoEngine::Application::set_backgroundLoadingPriority(KestoEngine::ThreadPriority::High);

    SetEnabled(m_LoadBattleBackground.Get(), true);
    if (target == eSCENE::BATTLE)
        LoadBattleBackGround();
    else if (target == eSCENE::LOGIN)
        LoadLoginBackGroundImages();
    SetActive(m_CharacterTypeObj.Get(), false);
    SetActive(m_ImageTipType.Get(), false);

    const System::DateTime now = System::DateTime::get_Now();
    const int64_t millisecond = now.get_Ticks() / (System::DateTime::kTicksPerSecond / 1000) % 1000;
    KestoEngine::Random::set_seed(now.get_Second() + static_cast<int32_t>(millisecond));
    if (target == eSCENE::BATTLE && KestoEngine::Random::get_value() > kCharacterTipChance)
        InitCharacterType();
    else
        InitImageTipType();
    SetLoadingPercent(0.0f);
    m_FakeProgress = 0.0f;
    StartCoroutine(LoadScene());
}

brask::Enumerator Loading::LoadScene()
{
    co_yield nullptr;
    while (!Ready(m_CharacterTypeCharImg.Get()))
        co_yield nullptr;
    ReportMissing(m_CharacterTypeCharImg.Get());
    while (!Ready(m_LoadBattleBackground.Get()))
        co_yield nullptr;
    ReportMissing(m_LoadBattleBackground.Get());
    brask::Ref<LoadSceneManager> scenes = LoadSceneManager::get_Instance();
    if (scenes->eLoadScene == eSCENE::LOGIN)
    {
        // The title needs the card thumbnails and icons, the heroines and its backgrounds.
        brask::Ref<ThumbnailAtlasManager> atlases = ThumbnailAtlasManager::get_Instance();
        atlases->StartLoadAtlas();
        HeroineAtlasManager::get_Instance()->StartLoadAtlas();
        while (!atlases->get_IsLoaded())
            co_yield nullptr;
        while (!IsLoadCompleteLoginBackground())
            co_yield nullptr;
        if (m_arLoadLoginBackgroundImages != nullptr)
            for (brask::Ref<zunda::UITexture>& texture : *m_arLoadLoginBackgroundImages)
                ReportMissing(texture.Get());
    }
    if (scenes->eLoadScene == eSCENE::BATTLE)
    {
        // The hand-over into the match: BattleInfo holds both teams and the rewards now.
        // A picture that never comes (its bundle given up) would hold the maker for good: after
        // kBattleAtlasFrames the match loads without its atlas.
        if (StartBattleAtlas())
        {
            int32_t frames = 0;
            while (!m_BattleAtlasMaker->get_IsMakeCompleted() && frames++ < kBattleAtlasFrames)
                co_yield nullptr;
            if (zunda::UIAtlas* atlas = m_BattleAtlasMaker->get_Atlas())
                RoadLine("battle atlas",
                         std::to_string(brask::Ref<zunda::UIAtlas>(atlas)->get_spriteList()->get_Count()) +
                             " pictures");
            else
                KestoEngine::Debug::LogError(Str("The battle atlas was not made within " +
                                                 std::to_string(kBattleAtlasFrames) +
                                                 " frames; the match loads without it"));
        }
    }
    else if (scenes->eLoadScene == eSCENE::MAIN)
    {
        // Back from a match: the season thumbnails the battle atlas maker dropped come back for the
        // lobby's pictures (nothing to do when they were never dropped).
        brask::Ref<ThumbnailAtlasManager> atlases = ThumbnailAtlasManager::get_Instance();
        const bool dropped = atlases->get_IsLoaded() && atlases->m_ThumbnailAtlasList->get_Count() == 0;
        atlases->ReloadThumbnailAtlas();
        while (!atlases->get_IsReloaded())
            co_yield nullptr;
        if (dropped)
            RoadLine("season thumbnails",
                     "loaded again, " + std::to_string(atlases->m_ThumbnailAtlasList->get_Count()) + " atlases");
    }
    brask::Ref<brask::String> name = scenes->GetCurLoadSceneName();
    KestoEngine::Debug::Log(Str("Loading scene " + name->ToUTF8()));
    m_AsyncLoad = static_cast<KestoEngine::AsyncOperation*>(KestoEngine::Application::LoadLevelAsync(name.Get()));
    if (m_AsyncLoad == nullptr)
    {
        // The engine has reported why (a scene the build does not hold); the screen stays.
        KestoEngine::Debug::LogError(Str("The loading scene could not start loading the scene \"" + name->ToUTF8() +
                                         "\"; it stays on the loading screen"));
        co_return;
    }
    m_AsyncLoad->set_allowSceneActivation(false);
    while (m_AsyncLoad->get_progress() < kHold)
    {
        SetLoadingPercent(AdjustFakeProgress());
        co_yield nullptr;
    }
    SetLoadingPercent(1.0f);
    SingletonBehaviourChildList::DetachParent();
    m_AsyncLoad->set_allowSceneActivation(true);
}

bool Loading::StartBattleAtlas()
{
    BattleInfo* info = BattleInfo::get_Instance();
    if (!brask::IsAlive(m_BattleAtlasMaker.Get()) || info == nullptr || info->get_UserPlayer() == nullptr ||
        info->get_RivalPlayer() == nullptr)
        return false;
    // The bundles registered now are the loading screen's own pictures (Start dropped every other
    // one): the maker keeps them while it frees the illustrations it loads.
    brask::Ref<BattleAtlasMaker::StringList> keep = BattleAtlasMaker::StringList::New();
    AssetBundleManager::Registry* bundles = AssetBundleManager::get_Instance()->assetBundles.Get();
    for (int32_t i = 0; bundles != nullptr && i < bundles->_count; ++i)
        if (bundles->_hashes->Data()[i] >= 0)
            if (AssetBundleBase* bundle = bundles->_values->Data()[i].Get(); bundle != nullptr)
                keep->Add(bundle->get_BundleName());
    // A build that cannot start (a part of its layout or the atlas shader missing) must not stop
    // the screen: the match then loads without the atlas.
    try
    {
        m_BattleAtlasMaker->Make(info->get_UserPlayer(), info->get_RivalPlayer(), info->GetRewardCardIDs(), keep.Get(),
                                 nullptr);
    }
    catch (const std::exception& e)
    {
        KestoEngine::Debug::LogError(
            Str(std::string("The battle atlas could not be started (") + e.what() + "); the match loads without it"));
        return false;
    }
    return true;
}

float Loading::AdjustFakeProgress()
{
    if (m_FakeProgress < kHold)
        m_FakeProgress += m_FakeProgress < kFastUntil ? kFastStep : kSlowStep;
    return m_FakeProgress;
}

void Loading::SetLoadingPercent(float progress)
{
    if (progress > 1.0f)
        progress = 1.0f;
    if (m_CurLoadingPercentLabel != nullptr)
        m_CurLoadingPercentLabel->set_text(
            Str(FormatValues("{0:d}%", static_cast<int64_t>(static_cast<int32_t>(progress * 100.0f)))));
    if (m_CurLoadingProgressBar != nullptr)
        m_CurLoadingProgressBar->set_sliderValue(progress);
}

void Loading::InitImageTipType()
{
    SetActive(m_ImageTipType.Get(), true);
    m_CurLoadingPercentLabel = m_ImageTipTypeLoadingPercentLabel;
    m_CurLoadingProgressBar = m_ImageTipTypeLoadingProgressBar;
    const int32_t draw = KestoEngine::Random::Range(0, kTipDraws);
    // A layout without tip pictures shows the bar and the percentage alone.
    if (m_arImageTipObjects == nullptr || m_arImageTipObjects->Length() == 0)
        return;
    const uintptr_t shown = static_cast<uintptr_t>(draw) % m_arImageTipObjects->Length();
    for (uintptr_t i = 0; i < m_arImageTipObjects->Length(); ++i)
        SetActive((*m_arImageTipObjects)[i].Get(), i == shown);
}

void Loading::InitCharacterType()
{
    SetActive(m_CharacterTypeObj.Get(), true);
    m_CurLoadingPercentLabel = m_CharacterTypeLoadingPercentLabel;
    m_CurLoadingProgressBar = m_CharacterTypeLoadingProgressBar;
    brask::Ref<DBManager> db = DBManager::get_Instance();
    brask::Ref<LtCharacter> row = db->GetRandomLtCharacter();
    brask::Ref<Character> character = row != nullptr ? db->GetCharacter(row->get_Lt_character_id()) : nullptr;
    if (character == nullptr)
    {
        KestoEngine::Debug::LogError(Str("The loading tip has no character to show; the picture tip is shown"));
        SetActive(m_CharacterTypeObj.Get(), false);
        InitImageTipType();
        return;
    }
    ApplyPicture(m_CharacterTypeCharImg.Get(),
                 ResourceManager::get_Instance()->GetCardImageCSName(character.Get(), 0, 0));

    const int32_t evolStep =
        character->get_Ch_Sorttype_Enum() == eChSortType::SPECIAL_CARD ? 0 : character->GetCurEvolStep(false);
    brask::Ref<brask::String> starName = ResourceManager::get_Instance()->GetFullSizeCardStarSprName(evolStep);
    const int32_t rarity = character->get_Ch_Value();
    if (m_CharacterTypeRarityStarObj != nullptr)
    {
        brask::Ref<KestoEngine::Transform> stars = m_CharacterTypeRarityStarObj->get_transform();
        for (int32_t i = 0; i < stars->get_childCount(); ++i)
        {
            brask::Ref<KestoEngine::Transform> star = stars->GetChild(i);
            const bool shown = StarNumber(star.Get()) < rarity;
            star->get_gameObject()->SetActive(shown);
            if (!shown)
                continue;
            brask::Ref<KestoEngine::Transform> bg = star->Find(Str("Bg"));
            if (bg != nullptr)
                if (zunda::UISprite* sprite = bg->GetComponent<zunda::UISprite>())
                    brask::Ref<zunda::UISprite>(sprite)->set_spriteName(starName.Get());
        }
        zunda::UIGrid* grid = m_CharacterTypeRarityStarObj->GetComponent<zunda::UIGrid>();
        if (rarity > 0 && grid != nullptr)
        {
            // The row's first star sits at its origin: the row moves left by half the extra stars.
            KestoEngine::Vector3 at = stars->get_localPosition();
            at.x = brask::Ref<zunda::UIGrid>(grid)->cellWidth * -0.5f * static_cast<float>(rarity - 1);
            stars->set_localPosition(at);
        }
    }
    if (m_CharacterTypeCharNameLabel != nullptr)
        m_CharacterTypeCharNameLabel->set_text(db->GetText(character->get_Ch_Name_ID_Symbol()));
    if (m_CharacterTypeCharDialogueLabel != nullptr)
        m_CharacterTypeCharDialogueLabel->set_text(Str(
            "\"" + brask::Ref<brask::String>(db->GetText(row->get_Lt_character_text_id_Symbol()))->ToUTF8() + "\""));
}

void Loading::LoadBattleBackGround()
{
    ApplyPicture(m_LoadBattleBackground.Get(), ResourceManager::get_Instance()->GetBattleBackgroundName(
                                                   BattleInfo::get_Instance()->get_Background()));
}

void Loading::LoadLoginBackGroundImages()
{
    if (m_arLoadLoginBackgroundImages == nullptr)
        return;
    for (brask::Ref<zunda::UITexture>& texture : *m_arLoadLoginBackgroundImages)
        SetEnabled(texture.Get(), false);
    int64_t number = 1;
    for (brask::Ref<zunda::UITexture>& texture : *m_arLoadLoginBackgroundImages)
        ApplyPicture(texture.Get(), Str(FormatValues(c_LoginBackgroundName, number++)));
}

bool Loading::IsLoadCompleteLoginBackground()
{
    if (m_arLoadLoginBackgroundImages == nullptr)
        return true;
    for (brask::Ref<zunda::UITexture>& texture : *m_arLoadLoginBackgroundImages)
        if (!Ready(texture.Get()))
            return false;
    return true;
}

void Loading::Register(brask::ClassBuilder<Loading>& c)
{
    c.Name("", "Loading")
        .Field("m_ImageTipType", &Loading::m_ImageTipType)
        .Field("m_ImageTipTypeLoadingProgressBar", &Loading::m_ImageTipTypeLoadingProgressBar)
        .Field("m_ImageTipTypeLoadingPercentLabel", &Loading::m_ImageTipTypeLoadingPercentLabel)
        .Field("m_arImageTipObjects", &Loading::m_arImageTipObjects)
        .Field("m_LoadBattleBackground", &Loading::m_LoadBattleBackground)
        .Field("m_arLoadLoginBackgroundImages", &Loading::m_arLoadLoginBackgroundImages)
        .Field("m_CharacterTypeObj", &Loading::m_CharacterTypeObj)
        .Field("m_CharacterTypeCharImg", &Loading::m_CharacterTypeCharImg)
        .Field("m_CharacterTypeRarityStarObj", &Loading::m_CharacterTypeRarityStarObj)
        .Field("m_CharacterTypeCharNameLabel", &Loading::m_CharacterTypeCharNameLabel)
        .Field("m_CharacterTypeCharDialogueLabel", &Loading::m_CharacterTypeCharDialogueLabel)
        .Field("m_CharacterTypeLoadingProgressBar", &Loading::m_CharacterTypeLoadingProgressBar)
        .Field("m_CharacterTypeLoadingPercentLabel", &Loading::m_CharacterTypeLoadingPercentLabel)
        .Field("m_BattleAtlasMaker", &Loading::m_BattleAtlasMaker)
        .Field("m_AsyncLoad", &Loading::m_AsyncLoad)
        .Field("EndLoad", &Loading::EndLoad)
        .Field("m_CurLoadingPercentLabel", &Loading::m_CurLoadingPercentLabel)
        .Field("m_CurLoadingProgressBar", &Loading::m_CurLoadingProgressBar)
        .Field("m_FakeProgress", &Loading::m_FakeProgress)
        .Constructor(&Loading::Ctor)
        .Method("Awake", &Loading::Awake)
        .Method("OnEnable", &Loading::OnEnable)
        .Method("OnDisable", &Loading::OnDisable)
        .Method("Start", &Loading::Start)
        .Method("LoadScene", &Loading::LoadScene)
        .Method("SetLoadingPercent", &Loading::SetLoadingPercent)
        .Method("AdjustFakeProgress", &Loading::AdjustFakeProgress)
        .Method("InitImageTipType", &Loading::InitImageTipType)
        .Method("InitCharacterType", &Loading::InitCharacterType)
        .Method("LoadBattleBackGround", &Loading::LoadBattleBackGround)
        .Method("LoadLoginBackGroundImages", &Loading::LoadLoginBackGroundImages)
        .Method("IsLoadCompleteLoginBackground", &Loading::IsLoadCompleteLoginBackground)
        .Method("get_CurLoadingPercentLabel", &Loading::get_CurLoadingPercentLabel)
        .Method("get_CurLoadingProgressBar", &Loading::get_CurLoadingProgressBar)
        .Method("get_FakeProgress", &Loading::get_FakeProgress)
        .Method("set_FakeProgress", &Loading::set_FakeProgress);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterLoadingClasses()
{
    brask::ClassOf<Loading>();
}
} // namespace game
