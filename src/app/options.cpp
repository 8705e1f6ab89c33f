// --help and --version of the window program.
#include "app/options.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "model/n_rule.h"

namespace {

// The help, its n rule and directions the model's own.
std::string usage()
{
    const int d = model::n_decimals;
    char keys[512];
    // Each %.*f takes two arguments, the precision d as an int and then the value, so the argument
    // list must follow the format pair by pair. Text beyond 511 characters would be cut off.
    std::snprintf(keys, sizeof keys,
                  "  Up, Right, +       increase n by %.*f (up to %.*f; it starts at %.*f)\n"
                  "  Down, Left, -      decrease n by %.*f (down to %.*f)\n"
                  "  %d                  light from %s\n"
                  "  %d                  light from the %s (total internal reflection)\n",
                  d, model::n_step, d, model::n_highest, d, model::n_start, d, model::n_step, d, model::n_lowest,
                  model::direction_from_air, model::direction_text(model::direction_from_air),
                  model::direction_from_medium, model::direction_text(model::direction_from_medium));
    return std::string("Usage: reflectance [GLUT options]\n"
                       "Opens a window charting the reflectance of light at a plane boundary between air and a\n"
                       "medium of index of refraction n, against the angle of incidence (Fresnel equations).\n"
                       "  -h, --help         prints this help\n"
                       "  --version          prints the program's version\n"
                       "GLUT's options are accepted, such as:\n"
                       "  -geometry WxH+X+Y  size and place of the window (800x600+100+100)\n"
                       "  -display NAME      the X display to open instead of $DISPLAY\n"
                       "Keys:\n") +
           keys + "  Escape, q, Q       quit\n";
}

// Returns the exit status that main passes on; `what` only names the text in the error message.
int answer(const char* text, const char* what)
{
    // Standard output may be buffered, so fputs can succeed before anything is written; the flush
    // brings a failure such as a full disk to light here, while the status can still be 1.
    if (std::fputs(text, stdout) >= 0 && std::fflush(stdout) == 0)
        return 0;
    std::fprintf(stderr, "reflectance: cannot write the %s to standard output\n", what);
    return 1;
}

bool is(const char* arg, const char* option)
{
    return std::strcmp(arg, option) == 0;
}

}  // namespace

// The first own option found wins: `--version --help` prints the version alone. Other arguments
// are passed over.
int answer_own_options(int argc, char** argv)
{
    for (int k = 1; k < argc; ++k) {
        // Steps over the option's value: with `-display --help`, k goes from 1 to 2 here and to 3
        // in the loop, which ends it. A trailing `-display` ends it too.
        if (is(argv[k], "-display") || is(argv[k], "-geometry"))
            ++k;
        else if (is(argv[k], "--help") || is(argv[k], "-h"))
            return answer(usage().c_str(), "help");
        else if (is(argv[k], "--version"))
            return answer("reflectance " REFLECTANCE_VERSION "\n", "version");
    }
    return -1;
}
