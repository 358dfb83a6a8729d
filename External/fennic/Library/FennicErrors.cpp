/*
 * Keeps one shader's messages in an ordered set, so adding a record that compares equal to one
 * already held changes nothing.
 */
#include "External/fennic/Library/FennicErrors.h"

bool ShaderErrors::ShaderError::operator<(const ShaderError& o) const
{
    if (warning != o.warning)
        return !warning; // errors list first
    if (extraText2 != o.extraText2)
        return extraText2 < o.extraText2;
    if (line != o.line)
        return line < o.line;
    if (extraValue != o.extraValue)
        return extraValue < o.extraValue;
    return message < o.message;
}

void ShaderErrors::AddShaderError(const std::string& message, int line, bool warning, bool programError)
{
    ShaderError error;
    error.message = message;
    error.line = line;
    error.warning = warning;
    error.programError = programError;
    m_Errors.insert(error);
}

void ShaderErrors::ClearNonProgramErrors()
{
    // erase returns the iterator after the removed record, so the loop moves on exactly one record
    // either way and never steps from an invalidated iterator.
    for (auto it = m_Errors.begin(); it != m_Errors.end();)
        it = it->programError ? std::next(it) : m_Errors.erase(it);
}

bool ShaderErrors::HasErrors() const
{
    for (const ShaderError& e : m_Errors)
        if (!e.warning)
            return true;
    return false;
}
