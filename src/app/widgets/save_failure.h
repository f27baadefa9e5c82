// How a window reports a save that could not write its files: the window's own
// refusal with the cause a writer noted (a full disk, the system's error with the
// file's name) under it. The window stays open with what the user typed, so that OK
// can be pressed again once the cause is put right.
#pragma once
#include "common/message.h"

namespace bw::app {

class Prompter;

// Before a window's save: forgets the cause of an earlier failure.
void beginSave();
// Shows refusal, with the cause noted since beginSave when there is one.
void showSaveFailure(Prompter& prompter, const bw::Message& refusal);

} // namespace bw::app
