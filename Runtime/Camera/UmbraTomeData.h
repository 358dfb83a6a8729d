#pragma once
// The occlusion data record the scene settings own and the scene copies: the loaded tome and a
// second pointer that loading always leaves null. Copying the record never copies the data.
namespace Umbra
{
class Tome;
}

struct UmbraTomeData
{
    const Umbra::Tome* tome = nullptr;
    const void* second = nullptr;

    bool HasTome() const { return tome != nullptr; }
    bool operator==(const UmbraTomeData&) const = default;
};
