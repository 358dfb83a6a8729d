/*
 * Loops the login title's animation together with its star. Enabling moves the star's parent to
 * the marker indexed by the current language, hides the star and restarts the title. When the
 * title finishes, its callback resets the star at once and the title a second later. Disabling
 * cancels a restart still pending, so the loop ends with the component.
 */
#include "game/login/screen/TitleStarEff.h"

#include "game/ui-widgets/controls/UISpriteAnimationInstant.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"

namespace game
{
namespace
{
brask::String* S(const char* text)
{
    return brask::String::New(text);
}
} // namespace

void TitleStarEff::Ctor()
{
    starPos = Markers::New(c_StarPositions);
    language = eLanguage::ko;
}

void TitleStarEff::Awake()
{
    language = OptionManager::get_Instance()->Language;
    // The callback is looked up by the text "EndTitleEff" with no parameters, so it has to match
    // the name given in Register.
    if (m_TitleEff != nullptr)
        m_TitleEff->set_OnFinished(static_cast<System::Action*>(System::MulticastDelegate::Create(
            System::Action::StaticClass(), this,
            brask_class_get_method_from_name(TitleStarEff::StaticClass(), "EndTitleEff", 0))));
}

void TitleStarEff::EndTitleEff()
{
    // The method's name is made once and kept as a root: the title's effect ends and starts again
    // every few seconds while the login screen stands.
    static brask::GCHandle s_Reset(S("Reset"));
    if (m_TitleEff != nullptr)
        m_TitleEff->Invoke(static_cast<brask::String*>(s_Reset.Target()), 1.0f);
    if (m_StarEff != nullptr)
        m_StarEff->Reset();
}

void TitleStarEff::OnEnable()
{
    // Read again on each enable, so a language changed since Awake still moves the star.
    language = OptionManager::get_Instance()->Language;
    if (m_StarEff != nullptr)
    {
        // Languages without a marker (the one not chosen yet) leave the star where it is.
        const auto index = static_cast<uintptr_t>(language);
        KestoEngine::Transform* parent = m_StarEff->get_transform()->get_parent();
        // The index is unsigned: a negative language turns into a huge number and fails the length
        // test. With seven markers, index 6 is the last to pass.
        if (starPos != nullptr && index < starPos->Length() && parent != nullptr)
            if (brask::Ref<KestoEngine::Transform> marker = starPos->Data()[index].Get())
                parent->set_localPosition(marker->get_localPosition());
        m_StarEff->set_enabled(false);
        m_StarEff->get_gameObject()->SetActive(false);
    }
    if (m_TitleEff != nullptr)
    {
        m_TitleEff->set_enabled(true);
        // Drops a Reset left over from an earlier run, which would otherwise cut into the
        // animation started on the next line.
        m_TitleEff->CancelInvoke();
        m_TitleEff->Reset();
    }
}

void TitleStarEff::OnDisable()
{
    if (m_TitleEff == nullptr)
        return;
    // Without the cancel, a Reset scheduled by EndTitleEff could still arrive after the title is
    // hidden.
    m_TitleEff->CancelInvoke();
    m_TitleEff->set_enabled(false);
    m_TitleEff->get_gameObject()->SetActive(false);
}

void TitleStarEff::Register(brask::ClassBuilder<TitleStarEff>& c)
{
    using Self = TitleStarEff;
    c.Name("", "TitleStarEff")
        .Constructor(&Self::Ctor)
        .Field("m_TitleEff", &Self::m_TitleEff)
        .Field("m_StarEff", &Self::m_StarEff)
        .Field("starPos", &Self::starPos)
        .Field("language", &Self::language)
        .Method("Awake", &Self::Awake)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("EndTitleEff", &Self::EndTitleEff);
}
} // namespace game
