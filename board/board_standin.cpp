// board/board_standin.cpp — stand-ins for the board's play code that start-up and the main loop
// call. Each function says what it still lacks.
#include "board/board_standin.h"

// Stand-in: lacks the match lists.
int MatchFinder_Init() { return 0; }
// Stand-in: lacks the Bezier tables of falls and swaps.
int Bezier_Init() { return 0; }
