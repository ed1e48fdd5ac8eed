#pragma once

// How long a request may go without progress (no byte sent or received, no
// answer) before it fails as stalled, in ms: a backend that reads the body and
// never answers must not keep a progress popup up for ever. The clock is
// AppTimer's, so tests step it; set() gives another limit, 0 turns it off.
namespace ApiTransferTimeout {
constexpr int kDefaultMs = 60 * 1000;
void set(int ms);
int get();
} // namespace ApiTransferTimeout
