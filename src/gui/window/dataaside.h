#pragma once
// The built-in day decoded on another thread while the application connects to the display,
// and taken by the window when it first loads it.
#include "data/loader.h"

// Starts decoding the embedded dataset; a second call does nothing until it has been taken.
void DecodeEmbeddedAside();
// The embedded dataset decoded: the one decoded aside (waited for), else decoded now.
TDecodedData EmbeddedData();
