#include "framework/net/rest_response_data.hpp"

#include "platform/audio/audio_clip.hpp"
#include "platform/codec/image.hpp"
#include "platform/core/reset.hpp"
#include "platform/core/resources.hpp"
#include "platform/render/texture.hpp"

namespace velmo {

int64_t RESTResponseData::MAX_TEXTURE_PIXELS = RESTResponseData::DEFAULT_MAX_TEXTURE_PIXELS;

PLATFORM_RESET_HOOK(velmoRestResponseData) {
    RESTResponseData::MAX_TEXTURE_PIXELS = RESTResponseData::DEFAULT_MAX_TEXTURE_PIXELS;
}

namespace {
// The header's declared size against the limit, before any pixel is decoded.
bool FitsTextureLimit(platform::codec::ByteView body) {
    const std::optional<platform::codec::image::Size> size = platform::codec::image::readSize(body);
    return size && int64_t(size->w) * size->h <= RESTResponseData::MAX_TEXTURE_PIXELS;
}

const RESTResponseData::ByteArray& NoBytes() {
    static const RESTResponseData::ByteArray empty;
    return empty;
}
}  // namespace

std::string RESTResponseData::Error() const {
    if (!m_IsSeeded) return m_Error;
    return m_Request ? m_Request->error() : std::string();
}

void RESTResponseData::SetError(std::string value) {
    if (!m_IsSeeded) m_Error = std::move(value);
}

platform::net::HttpHeaders RESTResponseData::ResponseHeaders() const {
    if (!m_IsSeeded) return m_ResponseHeaders;
    return m_Request ? m_Request->headers() : platform::net::HttpHeaders();
}

void RESTResponseData::SetResponseHeaders(platform::net::HttpHeaders value) {
    if (!m_IsSeeded) m_ResponseHeaders = std::move(value);
}

std::string RESTResponseData::Text() const {
    if (!m_IsSeeded) return m_Text;
    return m_Request ? m_Request->text() : std::string();
}

void RESTResponseData::SetText(std::string value) {
    if (!m_IsSeeded) m_Text = std::move(value);
}

const RESTResponseData::ByteArray& RESTResponseData::Bytes() const {
    if (!m_IsSeeded) return m_Bytes;
    return m_Request ? m_Request->body() : NoBytes();
}

bool RESTResponseData::HasBytes() const {
    return m_IsSeeded ? m_Request != nullptr : m_HasBytes;
}

void RESTResponseData::SetBytes(ByteArray value) {
    if (m_IsSeeded) return;
    m_Bytes = std::move(value);
    m_HasBytes = true;
}

uint64_t RESTResponseData::BytesDownloaded() const {
    if (!m_IsSeeded) return m_BytesDownloaded;
    return m_Request ? m_Request->downloadedBytes() : 0;
}

void RESTResponseData::SetBytesDownloaded(uint64_t value) {
    if (!m_IsSeeded) m_BytesDownloaded = value;
}

RESTResponseData::TexturePtr RESTResponseData::Texture() const {
    if (!m_IsSeeded) return m_Texture;
    if (!m_Request) return nullptr;
    auto texture = std::make_shared<platform::render::Texture>();
    if (!FitsTextureLimit(m_Request->body()) || !texture->decodeInto(m_Request->body())) return nullptr;
    return texture;
}

void RESTResponseData::SetTexture(TexturePtr value) {
    if (!m_IsSeeded) m_Texture = std::move(value);
}

RESTResponseData::TexturePtr RESTResponseData::TextureNonReadable() const {
    return Texture();
}

void RESTResponseData::SetTextureNonReadable(TexturePtr value) {
    SetTexture(std::move(value));
}

RESTResponseData::AudioClipPtr RESTResponseData::AudioClip() const {
    return m_IsSeeded ? nullptr : m_AudioClip;
}

void RESTResponseData::SetAudioClip(AudioClipPtr value) {
    if (!m_IsSeeded) m_AudioClip = std::move(value);
}

RESTResponseData::ArchivePtr RESTResponseData::AssetArchive() const {
    return m_IsSeeded ? nullptr : m_AssetArchive;
}

void RESTResponseData::SetAssetArchive(ArchivePtr value) {
    if (!m_IsSeeded) m_AssetArchive = std::move(value);
}

RESTResponseData::AudioClipPtr RESTResponseData::GetAudioClip(bool) const {
    return nullptr;
}
RESTResponseData::AudioClipPtr RESTResponseData::GetAudioClip(bool, bool) const {
    return nullptr;
}
RESTResponseData::AudioClipPtr RESTResponseData::GetAudioClip(bool, bool, int) const {
    return nullptr;
}
RESTResponseData::AudioClipPtr RESTResponseData::GetAudioClipCompressed() const {
    return nullptr;
}
RESTResponseData::AudioClipPtr RESTResponseData::GetAudioClipCompressed(bool) const {
    return nullptr;
}
RESTResponseData::AudioClipPtr RESTResponseData::GetAudioClipCompressed(bool, int) const {
    return nullptr;
}

void RESTResponseData::LoadImageIntoTexture(platform::render::Texture& tex) const {
    if (m_IsSeeded && m_Request && FitsTextureLimit(m_Request->body())) tex.decodeInto(m_Request->body());
}

void RESTResponseData::Dispose() {
    m_Request.reset();
    m_Error.clear();
    m_ResponseHeaders.clear();
    m_Text.clear();
    m_Bytes.clear();
    m_HasBytes = false;
    m_BytesDownloaded = 0;
    m_Texture.reset();
    m_AudioClip.reset();
    m_AssetArchive.reset();
}

}  // namespace velmo
