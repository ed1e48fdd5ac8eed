#pragma once

// The HTTP clients set no time-out of their own and wait as long as the
// platform allows; a test gives one (ms) to see a time-out without that wait.
// 0, the default: none.
namespace ApiTransferTimeout {
void set(int ms);
int get();
} // namespace ApiTransferTimeout
