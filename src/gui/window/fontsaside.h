#pragma once
// The system's font configuration read on another thread: it takes a few milliseconds that the
// application object's connection to the display hides. Wait before the first font is chosen.
#include <thread>

class TFontsAside final {
public:
    TFontsAside();
    ~TFontsAside();
    TFontsAside(const TFontsAside&) = delete;
    TFontsAside& operator=(const TFontsAside&) = delete;

    // Returns once the configuration is read.
    void Wait();

private:
    std::thread Reader_;
};
