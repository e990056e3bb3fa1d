// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ErrorReports.h"

#include <QMessageBox>
#include <cstdio>
#include <cstdlib>

#include "foundation/Errors.h"
#include "support/UserPrompts.h"

namespace tarvisk::gui {

namespace {

const QString kErrorCaption = QStringLiteral("Error");

FatalHandler& Handler() {
    static FatalHandler handler;
    return handler;
}

}  // namespace

void SetFatalHandler(FatalHandler handler) { Handler() = std::move(handler); }

void EndWithFatalError(const QString& text) {
    if (Handler()) {
        Handler()(text);
        return;
    }
    QMessageBox::critical(nullptr, kErrorCaption, text);
    // At once, as a fatal error must: nothing is saved and no window closes in order.
    std::fflush(nullptr);
    std::_Exit(EXIT_FAILURE);
}

void ReportError(UserPrompts& prompts, QWidget* parent, std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const FatalError& fatal) {
        EndWithFatalError(QString::fromStdString(fatal.what()));
    } catch (...) {
        prompts.Error(parent, kErrorCaption, ErrorText(std::current_exception()));
    }
}

QString ErrorText(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& known) {
        return QString::fromStdString(known.what());
    } catch (...) {
        // Not one of ours nor the library's: the player still learns that the work failed.
        return QStringLiteral("The work ended with an error of an unknown kind");
    }
}

}  // namespace tarvisk::gui
