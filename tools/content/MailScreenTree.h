#pragma once
// The mail level (sub-scene MAIL): its card on the root and the mail panel MailPanel in front of
// the lobby over a backdrop of the whole screen, hidden until it opens. Its slide-in parts are the
// title and the body (the title first: its end of closing unloads the level); the two tab buttons
// (read, write) under one radio root; the read tab page with Mail_ReadTab, its recycling list
// whose row template carries MailListItem with every part the row draws (one item child per
// reward kind, named after the kind, with the children the buff, event-box and skin items read),
// and the receive-all, delete-all and close buttons; the write tab page with Mail_WriteTab.
#include "tools/content/SceneObjects.h"

namespace content
{
void BuildMailCard(SceneObjects& scene, GameObject* root);
} // namespace content
