#pragma once
// The scanner of the shader description language: it turns one description text into the tokens
// the grammar (SLParser.y) pulls through yylex. Process-wide: one scan at a time.
//
// The scanner is context-sensitive: besides the general context eight small ones switch the active
// keyword lists (inside a texture stage, fog or stencil block, after TexGen, Bind, ZTest/AlphaTest,
// ColorMask and ColorMaterial), so the same word can mean different things.
#include <cstddef> // size_t

// Scans a private copy of exactly `length` bytes of `text` (it need not be terminated; a zero byte
// ends the input); line 1, general context.
void SetupLexer(const char* text, size_t length);
// The next token kind (0 at the end) with its value left in yylval.
int yylex();
// Releases the copy.
void TearDownLexer();
// The current line; the parser and every report take lines from it.
extern int yylineno;

namespace Fennic
{
// Token texts (identifiers, strings, property references) come from the running parse's allocator
// (the general heap when no parse runs); the rule that consumes one releases it.
char* AllocParserString(const char* text, size_t length);
void FreeParserString(char* text);
} // namespace Fennic
