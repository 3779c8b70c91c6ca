#pragma once
// For operations that look something up and then put the cursor back: the cursor together with
// the step count of the walk it stands in, so that the caller's walk goes on undisturbed.
#include "conf/store.h"

struct TWalkState {
    const TConfNode* Node = nullptr;
    int Steps = 0;
};

TWalkState SaveWalk();
void RestoreWalk(const TWalkState& state);
