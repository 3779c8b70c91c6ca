/*
 * Program entry: answers the help and version options straight from argv, otherwise prepares the
 * embedded data and the fonts, creates the application object and leaves the rest to RunProgram,
 * whose result becomes the exit code.
 */
#include "abitron_version.h"
#include "gui/window/dataaside.h"
#include "gui/window/fontsaside.h"
#include "gui/window/program.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

namespace {

constexpr const char* kUsage = R"(Usage: abitron [--help] [--version] [Qt options]
Opens the window of Абитрон 2009, a simulator of one university's 2009 admission
competition. Without options the window starts with the built-in day of the campaign.

Options:
  --help, -h      print this text and exit
  --version       print the version and exit
  -platform NAME  and the other options of Qt applications (see the manual page)

The command line companion abitron-cli runs the same competition without a window.
)";

bool Named(int argc, char* argv[], const char* option) {
    // Starts past argv[0], the program's own name; the whole argument must match.
    for (int k = 1; k < argc; ++k)
        if (std::strcmp(argv[k], option) == 0)
            return true;
    return false;
}

} // namespace

int main(int argc, char* argv[]) {
    // Answered before the application object exists: no window, no display needed. "--help"
    // wins over "--version", as in abitron-cli.
    if (Named(argc, argv, "--help") || Named(argc, argv, "-h")) {
        std::fputs(kUsage, stdout);
        // Flushed here so that a failed write, as to a full disk, gives exit code 1.
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (Named(argc, argv, "--version")) {
        std::printf("abitron %s\n", kAbitronVersion);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    DecodeEmbeddedAside();
    TFontsAside fonts;
    QApplication app(argc, argv);
    // Finished before RunProgram, which sets the application font.
    fonts.Wait();
    return RunProgram(app);
}
