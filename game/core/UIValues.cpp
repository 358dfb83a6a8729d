/*
 * Turns time spans, gauge values and icon numbers into what labels and sprites show, and keeps a
 * table of reusable strings. Both cool-time texts are put together from the four component
 * functions, so they share one way of truncating. The boss icon depends on the atlas that the
 * thumbnail manager holds at the time of the call. State lasting between calls is limited to one
 * cached child name and KeptName's table, which a lock guards.
 */
#include "game/core/UIValues.h"

#include <cmath>
#include <cstring>
#include <functional> // hash
#include <mutex>

#include "game/core/ThumbnailAtlasManager.h"
#include "game/core/Util.h"
#include "scripting-api/bindings/ScriptingFormat.h" // FormatValues
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UIAtlas.h"
#include "zunda/UISprite.h"

namespace game::uivalues
{
namespace
{
brask::String* Str(const std::string& text)
{
    return brask::String::New(text);
}
} // namespace

int32_t Days(System::TimeSpan t)
{
    return static_cast<int32_t>(t.m_Ticks / System::DateTime::kTicksPerDay);
}
int32_t Hours(System::TimeSpan t)
{
    // Division comes first, then the remainder: 26 hours give 26 % 24 = 2, and the missing 24 are
    // the one day from Days. A span of -90 minutes gives -1 here and -30 in Minutes.
    return static_cast<int32_t>(t.m_Ticks / System::DateTime::kTicksPerHour % 24);
}
int32_t Minutes(System::TimeSpan t)
{
    return static_cast<int32_t>(t.m_Ticks / System::DateTime::kTicksPerMinute % 60);
}
int32_t Seconds(System::TimeSpan t)
{
    return static_cast<int32_t>(t.m_Ticks / System::DateTime::kTicksPerSecond % 60);
}

brask::String* CoolTimeText(System::TimeSpan tm)
{
    // A positive span under one second passes this test and shows as "00:00".
    if (tm.m_Ticks <= 0)
        return brask::String::Empty();
    if (Days(tm) > 0 || Hours(tm) > 0)
    {
        const bool more = Minutes(tm) > 0 || Seconds(tm) > 0;
        // 1 day, 2 hours and 5 seconds give "26h+"; exactly 26 hours give "26h".
        return Str(FormatValues("{0}h{1}", Days(tm) * 24 + Hours(tm), more ? "+" : ""));
    }
    return Str(FormatValues("{0:d2}:{1:d2}", Minutes(tm), Seconds(tm)));
}

brask::String* CoolTimeText2(System::TimeSpan tm)
{
    // Days are dropped here, so 26 hours read "02:00:00".
    return Str(FormatValues("{0:d2}:{1:d2}:{2:d2}", Hours(tm), Minutes(tm), Seconds(tm)));
}

float SlicedProgressBarValue(KestoEngine::Transform* Parent, float fFullGageSize, float fValue, float fMaxValue)
{
    brask::Ref<KestoEngine::Transform> parent = Parent;
    float base = 0.0f;
    // The name is made once: a bar's value is asked for every frame (each card's action gauge).
    static const brask::Ref<brask::String> s_Foreground = Str("Foreground");
    brask::Ref<KestoEngine::Transform> foreground = parent->Find(s_Foreground.Get());
    if (foreground != nullptr)
    {
        brask::Ref<zunda::UISprite> sprite =
            brask::Ref<KestoEngine::GameObject>(foreground->get_gameObject())->GetComponent<zunda::UISprite>();
        if (sprite != nullptr)
        {
            const KestoEngine::Vector4 border = sprite->get_border();
            // A bar of no size has no caps to keep.
            base = (border.x + border.z) / fFullGageSize;
            if (!std::isfinite(base))
                base = 0.0f;
        }
    }
    // A maximum of 0 gives NaN for a value of 0, and infinity for a positive value, which normally
    // ends as a full bar.
    float share = fValue / fMaxValue;
    if (std::isnan(share))
        share = 0.0f;
    // Borders of 10 + 10 on a size of 200 give a base of 0.1, so a half-full gauge is 0.1 + 0.9 *
    // 0.5 = 0.55.
    const float value = base + (1.0f - base) * share;
    // The negated test also catches NaN, which "value <= 0" would let through.
    if (!(value > 0.0f))
        return 0.0f;
    return value < 1.0f ? value : 1.0f;
}

void SetBossPointIconSprite(zunda::UISprite* target, int32_t icon)
{
    zunda::UIAtlas* atlas = target->get_atlas();
    brask::Ref<brask::String> atlasName = Str(ThumbnailAtlasManager::c_BossIconName);
    // The atlas is matched by object name, not identity, so a sprite whose atlas already bears
    // this name keeps it.
    if (atlas == nullptr || !atlas->get_name()->Equals(atlasName.Get()))
        target->set_atlas(ThumbnailAtlasManager::get_Instance()->GetBossIconAtlas());
    target->set_spriteName(Str(FormatValues("Trans_Ev_Icon_{0}", int64_t{icon})));
}

System::Collections::Generic::List<brask::Ref<KestoEngine::Transform>>* ChildrenByName(KestoEngine::Transform* parent)
{
    return Util::GetAlphaOrderChilds(parent);
}
brask::String* KeptName(std::string_view name)
{
    // Open addressing on the text's hash, stepping to the next slot on a clash. The texts live in
    // memory of their own, which the collector does not scan; the strings in static storage, which
    // it does, so the kept strings stay alive.
    constexpr size_t kLongest = 47, kSlots = 8192, kMost = kSlots / 2;
    static char(*s_Texts)[kLongest + 1] = new char[kSlots][kLongest + 1];
    static uint8_t s_Lengths[kSlots];
    static brask::Ref<brask::String> s_Strings[kSlots];
    static size_t s_Count = 0;
    static std::mutex s_Lock;
    if (name.size() > kLongest || std::memchr(name.data(), 0, name.size()) != nullptr)
        return brask::String::New(name);
    std::lock_guard<std::mutex> hold(s_Lock);
    size_t slot = std::hash<std::string_view>{}(name) % kSlots;
    // The table is at most half full, so the probe always reaches an empty slot and ends. Entries
    // are never removed, which keeps the probe chains whole.
    for (; s_Strings[slot] != nullptr; slot = (slot + 1) % kSlots)
        if (s_Lengths[slot] == name.size() && std::memcmp(s_Texts[slot], name.data(), name.size()) == 0)
            return s_Strings[slot].Get();
    brask::String* made = brask::String::New(name);
    // The slot is the empty one where the probe stopped; the lock held since before the search
    // keeps it free.
    if (s_Count < kMost)
    {
        std::memcpy(s_Texts[slot], name.data(), name.size());
        s_Lengths[slot] = static_cast<uint8_t>(name.size());
        s_Strings[slot] = made;
        ++s_Count;
    }
    return made;
}
} // namespace game::uivalues
