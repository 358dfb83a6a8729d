#pragma once
// The window extension that finds the controller a new screen is presented from: the top of the
// chain of presented controllers below the window's root, going into navigation stacks, and
// stopping below an alert, which never hosts a screen.
class UIWindow;
class UIViewController;

UIViewController* topMostViewController(UIWindow& window);
UIViewController* _topMostViewController(UIViewController* controller);
