/*
 * Start, enabling and a language change all lead to Localize, which hides all the prepared objects
 * and then activates the one for the language set in OptionManager. The language is read afresh
 * each time and no choice is stored, so repeated calls are harmless. Disabling goes straight to
 * DisableAll.
 */
#include "game/ui-widgets/controls/LocalizeObjSelector.h"

#include "game/core/OptionManager.h"
#include "scripting-api/services/Application.h"

namespace game
{
void LocalizeObjSelector::OnStart()
{
    UIWidget::OnStart();
    // Outside play mode the objects keep the active states they were given.
    if (KestoEngine::Application::get_isPlaying())
        Localize();
}

void LocalizeObjSelector::OnEnable()
{
    UIWidget::OnEnable();
    if (KestoEngine::Application::get_isPlaying())
        Localize();
}

void LocalizeObjSelector::OnDisable()
{
    UIWidget::OnDisable();
    if (KestoEngine::Application::get_isPlaying())
        DisableAll();
}

void LocalizeObjSelector::Localize()
{
    // ShowObject only activates, so without this step the object of the previous language would
    // stay visible beside the new one.
    DisableAll();
    KestoEngine::GameObject* shown = nullptr;
    switch (OptionManager::get_Instance()->Language)
    {
        case eLanguage::ko: shown = koObj.Get(); break;
        case eLanguage::en:
        case eLanguage::ja: shown = enObj.Get(); break;
        case eLanguage::fr: shown = frObj.Get(); break;
        case eLanguage::de: shown = deObj.Get(); break;
        case eLanguage::zh_CN: shown = zhCNObj.Get(); break;
        case eLanguage::zh_TW: shown = zhTWObj.Get(); break;
        default: shown = defaultObj.Get(); break;
    }
    // A language whose object is not set still shows something: with French chosen and frObj
    // empty, ShowObject turns to defaultObj.
    ShowObject(shown);
}

void LocalizeObjSelector::DisableAll()
{
    // One object may fill several of these fields, since hiding is finished before anything is
    // shown.
    for (KestoEngine::GameObject* obj : {koObj.Get(), enObj.Get(), frObj.Get(), deObj.Get(), jaObj.Get(), zhCNObj.Get(),
                                         zhTWObj.Get(), defaultObj.Get()})
        DisableObject(obj);
}

void LocalizeObjSelector::DisableObject(KestoEngine::GameObject* obj)
{
    if (brask::IsAlive(obj))
        obj->SetActive(false);
}

void LocalizeObjSelector::ShowObject(KestoEngine::GameObject* obj)
{
    if (brask::IsAlive(obj))
        obj->SetActive(true);
    else if (brask::IsAlive(defaultObj.Get()))
        defaultObj->SetActive(true);
}

void LocalizeObjSelector::Register(brask::ClassBuilder<LocalizeObjSelector>& c)
{
    using Self = LocalizeObjSelector;
    c.Name("", "LocalizeObjSelector")
        .Field("defaultObj", &Self::defaultObj)
        .Field("koObj", &Self::koObj)
        .Field("enObj", &Self::enObj)
        .Field("frObj", &Self::frObj)
        .Field("deObj", &Self::deObj)
        .Field("jaObj", &Self::jaObj)
        .Field("zhCNObj", &Self::zhCNObj)
        .Field("zhTWObj", &Self::zhTWObj)
        .Method("OnStart", &Self::OnStart)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("OnLocalize", &Self::OnLocalize)
        .Method("Localize", &Self::Localize)
        .Method("DisableAll", &Self::DisableAll)
        .Method("DisableObject", &Self::DisableObject)
        .Method("ShowObject", &Self::ShowObject);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterLocalizeObjSelectorClasses()
{
    brask::ClassOf<LocalizeObjSelector>();
}
} // namespace game
