/*
 * Connects the stone enchant popup's function slots to the boxes, effects and screens that do the
 * work. InstallStonePopupServices fills the shared table returned by StonePopups, and the popup
 * later calls through it. Apart from the thumbnail slot, each slot holds a lambda that finds its
 * target at call time and does nothing when it is absent.
 */
#include "game/stones/StonePopupHooks.h"

#include "game/cards/ShowEffect.h"
#include "game/core/AsClass.h"
#include "game/stones/StonePopupServices.h"
#include "game/stones/VSEvolEffect.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/boxes/NeighbourScreens.h" // VornStoneScreen
#include "game/ui-widgets/card-views/DefiniteEnchantItem.h"

namespace game
{
namespace
{
brask::String* KeyOrNull(const char* key)
{
    // Keeps null as null instead of making an empty string, because a null caption key tells the
    // yes/no box to keep its default.
    return key != nullptr ? brask::String::New(key) : nullptr;
}

MsgBoxManager* Boxes()
{
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    // Reduces a manager that is no longer alive to plain null, so the slots need just one null
    // test for it.
    return brask::IsAlive(boxes) ? boxes : nullptr;
}
} // namespace

void InstallStonePopupServices()
{
    StonePopupServices& s = StonePopups();
    // The lambdas capture nothing, which lets them convert to the table's plain function pointers;
    // anything a slot needs must come as a parameter or from a singleton. Looking the manager up
    // inside the call also means the boxes needn't exist yet at installation.
    s.openYesNo = [](System::Action* onYes, const char* titleKey, brask::String* text, const char* yesKey,
                     const char* noKey) {
        if (MsgBoxManager* boxes = Boxes(); boxes != nullptr && brask::IsAlive(boxes->MsgBoxYN.Get()))
            boxes->MsgBoxYN->OpenByFullStrDesc(onYes, KeyOrNull(titleKey), text, KeyOrNull(yesKey), KeyOrNull(noKey));
    };
    s.openNotice = [](const char* titleKey, const char* textKey) {
        if (MsgBoxManager* boxes = Boxes(); boxes != nullptr && brask::IsAlive(boxes->MsgBoxNotice.Get()))
            boxes->MsgBoxNotice->Open(nullptr, KeyOrNull(titleKey), KeyOrNull(textKey));
    };
    s.openShortageGoldNotice = [](const char* titleKey, const char* textKey) {
        // The notice gets the yes/no box as well, since it is the one that leads on to the gold
        // shop question.
        if (MsgBoxManager* boxes = Boxes(); boxes != nullptr && brask::IsAlive(boxes->MsgBoxNotice.Get()))
            boxes->MsgBoxNotice->OpenShortageGoldNotice(boxes->MsgBoxYN.Get(), KeyOrNull(titleKey), KeyOrNull(textKey));
    };
    s.playEnchantEffect = [](KestoEngine::ZedaDurerurod* effect, VornStone* stone, bool success,
                             brask::String* optionText, System::Action* onRefresh, System::Action* onEnd) {
        // The popup knows the effect only by its base class, so the concrete type is recovered
        // here. An object of another type plays nothing, and then neither callback is passed on.
        VSEvolEffect* evol = As<VSEvolEffect>(effect);
        if (evol == nullptr)
            return;
        // The reset has to come first; after StartEffect it would act on the run just started.
        evol->ResetEffect();
        evol->StartEffect(stone, success, optionText, onRefresh, onEnd);
    };
    s.playStoneReveal = [](KestoEngine::ZedaDurerurod* show, Item* item, System::Action* onEnd) {
        if (ShowEffect* reveal = As<ShowEffect>(show))
            reveal->StartStoneAni(item, onEnd);
    };
    s.refreshStoneScreenFavorite = [] {
        if (VornStoneScreen* screen = VornStoneScreen::get_Instance())
            screen->OnRefreshFavorite();
    };
    s.showDefiniteRow = [](KestoEngine::ZedaDurerurod* row, Justenc* step, int32_t colorInd) {
        // A null step is passed on as it is, because SetData is what hides the row in that case.
        if (DefiniteEnchantItem* item = As<DefiniteEnchantItem>(row))
            item->SetData(step, colorInd);
    };
    // Assigned directly, without a lambda, so its signature must stay identical to the slot's.
    s.showCharThumbnail = &DefiniteEnchantItem::ShowMaterialThumbnail;
}
} // namespace game
