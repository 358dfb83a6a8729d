#pragma once
// The registry of serialized fields whose name changed: for a (type, current field name) pair the
// set of names the field had before.
#include <cstring>
#include <map>
#include <set>
#include <utility>

class AllowNameConversions
{
public:
    struct StringLess
    {
        bool operator()(const char* a, const char* b) const { return std::strcmp(a, b) < 0; }
    };
    struct PairLess
    {
        bool operator()(const std::pair<const char*, const char*>& a,
                        const std::pair<const char*, const char*>& b) const
        {
            const int type = std::strcmp(a.first, b.first);
            if (type != 0)
                return type < 0;
            return std::strcmp(a.second, b.second) < 0;
        }
    };
    typedef std::set<const char*, StringLess> OldNames;
    typedef std::map<std::pair<const char*, const char*>, OldNames, PairLess> Table;

    // When copyOldNames is false the strings are kept as given and must outlive the table.
    explicit AllowNameConversions(bool copyOldNames) : m_CopyOldNames(copyOldNames) {}
    ~AllowNameConversions();
    AllowNameConversions(const AllowNameConversions&) = delete;
    AllowNameConversions& operator=(const AllowNameConversions&) = delete;

    void Add(const char* type, const char* oldName, const char* newName);
    // The old names of the field, or null when it has none.
    const OldNames* Find(const char* type, const char* newName) const;
    const Table& GetTable() const { return m_Table; }

private:
    Table m_Table;
    bool m_CopyOldNames;
};

// The engine's table (does not copy names); exists between the runtime initialize and clean-up.
AllowNameConversions* GetAllowNameConversions();
void RegisterAllowNameConversion(const char* type, const char* oldName, const char* newName);
void RegisterAllowNameConversion(AllowNameConversions* table, const char* type, const char* oldName,
                                 const char* newName);

// Creates and fills, and destroys, the engine's table (run by the start-up registry).
void InitializeAllowNameConversions();
void CleanupAllowNameConversions();
