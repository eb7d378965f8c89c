// core/log.cpp — the game's log: one line at a time on standard output; the debug log writes nothing.
#include "core/core.h"

#include <cstdio>

void Log_Print(const std::string& line)
{
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void Log_Debug(const std::string&)
{
}
