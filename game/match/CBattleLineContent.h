#pragma once
// A side's HP per line group: HPInfo (the current and the maximum HP of one group) and
// CBattleLineContent (the side and its three groups: FW, MF, and DF with the goalkeeper).
#include "stand-ins/brask/Brask.h"

namespace game
{
class User;

class HPInfo : public brask::Object
{
    BRASK_CLASS(HPInfo, brask::Object)
public:
    static HPInfo* New() { return brask::NewObject<HPInfo>(); }
    float get_HP() { return m_fHP; }
    // Bounded to 0..MaxHP.
    void set_HP(float value);

    float m_fHP;
    float MaxHP;
};

class CBattleLineContent : public brask::Object
{
    BRASK_CLASS(CBattleLineContent, brask::Object)
public:
    using Groups = brask::Array<brask::Ref<HPInfo>>;
    static CBattleLineContent* New();
    void Ctor();
    void InitContent(User* player);
    // Fresh groups with the sums of their cards' maximum HP, full.
    void InitHP();

    brask::Ref<User> Owner;
    brask::Ref<Groups> arHPInfo;
};
} // namespace game
