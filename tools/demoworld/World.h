// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the generated files go and how a game reference becomes a file of the program-folder
// layout: pictures below Common/ (converted the way the program converts a texture reference),
// texts below Local/<language>/ as UTF-16 little-endian with a byte-order mark, databases below
// Common/; and, for a game installation, where they go in the game's archives.

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "tools/demoworld/Bitmap.h"
#include "tools/demoworld/GameInstall.h"

namespace demoworld {

// One text in the three interface languages, in language order 1, 2, 3.
struct Tri {
    std::string en, ru, de;
};

// The language folders below Local/, for languages 1, 2, 3.
inline constexpr std::array<std::string_view, 3> kLanguageFolders = {"English", "Russian", "German"};

// A texture reference "/A/B.(Texture).xdb#xpointer(/Texture)" as the program turns it into a
// bitmap path ("\A\B.(Texture).bmp"): cut at "#", the extension replaced by ".bmp", backslashes.
// A reference without "#" is returned unchanged, as the program leaves it.
std::string PictureFileOf(std::string_view reference);

// A text reference "/A/B.txt#xpointer(/Text)" as the program turns it into a path below a
// language folder ("\A\B.txt").
std::string TextFileOf(std::string_view reference);

// A text file of the game: UTF-16 little-endian with the byte-order mark FF FE.
std::string TextFileBytes(std::string_view utf8Text);

// The game's texture reference of a picture file of the game tree: "/Textures/X" gives
// "/Textures/X.(Texture).xdb#xpointer(/Texture)".
std::string TextureRef(std::string_view gamePathWithoutExtension);

// The game's text reference: "/Text/Game/X" gives "/Text/Game/X.txt".
std::string TextRef(std::string_view gamePathWithoutExtension);

// The same reference with its first folder name in lower case ("/Textures/..." to
// "/textures/..."): the game's files are not consistent in case and the program must cope.
std::string WithLowerFirstFolder(std::string_view reference);

// Writes the demo world into the program-folder layout and, when given a game installation,
// the same files in the game's form as well.
class WorldWriter {
public:
    // Files are written in place; an earlier run's file with the same content is left untouched.
    explicit WorldWriter(std::filesystem::path programFolder, GameInstall* game = nullptr);

    const std::filesystem::path& ProgramFolder() const { return root_; }
    std::filesystem::path CommonFolder() const { return root_ / "Common"; }

    // The picture a texture reference of the game's tree points at.
    void PictureOf(std::string_view reference, const Canvas& canvas);
    // The picture a bare texture reference names, in the folder of the file that names it.
    void PictureIn(std::string_view gameFolder, std::string_view reference, const Canvas& canvas);
    // One of the program's own pictures: in the data folder only, never in the game's archives.
    void DesignPicture(std::string_view backslashPath, const Canvas& canvas);

    // The text a reference of the game's tree points at, in all three language folders (and in
    // English in the game's texts archive).
    void TextOf(std::string_view reference, const Tri& text);
    // The text a bare file name names, in the folder of the file that names it.
    void TextIn(std::string_view gameFolder, std::string_view fileName, const Tri& text);

    // A file of the game tree that a database links to, by its game path ("/GameMechanics/X.xdb").
    void Xml(std::string_view gamePath, const pugi::xml_document& document);
    // The catalogue or a database: at the root of the data folder, in the game's folders in the
    // archives.
    void Database(std::string_view name, const pugi::xml_document& document);

    // Any other file, by its path below the program folder.
    void File(std::string_view relativePath, std::string_view bytes);

    int FilesWritten() const { return files_; }

private:
    std::filesystem::path Below(const std::filesystem::path& base, std::string_view path) const;
    void Picture(std::string_view backslashPath, const Canvas& canvas);
    void Text(std::string_view backslashPath, const Tri& text);

    std::filesystem::path root_;
    GameInstall* game_;
    int files_ = 0;
};

}  // namespace demoworld
