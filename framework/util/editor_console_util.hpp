#pragma once
// The editor console helper; there is no editor console at run time.
namespace velmo::util {

class EditorConsoleUtil {
public:
    EditorConsoleUtil() = delete;

    // Does nothing.
    static void ClearConsole() {}
};

}  // namespace velmo::util
