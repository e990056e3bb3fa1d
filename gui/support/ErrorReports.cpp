// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/support/ErrorReports.h"

#include <QMessageBox>
#include <cstdio>
#include <cstdlib>

#include "core/foundation/Errors.h"
#include "core/foundation/InterfaceTexts.h"
#include "gui/support/ErrorTexts.h"
#include "gui/support/QtText.h"
#include "gui/support/UserPrompts.h"
#include "gui/support/WindowTexts.h"

namespace tarvisk::gui {

namespace {

// The caption of the fatal box, which comes before or without the interface texts.
const QString kFatalCaption = QStringLiteral("Error");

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
    QMessageBox::critical(nullptr, kFatalCaption, text);
    // At once, as a fatal error must: nothing is saved and no window closes in order.
    std::fflush(nullptr);
    std::_Exit(EXIT_FAILURE);
}

void ReportError(UserPrompts& prompts, QWidget* parent, std::exception_ptr error, const QString& lead) {
    try {
        std::rethrow_exception(error);
    } catch (const FatalError& fatal) {
        EndWithFatalError(QString::fromStdString(fatal.what()));
    } catch (...) {
        const QString text = ErrorText(std::current_exception());
        prompts.Error(parent, LangQ(WindowText::ErrorCaption), lead.isEmpty() ? text : lead + ":\n" + text);
    }
}

QString ErrorText(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const TarviskError& ours) {
        return NoteText(ours.Note());
    } catch (const std::exception& known) {
        return QString::fromStdString(known.what());
    } catch (...) {
        // Not one of ours nor the library's: the player still learns that the work failed.
        return LangQ(WindowText::UnknownError);
    }
}

}  // namespace tarvisk::gui
