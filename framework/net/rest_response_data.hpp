#pragma once
// The answer of one attempt of a REST service. Seeded from a live request, every read goes to the
// request and setters are ignored; unseeded (a faked answer), reads return what the setters stored.
// The platform decodes images from memory but neither audio nor asset archives, so a seeded
// answer gives no audio clip and no archive.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/http_call.hpp"
#include "platform/net/http_headers.hpp"

namespace platform {
class Archive;
namespace audio {
class AudioClip;
}
namespace render {
class Texture;
}
}  // namespace platform

namespace velmo {

class RESTResponseData {
public:
    using ByteArray = std::vector<uint8_t>;
    using TexturePtr = std::shared_ptr<platform::render::Texture>;
    using AudioClipPtr = std::shared_ptr<platform::audio::AudioClip>;
    using ArchivePtr = std::shared_ptr<platform::Archive>;

    // The largest downloaded image decoded into a texture (2048 x 2048); a larger one gives none.
    static constexpr int64_t DEFAULT_MAX_TEXTURE_PIXELS = int64_t(2048) * 2048;
    static int64_t MAX_TEXTURE_PIXELS;

    // Unseeded.
    RESTResponseData() = default;
    // Seeded from the request; a null request reads as an empty answer.
    explicit RESTResponseData(std::shared_ptr<platform::net::HttpCall> request)
        : m_IsSeeded(true), m_Request(std::move(request)) {}

    bool IsSeeded() const { return m_IsSeeded; }

    // Non-empty for a network failure or an error status.
    std::string Error() const;
    void SetError(std::string value);
    platform::net::HttpHeaders ResponseHeaders() const;
    void SetResponseHeaders(platform::net::HttpHeaders value);
    std::string Text() const;
    void SetText(std::string value);
    // Empty (seeded: no request) or the body.
    const ByteArray& Bytes() const;
    // Whether there is a body at all, empty or not: seeded, a request; unseeded, a SetBytes call.
    bool HasBytes() const;
    void SetBytes(ByteArray value);
    uint64_t BytesDownloaded() const;
    void SetBytesDownloaded(uint64_t value);
    // Seeded: a new texture decoded from the body (PNG or JPEG), or none.
    TexturePtr Texture() const;
    void SetTexture(TexturePtr value);
    TexturePtr TextureNonReadable() const;
    void SetTextureNonReadable(TexturePtr value);
    AudioClipPtr AudioClip() const;
    void SetAudioClip(AudioClipPtr value);
    ArchivePtr AssetArchive() const;
    void SetAssetArchive(ArchivePtr value);

    // Always none: neither mode holds decodable audio.
    AudioClipPtr GetAudioClip(bool threeD) const;
    AudioClipPtr GetAudioClip(bool threeD, bool stream) const;
    AudioClipPtr GetAudioClip(bool threeD, bool stream, int audioType) const;
    AudioClipPtr GetAudioClipCompressed() const;
    AudioClipPtr GetAudioClipCompressed(bool threeD) const;
    AudioClipPtr GetAudioClipCompressed(bool threeD, int audioType) const;
    // Seeded: decodes the body into the texture (unchanged when it is no image). Unseeded: nothing.
    void LoadImageIntoTexture(platform::render::Texture& tex) const;

    // Drops the request and every stored value.
    void Dispose();

private:
    bool m_IsSeeded = false;
    std::shared_ptr<platform::net::HttpCall> m_Request;

    std::string m_Error;
    platform::net::HttpHeaders m_ResponseHeaders;
    std::string m_Text;
    ByteArray m_Bytes;
    bool m_HasBytes = false;
    uint64_t m_BytesDownloaded = 0;
    TexturePtr m_Texture;
    AudioClipPtr m_AudioClip;
    ArchivePtr m_AssetArchive;
};

}  // namespace velmo
