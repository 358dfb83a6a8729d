#pragma once
// The native half of a connection manager (receiver tables, receive buffer, awaited records),
// owned here by the manager's address so that it is reachable, and freed, whatever the collector
// does with the script object. Shared pointers, so that a pass over received bytes keeps its
// buffer even when a handler destroys the manager.
#include <memory>
#include <unordered_map>

namespace game
{
template <class Owner, class Native> class NativeHalves
{
public:
    // The owner's half, made on first use; `cache` is the owner's own pointer to it.
    static Native& Of(const Owner* owner, Native*& cache)
    {
        if (cache == nullptr)
        {
            auto native = std::make_shared<Native>();
            cache = native.get();
            Map()[owner] = std::move(native);
        }
        return *cache;
    }
    // The owner's half, held for the length of a pass.
    static std::shared_ptr<Native> Held(const Owner* owner) { return Map()[owner]; }
    static void Forget(const Owner* owner, Native*& cache)
    {
        if (cache == nullptr)
            return;
        cache = nullptr;
        Map().erase(owner);
    }

private:
    static std::unordered_map<const Owner*, std::shared_ptr<Native>>& Map()
    {
        static auto* halves = new std::unordered_map<const Owner*, std::shared_ptr<Native>>();
        return *halves;
    }
};
} // namespace game
