#pragma once
// Removes the temporary files that an interrupted save left behind. A save writes a temporary
// file next to its target and then moves it into place; a crash in between leaves the temporary
// file. At start, before anything is saved, only temporaries of the game's own files are removed:
// the target's name followed by ".tmp" or by "." + a number + ".tmp".
#include <string>
#include <vector>

namespace kvo::zeph {

class TemporaryFileSweeper {
public:
    // The game's own files in the persistent-data folder, relative to it.
    static std::vector<std::string> OwnFiles();
    // Whether the file name is a temporary of the target's name.
    static bool IsTemporaryOf(const std::string& fileName, const std::string& targetName);
    // Removes and logs every stale temporary of the own files; the number removed.
    static int RemoveStaleFiles();
};

}  // namespace kvo::zeph
