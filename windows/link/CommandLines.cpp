// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/link/CommandLines.h"

#include <string>

namespace tarvisk::link {

void CommandLines::Line(std::string_view line) {
    if (const auto command = scan::ParseLinkCommand(line)) post_(*command);
    else frames_->Emit(scan::TextFrame(scan::LinkFrameType::Notice, "Unknown command: " + std::string(line)));
}

}  // namespace tarvisk::link
