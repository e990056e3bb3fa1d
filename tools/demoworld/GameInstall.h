// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The demo world as the game itself ships its data: zip archives in a game folder, the files at
// their game paths in letter cases that do not agree with the references, pictures as texture
// descriptions and DDS images in each of the game's formats, the texts of one language in their
// own archive. Also what an import must cope with: a patch archive holding a stale copy of a
// database with an older time (it must lose), a mod archive in "UserMODs" overriding one text
// with a newer time, a decoy database outside the table folder and files nobody refers to.

#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "core/import/Bitmap.h"
#include "tools/demoworld/DdsFile.h"
#include "tools/demoworld/ZipWriter.h"

namespace demoworld {

// The archives of a game installation, below its folder.
inline constexpr std::string_view kDataArchive = "data/data.pak";
inline constexpr std::string_view kTextsArchive = "data/texts.pak";
inline constexpr std::string_view kPatchArchive = "data/patch.pak";
inline constexpr std::string_view kModArchive = "UserMODs/DemoMod.h5u";

// The one text the demo mod overrides, and its new English wording.
inline constexpr std::string_view kModdedText = "/Text/Game/Artifacts/IronHelm/Name.txt";
inline constexpr std::string_view kModdedWording = "Iron Helm of the Mod";

class GameInstall {
public:
    // Entry times: the game's release; a stale copy older than it; the mod, newer than it.
    static constexpr std::time_t kReleaseTime = 1209600000;  // May 2008
    static constexpr std::time_t kStaleTime = kReleaseTime - 365 * 24 * 3600;
    static constexpr std::time_t kModTime = kReleaseTime + 365 * 24 * 3600;

    // The game path of one of the ten data files: the catalogue at the root, the databases in
    // the game's folders ("GameMechanics/RefTables/Skills.xdb").
    static std::string DatabasePath(std::string_view name);

    // A file of the game's tree by its game path ("/A/B.xdb" or "A/B.xdb").
    void DataFile(std::string_view gamePath, std::string bytes);
    // A text, already UTF-16 with its byte-order mark.
    void TextFile(std::string_view gamePath, std::string bytes);
    // A picture at the path of its texture description: the description and a DDS image beside
    // it, the format taking turns (uncompressed, DXT1, DXT3, DXT5), some with mipmaps, some
    // naming their image by an absolute path.
    void Picture(std::string_view descriptionPath, const tarvisk::RgbaImage& image);

    // The copy of a database in the patch archive, older than the data archive's.
    void StaleCopy(std::string_view gamePath, std::string bytes);
    // A file of the mod, newer than the game's.
    void ModFile(std::string_view gamePath, std::string bytes);
    // Files nobody refers to, as a game has thousands of.
    void Filler(int count);

    // Writes the archives below the game folder.
    void WriteTo(const std::filesystem::path& gameFolder) const;

    int PictureCount() const { return pictures_; }

private:
    ZipWriter data_, texts_, patch_, mod_;
    int pictures_ = 0;
};

// The bytes of an XML file of the game's data (UTF-8, tab-indented).
std::string XmlBytes(const pugi::xml_document& document);

// The game path in the letter case an archive entry of the game might have: decided by the
// path, so the same build writes the same archives.
std::string MixedCase(std::string_view gamePath);

}  // namespace demoworld
