#pragma once
// What the chain popup and the chain achievement presentation share: text keys of the chain
// effects, the effect's colours on a label, the effect icons and the tween start.
#include <string>

#include "game/core/ScreenBasics.h"
#include "stand-ins/brask/Brask.h"
#include "zunda/UITweener.h"

namespace zunda
{
class UIGrid;
class UILabel;
class UISprite;
} // namespace zunda

namespace game
{
enum class eCnEffect : int32_t;
class InvenCard;

namespace chainviews
{
using game::S;
// The text of the key (the key itself when it has none).
std::string KeyText(const std::string& key);
// The first "{0}" of the format replaced by the value.
std::string Fill(std::string format, const std::string& value);
// The text of a key formed from the effect's name ("Effect_{0}_Na" -> "Effect_AFF_Na").
std::string EffectText(const char* keyFormat, eCnEffect effect);
void SetText(zunda::UILabel* label, const std::string& text);
// The label in the effect's colour with the effect's outline colour.
void ColourByEffect(zunda::UILabel* label, eCnEffect effect);
// The effect's icon ("chemiCon_..."), the large or the small one.
void EffectIcon(zunda::UISprite* sprite, eCnEffect effect, bool completed, bool small);
// The tween gets its finish callback and runs from the start of the direction.
void PlayFromStart(zunda::UITweener* tween, bool forward, zunda::UITweener::OnFinished* onFinished);
// A grid with one child per effect kind ("AFF", "FRI", "RIV", "FOE"): every child off; then the
// children of the card's computed chain effects on and the grid laid out again.
void ClearEffectIcons(zunda::UIGrid* grid);
void ShowEffectIcons(zunda::UIGrid* grid, InvenCard* card);
} // namespace chainviews
} // namespace game
