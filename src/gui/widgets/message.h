#pragma once
// The one way the program shows a message: a modal box with one OK button.
#include <functional>
#include <string>

// Shows the Windows-1251 text and returns when the user has closed the box.
void ShowMessage(const std::string& text);

// Replaces the box by a handler (tests record the texts instead of blocking on a dialog).
// An empty handler restores the box. Returns the handler that was set before.
using TMessageHook = std::function<void(const std::string& text)>;
TMessageHook SetMessageHook(TMessageHook hook);
