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
    } catch (const std::exception& other) {
        prompts.Error(parent, kErrorCaption, QString::fromStdString(other.what()));
    }
}

}  // namespace tarvisk::gui
