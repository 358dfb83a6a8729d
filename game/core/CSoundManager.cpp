/*
 * Plays music, effects and voices through five audio sources that Awake adds to one object kept
 * across scenes. Music uses two of them, which FixedUpdate cross-fades; its clips lie by page in
 * m_BGM and by name in bgmClipList, filled by LoadAllBgm's callbacks and copied to empty pages by
 * Initialize. Effects and character voices are passed by name to the bundle manager together with
 * the source to play on. A voice name comes from a pattern, a sound id and a voice number, and is
 * kept for reuse. Awake has to run first, since it makes the sources and tables.
 */
#include "game/core/CSoundManager.h"

#include <charconv> // to_chars
#include <climits>  // INT32_MAX
#include <cstring>  // memcpy
#include <string>
#include <string_view>

#include "game/core/AssetBundleManager.h"
#include "game/core/NeighbourServices.h"
#include "game/core/OptionManager.h"
#include "game/core/ScreenCall.h"
#include "game/core/Season.h"
#include "game/core/UIValues.h"                      // KeptName
#include "scripting-api/application/TimeAndRandom.h" // Time, Random
#include "scripting-api/assets/AssetBundle.h"
#include "scripting-api/assets/Resources.h"
#include "scripting-api/bindings/ICallString.h"     // StackUTF8
#include "scripting-api/bindings/ScriptingFormat.h" // FormatValuesKept
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/services/Debug.h"

namespace game
{
namespace
{
using KestoEngine::AudioClip;
using KestoEngine::AudioSource;

// Loaded by LoadAllBgm and recognised by IsBGM. The page names below must also stand in this list,
// spelled the same, because Initialize looks them up among the clips loaded from it.
constexpr const char* kBgmNames[] = {"MainBGM_Main", "MainBGM_Manage", "MainBGM_Battle", "snd_card_background",
                                     "snd_music_gacha"};
// The start-up music of each page: 0 battle, 1 main, 2 manage.
constexpr const char* kPageMusic[CSoundManager::c_nBGMPages] = {"MainBGM_Battle", "MainBGM_Main", "MainBGM_Manage"};

// Takes a view so that literals and formatted buffers reach the script string without a
// temporary std::string (a longer one would take heap memory on every sound).
brask::String* Str(std::string_view text)
{
    return brask::String::New(text);
}

// Two nulls do not count as equal, so a search for a null name finds nothing, even among clips
// without a name.
bool SameText(brask::String* a, brask::String* b)
{
    return a != nullptr && b != nullptr && a->Equals(b);
}

System::Type* ClipType()
{
    return KestoEngine::TypeOfClass(brask::ClassOf<AudioClip>());
}

// The voice name of a pattern for a sound id and voice number, newly formatted.
brask::String* FormatVoiceName(brask::String* pattern, int32_t id, int32_t number)
{
    const StackUTF8 format{ICallString(pattern)};
    return Str(FormatValuesKept(format.Get(), int64_t{id}, int64_t{number}));
}

// The script string of one of the manager's voice patterns, made at its first use and kept: a
// voice played makes no new pattern string.
brask::String* Pattern(const char* text)
{
    constexpr size_t kMost = 16;
    static const char* s_Texts[kMost];
    static brask::StaticRef<brask::String> s_Strings[kMost];
    // Slots fill from the front, so the search ends at the text's own slot or at the first free
    // one, which it claims. Addresses are compared, not characters, and the pointer is kept: the
    // text must be a constant that lives as long as the program. Once 16 texts hold the slots, a
    // further one gets a new string on each call.
    for (size_t i = 0; i < kMost; ++i)
    {
        if (s_Texts[i] == nullptr)
            s_Texts[i] = text;
        if (s_Texts[i] != text)
            continue;
        if (s_Strings[i] == nullptr)
            s_Strings[i] = Str(text);
        return s_Strings[i].Get();
    }
    return Str(text);
}

// The key of a voice's name among its pattern's names: id and voice number in one value, or -1
// when they do not fit (the name is then formatted each time).
constexpr int32_t kVoiceNumbers = 64;
// Id 1001 with voice 3 gives 1001 * 64 + 3 = 64067. Voice 64 is refused because it would share its
// key with voice 0 of the next id. The largest id accepted, 33554430, gives at most 2147483583,
// which still fits in 32 bits.
int32_t VoiceKey(int32_t id, int32_t number)
{
    if (id < 0 || id >= INT32_MAX / kVoiceNumbers || number < 0 || number >= kVoiceNumbers)
        return -1;
    return id * kVoiceNumbers + number;
}

// The main asset of a bundle as a clip, or null when it is none or something else.
AudioClip* MainClip(KestoEngine::AssetBundle* bundle)
{
    brask::Object* main = bundle != nullptr ? bundle->get_mainAsset() : nullptr;
    if (main == nullptr || !brask_class_is_subclass_of(main->GetClass(), brask::ClassOf<AudioClip>(), true))
        return nullptr;
    return static_cast<AudioClip*>(main);
}

AssetBundleManager* Bundles()
{
    return AssetBundleManager::get_Instance();
}

// A reply's effect sound (its name the call's one field), played at once; false while no sound
// manager is up.
bool PlayReplySound(const ScreenCall& call)
{
    CSoundManager* sound = CSoundManager::get_Instance();
    if (sound == nullptr)
        return false;
    sound->PlaySound(brask::String::New(call.TextAt(0)), true);
    return true;
}
} // namespace

// ---- Lifecycle

void CSoundManager::Awake()
{
    s_Instance = this;
    InstallScreenCalls({ScreenCallKind::CSoundManager_PlaySound}, &PlayReplySound);
    brask::Ref<KestoEngine::GameObject> owner = get_gameObject();
    KestoEngine::Object::DontDestroyOnLoad(reinterpret_cast<KestoEngine::Object*>(owner.Get()));
    // Milliseconds since start-up: 12.345 seconds seed about 12345. The generator is the engine's
    // shared one, so this affects every later draw from it, among them the choice of voice in
    // GetRandomCharSound.
    KestoEngine::Random::set_seed(static_cast<int32_t>(KestoEngine::Time::get_realtimeSinceStartup() * 1000.0f));
    m_transform = get_transform();
    m_Listener = owner->AddComponent<KestoEngine::AudioListener>();
    m_Source = owner->AddComponent<AudioSource>();
    m_LoopSource = owner->AddComponent<AudioSource>();
    m_BGMSourcePrev = owner->AddComponent<AudioSource>();
    m_BGMSourceCur = owner->AddComponent<AudioSource>();
    m_MentSource = owner->AddComponent<AudioSource>();
    BGMVolume = 0.4f;
    Volume = 1.0f;
    // The two music sources get no volume here, since PlayBGM and PlayNow set it whenever they
    // start a track. They also begin without a clip, which the page version of PlayBGM takes as
    // the sign that there is nothing to fade out.
    m_LoopSource->set_loop(true);
    m_BGMSourcePrev->set_loop(true);
    m_BGMSourceCur->set_loop(true);
    m_Source->set_volume(Volume);
    m_LoopSource->set_volume(Volume);
    m_MentSource->set_volume(Volume);
    // Three music pages whatever the scene stored (a scene written with an empty array leaves it
    // without slots); the clips the scene set are kept.
    if (m_BGM == nullptr || m_BGM->Length() < c_nBGMPages)
    {
        // A scene array of length 1 becomes three slots with the scene's clip in slot 0; the two
        // null slots are left for Initialize to fill.
        brask::Ref<ClipArray> pages = ClipArray::New(c_nBGMPages);
        for (int32_t page = 0; m_BGM != nullptr && page < static_cast<int32_t>(m_BGM->Length()); ++page)
            (*pages)[page] = (*m_BGM)[page];
        m_BGM = pages;
    }
    bgmNames = NameArray::New(std::size(kBgmNames));
    for (size_t i = 0; i < std::size(kBgmNames); ++i)
        (*bgmNames)[static_cast<int32_t>(i)] = Str(kBgmNames[i]);
    // Has to exist before LoadAllBgm starts its loads, as AddBgmClip writes into it.
    bgmClipList = ClipMap::New();
}

void CSoundManager::FixedUpdate()
{
    if (!bProcBGM)
        return;
    const float stepLength = KestoEngine::Time::get_fixedDeltaTime();
    ProcBGMTime = stepLength;
    // The whole fade lasts c_fFadeTime at any music volume.
    const float step = BGMVolume * stepLength / c_fFadeTime;
    // With a BGMVolume of 0.4, steps of 0.02 seconds and a fade time of, say, 2 seconds, each step
    // moves both volumes by 0.004 and the fade takes 100 steps.
    m_BGMSourcePrev->set_volume(m_BGMSourcePrev->get_volume() - step);
    m_BGMSourceCur->set_volume(m_BGMSourceCur->get_volume() + step);
    // The rising source alone decides the end, and progress lies in the volumes themselves. The
    // exact volume is set afterwards so that an overshoot of the last step does not stay. A
    // BGMVolume of 0 makes the step 0, but the test then holds at the first step, so the fade
    // still ends.
    if (m_BGMSourceCur->get_volume() >= BGMVolume)
    {
        bProcBGM = false;
        ProcBGMTime = 0.0f;
        m_BGMSourceCur->set_volume(BGMVolume);
        m_BGMSourcePrev->set_clip(nullptr);
    }
}

void CSoundManager::LoadAllBgm()
{
    AssetBundleManager* bundles = Bundles();
    // Each result comes back through AddBgmClip, in whatever order the loads end. Initialize can
    // only use clips that have arrived by the time it runs.
    for (int32_t i = 0; i < static_cast<int32_t>(bgmNames->Length()); ++i)
        bundles->LoadSoundAssetObject((*bgmNames)[i].Get(), StringAudioClipAction::Create(this, "AddBgmClip"));
}

void CSoundManager::AddBgmClip(brask::String* name, AudioClip* clip)
{
    // A name loaded twice replaces its earlier clip. The bundle's key is then put on the bundle
    // manager's keep list, because the clip held here belongs to that bundle.
    bgmClipList->set_Item(name, clip);
    Bundles()->AddDontDestroyBundle(AssetBundleManager::BundleKey(name));
}

void CSoundManager::Initialize()
{
    for (int32_t page = 0; page < c_nBGMPages; ++page)
    {
        brask::Ref<AudioClip> clip;
        // A clip set in the scene wins over a loaded one. A page whose music has not arrived stays
        // null, and a later call fills just the pages that are still empty.
        if ((*m_BGM)[page] == nullptr && bgmClipList->TryGetValue(Str(kPageMusic[page]), clip))
            (*m_BGM)[page] = clip;
    }
}

// ---- Music

bool CSoundManager::MusicOn()
{
    return OptionManager::get_Instance()->SndBGMOn;
}

bool CSoundManager::EffectsOn()
{
    return OptionManager::get_Instance()->SndEffOn;
}

void CSoundManager::PlayBGM(int32_t nPage)
{
    if (!MusicOn())
        return;
    if (nPage < 0 || nPage >= c_nBGMPages)
    {
        KestoEngine::Debug::LogError(Str("There is no music page " + std::to_string(nPage)));
        return;
    }
    // Set only after the option and range tests, so a request made with music off or for an
    // unknown page leaves both numbers as they were.
    nPrevBGM = nCurBGM;
    nCurBGM = nPage;
    AudioClip* next = (*m_BGM)[nPage].Get();
    // The first music starts at full volume without a fade. StopBGM leaves the clip set, so a page
    // requested after a stop takes the fading path below instead.
    if (m_BGMSourceCur->get_clip() == nullptr)
    {
        m_BGMSourceCur->set_clip(next);
        m_BGMSourceCur->set_volume(BGMVolume);
        m_BGMSourceCur->Play();
        return;
    }
    // The old music fades out from where it is; the new page fades in from the same time, so
    // pages whose tracks share a timeline blend in step.
    bProcBGM = true;
    ProcBGMTime = 0.0f;
    // Both values are read before the current source gets its new clip, since changing the clip
    // would lose them. When the music was stopped, the previous source receives the clip but is
    // not played, and only the new page is heard fading in.
    const bool wasPlaying = m_BGMSourceCur->get_isPlaying();
    const float time = m_BGMSourceCur->get_time();
    m_BGMSourcePrev->set_clip(m_BGMSourceCur->get_clip());
    m_BGMSourcePrev->set_volume(BGMVolume);
    m_BGMSourcePrev->set_time(time);
    if (wasPlaying)
        m_BGMSourcePrev->Play();
    m_BGMSourceCur->set_clip(next);
    m_BGMSourceCur->set_volume(0.0f);
    m_BGMSourceCur->Play();
    // If the old track was 37.5 seconds in, the new one starts at 37.5 seconds too. A request for
    // the page already playing takes the same path, so the track fades into itself from the same
    // position.
    m_BGMSourceCur->set_time(m_BGMSourcePrev->get_time());
}

// Switches without a fade. A page fade still running ends at the next FixedUpdate, because the
// volume is already at BGMVolume and the end test holds; the old clip is dropped there. A null
// clip leaves the source empty, so the next page starts without a fade.
void CSoundManager::PlayNow(AudioClip* clip)
{
    m_BGMSourceCur->set_clip(clip);
    m_BGMSourceCur->set_volume(BGMVolume);
    m_BGMSourceCur->set_time(0.0f);
    m_BGMSourceCur->Play();
}

// Tries three places in order: the clips kept by name, a bundle the manager already holds, and
// last a load that ends in PlayAssetLoadBGM. Music started by name leaves nPrevBGM and nCurBGM
// unchanged; they follow page requests only.
void CSoundManager::PlayBGM(brask::String* fileName)
{
    if (!MusicOn() || fileName == nullptr)
        return;
    brask::Ref<AudioClip> clip;
    if (bgmClipList->TryGetValue(fileName, clip))
    {
        PlayNow(clip.Get());
        return;
    }
    AssetBundleManager* bundles = Bundles();
    if (AssetBundleBase* entry = bundles->GetAssetBundle(fileName))
    {
        PlayAssetLoadBGM(fileName, MainClip(entry->get_ThisAssetBundle()));
        return;
    }
    bundles->LoadSoundAssetObject(fileName, StringAudioClipAction::Create(this, "PlayAssetLoadBGM"));
}

// Called directly by PlayBGM and, through its name, at the end of a load. The unused first
// parameter is there because the load's action passes the file name along with the clip.
void CSoundManager::PlayAssetLoadBGM(brask::String*, AudioClip* clip)
{
    PlayNow(clip);
}

void CSoundManager::PlayBattleBGM(brask::String* background)
{
    const std::string name = background != nullptr ? background->ToUTF8() : std::string();
    // The part from the last underscore on is kept, underscore included: "bg_forest_fire" gives
    // "_fire" and so "battle_bgm_fire". A null background becomes an empty name and ends in the
    // error below.
    const size_t cut = name.rfind('_');
    if (cut == std::string::npos)
    {
        KestoEngine::Debug::LogError(Str("The battle background \"" + name + "\" names no music"));
        return;
    }
    PlayBGM(Str("battle_bgm" + name.substr(cut)));
}

void CSoundManager::PlayLoginBGM()
{
    PlayBGM(Str("battle_bgm_earth"));
}

void CSoundManager::PlayGachaBgSound()
{
    PlayBGM(Str("snd_music_gacha"));
}

void CSoundManager::PlayGachaBgSound2()
{
    PlayBGM(Str("snd_card_background"));
}

void CSoundManager::PlaySeason2TitleBGM(brask::String* bgmname)
{
    PlayBGM(bgmname);
}

void CSoundManager::StopBGM()
{
    // The null test covers a call before Awake. Stopping keeps the clip, so GetBGMName still
    // returns the name of the stopped music.
    if (m_BGMSourceCur != nullptr)
        m_BGMSourceCur->Stop();
}

brask::String* CSoundManager::GetBGMName()
{
    AudioClip* clip = m_BGMSourceCur->get_clip();
    return clip != nullptr ? clip->get_name() : brask::String::Empty();
}

bool CSoundManager::IsBGM(brask::String* fileName)
{
    if (fileName == nullptr)
        return false;
    // The list is needed beside the text search below: "snd_music_gacha" and "snd_card_background"
    // contain neither "bgm" nor "BGM". The search is case-sensitive, so "Bgm" would not match,
    // while "battle_bgm_earth" is recognised without being listed.
    for (int32_t i = 0; i < static_cast<int32_t>(bgmNames->Length()); ++i)
        if (SameText((*bgmNames)[i].Get(), fileName))
            return true;
    const std::string name = fileName->ToUTF8();
    return name.find("bgm") != std::string::npos || name.find("BGM") != std::string::npos;
}

AudioClip* CSoundManager::GetBGMClip(brask::String* filename)
{
    // Goes through the dictionary's raw slots, freed ones included, because it compares the clip's
    // own name and not the key it was stored under. The two may differ, so this is no substitute
    // for a lookup by key.
    for (int32_t i = 0; i < bgmClipList->_count; ++i)
    {
        // Free slots carry a negative hash.
        if (bgmClipList->_hashes->Data()[i] < 0)
            continue;
        AudioClip* clip = bgmClipList->_values->Data()[i].Get();
        if (clip != nullptr && SameText(clip->get_name(), filename))
            return clip;
    }
    return nullptr;
}

// ---- Effects

void CSoundManager::PlaySound(brask::String* fileName, bool OneShot)
{
    if (!EffectsOn())
        return;
    Bundles()->ExecutePlaySoundAssetLoad(m_Source.Get(), fileName, ClipType(), OneShot);
}

// Always plays as a one-shot, and the effects option applies even though the source belongs to the
// caller.
void CSoundManager::PlaySound(brask::String* fileName, AudioSource* Source)
{
    if (!EffectsOn())
        return;
    Bundles()->ExecutePlaySoundAssetLoad(Source, fileName, ClipType(), true);
}

void CSoundManager::StopSound()
{
    m_Source->Stop();
}

void CSoundManager::PlayMatchBattle(int32_t nIndex)
{
    // "snd_match_battle{0}" with the index, written in place; every duel plays the same few, so
    // each name is made once and kept.
    constexpr std::string_view prefix = "snd_match_battle";
    // The longest 32-bit number, "-2147483648", has 11 characters, so 12 are enough and to_chars
    // cannot run out of room. It writes no terminator, which is why the length comes from the
    // returned end: index 3 gives "snd_match_battle3", 17 characters.
    char name[prefix.size() + 12];
    std::memcpy(name, prefix.data(), prefix.size());
    const char* end = std::to_chars(name + prefix.size(), name + sizeof(name), nIndex).ptr;
    PlaySound(uivalues::KeptName(std::string_view(name, static_cast<size_t>(end - name))), true);
}

void CSoundManager::PlayCubeEnable(bool bEnable)
{
    PlaySound(Str(bEnable ? "snd_match_activate" : "snd_match_cancel"), true);
}

void CSoundManager::PlayBattleStart()
{
    PlaySound(Str("snd_match_start"), true);
}

void CSoundManager::PlaySkillElementSound(int32_t element)
{
    const char* name = nullptr;
    // Elements 2 and 4 share one sound; a number outside 1 to 5 is silent.
    switch (element)
    {
        case 1: name = "snd_skill_fire"; break;
        case 2:
        case 4: name = "snd_skill_light"; break;
        case 3: name = "snd_skill_wind"; break;
        case 5: name = "snd_skill_darkness"; break;
        default: return;
    }
    PlaySound(Str(name), true);
}

void CSoundManager::PlayExpProgressSound()
{
    if (!EffectsOn())
        return;
    auto* clip = static_cast<AudioClip*>(KestoEngine::Resources::Load(Str("Sound/snd_gage"), ClipType()));
    if (clip == nullptr)
        return;
    // Played on the looping source, so it sounds until StopExpProgressSound. That method does not
    // ask the effects option, so the loop can still be ended after effects were switched off.
    m_LoopSource->set_clip(clip);
    m_LoopSource->Play();
}

void CSoundManager::PlayTitleLogo()
{
    if (!EffectsOn() || CurrentSeason() != eSEASON::SEASON_1)
        return;
    auto* clip = static_cast<AudioClip*>(KestoEngine::Resources::Load(Str("Sound/snd_title_logo"), ClipType()));
    if (clip == nullptr)
        return;
    m_Source->PlayOneShot(clip, 1.0f);
}

void CSoundManager::StopExpProgressSound()
{
    m_LoopSource->Stop();
}

void CSoundManager::PlayAudioClip(ClipArray* arAudioClip, int32_t nIndex)
{
    // Callers need no range test of their own: a null array, an index outside it or an empty slot
    // plays nothing.
    if (!EffectsOn() || arAudioClip == nullptr || nIndex < 0 || nIndex >= static_cast<int32_t>(arAudioClip->Length()))
        return;
    if (AudioClip* clip = (*arAudioClip)[nIndex].Get())
        m_Source->PlayOneShot(clip, m_Source->get_volume());
}

void CSoundManager::PlaySoundAssetBundle(AudioSource* AudioSrc, KestoEngine::AssetBundle* assetbundle, bool OneShot)
{
    brask::Ref<AudioSource> source = AudioSrc;
    // The effects option silences only the manager's own effect source. Another source, such as
    // the one for voices, plays even with effects off.
    if (source == nullptr || (source.Get() == m_Source.Get() && !EffectsOn()))
        return;
    AudioClip* clip = MainClip(assetbundle);
    if (clip == nullptr)
        return;
    if (OneShot)
    {
        source->PlayOneShot(clip, source->get_volume());
        return;
    }
    // Unlike the one-shot above, which mixes with what the source is playing, this replaces the
    // source's clip.
    source->set_clip(clip);
    source->Play();
}

// ---- Character voices

brask::String* CSoundManager::KeptVoiceName(brask::String* pattern, int32_t id, int32_t number)
{
    // Looks in two levels, first the pattern, then the key from VoiceKey, and creates nothing on
    // the way. Null means only that the name is not kept; VoiceName then makes it.
    const int32_t key = VoiceKey(id, number);
    brask::Ref<VoiceNames> names;
    brask::Ref<brask::String> name;
    if (pattern == nullptr || key < 0 || m_VoiceNames == nullptr || !m_VoiceNames->TryGetValue(pattern, names) ||
        !names->TryGetValue(key, name))
        return nullptr;
    return name.Get();
}

brask::String* CSoundManager::VoiceName(brask::String* pattern, int32_t id, int32_t number)
{
    if (brask::String* kept = KeptVoiceName(pattern, id, number))
        return kept;
    const int32_t key = VoiceKey(id, number);
    // An id or number outside VoiceKey's range still gets its name, but a new string on every
    // call, since there is no key to keep it under.
    if (pattern == nullptr || key < 0)
        return FormatVoiceName(pattern, id, number);
    if (m_VoiceNames == nullptr)
        m_VoiceNames = VoiceNameBook::New();
    brask::Ref<VoiceNames> names;
    if (!m_VoiceNames->TryGetValue(pattern, names))
    {
        names = VoiceNames::New();
        m_VoiceNames->set_Item(pattern, names.Get());
    }
    brask::String* name = FormatVoiceName(pattern, id, number);
    names->set_Item(key, name);
    return name;
}

void CSoundManager::PrepareBattleVoiceNames(int32_t id)
{
    static constexpr const char* kPatterns[] = {c_SndBattle, c_SndIdle, c_SndReady, c_SndAction,
                                                c_SndWin,    c_SndLose, c_SndSkill};
    // Both ids are prepared because voices are asked for in both ways: by character id, which
    // SoundId translates, and by sound id used directly, as in PlayBattleLose. Seven patterns with
    // three voices make 21 names, or 42 when the two ids differ. The returned strings are ignored;
    // the gain is that later calls find them kept.
    const int32_t row = SoundId(id, false);
    for (const char* pattern : kPatterns)
        for (int32_t number = 1; number <= 3; ++number)
        {
            VoiceName(Pattern(pattern), id, number);
            if (row != id)
                VoiceName(Pattern(pattern), row, number);
        }
}

// If the table gives character 1205 the sound id 205, the result is 205; with bUseIdDirectly, or
// without a row, it is 1205. An id that is already a sound id must be passed with the flag set, or
// it would be looked up as if it were a character's.
int32_t CSoundManager::SoundId(int32_t charID, bool bUseIdDirectly)
{
    services::CharacterSound row;
    if (!bUseIdDirectly && services::FindCharacterSound(charID, row))
        return row.soundId;
    return charID;
}

void CSoundManager::PlayVoice(brask::String* name, StringAction* ActionBubble)
{
    Bundles()->ExecutePlaySoundAssetLoad(m_MentSource.Get(), name, ClipType(), true);
    // Runs right after the sound is requested, without waiting for a load or for the voice to end.
    // It receives the voice's file name, not the spoken text.
    if (ActionBubble != nullptr)
        ActionBubble->Invoke(name);
}

brask::String* CSoundManager::GetRandomCharSound(int32_t charID, brask::String* fileNameFormat, int32_t minIdx,
                                                 int32_t maxIdx)
{
    // The upper bound of an integer Range is exclusive, hence the + 1: limits 1 and 3 call
    // Range(1, 4) and draw 1, 2 or 3. The id is used as it comes, so callers translate it with
    // SoundId first. If the drawn voice is not stored, voice 1 is taken, even when minIdx is
    // higher.
    const int32_t drawn = KestoEngine::Random::Range(minIdx, maxIdx + 1);
    brask::String* name = VoiceName(fileNameFormat, charID, drawn);
    if (Bundles()->HasAssetBundleBytes(name))
        return name;
    // Voice 1 is loaded, or downloaded, on demand.
    return VoiceName(fileNameFormat, charID, 1);
}

void CSoundManager::PlayRandomCharSound(int32_t charID, brask::String* fileNameFormat, int32_t minIdx, int32_t maxIdx,
                                        bool bStopPrevSnd, StringAction* ActionBubble, bool bUseIdDirectly)
{
    const int32_t id = SoundId(charID, bUseIdDirectly);
    // PlayVoice plays one-shots, so without this stop the new voice mixes with one that is still
    // speaking.
    if (bStopPrevSnd)
        m_MentSource->Stop();
    PlayVoice(GetRandomCharSound(id, fileNameFormat, minIdx, maxIdx), ActionBubble);
}

void CSoundManager::PlayCharSound(int32_t charID, brask::String* fileNameFormat, int32_t index, bool bStopPrevSnd,
                                  StringAction* ActionBubble, bool bUseIdDirectly)
{
    const int32_t id = SoundId(charID, bUseIdDirectly);
    if (bStopPrevSnd)
        m_MentSource->Stop();
    // The number is used exactly as given: there is no draw and no check for a stored file, so the
    // fallback to voice 1 in GetRandomCharSound does not apply.
    PlayVoice(VoiceName(fileNameFormat, id, index), ActionBubble);
}

// The version with a bool as second parameter draws one of voices 1 to 3; the one with an index
// plays exactly that voice. The idle, ready and action pairs below are split the same way.
void CSoundManager::PlayCharBattleSound(int32_t charID, bool bStopPrevSnd, StringAction* _ActionBubble,
                                        bool bUseIdDirectly)
{
    PlayRandomCharSound(charID, Pattern(c_SndBattle), 1, 3, bStopPrevSnd, _ActionBubble, bUseIdDirectly);
}

void CSoundManager::PlayCharBattleSound(int32_t charID, int32_t index, bool bStopPrevSnd, StringAction* _ActionBubble,
                                        bool bUseIdDirectly)
{
    PlayCharSound(charID, Pattern(c_SndBattle), index, bStopPrevSnd, _ActionBubble, bUseIdDirectly);
}

void CSoundManager::PlayCharIdleSound(int32_t charID, bool bStopPrevSnd, StringAction* _ActionBubble,
                                      bool bUseIdDirectly)
{
    PlayRandomCharSound(charID, Pattern(c_SndIdle), 1, 3, bStopPrevSnd, _ActionBubble, bUseIdDirectly);
}

void CSoundManager::PlayCharIdleSound(int32_t charID, int32_t index, bool bStopPrevSnd, StringAction* _ActionBubble,
                                      bool bUseIdDirectly)
{
    PlayCharSound(charID, Pattern(c_SndIdle), index, bStopPrevSnd, _ActionBubble, bUseIdDirectly);
}

void CSoundManager::PlayAppearSound(int32_t charID, bool bStopPrevSnd, StringAction* _ActionBubble)
{
    services::CharacterSound row;
    // A character without a row stays silent here, whereas SoundId would fall back to the
    // character id: the row is needed to choose between the idle voices of a manager and the
    // battle voices of the others. The flag passed below is false, so the sound id is still looked
    // up.
    if (!services::FindCharacterSound(charID, row))
        return;
    PlayRandomCharSound(charID, Str(row.isManager ? c_SndIdle : c_SndBattle), 1, 3, bStopPrevSnd, _ActionBubble, false);
}

void CSoundManager::PlayCharReadySound(int32_t charID, bool _bStopPrevSnd, bool bUseIdDirectly)
{
    PlayRandomCharSound(charID, Pattern(c_SndReady), 1, 3, _bStopPrevSnd, nullptr, bUseIdDirectly);
}

void CSoundManager::PlayCharReadySound(int32_t charID, int32_t index, bool bStopPrevSnd, StringAction* _ActionBubble,
                                       bool bUseIdDirectly)
{
    PlayCharSound(charID, Pattern(c_SndReady), index, bStopPrevSnd, _ActionBubble, bUseIdDirectly);
}

void CSoundManager::PlayCharActionSound(int32_t charID, bool bUseIdDirectly)
{
    PlayRandomCharSound(charID, Pattern(c_SndAction), 1, 3, false, nullptr, bUseIdDirectly);
}

void CSoundManager::PlayCharActionSound(int32_t charID, int32_t index, bool bStopPrevSnd, StringAction* _ActionBubble,
                                        bool bUseIdDirectly)
{
    PlayCharSound(charID, Pattern(c_SndAction), index, bStopPrevSnd, _ActionBubble, bUseIdDirectly);
}

void CSoundManager::PlayGoalSuccess(int32_t nCharID, bool bUseIdDirectly)
{
    // Draws from the same win voices as PlayBattleWin, but without a bubble action.
    PlayRandomCharSound(nCharID, Pattern(c_SndWin), 1, 3, false, nullptr, bUseIdDirectly);
}

void CSoundManager::PlayCharWinSound(int32_t charID, int32_t index, bool bStopPrevSnd, StringAction* _ActionBubble,
                                     bool bUseIdDirectly)
{
    PlayCharSound(charID, Pattern(c_SndWin), index, bStopPrevSnd, _ActionBubble, bUseIdDirectly);
}

void CSoundManager::PlayCharLoseSound(int32_t charID, int32_t index, bool bStopPrevSnd, StringAction* _ActionBubble,
                                      bool bUseIdDirectly)
{
    PlayCharSound(charID, Pattern(c_SndLose), index, bStopPrevSnd, _ActionBubble, bUseIdDirectly);
}

void CSoundManager::PlayCharSkillSound(int32_t charID, int32_t index, bool bStopPrevSnd, StringAction* _ActionBubble,
                                       bool bUseIdDirectly)
{
    PlayCharSound(charID, Pattern(c_SndSkill), index, bStopPrevSnd, _ActionBubble, bUseIdDirectly);
}

// The two unnamed numbers are ignored and one of voices 1 to 3 is drawn; PlayBattleWin does the
// same, while PlayBattleSkill passes its limits on to the draw.
void CSoundManager::PlayBattleCardUp(int32_t nCharID, int32_t, int32_t, StringAction* _ActionBubble,
                                     bool bUseIdDirectly)
{
    PlayRandomCharSound(nCharID, Pattern(c_SndBattle), 1, 3, false, _ActionBubble, bUseIdDirectly);
}

void CSoundManager::PlayBattleWin(int32_t nCharID, int32_t, int32_t, StringAction* _ActionBubble, bool bUseIdDirectly)
{
    PlayRandomCharSound(nCharID, Pattern(c_SndWin), 1, 3, false, _ActionBubble, bUseIdDirectly);
}

void CSoundManager::PlayBattleSkill(int32_t nCharID, int32_t nMinIdx, int32_t nMaxIdx, StringAction* _ActionBubble,
                                    bool bUseIdDirectly)
{
    PlayRandomCharSound(nCharID, Pattern(c_SndSkill), nMinIdx, nMaxIdx, false, _ActionBubble, bUseIdDirectly);
}

void CSoundManager::PlayBattleLose(int32_t nCharID, StringAction* _ActionBubble)
{
    // Callers pass a card's sound id.
    PlayCharSound(nCharID, Pattern(c_SndLose), 1, false, _ActionBubble, true);
}

void CSoundManager::PlayBattleRandomCharSound(AudioSource* AudioSrc, int32_t nCharID, int32_t nMinIdx, int32_t nMaxIdx)
{
    // Plays on the caller's source, so MentSoundOnOff does not change its volume and a stop of the
    // voice source does not end it. SoundId is called here because GetRandomCharSound does not
    // translate the id.
    brask::String* name = GetRandomCharSound(SoundId(nCharID, false), Pattern(c_SndBattle), nMinIdx, nMaxIdx);
    Bundles()->ExecutePlaySoundAssetLoad(AudioSrc, name, ClipType(), true);
}

// ---- Heroine voices

AudioClip* CSoundManager::GetMentSoundAudioClip(brask::String* fileName)
{
    // One of two lists is searched, depending on the current heroine; a line found only in the
    // other list counts as missing. Null entries are skipped, and a missing line gives null.
    ClipArray* list = services::IsHeroineEve() ? WomanHeroinMentList.Get() : ManHeroinMentList.Get();
    for (int32_t i = 0; list != nullptr && i < static_cast<int32_t>(list->Length()); ++i)
    {
        AudioClip* clip = (*list)[i].Get();
        if (clip != nullptr && SameText(clip->get_name(), fileName))
            return clip;
    }
    return nullptr;
}

void CSoundManager::PlayMentSound(brask::String* fileName)
{
    PlayMentSound(GetMentSoundAudioClip(fileName));
}

void CSoundManager::PlayMentSound(AudioClip* audioClip)
{
    // Comes before the null test, so a line that was not found still silences the one being
    // spoken.
    m_MentSource->Stop();
    brask::Ref<AudioClip> clip = audioClip;
    if (clip != nullptr)
        m_MentSource->PlayOneShot(clip.Get(), m_MentSource->get_volume());
}

void CSoundManager::MentSoundOnOff(bool bOn)
{
    // Mutes by volume instead of stopping: a line under way runs on unheard and is audible again
    // when switched on in time. Character voices started by PlayVoice share this source and are
    // muted with it.
    m_MentSource->set_volume(bOn ? Volume : 0.0f);
}

void CSoundManager::Register(brask::ClassBuilder<CSoundManager>& c)
{
    using Self = CSoundManager;
    using Bubble = StringAction*;
    // LoadAllBgm and PlayBGM refer to "AddBgmClip" and "PlayAssetLoadBGM" by these texts when they
    // create their actions, so a name changed here must be changed there as well. Overloaded
    // methods are registered under one name and told apart by their parameter lists.
    c.Name("", "CSoundManager")
        .Field("m_transform", &Self::m_transform)
        .Field("m_Listener", &Self::m_Listener)
        .Field("m_Source", &Self::m_Source)
        .Field("m_LoopSource", &Self::m_LoopSource)
        .Field("m_BGMSourcePrev", &Self::m_BGMSourcePrev)
        .Field("m_BGMSourceCur", &Self::m_BGMSourceCur)
        .Field("m_MentSource", &Self::m_MentSource)
        .Field("m_BGM", &Self::m_BGM)
        .Field("bProcBGM", &Self::bProcBGM)
        .Field("ProcBGMTime", &Self::ProcBGMTime)
        .Field("nPrevBGM", &Self::nPrevBGM)
        .Field("nCurBGM", &Self::nCurBGM)
        .Field("ClickAudioClip", &Self::ClickAudioClip)
        .Field("ManHeroinMentList", &Self::ManHeroinMentList)
        .Field("WomanHeroinMentList", &Self::WomanHeroinMentList)
        .Field("bgmNames", &Self::bgmNames)
        .Field("bgmClipList", &Self::bgmClipList)
        .Field("BGMVolume", &Self::BGMVolume)
        .Field("Volume", &Self::Volume)
        .Method("Awake", &Self::Awake)
        .Method("FixedUpdate", &Self::FixedUpdate)
        .Method("LoadAllBgm", &Self::LoadAllBgm)
        .Method("AddBgmClip", &Self::AddBgmClip)
        .Method("Initialize", &Self::Initialize)
        .Method("PlayBGM", brask::Overload<void(int32_t)>(&Self::PlayBGM))
        .Method("PlayBGM", brask::Overload<void(brask::String*)>(&Self::PlayBGM))
        .Method("PlayAssetLoadBGM", &Self::PlayAssetLoadBGM)
        .Method("PlayBattleBGM", &Self::PlayBattleBGM)
        .Method("PlayLoginBGM", &Self::PlayLoginBGM)
        .Method("PlayGachaBgSound", &Self::PlayGachaBgSound)
        .Method("PlayGachaBgSound2", &Self::PlayGachaBgSound2)
        .Method("PlaySeason2TitleBGM", &Self::PlaySeason2TitleBGM)
        .Method("StopBGM", &Self::StopBGM)
        .Method("StopGachaBgSound", &Self::StopGachaBgSound)
        .Method("GetBGMName", &Self::GetBGMName)
        .Method("IsBGM", &Self::IsBGM)
        .Method("GetBGMClip", &Self::GetBGMClip)
        .Method("get_BGMVolume", &Self::get_BGMVolume)
        .Method("set_BGMVolume", &Self::set_BGMVolume)
        .Method("get_Volume", &Self::get_Volume)
        .Method("set_Volume", &Self::set_Volume)
        .Method("PlaySound", brask::Overload<void(brask::String*, bool)>(&Self::PlaySound))
        .Method("PlaySound", brask::Overload<void(brask::String*, AudioSource*)>(&Self::PlaySound))
        .Method("StopSound", &Self::StopSound)
        .Method("PlayMatchBattle", &Self::PlayMatchBattle)
        .Method("PlayCubeEnable", &Self::PlayCubeEnable)
        .Method("PlayBattleStart", &Self::PlayBattleStart)
        .Method("PlaySkillElementSound", &Self::PlaySkillElementSound)
        .Method("PlayExpProgressSound", &Self::PlayExpProgressSound)
        .Method("StopExpProgressSound", &Self::StopExpProgressSound)
        .Method("PlayTitleLogo", &Self::PlayTitleLogo)
        .Method("PlayAudioClip", &Self::PlayAudioClip)
        .Method("PlaySoundAssetBundle", &Self::PlaySoundAssetBundle)
        .Method("GetDefaultSource", &Self::GetDefaultSource)
        .Method("GetMentSource", &Self::GetMentSource)
        .Method("PlayRandomCharSound", &Self::PlayRandomCharSound)
        .Method("PlayCharSound", &Self::PlayCharSound)
        .Method("GetRandomCharSound", &Self::GetRandomCharSound)
        .Method("PlayCharBattleSound", brask::Overload<void(int32_t, bool, Bubble, bool)>(&Self::PlayCharBattleSound))
        .Method("PlayCharBattleSound",
                brask::Overload<void(int32_t, int32_t, bool, Bubble, bool)>(&Self::PlayCharBattleSound))
        .Method("PlayCharIdleSound", brask::Overload<void(int32_t, bool, Bubble, bool)>(&Self::PlayCharIdleSound))
        .Method("PlayCharIdleSound",
                brask::Overload<void(int32_t, int32_t, bool, Bubble, bool)>(&Self::PlayCharIdleSound))
        .Method("PlayAppearSound", &Self::PlayAppearSound)
        .Method("PlayCharReadySound", brask::Overload<void(int32_t, bool, bool)>(&Self::PlayCharReadySound))
        .Method("PlayCharReadySound",
                brask::Overload<void(int32_t, int32_t, bool, Bubble, bool)>(&Self::PlayCharReadySound))
        .Method("PlayCharActionSound", brask::Overload<void(int32_t, bool)>(&Self::PlayCharActionSound))
        .Method("PlayCharActionSound",
                brask::Overload<void(int32_t, int32_t, bool, Bubble, bool)>(&Self::PlayCharActionSound))
        .Method("PlayGoalSuccess", &Self::PlayGoalSuccess)
        .Method("PlayCharWinSound", &Self::PlayCharWinSound)
        .Method("PlayCharLoseSound", &Self::PlayCharLoseSound)
        .Method("PlayCharSkillSound", &Self::PlayCharSkillSound)
        .Method("PlayBattleCardUp", &Self::PlayBattleCardUp)
        .Method("PlayBattleWin", &Self::PlayBattleWin)
        .Method("PlayBattleSkill", &Self::PlayBattleSkill)
        .Method("PlayBattleLose", &Self::PlayBattleLose)
        .Method("PlayBattleRandomCharSound", &Self::PlayBattleRandomCharSound)
        .Method("GetMentSoundAudioClip", &Self::GetMentSoundAudioClip)
        .Method("PlayMentSound", brask::Overload<void(brask::String*)>(&Self::PlayMentSound))
        .Method("PlayMentSound", brask::Overload<void(AudioClip*)>(&Self::PlayMentSound))
        .Method("UpdateScenePlayMentSound", &Self::UpdateScenePlayMentSound)
        .Method("MentSoundOnOff", &Self::MentSoundOnOff);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterCSoundManagerClasses()
{
    brask::ClassOf<CSoundManager>();
}
} // namespace game
