#pragma once
// CSoundManager: the game's sound player, one component that lives across scenes with one audio
// listener and five audio sources on its game object: effects, looping effects, the music source
// that fades out and the one that plays, and the voice source.
//
// Sounds are downloaded bundles named by their bundle name and played through AssetBundleManager
// (the first request loads, or downloads, the bundle). Music pages cross-fade in 1.5 s of fixed
// steps whatever the music volume, the new page starting where the old one was; music by name
// switches at once. Effects are silent while the options' effect switch is off; voices are not
// gated (the voice switch mutes the voice source instead). A character voice of a random number
// plays only a number whose bundle is stored on the device, else voice 1.
#include <cstdint>

#include "game/core/GameActions.h"
#include "scripting-api/audio/AudioSource.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class AssetBundle;
class Transform;
} // namespace KestoEngine

namespace game
{
class CSoundManager : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CSoundManager, KestoEngine::ZedaDurerurod)
public:
    using ClipArray = brask::Array<brask::Ref<KestoEngine::AudioClip>>;
    using NameArray = brask::Array<brask::Ref<brask::String>>;
    using ClipMap =
        System::Collections::Generic::Dictionary<brask::Ref<brask::String>, brask::Ref<KestoEngine::AudioClip>>;

    // Seconds of a music cross-fade.
    static constexpr float c_fFadeTime = 1.5f;
    // The music pages of m_BGM.
    static constexpr int32_t c_nBGMPages = 3;
    // The voice patterns: {0} the character's sound id, {1} the voice number from 1.
    static constexpr const char* c_SndBattle = "snd_{0}_battle{1}";
    static constexpr const char* c_SndIdle = "snd_{0}_idle{1}";
    static constexpr const char* c_SndReady = "snd_{0}_ready{1}";
    static constexpr const char* c_SndAction = "snd_{0}_action{1}";
    static constexpr const char* c_SndWin = "snd_{0}_win{1}";
    static constexpr const char* c_SndLose = "snd_{0}_lose{1}";
    static constexpr const char* c_SndSkill = "snd_{0}_skill{1}";

    // The manager set by its Awake; compares equal to null once its object is destroyed.
    static CSoundManager* get_Instance() { return s_Instance.Get(); }
    static void ResetForTests() { s_Instance = nullptr; }

    brask::Ref<KestoEngine::Transform> m_transform;
    brask::Ref<KestoEngine::AudioListener> m_Listener;
    brask::Ref<KestoEngine::AudioSource> m_Source;
    brask::Ref<KestoEngine::AudioSource> m_LoopSource;
    brask::Ref<KestoEngine::AudioSource> m_BGMSourcePrev;
    brask::Ref<KestoEngine::AudioSource> m_BGMSourceCur;
    brask::Ref<KestoEngine::AudioSource> m_MentSource;
    // The music pages: 0 battle, 1 main, 2 manage (filled by Initialize).
    brask::Ref<ClipArray> m_BGM;
    bool bProcBGM;
    float ProcBGMTime;
    int32_t nPrevBGM;
    int32_t nCurBGM;
    // Set in the scene: the toolkit's default click, and the 21 voice lines of each heroine.
    brask::Ref<KestoEngine::AudioClip> ClickAudioClip;
    brask::Ref<ClipArray> ManHeroinMentList;
    brask::Ref<ClipArray> WomanHeroinMentList;
    // The music bundles loaded at start-up, and their clips once loaded.
    brask::Ref<NameArray> bgmNames;
    brask::Ref<ClipMap> bgmClipList;
    // Music volume (0.4), and the volume of effects and voices (1.0). Setting them leaves the
    // sources as they are.
    float BGMVolume;
    float Volume;

    // ---- Lifecycle
    // Keeps the object across scene loads, seeds the random stream from the time since start, and
    // adds the listener and the five sources (in the order of the fields above).
    void Awake();
    // One cross-fade step while a fade runs.
    void FixedUpdate();
    // Loads the start-up music bundles; each clip is kept by name and its bundle survives
    // DestroyAllBundles.
    void LoadAllBgm();
    // The end action of LoadAllBgm's loads.
    void AddBgmClip(brask::String* name, KestoEngine::AudioClip* clip);
    // Fills the empty music pages from the start-up music.
    void Initialize();

    // ---- Music
    // Plays page nPage, cross-fading from the music playing.
    void PlayBGM(int32_t nPage);
    // Plays the music of that name at once, loading its bundle when needed.
    void PlayBGM(brask::String* fileName);
    void PlayAssetLoadBGM(brask::String* BGMName, KestoEngine::AudioClip* clip);
    // "battle_bgm" + the part of `background` from its last "_" on.
    void PlayBattleBGM(brask::String* background);
    void PlayLoginBGM();
    void PlayGachaBgSound();
    void PlayGachaBgSound2();
    void PlaySeason2TitleBGM(brask::String* bgmname);
    void StopBGM();
    void StopGachaBgSound() { StopBGM(); }
    brask::String* GetBGMName();
    bool IsBGM(brask::String* fileName);
    KestoEngine::AudioClip* GetBGMClip(brask::String* filename);
    float get_BGMVolume() const { return BGMVolume; }
    void set_BGMVolume(float value) { BGMVolume = value; }
    float get_Volume() const { return Volume; }
    void set_Volume(float value) { Volume = value; }

    // ---- Effects (silent while the effect switch is off)
    void PlaySound(brask::String* fileName, bool OneShot);
    void PlaySound(brask::String* fileName, KestoEngine::AudioSource* Source);
    void StopSound();
    void PlayMatchBattle(int32_t nIndex);
    void PlayCubeEnable(bool bEnable);
    void PlayBattleStart();
    // The element values of the character table (eChElement): fire 1, electric 2, wind 3, light 4,
    // darkness 5; any other plays nothing.
    void PlaySkillElementSound(int32_t element);
    void PlayExpProgressSound();
    void StopExpProgressSound();
    // The title's logo sound, "Sound/snd_title_logo" of the built-in resources, once on the effect
    // source at full scale; only in the first title season.
    void PlayTitleLogo();
    void PlayAudioClip(ClipArray* arAudioClip, int32_t nIndex);
    // The last step of every bundle sound: one-shot at the source's volume, or as its clip.
    void PlaySoundAssetBundle(KestoEngine::AudioSource* AudioSrc, KestoEngine::AssetBundle* assetbundle, bool OneShot);
    KestoEngine::AudioSource* GetDefaultSource() { return m_Source.Get(); }
    KestoEngine::AudioSource* GetMentSource() { return m_MentSource.Get(); }

    // ---- Character voices (on the voice source, one-shot)
    // A voice number drawn from minIdx..maxIdx whose bundle is stored, else voice 1.
    void PlayRandomCharSound(int32_t charID, brask::String* fileNameFormat, int32_t minIdx, int32_t maxIdx,
                             bool bStopPrevSnd, StringAction* ActionBubble, bool bUseIdDirectly);
    void PlayCharSound(int32_t charID, brask::String* fileNameFormat, int32_t index, bool bStopPrevSnd,
                       StringAction* ActionBubble, bool bUseIdDirectly);
    brask::String* GetRandomCharSound(int32_t charID, brask::String* fileNameFormat, int32_t minIdx, int32_t maxIdx);
    void PlayCharBattleSound(int32_t charID, bool bStopPrevSnd, StringAction* _ActionBubble, bool bUseIdDirectly);
    void PlayCharBattleSound(int32_t charID, int32_t index, bool bStopPrevSnd, StringAction* _ActionBubble,
                             bool bUseIdDirectly);
    void PlayCharIdleSound(int32_t charID, bool bStopPrevSnd, StringAction* _ActionBubble, bool bUseIdDirectly);
    void PlayCharIdleSound(int32_t charID, int32_t index, bool bStopPrevSnd, StringAction* _ActionBubble,
                           bool bUseIdDirectly);
    void PlayAppearSound(int32_t charID, bool bStopPrevSnd, StringAction* _ActionBubble);
    void PlayCharReadySound(int32_t charID, bool _bStopPrevSnd, bool bUseIdDirectly);
    void PlayCharReadySound(int32_t charID, int32_t index, bool bStopPrevSnd, StringAction* _ActionBubble,
                            bool bUseIdDirectly);
    void PlayCharActionSound(int32_t charID, bool bUseIdDirectly);
    void PlayCharActionSound(int32_t charID, int32_t index, bool bStopPrevSnd, StringAction* _ActionBubble,
                             bool bUseIdDirectly);
    void PlayGoalSuccess(int32_t nCharID, bool bUseIdDirectly);
    void PlayCharWinSound(int32_t charID, int32_t index, bool bStopPrevSnd, StringAction* _ActionBubble,
                          bool bUseIdDirectly);
    void PlayCharLoseSound(int32_t charID, int32_t index, bool bStopPrevSnd, StringAction* _ActionBubble,
                           bool bUseIdDirectly);
    void PlayCharSkillSound(int32_t charID, int32_t index, bool bStopPrevSnd, StringAction* _ActionBubble,
                            bool bUseIdDirectly);
    void PlayBattleCardUp(int32_t nCharID, int32_t nMinIdx, int32_t nMaxIdx, StringAction* _ActionBubble,
                          bool bUseIdDirectly);
    void PlayBattleWin(int32_t nCharID, int32_t nMinIdx, int32_t nMaxIdx, StringAction* _ActionBubble,
                       bool bUseIdDirectly);
    void PlayBattleSkill(int32_t nCharID, int32_t nMinIdx, int32_t nMaxIdx, StringAction* _ActionBubble,
                         bool bUseIdDirectly);
    void PlayBattleLose(int32_t nCharID, StringAction* _ActionBubble);
    // Makes the voice names a match plays for a card of sound id `id` (each of its voice patterns,
    // voices 1 to 3, by the id and by the id's character-sound row): made with the battle's other
    // objects before kick-off, the match's voices then find their names kept.
    void PrepareBattleVoiceNames(int32_t id);
    // The kept voice name of a pattern (by its text), sound id and voice number, or none yet.
    brask::String* KeptVoiceName(brask::String* pattern, int32_t id, int32_t number);
    void PlayBattleRandomCharSound(KestoEngine::AudioSource* AudioSrc, int32_t nCharID, int32_t nMinIdx,
                                   int32_t nMaxIdx);

    // ---- Heroine voices
    KestoEngine::AudioClip* GetMentSoundAudioClip(brask::String* fileName);
    void PlayMentSound(brask::String* fileName);
    void PlayMentSound(KestoEngine::AudioClip* audioClip);
    void UpdateScenePlayMentSound(KestoEngine::AudioClip* audioClip) { PlayMentSound(audioClip); }
    // The voice switch: the voice source plays at Volume when on and at 0 when off.
    void MentSoundOnOff(bool bOn);

private:
    // The sound id of a character row (the id itself when asked to, or when no row has it).
    static int32_t SoundId(int32_t charID, bool bUseIdDirectly);
    static bool EffectsOn();
    static bool MusicOn();
    // Puts `clip` on the playing music source at BGMVolume from time 0 and plays it.
    void PlayNow(KestoEngine::AudioClip* clip);
    // Plays the named sound one-shot on the voice source and tells the bubble its name.
    void PlayVoice(brask::String* name, StringAction* ActionBubble);
    // The voice name of a pattern for a sound id and voice number: formatted at its first use and
    // kept by pattern (its text) and key, so that a voice played again makes no new name.
    brask::String* VoiceName(brask::String* pattern, int32_t id, int32_t number);
    using VoiceNames = System::Collections::Generic::Dictionary<int32_t, brask::Ref<brask::String>>;
    using VoiceNameBook = System::Collections::Generic::Dictionary<brask::Ref<brask::String>, brask::Ref<VoiceNames>>;
    brask::Ref<VoiceNameBook> m_VoiceNames;

    static inline brask::StaticRef<CSoundManager> s_Instance;
};
} // namespace game
