// Every game test starts and ends with a fresh process state, through the same reset the game's own
// fixtures use, so that no test inherits another's selection, counters, handles or event handlers and
// no fixture resets a value by hand.
#include <gtest/gtest.h>

#include "game/content/presentation.h"
#include "game/state/run_state.h"

namespace {

// A game started headless sets the process's presentation too (nothing drawn or heard): every test
// starts again with everything made, as a process does.
void freshProcess() {
    game::resetProcessState();
    game::content::setPresentation({});
}

class FreshProcessState : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { freshProcess(); }
    void OnTestEnd(const ::testing::TestInfo&) override { freshProcess(); }
};

const bool registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshProcessState);  // owned by gtest
    return true;
}();

}  // namespace
