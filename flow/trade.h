// flow/trade.h — what the auto-player of tests asks of the trade boxes; the boxes themselves are
// declared in flow/flow.h.
#pragma once

bool    Trade_RiskButtonAt(int* x, int* y); // a trade box is on top: the centre of its risk button
