#pragma once
// Listener registration: an object is subscribed, through the default notification center, to the
// notification of each listener operation its class implements (no sender filter). Operations are
// methods added by selector with the signature void (*)(Object* self, const NSNotification*).
//
//   life-cycle listener:   didFinishLaunching:, didBecomeActive:, willResignActive:,
//                          didEnterBackground:, willEnterForeground:, willTerminate:
//   app-delegate listener: the life-cycle ones, then the remote and local notification, URL,
//                          memory-warning, time-change and status-bar operations
//   main-view listener:    viewDidDisappear:, viewWillDisappear:, viewDidAppear:, viewWillAppear:
//
// The center is the only holder of the listener; a listener that is owned by a shared pointer
// and has gone is not called. Main thread only.
#include "stand-ins/uikit/Foundation.h"

// The shell's own notification names.
extern const char* const kKestoDidRegisterForRemoteNotificationsWithDeviceToken;
extern const char* const kKestoDidFailToRegisterForRemoteNotificationsWithError;
extern const char* const kKestoDidReceiveRemoteNotification;
extern const char* const kKestoDidReceiveLocalNotification;
extern const char* const kKestoOnOpenURL;
extern const char* const kKestoMainViewDidDisappear;
extern const char* const kKestoMainViewWillDisappear;
extern const char* const kKestoMainViewDidAppear;
extern const char* const kKestoMainViewWillAppear;

// The signature of every listener operation.
using ListenerOperation = void (*)(objc::Object* self, const NSNotification* notification);

void KestoRegisterLifeCycleListener(objc::Object* listener);
void KestoRegisterAppDelegateListener(objc::Object* listener);
void KestoRegisterMainViewControllerListener(objc::Object* listener);
// Removes the listener from the four main-view notifications (its other subscriptions stay).
void KestoUnregisterMainViewControllerListener(objc::Object* listener);
