#include "abitron_version.h"
#include "gui/window/program.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[]) {
    // Answered before the application object exists: no window, no display needed.
    for (int k = 1; k < argc; ++k)
        if (std::strcmp(argv[k], "--version") == 0) {
            std::printf("abitron %s\n", kAbitronVersion);
            return std::fflush(stdout) == 0 ? 0 : 1;
        }
    QApplication app(argc, argv);
    return RunProgram(app);
}
