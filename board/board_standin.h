// board/board_standin.h — the board's start-up calls that start-up and the main loop need before
// the match lists and the fall curves exist. Not for the board data: that is board/board.h;
// the match-3 mode's drawing, frame and counters are board/board_ingame.h. The bodies are
// stand-ins (board/board_standin.cpp); each says what it lacks.
#pragma once

int     MatchFinder_Init();                 // the match lists
int     Bezier_Init();                      // the fall and swap curves
