// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/gamelink/LinkProcess.h"

#include <QTimer>
#include <cstdint>
#include <span>

#include "core/scanlink/GameStatus.h"
#include "core/scanlink/ScanLinkClient.h"
#include "gui/support/QtText.h"

namespace tarvisk::gui {

Q_LOGGING_CATEGORY(lcLink, "tarvisk.link", QtWarningMsg)

LinkProcess::LinkProcess(ScanLinkClient& client, Planner planner, QObject* parent)
    : QObject(parent), client_(client), planner_(std::move(planner)), process_(new QProcess(this)),
      restart_(new QTimer(this)) {
    restart_->setSingleShot(true);
    connect(restart_, &QTimer::timeout, this, &LinkProcess::Launch);
    // Its error output is Wine's and the link's own chatter, of no use to the player.
    process_->setStandardErrorFile(QProcess::nullDevice());
    connect(process_, &QProcess::started, this, [this] {
        lastProblem_.clear();
        client_.LinkStarted();
    });
    connect(process_, &QProcess::readyReadStandardOutput, this, [this] {
        const QByteArray bytes = process_->readAllStandardOutput();
        client_.Feed(std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()), bytes.size()));
    });
    connect(process_, &QProcess::finished, this, &LinkProcess::OnFinished);
    connect(process_, &QProcess::errorOccurred, this, &LinkProcess::OnError);
}

LinkProcess::~LinkProcess() {
    restart_->stop();
    process_->disconnect(this);
    if (process_->state() == QProcess::NotRunning) return;
    // The link ends when its input ends; one that does not is ended.
    process_->closeWriteChannel();
    if (!process_->waitForFinished(QuitWaitMs)) {
        process_->kill();
        process_->waitForFinished(QuitWaitMs);
    }
}

void LinkProcess::Start() {
    if (!Running() && !RestartPending()) Launch();
}

bool LinkProcess::Running() const { return process_->state() != QProcess::NotRunning; }

bool LinkProcess::RestartPending() const { return restart_->isActive(); }

void LinkProcess::Write(const std::string& line) {
    if (process_->state() == QProcess::Running) process_->write(line.data(), static_cast<qint64>(line.size()));
}

void LinkProcess::Kill() { process_->kill(); }

void LinkProcess::Launch() {
    const LinkLaunch launch = planner_();
    if (!launch.Usable()) return Unavailable(launch.Kind, launch.Problem);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : launch.Environment) environment.insert(ToQ(name), ToQ(value));
    QStringList arguments;
    for (const std::string& argument : launch.Arguments) arguments << ToQ(argument);
    process_->setProcessEnvironment(environment);
    // A program and its arguments, never a command line: nothing in them is interpreted.
    process_->setProgram(ToQ(launch.Program));
    process_->setArguments(arguments);
    process_->start(QIODevice::ReadWrite);
}

void LinkProcess::Unavailable(LinkProblem kind, const std::string& details) {
    // The player reads the kind in words; the paths and names behind it go to the log.
    qCInfo(lcLink) << ToQ(details);
    // Said once: a retry that finds the same obstacle leaves the status line to what came since.
    if (details != lastProblem_) client_.LinkUnavailable(LinkProblemText(kind));
    lastProblem_ = details;
    restart_->start(UnavailableRetry);
}

void LinkProcess::OnFinished(int exitCode, QProcess::ExitStatus status) {
    restart_->start(client_.LinkEnded(LinkEndText(status == QProcess::CrashExit, exitCode)));
}

void LinkProcess::OnError(QProcess::ProcessError error) {
    // A process that ran reports its end through OnFinished; only one that never ran comes here.
    if (error == QProcess::FailedToStart)
        Unavailable(LinkProblem::NotStarted, FromQ(process_->program() + ": " + process_->errorString()));
}

}  // namespace tarvisk::gui
