#pragma once
// The game's sound manager playing named effects in a test world: a started audio manager, the
// sound manager with the effects switched on, and for each name a loaded sound bundle whose main
// asset is a short tone clip of that name, so that CSoundManager.PlaySound(name) plays it through
// the bundle manager as in the game. What the effect source played is read back by clip name.
// The caller's world has the scripting interface and the game objects up; Stop goes before the
// world is torn down.
#include <string>
#include <vector>

class AudioManager;

namespace KestoEngine
{
class AudioSource;
}

namespace testsupport
{
// A loaded bundle named `name` whose main asset is a tone clip of that name, `seconds` long,
// registered with the game's bundle manager. A one-shot leaves the source's list when its clip
// ends, so a clip outlasting the watch keeps every playing of it counted.
void RegisterSoundBundle(const char* name, double seconds = 4.0);
// The names of the clips played once so far on the effect source of the running game's sound
// manager, in order; empty without one.
std::vector<std::string> PlayedByTheSoundManager();
// The names of the clips played once so far on `source`, in order; empty without one.
std::vector<std::string> PlayedOn(KestoEngine::AudioSource* source);

class GameSounds
{
public:
    explicit GameSounds(const std::vector<std::string>& names);
    ~GameSounds() { Stop(); }
    // The names of the clips played once on the effect source since the last Clear, in order.
    std::vector<std::string> Played() const;
    int Count(const std::string& name) const;
    void Clear();
    // The bundles, every game object and component of the world (the sound manager's sources
    // with them) and the clips go, then the audio manager.
    void Stop();

private:
    AudioManager* m_Audio = nullptr;
    KestoEngine::AudioSource* m_Effects = nullptr;
    size_t m_Cleared = 0;
};
} // namespace testsupport
