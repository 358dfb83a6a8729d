#pragma once
// TitleGuest: the account test application's guest screen. Logged out: "Guest Create" (no guest
// id yet) or "Guest Auth" (the id, sent as a JSON number); logged in: "Acquire Uid", "Guest Bind"
// once a candidate uid is known, and "Play Game". A bind that succeeds asks for the member's
// record ("user/me") and goes on to "TitleUserScene". Button rectangles are screen fractions,
// turned into pixels at start.
#include "game/plugin-tests/RazurovZedaDurerurod.h"
#include "scripting-api/math/Shapes.h"

namespace game
{
class DovraManager;

class TitleGuest : public RazurovZedaDurerurod
{
    BRASK_CLASS(TitleGuest, RazurovZedaDurerurod)
public:
    KestoEngine::Rect firstButtonRect;
    KestoEngine::Rect secondButtonRect;
    KestoEngine::Rect thirdButtonRect;
    bool acquireUid;
    brask::Ref<brask::String> candidateuid;
    brask::Ref<DovraManager> dovraManager;

    // x and width times the screen width, y and height times its height.
    static KestoEngine::Rect CalculateRect(KestoEngine::Rect fraction);

    void Ctor();
    void Start();
    void OnMyGUI() override;
    // The two requests of a logged-out guest; each blocks the interface when the plugin takes it.
    void GuestCreateOrAuth();
    void GuestCallback(brask::String* json);
    void AcquireUidCallback(brask::String* json);
    void GuestBindCallback(brask::String* json);
    void UserMeCallback(brask::String* json);
};
} // namespace game
