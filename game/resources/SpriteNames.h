#pragma once
// The sprite names the resource manager answers for the card frames and backs and the chain-effect
// icons, callable without its instance: the content builders name the same pictures in the
// screens' atlas.
#include <cstdint>

#include "stand-ins/brask/Brask.h"

namespace game
{
enum class eChElement : int32_t;
enum class eCnEffect : int32_t;
enum class eTEAMRANK : int32_t;

namespace spritenames
{
brask::String* CharCardFrameImg(eChElement element, int32_t rarity, bool isManager);
brask::String* CardFrameBack(eChElement element, int32_t rarity, bool isManager, bool hasEffLayer);
brask::String* ChainEffIcon(eCnEffect effType, bool bCompleted, bool bSmall);
// A partner's or ace's element mark and card frame in the small card panels.
brask::String* FriendElementIcon(eChElement element);
brask::String* FriendElementFrame(eChElement element);
// The team capacity grade's mark: "RankMark_" and the grade's name in lower case.
brask::String* TeamRankMark(eTEAMRANK rank);
} // namespace spritenames
} // namespace game
