#pragma once
// Request: the account test application's request screen: three presets of a request name and
// parameter, two text fields to edit them, "Request" to send the asynchronous request and "Back".
#include "game/plugin-tests/RazurovZedaDurerurod.h"
#include "scripting-api/math/Shapes.h"

namespace game
{
class Request : public RazurovZedaDurerurod
{
    BRASK_CLASS(Request, RazurovZedaDurerurod)
public:
    // My Info, Other Info, Something New, Request, Back; the two labels and the two fields.
    static constexpr int32_t c_Rects = 9;
    using Rects = brask::Array<KestoEngine::Rect>;

    brask::Ref<Rects> rects;
    brask::Ref<brask::String> urlStringToEdit;
    brask::Ref<brask::String> jsonStringToEdit;

    void Ctor();
    void Start();
    void OnMyGUI() override;
    // Sends the edited request; a result other than 0 is shown.
    void SendRequest();
    void CallbackResponse(brask::String* json);
};
} // namespace game
