#pragma once
// What the package boxes share. Each box (the one-year, 30-day, bonus, daily and monthly package)
// is the root of a sub-scene of its own, loaded over the lobby when the box is wanted and unloaded
// when it closes; its card hands the box to the lobby (LobbyScreen's property of the box's name).
// The pieces here: opening a box safely (at once when loaded, else after its sub-scene loads),
// waiting for the store, the offer's remaining time and what follows its end, the balance and the
// purchase-terms bar, closing with the friend-point box, handing a product to the store, and the
// box that shows a purchase failure.
#include <cstdint>
#include <functional>
#include <string>

#include "game/shop/RemainTimeShown.h"
#include "game/subscenes/SubSceneManager.h" // eSUBSCENE
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h" // DateTime

namespace KestoEngine
{
class GameObject;
class ZedaDurerurod;
} // namespace KestoEngine

namespace zunda
{
class UILabel;
class UISlider;
class UITweener;
} // namespace zunda

namespace game
{
struct BasicCash;
class crystal;
class MsgBox2BtnBehaviour;
class MsgBoxYNBehaviour;
class PackageBuyAction;
class PurchaseBottomNoticeBar;

namespace packagebox
{
// The lobby's box of a property name, while its sub-scene is loaded; null otherwise.
KestoEngine::ZedaDurerurod* LobbyBox(const char* property);
template <class Box> Box* LobbyBoxOf(const char* property)
{
    KestoEngine::ZedaDurerurod* box = LobbyBox(property);
    return box != nullptr ? brask::Cast<Box>(box) : nullptr;
}

// Runs `open` on the box at once when it is loaded; else leaves it as the sub-scene card's opening
// action and loads the box's sub-scene under the lobby's root (nothing without a lobby).
void OpenSafe(KestoEngine::ZedaDurerurod* box, eSUBSCENE kind, std::function<void(KestoEngine::ZedaDurerurod*)> open);
template <class Box> void OpenSafeAs(Box* box, eSUBSCENE kind, std::function<void(Box*)> open)
{
    OpenSafe(box, kind, [open](KestoEngine::ZedaDurerurod* loaded) {
        Box* typed = brask::IsAlive(loaded) ? brask::Cast<Box>(loaded) : nullptr;
        if (brask::IsAlive(typed))
            open(typed);
    });
}

// Runs `then` on the box once the store purchase service is ready, unless the box is gone by then.
void WhenStoreReady(KestoEngine::ZedaDurerurod* box, std::function<void(KestoEngine::ZedaDurerurod*)> then);

// The bar fills as the offer runs out (1 at its end time); the label shows whole days, hours or
// minutes left with the three text keys, formatted when what it shows changes (`shown`). The
// bar's value, 1 when the offer has ended.
float ShowRemainTime(zunda::UISlider* bar, zunda::UILabel* label, System::DateTime endTime, uint32_t termSec,
                     const char* dayKey, const char* hourKey, const char* minKey, RemainTimeShown& shown);

// Plays the tween forward from its start (nothing without one).
void PlayFromStart(zunda::UITweener* tween);

// The lobby's package notice stops and asks the server for fresh package data.
void StopNoticeAndAskInfo();

// The balance stays hidden; the terms bar shows its button when the balance does not show.
void ShowBalanceAndBar(KestoEngine::GameObject* balanceObj, zunda::UILabel* balanceLabel, PurchaseBottomNoticeBar* bar);

// Unloads the box's sub-scene.
void Unload(eSUBSCENE kind);
// The friend points gained from party matching, when there are any.
void OpenFriendPoints();
// A box's close button: its sub-scene unloads, then the friend-point box follows.
void CloseWithFriendPoints(eSUBSCENE kind);
// With the bar at 1 the offer has ended: the shop state's package id of its kind becomes 0, the
// lobby's notice asks for fresh package data and the box closes as by its close button (true).
bool EndOfferWhenOver(float barValue, int32_t& packageId, eSUBSCENE kind);

// The product cards' buy action: the product goes to the store with selection 0.
PackageBuyAction* BuyAction(brask::Object* box);
void Buy(const BasicCash& info);
// Hands a crystal product to the store: without its store price the failure box shows; a guest is
// asked first to log in (going on buys anyway).
void BuyProduct(crystal* row);

// Where a purchase failure and the guest's log-in question show: the message boxes of the first of
// the bonus, daily, monthly and one-year boxes that is loaded and shown, else the shared ones.
MsgBoxYNBehaviour* PurchaseNoticeBox();
MsgBox2BtnBehaviour* LoginQuestionBox();

// What follows a completed store purchase of a package: the lobby's package notice asks for fresh
// data, the shop state's counts of the package bought drop, and a bonus package's box shows its
// new count (or closes at none left) with the completion notice above it.
void AfterPurchase(const std::string& storeProductId);
} // namespace packagebox

// Where the game starts: the boxes install themselves for their calls (the kinds
// "MsgBox…Ext.OpenSafe" and "MsgBoxBonusPackageExt.RefreshFirstPurchaseSafe", from the shop state,
// the lobby's notices and the replies), and the store's completed purchases reach AfterPurchase.
void InstallPackageBoxCalls();
} // namespace game
