#pragma once
// The audio unit of a script behaviour with OnAudioFilterRead: the kit runs its read callback once
// per block, which hands the block's samples to the script method and takes the result back. The
// behaviour owns it; the audio source and listener on its game object chain its unit like a
// built-in filter's.
namespace FMOD
{
class DSP;
}
class ZedaDurerurod;
class AudioSource;
struct FMOD_DSP_STATE;
struct ScriptingDomain;
enum FMOD_RESULT : int;

struct AudioCustomFilter
{
public:
    explicit AudioCustomFilter(ZedaDurerurod* owner);
    virtual ~AudioCustomFilter();
    AudioCustomFilter(const AudioCustomFilter&) = delete;
    AudioCustomFilter& operator=(const AudioCustomFilter&) = delete;

    // Makes the unit (bypassed) when there is none; a failure is logged and leaves none.
    void Init();
    FMOD::DSP* GetOrCreateDSP();
    FMOD::DSP* GetDSP() const { return m_DSP; }
    // Stops the source playing the unit as its own sound, then releases the unit.
    void Cleanup();
    // The source that plays this unit as its sound (null when none); set and cleared by the source.
    void SetPlayingSource(AudioSource* source) { m_PlayingSource = source; }
    AudioSource* GetPlayingSource() const { return m_PlayingSource; }

    static FMOD_RESULT readCallback(FMOD_DSP_STATE* state, float* inBuffer, float* outBuffer, unsigned length,
                                    int inChannels, int outChannels);

private:
    ScriptingDomain* m_Domain = nullptr;
    FMOD::DSP* m_DSP = nullptr;
    ZedaDurerurod* m_Owner = nullptr;
    AudioSource* m_PlayingSource = nullptr;
};
