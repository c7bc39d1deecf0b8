#include "platform/io/archive_file.hpp"

#include "platform/codec/json/json.hpp"
#include "platform/io/file_system.hpp"

namespace platform::io {

namespace {

struct ArchiveRecord {
    std::optional<std::string> package;
    std::optional<std::vector<std::string>> keys;
    static void describe(codec::json::Schema<ArchiveRecord>& s) {
        s.field("Package", &ArchiveRecord::package);
        s.field("Keys", &ArchiveRecord::keys);
    }
};

}  // namespace

std::optional<ArchiveManifest> readArchiveManifest(const std::string& path) {
    auto text = files().readAllText(path);
    if (!text) return std::nullopt;
    auto decoded = codec::json::decode<ArchiveRecord>(text.value());
    if (!decoded) return std::nullopt;
    ArchiveRecord& record = decoded.value();
    if (!record.package || !record.keys) return std::nullopt;
    return ArchiveManifest{std::move(*record.package), std::move(*record.keys)};
}

bool writeArchive(const std::string& path, const std::string& packageId,
                  const std::vector<std::string>& keys) {
    ArchiveRecord record{packageId, keys};
    return bool(files().writeAllText(path, codec::json::encode(record)));
}

}  // namespace platform::io
