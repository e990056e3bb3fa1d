// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/window/WindowPlacement.h"

#include <QEvent>
#include <QMainWindow>
#include <QSplitter>
#include <algorithm>

#include "core/foundation/Settings.h"
#include "core/foundation/UserIniFile.h"
#include "gui/support/QtText.h"

namespace tarvisk::gui {

namespace {

constexpr const char* kSection = "Window";
constexpr const char* kSplitterPrefix = "Splitter.";

QByteArray FromBase64(const std::string& text) {
    auto decoded =
        QByteArray::fromBase64Encoding(QByteArray::fromStdString(text), QByteArray::AbortOnBase64DecodingErrors);
    return decoded ? *decoded : QByteArray();
}

}  // namespace

WindowPlacement ReadWindowPlacement(const std::filesystem::path& settingsFile) {
    WindowPlacement placement;
    const UserIni ini = ReadUserIni(settingsFile, kSettingsKind);
    const IniFile& file = ini.File;
    if (!file.SectionExists(kSection)) return placement;
    const QRect geometry(file.ReadInteger(kSection, "Left", 0), file.ReadInteger(kSection, "Top", 0),
                         file.ReadInteger(kSection, "Width", 0), file.ReadInteger(kSection, "Height", 0));
    if (geometry.width() > 0 && geometry.height() > 0) placement.Geometry = geometry;
    placement.Maximized = file.ReadInteger(kSection, "Maximized", 0) != 0;
    placement.Page = std::max(0, file.ReadInteger(kSection, "Page", 0));
    for (const std::string& key : file.Keys(kSection)) {
        if (!key.starts_with(kSplitterPrefix)) continue;
        QByteArray state = FromBase64(file.ReadString(kSection, key, ""));
        if (!state.isEmpty()) placement.Splitters[ToQ(key.substr(std::string_view(kSplitterPrefix).size()))] = state;
    }
    return placement;
}

void WriteWindowPlacement(const std::filesystem::path& settingsFile, const WindowPlacement& placement) {
    IniFile file = UserIniForWrite(settingsFile, kSettingsKind);
    file.EraseSection(kSection);
    const QRect& g = placement.Geometry;
    file.WriteInteger(kSection, "Left", g.x());
    file.WriteInteger(kSection, "Top", g.y());
    file.WriteInteger(kSection, "Width", g.width());
    file.WriteInteger(kSection, "Height", g.height());
    file.WriteInteger(kSection, "Maximized", placement.Maximized ? 1 : 0);
    file.WriteInteger(kSection, "Page", placement.Page);
    for (const auto& [name, state] : placement.Splitters)
        file.WriteString(kSection, kSplitterPrefix + name.toStdString(), state.toBase64().toStdString());
    file.Save();
}

QRect FitWithin(const QRect& wanted, const QRect& available, const QMargins& frame) {
    const QRect framed = wanted.marginsAdded(frame);
    QRect fitted(framed.topLeft(), framed.size().boundedTo(available.size()));
    fitted.moveLeft(std::clamp(fitted.left(), available.left(), available.right() - fitted.width() + 1));
    fitted.moveTop(std::clamp(fitted.top(), available.top(), available.bottom() - fitted.height() + 1));
    return fitted.marginsRemoved(frame);
}

WindowPlacement PlacementOf(const QMainWindow& window, int page) {
    WindowPlacement placement;
    placement.Geometry = window.normalGeometry();
    placement.Maximized = window.isMaximized();
    placement.Page = page;
    for (const QSplitter* splitter : window.findChildren<QSplitter*>())
        if (!splitter->objectName().isEmpty()) placement.Splitters[splitter->objectName()] = splitter->saveState();
    return placement;
}

namespace {

// Gives a splitter its kept state once it is shown at a size: a splitter restored before (the
// window not laid out yet, or its page not shown) would spread the kept sizes over the small size
// it has then, and keep that spread when it grows.
class KeptSplitterState : public QObject {
public:
    KeptSplitterState(QSplitter& splitter, QByteArray state) : QObject(&splitter), state_(std::move(state)) {
        splitter.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* splitter = static_cast<QSplitter*>(watched);
        if (event->type() == QEvent::Resize && splitter->isVisible()) {
            splitter->removeEventFilter(this);
            splitter->restoreState(state_);
            deleteLater();
        }
        return false;
    }

private:
    QByteArray state_;
};

}  // namespace

void RestoreSplitters(QMainWindow& window, const WindowPlacement& placement) {
    for (QSplitter* splitter : window.findChildren<QSplitter*>()) {
        auto kept = placement.Splitters.find(splitter->objectName());
        if (kept != placement.Splitters.end()) new KeptSplitterState(*splitter, kept->second);
    }
}

}  // namespace tarvisk::gui
