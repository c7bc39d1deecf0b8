#pragma once
// The built-in English copy that ships with the game: every copy key the screens, dialogs,
// notifications and store cells ask the copy-text store for.

namespace velmo {
class LocaleManager;
}

namespace kvo::zeph {

class CopyConstants {
public:
    CopyConstants() = delete;

    // Writes every built-in text into the default locale of the running application's store.
    // Throws std::logic_error when there is no application or it has no store yet.
    static void InitDefaultCopy();
    // Writes every built-in text into the default locale of the given store. Texts already stored
    // under these keys are replaced; other keys are left alone.
    static void InitDefaultCopy(velmo::LocaleManager& localeManager);
};

}  // namespace kvo::zeph
