#include "foundation/AtomicFile.h"

#include <fstream>
#include <sstream>

#include "foundation/Errors.h"

namespace tarvisk {

std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw InputError("Cannot read \"" + path.string() + "\"");
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

}  // namespace tarvisk
