#pragma once
// The script classes of the game_social_messages library, registered with the script runtime by one call at
// start-up, so that a scene or a name finds each of them in every program that links the library.

namespace game
{
void RegisterGameSocialMessagesClasses();
} // namespace game
