// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The plugin's log files: "Tarvisk.log" for the outcome of each place search, "Debug.log" for the
// scan trace. Governed by a switch that is off in the delivered build; while it is off nothing is
// composed or written. The first file error turns logging off for the rest of the process.

#include <string>

namespace tarvisk::plugin {

// Where log lines go: the platform appends a line to a file of the log folder (and tells the
// player once when it cannot).
class LogFiles {
public:
    virtual ~LogFiles() = default;
    // Appends `text` and a line break; false on any file error.
    virtual bool Append(const std::string& fileName, const std::string& text) = 0;
};

inline constexpr const char* SearchLogFile = "Tarvisk.log";
inline constexpr const char* TraceLogFile = "Debug.log";

class PluginLog {
public:
    PluginLog(LogFiles* files, bool on) : files_(files), on_(on && files != nullptr) {}

    bool On() const { return on_; }
    void Log(const std::string& fileName, const std::string& text);
    void Trace(const std::string& text) { Log(TraceLogFile, text); }

private:
    LogFiles* files_;
    bool on_;
};

}  // namespace tarvisk::plugin
