// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in for the game link process in the window's tests: it replays frames a test has
// recorded into a folder and notes the commands it receives.
//
//   fake_link FOLDER
//
// At start it appends "start" to FOLDER/commands.txt and writes FOLDER/start.bin to its output.
// Then it reads command lines: each is appended to commands.txt and answered with
// FOLDER/<command>.bin when that file exists; "quit" or the end of its input ends it. When
// FOLDER/exit.txt holds "<command> <code>", it ends with that code after that command ("start":
// at once), as a link that dies.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

std::string Folder;

void Note(const std::string& line) {
    std::ofstream(Folder + "/commands.txt", std::ios::app | std::ios::binary) << line << '\n';
}

void Replay(const std::string& name) {
    std::ifstream in(Folder + "/" + name + ".bin", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
#ifdef _WIN32
    // Frames are bytes: no line-end translation on the way out.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    Folder = argv[1];
    std::string exitAfter;
    int exitCode = 0;
    std::ifstream(Folder + "/exit.txt") >> exitAfter >> exitCode;
    std::string line = "start";
    do {
        Note(line);
        Replay(line);
        if (line == exitAfter) return exitCode;
    } while (std::getline(std::cin, line) && line != "quit");
    return 0;
}
