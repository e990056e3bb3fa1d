// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/scanlink/GameStatus.h"

#include "core/foundation/InterfaceTexts.h"
#include "core/foundation/Text.h"
#include "protocol/GameVersion.h"

namespace tarvisk {

namespace {

constexpr std::string_view Marks = "|\\-/|\\-/";

}  // namespace

char ActivityMark(int spinnerPos) { return Marks[static_cast<std::size_t>(spinnerPos) % Marks.size()]; }

int NextSpinnerPos(int spinnerPos) { return spinnerPos >= kSpinnerPositions - 1 ? 0 : spinnerPos + 1; }

std::string GameVersionText(std::int32_t gameVersion) {
    if (gameVersion == scan::KnownGameVersion)
        return LangText(itext::VersionWord) + " " + std::string(scan::KnownGameVersionText);
    return LangText(itext::UnknownVersionWord);
}

std::string GameStatusText(int spinnerPos, std::uint32_t processId, std::int32_t gameVersion, bool heroScanFailed) {
    std::string text = std::string(" ") + ActivityMark(spinnerPos) + " " + LangText(itext::LookingForGame) + " ... ";
    if (processId == 0) return text + LangText(itext::GameNotRunning);
    text += LangText(itext::GameFound) + " " + GameVersionText(gameVersion) + ". ";
    return text + LangText(heroScanFailed ? itext::HeroesNotFound : itext::GameConnected);
}

std::string ServedStatusText(std::int32_t gameVersion) {
    std::string text = LangText(itext::DataReceived);
    if (gameVersion == scan::UnknownGameVersion) text += ". " + LangText(itext::UnknownGameVersion);
    return text;
}

std::string LinkStoppedText(std::string_view reason, std::chrono::milliseconds restartIn) {
    const auto seconds = std::chrono::ceil<std::chrono::seconds>(restartIn).count();
    return LangText(itext::LinkStopped) + ": " + std::string(reason) + ". " +
           ReplaceAll(LangText(itext::LinkRestarting), "<Seconds>", std::to_string(seconds));
}

std::string LinkOffText(std::string_view reason) { return LangText(itext::LinkOff) + ": " + std::string(reason); }

std::string LinkProblemText(LinkProblem problem) {
    switch (problem) {
        case LinkProblem::None: return {};
        case LinkProblem::NotInstalled: return LangText(itext::LinkNotInstalled);
        case LinkProblem::BadPrefix: return LangText(itext::LinkBadPrefix);
        case LinkProblem::BadWineCommand: return LangText(itext::LinkBadWineCommand);
        case LinkProblem::NoGame: return LangText(itext::LinkNoGame);
        case LinkProblem::NoWine: return LangText(itext::LinkNoWine);
        case LinkProblem::NotStarted: return LangText(itext::LinkNotStarted);
    }
    return {};
}

std::string LinkEndText(bool crashed, int exitCode) {
    if (crashed) return LangText(itext::LinkCrashed);
    return ReplaceAll(LangText(itext::LinkExitCode), "<Code>", std::to_string(exitCode));
}

}  // namespace tarvisk
