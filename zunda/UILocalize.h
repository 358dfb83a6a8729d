#pragma once
// UILocalize: puts the localized text of its key into the label on its object (into the default
// text of the input whose label it is), or the localized sprite name into the sprite, at start, on
// every enable and on every language change it has not applied yet.
#include "scripting-api/behaviours/Behaviours.h"

namespace zunda
{
class Localization;

class UILocalize : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(UILocalize, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<brask::String> key;
    brask::Ref<brask::String> mLanguage;
    bool mStarted;

    void OnLocalize(Localization* loc);
    void OnEnable();
    void Start();
    void Localize();
};
} // namespace zunda
