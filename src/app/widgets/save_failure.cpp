/*
 * Clears the noted write failure before a save, then shows the refusal with that cause.
 */
#include "widgets/save_failure.h"

#include "common/io_failure.h"
#include "widgets/prompter.h"

namespace bw::app {

void beginSave() {
    bw::clearIoFailure();
}

void showSaveFailure(Prompter& prompter, const bw::Message& refusal) {
    prompter.show(bw::withIoFailure(refusal));
}

} // namespace bw::app
