// The one way the tests start programs: fork and execve of an argument vector, so that no text a
// test passes is ever read by a shell.
#include "support/process.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

extern char** environ;

namespace process {
namespace {

std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

// A name without a slash, looked up on PATH as a shell would; found before the fork, where
// the search is free to allocate.
std::string resolve(const std::string& name)
{
    if (name.find('/') != std::string::npos)
        return name;
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "/usr/bin:/bin");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const std::string candidate = (dir.empty() ? "." : dir) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return name;
}

bool named(const char* entry, const std::string& name)
{
    return std::strncmp(entry, name.c_str(), name.size()) == 0 && entry[name.size()] == '=';
}

// Everything the child needs, made before the fork: after it, only calls that are safe in a
// child of a possibly threaded process.
struct Prepared {
    std::string path;
    std::vector<char*> argv;
    std::vector<char*> envp;
    bool drop = false;

    std::string sanitizer_options;  // ASAN_OPTIONS with the leak scan turned off, when it is

    Prepared(const std::vector<std::string>& args, const Options& options)
        : path(resolve(args.empty() ? std::string() : args[0])), drop(options.as_nobody && geteuid() == 0)
    {
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        std::vector<std::string> left_out = options.unset;
        for (const std::string& e : options.env) {
            envp.push_back(const_cast<char*>(e.c_str()));
            left_out.push_back(e.substr(0, e.find('=')));
        }
        // The options given, or else the inherited ones; a later detect_leaks overrides an
        // earlier one.
        if (!options.leak_check) {
            const auto given = std::find_if(options.env.begin(), options.env.end(),
                                            [](const std::string& e) { return named(e.c_str(), "ASAN_OPTIONS"); });
            const char* inherited = std::getenv("ASAN_OPTIONS");
            if (given != options.env.end())
                sanitizer_options = *given + ":detect_leaks=0";
            else if (inherited != nullptr)
                sanitizer_options = std::string("ASAN_OPTIONS=") + inherited + ":detect_leaks=0";
            if (!sanitizer_options.empty()) {
                envp.erase(std::remove_if(envp.begin(), envp.end(), [](const char* e) { return named(e, "ASAN_OPTIONS"); }),
                           envp.end());
                envp.insert(envp.begin(), sanitizer_options.data());
                left_out.emplace_back("ASAN_OPTIONS");
            }
        }
        for (char** e = environ; *e != nullptr; ++e) {
            bool keep = true;
            for (const std::string& name : left_out)
                keep = keep && !named(*e, name);
            if (keep)
                envp.push_back(*e);
        }
        envp.push_back(nullptr);
    }
};

// In the child: `fd` as `target`, the opened number itself closed again.
bool onto(int fd, int target)
{
    if (fd < 0)
        return false;
    if (fd == target)
        return true;
    const bool done = dup2(fd, target) == target;
    close(fd);
    return done;
}

// In the child: the user, the limits and the streams, then the program. The files are opened
// here, as the user the program runs as; a null path leaves that stream as inherited.
[[noreturn]] void exec_child(const Prepared& p, const Options& options, const char* out_path, int out_flags,
                             const char* err_path)
{
    if (p.drop && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
        _exit(126);
    signal(SIGXFSZ, SIG_DFL);
    if (options.file_size_limit != 0) {
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = options.file_size_limit;
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            _exit(126);
    }
    // Standard output is closed last, so that no file opened here takes its number.
    if (err_path != nullptr && !onto(open(err_path, O_WRONLY | O_CREAT | O_TRUNC, 0666), 2))
        _exit(126);
    if (!options.stdin_path.empty() && !onto(open(options.stdin_path.c_str(), O_RDONLY), 0))
        _exit(126);
    if (out_path != nullptr && !options.stdout_closed && !onto(open(out_path, out_flags, 0666), 1))
        _exit(126);
    if (options.stdout_closed)
        close(1);
    execve(p.path.c_str(), p.argv.data(), p.envp.data());
    _exit(127);
}

// A folder for the captured streams, removed at the end of the scope.
struct Capture {
    std::string path;
    Capture()
    {
        std::string name = (std::filesystem::temp_directory_path() / "process-XXXXXX").string();
        if (mkdtemp(name.data()) == nullptr)
            ADD_FAILURE() << "mkdtemp failed: " << std::strerror(errno);
        else
            path = name;
    }
    ~Capture()
    {
        std::error_code ec;
        if (!path.empty())
            std::filesystem::remove_all(path, ec);
    }
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
};

std::string shown(const std::vector<std::string>& argv)
{
    std::string text;
    for (const std::string& a : argv)
        text += (text.empty() ? "" : " ") + a.substr(0, 200);
    return text;
}

bool startable(const Prepared& p, const std::vector<std::string>& argv)
{
    if (!argv.empty() && access(p.path.c_str(), X_OK) == 0)
        return true;
    ADD_FAILURE() << "cannot start: " << shown(argv);
    return false;
}

}  // namespace

Result run(const std::vector<std::string>& argv, const Options& options)
{
    Result r;
    const Capture capture;
    if (capture.path.empty())
        return r;
    const bool to_file = !options.stdout_path.empty();
    const std::string out_path = to_file ? options.stdout_path : capture.path + "/out";
    // A device such as /dev/full must exist: the tests run as root, and creating the name would
    // leave a regular file in its place for every later program.
    const int create = out_path.rfind("/dev/", 0) == 0 ? 0 : O_CREAT;
    struct stat device {};
    if (create == 0 && (stat(out_path.c_str(), &device) != 0 || !S_ISCHR(device.st_mode))) {
        ADD_FAILURE() << out_path << " is not a device on this machine, and the test needs it";
        return r;
    }
    const int out_flags = O_WRONLY | create | (options.stdout_append ? O_APPEND : O_TRUNC);
    const std::string err_path = capture.path + "/err";
    const Prepared p(argv, options);
    if (!startable(p, argv))
        return r;
    if (p.drop)
        chmod(capture.path.c_str(), 0777);

    const pid_t pid = fork();
    if (pid < 0) {
        ADD_FAILURE() << "fork failed: " << std::strerror(errno);
        return r;
    }
    if (pid == 0)
        exec_child(p, options, out_path.c_str(), out_flags, err_path.c_str());
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) {
        ADD_FAILURE() << "waitpid failed: " << shown(argv);
        return r;
    }
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    if (!to_file && !options.stdout_closed)
        r.out = read_file(out_path);
    r.err = read_file(err_path);
    return r;
}

std::string output_of(const std::vector<std::string>& argv)
{
    const Result r = run(argv);
    if (r.status != 0)
        ADD_FAILURE() << "failed (status " << r.status << ", signal " << r.signal << "): " << shown(argv) << "\n"
                      << r.err;
    return r.out;
}

Started start(const std::vector<std::string>& argv, const Options& options)
{
    Started s;
    const Prepared p(argv, options);
    if (!startable(p, argv))
        return s;
    int pipefd[2];
    if (pipe2(pipefd, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "pipe failed: " << std::strerror(errno);
        return s;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        if (!onto(pipefd[1], 1))
            _exit(126);
        exec_child(p, options, nullptr, 0, nullptr);
    }
    close(pipefd[1]);
    if (pid < 0) {
        ADD_FAILURE() << "fork failed: " << std::strerror(errno);
        close(pipefd[0]);
        return s;
    }
    s.pid = pid;
    s.out_fd = pipefd[0];
    return s;
}

}  // namespace process
