#pragma once
// The shared recording prompts, with its boxes comparable by text and caption in the tables here.
#include "support/recording_prompts.h"

namespace alt::testing {
inline bool operator==(const RecordedMessage& a, const RecordedMessage& b) {
    return a.text == b.text && a.caption == b.caption && a.buttons == b.buttons;
}
} // namespace alt::testing

namespace alt::test {
using ShownMessage = alt::testing::RecordedMessage;
using ConfigPrompts = alt::testing::RecordingPrompts;
} // namespace alt::test
