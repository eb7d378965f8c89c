// fx/fx_record.cpp — what the creators the board calls were asked to make, kept for tests: the
// creator's name, its point and two of its values. The sounds keep theirs beside (snd_play.cpp).
#include "fx/fx.h"

#include "fx/fx_local.h"

FxRecord Fx_Record;

void Fx_RecordEffect(const char* name, int x, int y, float a, float b)
{
    if (Fx_Record.effects.size() < FX_RECORD_MAX) Fx_Record.effects.push_back({name, x, y, a, b});
}

void Fx_RecordReset() { Fx_Record = FxRecord{}; }

int Fx_CountEffect(const std::string& name)
{
    int n = 0;
    for (const FxEffectCall& e : Fx_Record.effects) n += e.name == name;
    return n;
}
