// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/window/AboutDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

#include "core/foundation/InterfaceTexts.h"
#include "core/foundation/StartUp.h"
#include "gui/support/QtText.h"
#include "gui/support/WindowTexts.h"

namespace tarvisk::gui {

namespace {

struct UsedLibrary {
    const char* Name;
    const char* Licence;  // an SPDX identifier
};

// What the window links, directly or through the core, and the compiler's runtime libraries; the
// libraries Qt itself bundles come under Qt's own licence notes.
constexpr UsedLibrary kUsedLibraries[] = {
    {"Qt 6", "LGPL-3.0-only"},
    {"pugixml", "MIT"},
    {"UTF8-CPP", "BSL-1.0"},
    {"libzip", "BSD-3-Clause"},
    {"libsquish", "MIT"},
    {"zlib", "Zlib"},
    {"GCC runtime (libstdc++, libgcc)", "GPL-3.0-or-later WITH GCC-exception-3.1"},
#ifdef Q_OS_WIN
    {"MinGW-w64 runtime (winpthreads)", "MIT AND BSD-3-Clause"},
#endif
};

// The Windows packages carry the licence texts in a folder beside the program; on Linux they are
// where the system keeps every package's.
QString LicenceFilesNote() {
#ifdef Q_OS_WIN
    return "<p>" + LangQ(WindowText::AboutLicenceFiles).toHtmlEscaped() + "</p>";
#else
    return {};
#endif
}

QString LibraryTable() {
    QString rows;
    for (const UsedLibrary& library : kUsedLibraries)
        rows += QString("<tr><td>%1</td><td>&nbsp;&nbsp;%2</td></tr>").arg(library.Name, library.Licence);
    return "<table>" + rows + "</table>";
}

}  // namespace

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("dlgAbout");
    setWindowTitle(LangQ(WindowText::AboutCaption));
    auto* text = new QLabel(this);
    text->setObjectName("lblAbout");
    text->setTextFormat(Qt::RichText);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text->setText(QString("<h2>Tarvisk</h2><p>%1 %2</p><p>%3<br>%4</p><p><b>%5</b></p>%6%7")
                      .arg(LangQ(WindowText::AboutVersion), ToQ(std::string(kProgramVersion)),
                           LangQ(WindowText::AboutLicence), LangQ(WindowText::AboutWarranty),
                           LangQ(WindowText::AboutLibraries), LibraryTable(), LicenceFilesNote()));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(buttons);
}

}  // namespace tarvisk::gui
