#pragma once
// Room in a game object's component array. Components come and go on live objects (tweens, effects,
// states), and the array never gives memory back: its first storage is made with room for
// kComponentRoom components, so that adding one to an object that has fewer does not grow the array
// while the game plays (each growth is a heap call). Loading, cloning and adding components all make
// the first storage through ReserveComponentRoom.
#include <cstddef>

#include "Runtime/BaseClasses/GameObject.h"

inline constexpr size_t kComponentRoom = 8;

// Makes room for at least `count` components, and never less than kComponentRoom.
void ReserveComponentRoom(GameObject::Container& components, size_t count);
