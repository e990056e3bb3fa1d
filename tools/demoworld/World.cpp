// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/demoworld/World.h"

#include <fstream>
#include <stdexcept>
#include <vector>

#include <utf8cpp/utf8.h>

#include "core/foundation/Platform.h"

namespace demoworld {

namespace fs = std::filesystem;

namespace {

std::string Backslashed(std::string text) {
    for (char& c : text)
        if (c == '/') c = '\\';
    return text;
}

// Leaves a file that already holds exactly these bytes alone: a rebuild then touches nothing,
// which keeps it fast on a busy disk.
void WriteBytes(const fs::path& path, std::string_view bytes) {
    std::error_code ec;
    if (fs::file_size(path, ec) == bytes.size() && !ec) {
        std::ifstream old(path, std::ios::binary);
        std::string content(bytes.size(), '\0');
        if (old.read(content.data(), static_cast<std::streamsize>(content.size())) && content == bytes) return;
    }
    fs::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file) throw std::runtime_error("cannot write " + tarvisk::Utf8FromPath(path));
}

}  // namespace

std::string TextFileBytes(std::string_view utf8Text) {
    std::vector<char16_t> units;
    utf8::utf8to16(utf8Text.begin(), utf8Text.end(), std::back_inserter(units));
    std::string bytes = "\xFF\xFE";
    for (char16_t u : units) {
        bytes.push_back(static_cast<char>(u & 0xFF));
        bytes.push_back(static_cast<char>(u >> 8));
    }
    return bytes;
}

std::string PictureFileOf(std::string_view reference) {
    const size_t hash = reference.find('#');
    if (hash == std::string_view::npos) return std::string(reference);
    std::string name(reference.substr(0, hash));
    const size_t dot = name.rfind('.');
    const bool hasExtension = dot != std::string::npos && name.find_first_of("\\:", dot) == std::string::npos;
    if (!hasExtension) {
        name += ".bmp";
    } else {
        const std::string extension = name.substr(dot);
        if (extension != ".bmp") name = name.substr(0, name.find(extension)) + ".bmp";
    }
    return Backslashed(name);
}

std::string TextFileOf(std::string_view reference) {
    return Backslashed(std::string(reference.substr(0, reference.find('#'))));
}

std::string TextureRef(std::string_view gamePathWithoutExtension) {
    return std::string(gamePathWithoutExtension) + ".(Texture).xdb#xpointer(/Texture)";
}

std::string TextRef(std::string_view gamePathWithoutExtension) {
    return std::string(gamePathWithoutExtension) + ".txt";
}

std::string WithLowerFirstFolder(std::string_view reference) {
    std::string result(reference);
    for (size_t i = 1; i < result.size() && result[i] != '/'; ++i)
        if (result[i] >= 'A' && result[i] <= 'Z') result[i] = static_cast<char>(result[i] - 'A' + 'a');
    return result;
}

WorldWriter::WorldWriter(fs::path programFolder, GameInstall* game) : root_(std::move(programFolder)), game_(game) {}

fs::path WorldWriter::Below(const fs::path& base, std::string_view path) const {
    fs::path result = base;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find_first_of("\\/", start);
        if (end == std::string_view::npos) end = path.size();
        if (end > start) result /= tarvisk::PathFromUtf8(path.substr(start, end - start));
        start = end + 1;
    }
    return result;
}

void WorldWriter::Picture(std::string_view backslashPath, const Canvas& canvas) {
    WriteBytes(Below(CommonFolder(), backslashPath), tarvisk::EncodeBmp(canvas.Image()));
    ++files_;
}

void WorldWriter::PictureOf(std::string_view reference, const Canvas& canvas) {
    Picture(PictureFileOf(reference), canvas);
    if (game_) game_->Picture(reference.substr(0, reference.find('#')), canvas.Image());
}

void WorldWriter::PictureIn(std::string_view gameFolder, std::string_view reference, const Canvas& canvas) {
    Picture(TextFileOf(gameFolder) + "\\" + PictureFileOf(reference), canvas);
    if (game_)
        game_->Picture(std::string(gameFolder) + "/" + std::string(reference.substr(0, reference.find('#'))),
                       canvas.Image());
}

void WorldWriter::DesignPicture(std::string_view backslashPath, const Canvas& canvas) {
    Picture(backslashPath, canvas);
}

void WorldWriter::Text(std::string_view backslashPath, const Tri& text) {
    const std::array<const std::string*, 3> byLanguage = {&text.en, &text.ru, &text.de};
    for (size_t k = 0; k < kLanguageFolders.size(); ++k) {
        const fs::path folder = root_ / "Local" / tarvisk::PathFromUtf8(kLanguageFolders[k]);
        WriteBytes(Below(folder, backslashPath), TextFileBytes(*byLanguage[k]));
        ++files_;
    }
}

void WorldWriter::TextOf(std::string_view reference, const Tri& text) {
    Text(TextFileOf(reference), text);
    if (game_) game_->TextFile(reference.substr(0, reference.find('#')), TextFileBytes(text.en));
}

void WorldWriter::TextIn(std::string_view gameFolder, std::string_view fileName, const Tri& text) {
    Text(TextFileOf(gameFolder) + "\\" + std::string(fileName), text);
    if (game_) game_->TextFile(std::string(gameFolder) + "/" + std::string(fileName), TextFileBytes(text.en));
}

void WorldWriter::File(std::string_view relativePath, std::string_view bytes) {
    WriteBytes(Below(root_, relativePath), bytes);
    ++files_;
}

void WorldWriter::Xml(std::string_view gamePath, const pugi::xml_document& document) {
    const std::string bytes = XmlBytes(document);
    WriteBytes(Below(CommonFolder(), TextFileOf(gamePath)), bytes);
    ++files_;
    if (game_) game_->DataFile(gamePath, bytes);
}

void WorldWriter::Database(std::string_view name, const pugi::xml_document& document) {
    const std::string bytes = XmlBytes(document);
    WriteBytes(Below(CommonFolder(), name), bytes);
    ++files_;
    if (game_) game_->DataFile(GameInstall::DatabasePath(name), bytes);
}

}  // namespace demoworld
