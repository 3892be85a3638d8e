#pragma once
// Files written over from their start and cut to their new length when they
// close. A program stopped by a signal before then would leave the old
// file's tail behind its new lines; the signals that stop a program cut
// these files first, so that a stopped run leaves only new lines, as one
// that emptied its files first would.

namespace chow {

/// Enlists the descriptor of a file being written over. False when no room
/// is left: the file must then be emptied before it is written.
bool enlist_rewritten_file(int descriptor);
/// Takes the descriptor off the list; before it is closed, so that a
/// descriptor number used again is never cut.
void dismiss_rewritten_file(int descriptor);
/// Cuts every enlisted file at its descriptor's position: after what the
/// program has written into it so far. Safe in a signal handler.
void cut_rewritten_files();

}  // namespace chow
