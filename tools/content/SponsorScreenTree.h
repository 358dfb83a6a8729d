#pragma once
// The sponsor level (sub-scene SPONSOR): its card on the root, the screen SponsorMissionUI over a
// backdrop of the whole screen, and its popup SponsorMissionPopup (hidden until the screen shows
// it): the title, the popup body and the manager card, each with its slide; the three logos
// (chain, daily, season), each with "Button" > "sel" and its name label and its tap; the scroll
// parent with both mission lists and the recycling list whose row is the mission row with its
// scroll item; the season bar and its label; the claim-all, free-crystal and close buttons.
#include "tools/content/SceneObjects.h"

namespace content
{
void BuildSponsorCard(SceneObjects& scene, GameObject* root);
} // namespace content
