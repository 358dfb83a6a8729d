#pragma once
// The devices' store of render-state objects: one record per distinct description, ordered by a
// bytewise comparison of the description (callers zero-fill descriptions, so padding compares
// equal), whose address is the handle callers keep for the device's life.
#include <cstring>
#include <map>
#include <memory>

template <class Record, class State> struct StateObjectStore
{
    struct Less
    {
        bool operator()(const Record& a, const Record& b) const { return std::memcmp(&a, &b, sizeof(Record)) < 0; }
    };
    std::map<Record, std::unique_ptr<State>, Less> states;

    // The record for the description, made (holding a copy of it) on first use.
    State* Get(const Record& record)
    {
        std::unique_ptr<State>& state = states[record];
        if (!state)
        {
            state.reset(new State());
            state->sourceState = record;
        }
        return state.get();
    }
};
