// Starting programs from the tests: an argument vector straight to execve, never a shell, with
// standard output and error caught, redirected or closed, and the environment and limits set.
#pragma once

#include <string>
#include <vector>

namespace process {

struct Result {
    int status = -1;  // exit status, or -1 if it ended by a signal or did not start
    int signal = 0;   // the signal that ended it, if one did
    std::string out;  // standard output (empty when it went to `stdout_path` or was closed)
    std::string err;  // standard error
};

struct Options {
    std::string stdout_path;     // standard output goes here instead of into Result::out
    bool stdout_append = false;  // opened as a shell's >> would, without truncating
    bool stdout_closed = false;  // started with standard output closed, as by a shell's >&-
    std::string stdin_path;      // standard input comes from this file (default: as inherited)
    // NAME=value entries that take the place of inherited ones of the same name, and names
    // left out of the inherited environment.
    std::vector<std::string> env;
    std::vector<std::string> unset;
    bool as_nobody = false;  // run as user and group 65534 (when the tests run as root)
    // The most bytes it may write to one file (RLIMIT_FSIZE), or 0 for no limit. The program
    // starts with SIGXFSZ at its default, as from a shell, which ends a process writing beyond.
    unsigned long file_size_limit = 0;
    // Under the sanitizers (ASAN_OPTIONS set), LeakSanitizer's scan of the heap at the program's
    // exit: off unless asked for. It costs a run that draws with Mesa about half a second, more
    // than the rest of the run; tests that end each path of a program ask for it.
    bool leak_check = false;
};

// Runs argv[0] (a path, or a name looked up on PATH) with the rest as its arguments and waits
// for it. Fails the current test if it cannot be started.
Result run(const std::vector<std::string>& argv, const Options& options = {});

// As run, but fails the current test unless the program ends with status 0, and returns its
// standard output.
std::string output_of(const std::vector<std::string>& argv);

// A program left running with its standard output on a pipe, standard error inherited.
struct Started {
    int pid = -1;     // -1 if it did not start
    int out_fd = -1;  // the pipe's reading end, for the caller to read and close
};
Started start(const std::vector<std::string>& argv, const Options& options = {});

}  // namespace process
