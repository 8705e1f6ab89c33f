// The program's own options, --help (-h) and --version, answered before GLUT opens a display.
#pragma once

// If the command line asks for --help, -h or --version, writes the answer to standard output and
// returns the exit status: 0, or 1 when standard output cannot be written. Otherwise returns -1
// and the whole command line is GLUT's. The values of GLUT's -display and -geometry are not
// options, so `-display --help` still names a display.
int answer_own_options(int argc, char** argv);
