// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the link does with the lines of its standard input, apart from reading them: a command goes
// to the link's window, anything else is answered with a Notice frame. The lines are read on a
// thread that may outlive the link's window and its main (input keeps coming after "quit"), so
// the frame output is shared with main rather than borrowed from it.

#include <functional>
#include <memory>
#include <string_view>
#include <utility>

#include "protocol/LinkFrames.h"
#include "windows/link/GamePlatform.h"

namespace tarvisk::link {

class CommandLines {
public:
    using Post = std::function<void(scan::LinkCommand)>;

    CommandLines(Post post, std::shared_ptr<FrameSink> frames) : post_(std::move(post)), frames_(std::move(frames)) {}

    void Line(std::string_view line);
    // The input has ended: the link quits, so it never outlives the window that started it.
    void End() { post_(scan::LinkCommand::Quit); }

private:
    Post post_;
    std::shared_ptr<FrameSink> frames_;
};

}  // namespace tarvisk::link
