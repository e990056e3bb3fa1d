// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/demoworld/GameInstall.h"

#include <algorithm>

#include "core/import/DataReferences.h"

namespace demoworld {

namespace {

std::string WithoutLeadingSlash(std::string_view path) {
    while (!path.empty() && (path.front() == '/' || path.front() == '\\')) path.remove_prefix(1);
    return std::string(path);
}

uint32_t PathHash(std::string_view text) {
    uint32_t hash = 2166136261u;  // FNV-1a: the same on every platform
    for (char c : text) hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
    return hash;
}

std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return text;
}

std::string Raised(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    return text;
}

}  // namespace

std::string XmlBytes(const pugi::xml_document& document) {
    struct ToString : pugi::xml_writer {
        std::string text;
        void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
    } out;
    document.save(out, "\t", pugi::format_default, pugi::encoding_utf8);
    return out.text;
}

std::string MixedCase(std::string_view gamePath) {
    std::string path = WithoutLeadingSlash(gamePath);
    const size_t firstSlash = path.find('/');
    const size_t lastSlash = path.rfind('/');
    switch (PathHash(path) % 4) {
        case 1: return Lowered(path);
        case 2:
            return firstSlash == std::string::npos ? path
                                                   : Raised(path.substr(0, firstSlash)) + path.substr(firstSlash);
        case 3:
            return lastSlash == std::string::npos ? Lowered(path)
                                                  : path.substr(0, lastSlash + 1) + Lowered(path.substr(lastSlash + 1));
        default: return path;
    }
}

std::string GameInstall::DatabasePath(std::string_view name) {
    // Most tables lie in the game's table folder; a few elsewhere, found by their file names.
    if (name == "types.xml") return std::string(name);
    if (name == "Persons.xdb") return "MapObjects/Heroes/" + std::string(name);
    if (name == "MoonWeeks.xdb") return "GameMechanics/Calendar/" + std::string(name);
    return tarvisk::kTableFolder + std::string(name);
}

void GameInstall::DataFile(std::string_view gamePath, std::string bytes) {
    data_.Add(MixedCase(gamePath), std::move(bytes), kReleaseTime);
}

void GameInstall::TextFile(std::string_view gamePath, std::string bytes) {
    texts_.Add(MixedCase(gamePath), std::move(bytes), kReleaseTime);
}

void GameInstall::Picture(std::string_view descriptionPath, const tarvisk::RgbaImage& image) {
    const int n = pictures_++;
    const auto kind = static_cast<DdsKind>(n % kDdsKindCount);
    const bool mipmaps = n % 3 == 0;
    const bool absolute = n % 5 == 0;

    std::string description = WithoutLeadingSlash(descriptionPath);
    std::string folder, name = description;
    if (size_t slash = description.rfind('/'); slash != std::string::npos) {
        folder = description.substr(0, slash);
        name = description.substr(slash + 1);
    }
    const std::string imageName = name.substr(0, name.find(".(Texture)")) + ".dds";
    const std::string imagePath = folder.empty() ? imageName : folder + "/" + imageName;

    pugi::xml_document xml;
    pugi::xml_node texture = xml.append_child("Texture");
    texture.append_child("SrcName").append_attribute("href").set_value(("/Sources/" + imagePath + ".tga").c_str());
    // The reference names the image relative to the description's folder, in a letter case of
    // its own, or absolutely.
    texture.append_child("DestName")
        .append_attribute("href")
        .set_value(absolute ? ("/" + MixedCase(imagePath)).c_str() : (n % 2 ? Lowered(imageName) : imageName).c_str());
    texture.append_child("Type").text().set("TEXTURE_2D");
    texture.append_child("Format").text().set(DdsKindName(kind));
    texture.append_child("Width").text().set(image.Width);
    texture.append_child("Height").text().set(image.Height);
    data_.Add(MixedCase(description), XmlBytes(xml), kReleaseTime);
    data_.Add(MixedCase(imagePath), EncodeDds(image, kind, mipmaps), kReleaseTime);
}

void GameInstall::StaleCopy(std::string_view gamePath, std::string bytes) {
    patch_.Add(MixedCase(gamePath), std::move(bytes), kStaleTime);
}

void GameInstall::ModFile(std::string_view gamePath, std::string bytes) {
    mod_.Add(MixedCase(gamePath), std::move(bytes), kModTime);
}

void GameInstall::Filler(int count) {
    for (int i = 0; i < count; ++i) {
        const std::string path =
            "Effects/Particles/Set" + std::to_string(i / 100) + "/Effect" + std::to_string(i) + ".xdb";
        data_.Add(path, "<Effect><Lifetime>" + std::to_string(i % 17) + "</Lifetime></Effect>\n", kReleaseTime);
    }
}

void GameInstall::WriteTo(const std::filesystem::path& gameFolder) const {
    data_.WriteTo(gameFolder / kDataArchive);
    texts_.WriteTo(gameFolder / kTextsArchive);
    patch_.WriteTo(gameFolder / kPatchArchive);
    mod_.WriteTo(gameFolder / kModArchive);
}

}  // namespace demoworld
