#pragma once
// Steps the preload manager's main-thread side until a condition holds; a ten-second bound keeps
// a test from hanging when the condition never comes.
#include <chrono>
#include <thread>

#include "Runtime/Misc/PreloadManager.h"

template <class Condition> bool StepUntil(PreloadManager& manager, Condition condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        manager.UpdatePreloadingSingleStep(false);
        std::this_thread::yield();
    }
    return true;
}
