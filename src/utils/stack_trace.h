#pragma once

#include <QString>

/*
 * The calling thread's stack as text, one frame a line, for diagnostics that
 * ask for where a failure was caught. Frames are named as the platform's
 * symbol table knows them; an empty text where the platform cannot tell.
 */
namespace StackTrace {

// Leaves out the innermost `skip` frames besides this function's own.
QString current(int skip = 0);

} // namespace StackTrace
