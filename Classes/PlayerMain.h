#pragma once
// The process entry's body (main calls it): trampoline, command line, script runtime, SIGPIPE,
// then UIApplicationMain with "KestoAppController"; once its run loop ends (the application was
// terminated), the player's clean shut-down.
int KestoPlayerMain(int argc, char* argv[]);

// The game's own preparation, run once the script runtime has started (the program links the game
// and names it before KestoPlayerMain; the shell library sits below the game's libraries).
void KestoSetGamePrepare(void (*prepare)());

// Everything KestoPlayerMain does before UIApplicationMain; answers false when the command line
// is refused. For programs that launch the application themselves (benchmarks).
bool KestoPlayerPrepare(int argc, char* argv[]);
