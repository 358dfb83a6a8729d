#pragma once
// The pre-parse of one shader description (lexer and grammar over the text, into a parse tree) and
// the filter that skips sub-programs made for another renderer.
#include <cstddef> // size_t

class ShaderErrors;

namespace Fennic
{
struct ParserShader;

// Parses the text (a leading UTF-8 byte-order mark is skipped) into a new tree that the caller owns;
// none when the grammar failed. Messages go to `errors`. `renderer` is the running device's
// renderer id (GfxDeviceRenderer), which chooses the sub-programs. One parse at a time.
ParserShader* PreParseShader(const char* text, size_t length, int renderer, ShaderErrors& errors);

// Whether the grammar skips the sub-program whose platform text this is: true when the renderer
// has a platform word and the text does not contain it (case-sensitive). False for no text and for
// renderers without a word (among them OpenGL ES 3.0 and Metal).
bool ComputeIgnoreCurrentSubProgram(int renderer, const char* platformName);
} // namespace Fennic
