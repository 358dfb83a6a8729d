#pragma once
// The engine side of the card detail's speaker and the chain achievement notices in the card tabs
// acceptance: the voice lines the speaker asks the sound manager for, the reward box whose closing
// shows the queued notices, and the chain achievement presentation with the notice after it.
// Neutral header: neither the shell's nor the engine's headers.
#include <string>
#include <vector>

namespace cardtabsaccept
{
// A loaded sound bundle for each name, as the content server's would be once downloaded.
void RegisterSounds(const std::vector<std::string>& names);
// A press on the open detail's speaker; answers the line the voice source plays now (each line
// stops the one before).
std::string PressSpeaker();
// The virtual clock.
double Now();

// The notices queued for the reward manager.
int QueuedNotices();
// The shared reward box opens with a gold gift and is closed by its confirm button.
bool OpenAndCloseARewardBox();
// Whether a chain achievement presentation stands.
bool ChainAchievementShown();
// The presentation's body: "<effect icon's sprite> <star burst shown yes/no>".
std::string ChainAchievementIcon();
// How often the sound manager's effect source has played the effect.
int EffectPlays(const std::string& name);
// The general notices standing: the info label of each.
std::vector<std::string> GeneralNotices();
// The design tables' text of the key.
std::string DesignText(const std::string& key);
} // namespace cardtabsaccept
