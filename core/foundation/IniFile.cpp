#include "foundation/IniFile.h"

// Names are ASCII; values are UTF-8 bytes that need no conversion.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION  // the template bodies are compiled here, once
#include <SimpleIni.h>
#include <system_error>

#include "foundation/AtomicFile.h"
#include "foundation/Errors.h"
#include "foundation/Text.h"

namespace tarvisk {

struct IniFile::Impl {
    CSimpleIniA ini{/*isUtf8=*/true, /*multiKey=*/false, /*multiLine=*/false};
};

IniFile::IniFile(std::filesystem::path path) : path_(std::move(path)), impl_(std::make_unique<Impl>()) {
    impl_->ini.SetSpaces(false);  // "key=value", as the profile functions write it
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path_, ec)) return;
    std::string text = ReadWholeFile(path_);
    if (impl_->ini.LoadData(text) < 0) throw InputError("Cannot read the INI file \"" + path_.string() + "\"");
}

IniFile::~IniFile() = default;

bool IniFile::SectionExists(std::string_view section) const {
    return impl_->ini.GetSection(std::string(section).c_str()) != nullptr;
}

bool IniFile::KeyExists(std::string_view section, std::string_view key) const {
    return impl_->ini.GetValue(std::string(section).c_str(), std::string(key).c_str(), nullptr) != nullptr;
}

std::vector<std::string> IniFile::Keys(std::string_view section) const {
    CSimpleIniA::TNamesDepend keys;
    impl_->ini.GetAllKeys(std::string(section).c_str(), keys);
    keys.sort(CSimpleIniA::Entry::LoadOrder());
    std::vector<std::string> names;
    for (const auto& k : keys) names.emplace_back(k.pItem);
    return names;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view fallback) const {
    const char* value = impl_->ini.GetValue(std::string(section).c_str(), std::string(key).c_str(), nullptr);
    return value ? std::string(value) : std::string(fallback);
}

int32_t IniFile::ReadInteger(std::string_view section, std::string_view key, int32_t fallback) const {
    const char* value = impl_->ini.GetValue(std::string(section).c_str(), std::string(key).c_str(), nullptr);
    return value ? ToIntDef(value, fallback) : fallback;
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool fallback) const {
    return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    impl_->ini.SetValue(std::string(section).c_str(), std::string(key).c_str(), std::string(value).c_str());
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, int64_t value) {
    WriteString(section, key, std::to_string(value));
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

void IniFile::EraseSection(std::string_view section) { impl_->ini.Delete(std::string(section).c_str(), nullptr); }

void IniFile::DeleteKey(std::string_view section, std::string_view key) {
    impl_->ini.Delete(std::string(section).c_str(), std::string(key).c_str(), /*removeEmptySection=*/false);
}

void IniFile::Save() const {
    std::string text;
    if (impl_->ini.Save(text, /*addSignature=*/false) < 0)
        throw InputError("Cannot write the INI file \"" + path_.string() + "\"");
    WriteFileAtomically(path_, text);
}

}  // namespace tarvisk
