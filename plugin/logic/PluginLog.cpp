// SPDX-License-Identifier: GPL-3.0-or-later
#include "plugin/logic/PluginLog.h"

namespace tarvisk::plugin {

void PluginLog::Log(const std::string& fileName, const std::string& text) {
    if (on_ && !files_->Append(fileName, text)) on_ = false;
}

}  // namespace tarvisk::plugin
