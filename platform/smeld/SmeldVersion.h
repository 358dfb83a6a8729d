#pragma once
// The account platform's version for the active-user module's version collector, which looks
// modules up by class name: the runtime class "SmeldVersion" answers "getVersion".
#include <string>

class SmeldVersion
{
public:
    // `getSDKVersion` of Smeld.
    static std::string getVersion();
    // Registers the runtime class (once; the player does it at start).
    static void registerRuntimeClass();
};
