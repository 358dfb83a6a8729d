#pragma once
// Crash handling: an uncaught platform exception is written to the system log (name, reason and
// call stack) before the handler that was installed before ours, if any, gets it.
#include "stand-ins/uikit/Foundation.h"

// Saves the current uncaught-exception handler and installs UncaughtExceptionHandler. Called once by
// the process entry before the application starts.
void InitCrashHandling();
void UncaughtExceptionHandler(const NSException& exception);
