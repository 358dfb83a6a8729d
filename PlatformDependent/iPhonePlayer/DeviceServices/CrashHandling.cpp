/*
 * Logs an uncaught exception with its call stack, then passes it to the handler that was installed
 * before this one. InitCrashHandling must run first, as it saves that earlier handler.
 */
#include "PlatformDependent/iPhonePlayer/DeviceServices/CrashHandling.h"

#include <string>

namespace
{
NSUncaughtExceptionHandler* gPreviousHandler = nullptr;
}

void InitCrashHandling()
{
    NSUncaughtExceptionHandler* current = NSGetUncaughtExceptionHandler();
    // Installing twice must not make our handler its own predecessor.
    if (current != &UncaughtExceptionHandler)
        gPreviousHandler = current;
    NSSetUncaughtExceptionHandler(&UncaughtExceptionHandler);
}

void UncaughtExceptionHandler(const NSException& exception)
{
    std::string symbols = "(";
    for (const std::string& symbol : exception.callStackSymbols)
        symbols += "\n    " + symbol;
    symbols += "\n)";
    NSLog("Uncaught exception: %s: %s\n%s", exception.name.c_str(), exception.reason.c_str(), symbols.c_str());
    // Runs after the logging, so the report is written even if the earlier handler never returns.
    if (gPreviousHandler != nullptr)
        gPreviousHandler(exception);
}
