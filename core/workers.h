// core/workers.h — a few worker threads for the start-up's loading: while started, Workers_Run
// hands a job to one of them; stopped (or started with none), it runs the job in the call. The
// start-up decodes its sounds on them (PlatAudio_SetDecodeRunner). Not for game logic: a job must
// touch only what its giver handed it, and the game's state belongs to the game's thread.
#pragma once

inline constexpr int WORKERS_MAX = 4;

// 0 threads: one fewer than the cores; at most WORKERS_MAX, none when negative. The count started.
int  Workers_Start(int threads = 0);
void Workers_Run(void (*job)(void*), void* arg);
void Workers_Stop();                   // runs what is queued, then the threads end
