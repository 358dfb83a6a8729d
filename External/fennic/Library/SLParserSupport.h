#pragma once
// The grammar's side of one parse (SLParser.y): its entry, its error report and its stack of render
// states, and the clean-up of what a parse that stopped early leaves in the grammar.
//
// yyparse returns 0 when the text was accepted, 1 after the first syntax error (there is no
// recovery) and 2 when the parser's stack (200 entries, doubling up to 10000) is exhausted.
int yyparse();
// Adds "Parse error: " and the message as an error with the current line to the running parse's
// error set. The scanner reports through it too.
void yyerror(const char* message);

namespace Fennic
{
// Pushes a copy of the top state (name, every state field, tags and level of detail).
void PushShaderState();
// Removes the top state and deletes it.
void PopShaderState();
// Tests only: calls the observer with the number of each rule the grammar reduces (1 to
// GetParserRuleCount() - 1; mid-rule actions are rules of their own), null to stop.
void SetParserReduceObserver(void (*observer)(int rule));
int GetParserRuleCount();
// Deletes the program slots and sub-program filter a parse that stopped early left behind.
void ResetGrammarLeftovers();
} // namespace Fennic
