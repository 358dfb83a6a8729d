#pragma once
// ShowDialog: the account test application's web dialog screen: four presets of the dialog path
// ("home", "game", "user", "edit/profile?edit=true"), "Show Dialog" and "Back".
#include "game/plugin-tests/RazurovZedaDurerurod.h"
#include "scripting-api/math/Shapes.h"

namespace game
{
class ShowDialog : public RazurovZedaDurerurod
{
    BRASK_CLASS(ShowDialog, RazurovZedaDurerurod)
public:
    // Home, Game Tab, User, Change Avatar, Show Dialog, Back; the label and the path field.
    static constexpr int32_t c_Rects = 8;
    using Rects = brask::Array<KestoEngine::Rect>;

    brask::Ref<Rects> rects;
    brask::Ref<brask::String> urlStringToEdit;

    void Ctor();
    void Start();
    void OnMyGUI() override;
    void CallbackClose(brask::String* json);
};
} // namespace game
