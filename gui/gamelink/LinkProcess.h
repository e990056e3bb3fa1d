// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game link process as the window runs it: one QProcess, started from a launch plan (the link
// itself on Windows, the game's Wine on Linux), its output handed to the client in the pieces it
// arrives in, restarted after the delay the client asks for when it ends, and told to end (its
// input closed) when the window goes. When no link can be started (no Wine game yet, no link
// program), the plan is made again every few seconds: the game may start later.

#include <QLoggingCategory>
#include <QObject>
#include <QProcess>
#include <chrono>
#include <functional>
#include <string>

#include "core/scanlink/LinkLaunch.h"

class QTimer;

namespace tarvisk {
class ScanLinkClient;
}

namespace tarvisk::gui {

// What the link refused or could not do: QT_LOGGING_RULES="tarvisk.link.info=true" shows it.
Q_DECLARE_LOGGING_CATEGORY(lcLink)

class LinkProcess : public QObject {
    Q_OBJECT
public:
    using Planner = std::function<LinkLaunch()>;

    // How long before a link that could not be started is planned again.
    static constexpr std::chrono::milliseconds UnavailableRetry{5000};
    // How long the link has to end by itself once its input is closed.
    static constexpr int QuitWaitMs = 3000;

    LinkProcess(ScanLinkClient& client, Planner planner, QObject* parent);
    ~LinkProcess() override;

    // Starts the link unless it runs or waits to be started again.
    void Start();
    // A command line to the link's input.
    void Write(const std::string& line);
    // Ends the link at once (it wrote garbage); the client hears of its end as of any other.
    void Kill();

    bool Running() const;
    // Whether a start is due (after a back-off or a failed plan).
    bool RestartPending() const;

private:
    void Launch();
    void Unavailable(LinkProblem kind, const std::string& details);
    void OnFinished(int exitCode, QProcess::ExitStatus status);
    void OnError(QProcess::ProcessError error);

    ScanLinkClient& client_;
    Planner planner_;
    QProcess* process_;
    QTimer* restart_;
    std::string lastProblem_;  // what kept the link from running when it was last planned
};

}  // namespace tarvisk::gui
