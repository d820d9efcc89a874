#pragma once

// True when the messages of this rank end on a terminal a person watches:
// its standard error is one, or (under mpirun, which passes the ranks'
// standard error on through a pipe) the standard error of the process that
// started it is.
bool MessagesReachTerminal();
