// The player's touch entry points: the platform's touch objects become the touch table's plain
// records here. This file sees the shell stand-in, not the engine.
#include <memory>
#include <vector>

#include "PlatformDependent/iPhonePlayer/DeviceServices/iPhoneInput.h"
#include "PlatformDependent/iPhonePlayer/KestoEntryPoints.h"
#include "stand-ins/uikit/UIKit.h"

void KestoSetViewTouchProcessing(UIView* view, int policy)
{
    iphone::SetTouchPolicy(view, policy);
}

void KestoDropViewTouchProcessing(UIView* view)
{
    iphone::DropTouchPolicy(view);
}

namespace
{
UIView* gTouchGameView = nullptr;

// The touch records of one callback; a platform event carries a handful of touches, and touches
// beyond the 128 slots of the touch table are ignored there anyway.
constexpr size_t kMaxTouchesPerEvent = 256;
PlatformTouch gTouchRecords[kMaxTouchesPerEvent];
const void* gEventTouches[kMaxTouchesPerEvent];

// One platform callback into the touch table, without allocating: each touch is located in the
// game view when its view's policy says so, else in its own view.
void SendTouches(const std::vector<std::shared_ptr<UITouch>>& touches, UIEvent* event)
{
    size_t count = 0;
    for (const std::shared_ptr<UITouch>& touch : touches)
    {
        if (count == kMaxTouchesPerEvent)
            break;
        UIView* view = touch->view();
        UIView* coordinates = view;
        if (gTouchGameView != nullptr && iphone::GetTouchPolicy(view) == kTouchPolicyGameViewCoordinates)
            coordinates = gTouchGameView;
        const CGPoint at = touch->locationInView(coordinates);
        const CGPoint before = touch->previousLocationInView(coordinates);
        const CGSize size = coordinates != nullptr ? coordinates->bounds().size : CGSize{};
        gTouchRecords[count++] = PlatformTouch{touch.get(),
                                               static_cast<int>(touch->phase()),
                                               touch->timestamp(),
                                               static_cast<int>(touch->tapCount()),
                                               static_cast<float>(at.x),
                                               static_cast<float>(at.y),
                                               static_cast<float>(before.x),
                                               static_cast<float>(before.y),
                                               static_cast<float>(size.width),
                                               static_cast<float>(size.height),
                                               view};
    }
    // Without an event the callback's own touches are all there are.
    const std::vector<std::shared_ptr<UITouch>>& all = event != nullptr ? event->allTouches() : touches;
    size_t allCount = 0;
    for (const std::shared_ptr<UITouch>& touch : all)
    {
        if (allCount == kMaxTouchesPerEvent)
            break;
        gEventTouches[allCount++] = touch.get();
    }
    iphone::OnProcessTouchEvents(gTouchRecords, count, gEventTouches, allCount);
}
} // namespace

void KestoSetTouchGameView(UIView* view)
{
    gTouchGameView = view;
}

void KestoSendTouchesBegin(const std::vector<std::shared_ptr<UITouch>>& touches, UIEvent* event)
{
    SendTouches(touches, event);
}

void KestoSendTouchesMoved(const std::vector<std::shared_ptr<UITouch>>& touches, UIEvent* event)
{
    SendTouches(touches, event);
}

void KestoSendTouchesEnded(const std::vector<std::shared_ptr<UITouch>>& touches, UIEvent* event)
{
    SendTouches(touches, event);
}

void KestoSendTouchesCancelled(const std::vector<std::shared_ptr<UITouch>>& touches, UIEvent* event)
{
    SendTouches(touches, event);
}
