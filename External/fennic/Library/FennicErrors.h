#pragma once
// The problems of one shader: every message found while its description is parsed, turned into a
// runtime shader or compiled for the device is collected here and handed down, rather than logged
// where it is found. The set is ordered (errors before warnings, then by line) and keeps each
// distinct record once.
#include <set>
#include <string>

class ShaderErrors
{
public:
    struct ShaderError
    {
        std::string message;
        // Two further texts and a number that this system never fills: empty, empty and -1. They
        // still take part in the order, as they did where the set came from.
        std::string extraText1;
        std::string extraText2;
        int extraValue = -1;
        int line = -1; // -1 or 0 where no line applies
        bool warning = false;
        bool programError = false; // from compiling a GPU program: survives a new parse

        bool operator<(const ShaderError& o) const;
    };
    typedef std::set<ShaderError> ErrorContainer;

    void AddShaderError(const std::string& message, int line, bool warning, bool programError = false);
    // Drops every record that did not come from compiling a GPU program.
    void ClearNonProgramErrors();
    // Whether a record is an error rather than a warning.
    bool HasErrors() const;
    bool IsEmpty() const { return m_Errors.empty(); }
    void Clear() { m_Errors.clear(); }
    const ErrorContainer& GetErrors() const { return m_Errors; }

private:
    ErrorContainer m_Errors;
};
