// spells/spells_standin.cpp — stand-ins for the spells and in-game interface subsystem: just
// enough for start-up, the mode table and the main loop. Each function says what it still lacks.
#include "spells/spells.h"

PlatImage* Igi_FrameRight_Img = nullptr;
int        Auto_Hide          = 0;
int        Tut_Off            = 0;
int        tut_arrow_on       = 0;

// Stand-in: lacks the spell tables, the mana capacities and the spell registrations.
int Spells_Init() { return 0; }
// Stand-in: lacks the HUD images, its buttons, the spell buttons and the treasure chests.
int Igi_Load() { return 0; }
// Stand-in: lacks the HUD layout.
int Igi_Layout() { return 0; }
// Stand-in: lacks the HUD buttons and the centring of the message-box frames.
int Igi_LayoutButtons() { return 0; }
// Stand-in: lacks the shop's back button.
int Shop_CreateBackButton() { return 0; }
// Stand-in: lacks the shop's back button.
int Shop_LayoutBackButton() { return 0; }
// Stand-in: lacks closing the tutorial and dialogs, the level information and the shop folders.
void Shop_Enter() {}
// Stand-in: lacks the shop screen; draws nothing.
void Shop_UpdateDraw() {}
// Stand-in: lacks the hall and the seven wizards.
int WizardsHall_Init() { return 0; }
// Stand-in: lacks the hall, the match save and the hall's enter.
void WizardsHall_Enter() {}
// Stand-in: lacks the count of activated wizards.
void WizardsHall_Exit() {}
// Stand-in: lacks the hall screen; draws nothing.
void WizardsHall_Loop() {}
// Stand-in: lacks the 151 tutorial steps and the tutorial box.
int Tut_Init() { return 0; }
// Stand-in: lacks the tutorial step handlers.
void Tut_Update() {}
// Stand-in: lacks the tutorial arrow.
void Tut_DrawArrow() {}

// ---- the board's view of the spells, the HUD and the tutorial -----------------------------------
tut_coordinate Tut_Steps[TUT_STEPS];
int   Tutorial_crt = -1;
int   Mana_Capacity[MANA_LEVELS] = {160, 160, 160, 160, 160, 160};
float Revelation_Glow = 0.0f;
int   Chains_Scan_Total = 0, Some_Chains_in_That_Room = 0;
int   SpellsRuning = 0;
int   Igi_Gold_X = 0, Igi_Gold_Y = 0, Igi_Hammer_X = 0, Igi_Hammer_Y = 0;
int   Igi_MenuOpened = 0;

// Stand-in: lacks the tutorial box; forgets the shown step.
void Tut_Close(int /*close_dialog*/, int /*flag*/) { Tutorial_crt = -1; }
// Stand-in: no spell runs yet.
int Spells_UpdateActions() { return 0; }
// Stand-in: no spell is stuck to the pointer yet.
void Spells_DrawSticked() {}
// Stand-in: lacks the spell buttons.
void SpellBtn_DrawTooltip() {}
// Stand-in: lacks the in-game menu; counts the request.
void Igi_OnMenu(int /*button*/) { ++Igi_MenuOpened; }
