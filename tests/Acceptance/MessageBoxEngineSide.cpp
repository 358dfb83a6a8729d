/*
 * Opens the running player's yes/no box for two callers and reads back what came of it: the action
 * that ran, the effects played and the back key's list. The box is looked up afresh through its
 * manager on each use, so BoxesReady must hold before it is opened or its button is sought.
 * PrepareSounds has to come before the opening whose sounds are counted, because Played leaves out
 * whatever was logged earlier.
 */
#include "tests/Acceptance/MessageBoxEngineSide.h"

#include <algorithm>

#include "game/core/AppBackButtonManager.h"
#include "game/core/CSoundManager.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/rendering/Camera.h"
#include "tests/Support/GameSounds.h"
#include "zunda/ZundaTools.h"

namespace boxaccept
{
namespace
{
std::vector<std::string>& RanLog()
{
    static std::vector<std::string> log;
    return log;
}
// Length of the sound manager's play log when PrepareSounds ran; Played starts counting there.
size_t g_ShotsBefore = 0;

class BoxCaller : public brask::Object
{
    BRASK_CLASS(BoxCaller, brask::Object)
public:
    void A() { RanLog().push_back("A"); }
    void B() { RanLog().push_back("B"); }
};

// Null while there is no manager, which BoxesReady and YesNoShown rely on.
game::MsgBoxYNBehaviour* YesNo()
{
    game::MsgBoxManager* manager = game::MsgBoxManager::get_Instance();
    return manager != nullptr ? manager->MsgBoxYN.Get() : nullptr;
}

// Looks the method up by name with no parameters, so the name must be one that BoxCaller
// registers.
System::Action* ActionOf(brask::Object* caller, const char* method)
{
    return static_cast<System::Action*>(System::MulticastDelegate::Create(
        System::Action::StaticClass(), caller, brask_class_get_method_from_name(BoxCaller::StaticClass(), method, 0)));
}
} // namespace

void BoxCaller::Register(brask::ClassBuilder<BoxCaller>& c)
{
    c.Name("", "BoxAcceptanceCaller").Method("A", &BoxCaller::A).Method("B", &BoxCaller::B);
}

bool BoxesReady()
{
    return YesNo() != nullptr && brask::Ref<game::CSoundManager>(game::CSoundManager::get_Instance()) != nullptr;
}

void PrepareSounds()
{
    for (const char* name : {"snd_button_open1", "snd_button_confirm"})
        testsupport::RegisterSoundBundle(name);
    g_ShotsBefore = testsupport::PlayedByTheSoundManager().size();
}

void OpenYesNoWithAThenB()
{
    brask::Ref<BoxCaller> caller = brask::NewObject<BoxCaller>();
    // Both calls come with no pass between them, so the second meets the box just as the first
    // left it.
    YesNo()->Open(ActionOf(caller.Get(), "A"), brask::String::New("ui_wifi_title"));
    YesNo()->Open(ActionOf(caller.Get(), "B"), brask::String::New("ui_wifi_contents"));
}

bool YesNoShown()
{
    return YesNo() != nullptr && YesNo()->IsShown();
}

bool NoticeShown()
{
    game::MsgBoxManager* manager = game::MsgBoxManager::get_Instance();
    return manager != nullptr && manager->MsgBoxNotice != nullptr && manager->MsgBoxNotice->IsShown();
}

// On false the three outputs are left untouched.
bool YesButtonCentre(float& x, float& y, float& screenHeight)
{
    KestoEngine::Camera* camera = zunda::ZundaTools::FindCameraForLayer(0);
    KestoEngine::Transform* yes = YesNo()->get_transform()->Find(brask::String::New("BtnYes"));
    if (camera == nullptr || yes == nullptr)
        return false;
    const KestoEngine::Vector3 p = camera->WorldToScreenPoint(yes->get_position());
    x = p.x;
    y = p.y;
    screenHeight = static_cast<float>(camera->get_pixelHeight());
    return true;
}

std::vector<std::string> Ran()
{
    return RanLog();
}

int Played(const std::string& name)
{
    // With 3 effects logged before and 5 now, only the last two are searched; the minimum keeps
    // the start inside a log that has become shorter.
    const std::vector<std::string> played = testsupport::PlayedByTheSoundManager();
    return static_cast<int>(std::count(
        played.begin() + static_cast<std::ptrdiff_t>(std::min(g_ShotsBefore, played.size())), played.end(), name));
}

int Registrations()
{
    game::AppBackButtonManager* back = game::AppBackButtonManager::get_Instance();
    if (back == nullptr || back->AliveList == nullptr)
        return 0;
    int count = 0;
    // Counts every entry rather than stopping at the first, so a box registered twice gives 2.
    for (int32_t i = 0; i < back->AliveList->get_Count(); ++i)
        count += back->AliveList->get_Item(i).Get() == YesNo() ? 1 : 0;
    return count;
}
} // namespace boxaccept
