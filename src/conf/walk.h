#pragma once
// For operations that look something up and then put the store back: the cursor together with
// the step count of the walk it stands in, so that the caller's walk goes on undisturbed, and
// the link flag.
#include "conf/store.h"

struct TWalkState {
    const TConfNode* Node = nullptr;
    int Steps = 0;
};

TWalkState SaveWalk();
void RestoreWalk(const TWalkState& state);

// Sets the link flag for the guard's lifetime and puts the caller's flag back at its end.
class TLinksGuard final {
public:
    explicit TLinksGuard(uint8_t flag) : Saved_(FollowLinks) { SetFollowLinks(flag); }
    ~TLinksGuard() { SetFollowLinks(Saved_); }
    TLinksGuard(const TLinksGuard&) = delete;
    TLinksGuard& operator=(const TLinksGuard&) = delete;

private:
    uint8_t Saved_;
};

// As TLinksGuard, and also puts the cursor (with its walk's step count) back: a lookup in the
// middle of the caller's walk.
class TWalkGuard final {
public:
    explicit TWalkGuard(uint8_t flag) : Walk_(SaveWalk()), Links_(flag) {}
    ~TWalkGuard() { RestoreWalk(Walk_); }
    TWalkGuard(const TWalkGuard&) = delete;
    TWalkGuard& operator=(const TWalkGuard&) = delete;

private:
    TWalkState Walk_;
    TLinksGuard Links_; // destroyed first: the flag goes back before the cursor, as it came
};
