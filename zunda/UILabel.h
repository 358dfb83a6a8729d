#pragma once
// UILabel, least form until the toolkit's widgets exist: the text it shows.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace zunda
{
class UILabel : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(UILabel, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<brask::String> mText;
    brask::String* get_text() { return mText.Get(); }
    void set_text(brask::String* value) { mText = value; }
};
} // namespace zunda
