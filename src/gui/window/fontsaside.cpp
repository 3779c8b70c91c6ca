#include "gui/window/fontsaside.h"

#include <fontconfig/fontconfig.h>

// Qt finds the configuration read when it first asks for a font; fontconfig reads it once,
// whichever thread asks first.
TFontsAside::TFontsAside() : Reader_([] { FcInit(); }) {}

TFontsAside::~TFontsAside() {
    Wait();
}

void TFontsAside::Wait() {
    if (Reader_.joinable())
        Reader_.join();
}
