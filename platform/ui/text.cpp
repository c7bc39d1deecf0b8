#include "platform/ui/text.hpp"

#include <cmath>
#include <limits>

#include "platform/math/math_util.hpp"
#include "platform/ui/layout.hpp"
#include "platform/ui/rect_transform.hpp"

namespace platform::ui {

namespace {
bool visibleCode(uint32_t c) {
    return c > 32 && c != 127 && c != 0xA0 && c != 0x3000;
}
// A character's own colour and alpha over the graphic's colour.
Color32 charColor(const detail::StyledChar& c, Color32 base) {
    Color32 col = c.color ? *c.color : base;
    if (c.alpha) col.a = *c.alpha;
    return col;
}
}  // namespace

void Text::changed() {
    parsedDirty_ = true;
    geometryDirty_ = true;
    generatedDirty_ = true;
    markVerticesDirty();
    if (RectTransform* rt = rectTransform()) markLayoutDirty(*rt);
}

void Text::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    changed();
}

void Text::setFontSize(float size) {
    if (!(size >= 0.0f)) size = 0.0f;
    if (size == fontSize_) return;
    fontSize_ = size;
    changed();
}

void Text::setAlignment(Alignment a) {
    if (a == alignment_) return;
    alignment_ = a;
    changed();
}

void Text::setWrapping(bool on) {
    if (on == wrapping_) return;
    wrapping_ = on;
    changed();
}

void Text::setRichText(bool on) {
    if (on == richText_) return;
    richText_ = on;
    changed();
}

const std::vector<detail::StyledChar>& Text::styled() const {
    if (parsedDirty_) {
        detail::parseRichText(text_, richText_, fontSize_, styled_);
        parsedDirty_ = false;
    }
    return styled_;
}

std::string Text::parsedText() const {
    return detail::toUtf8(styled());
}

Rect Text::currentRect() const {
    RectTransform* rt = rectTransform();
    return rt ? rt->rect() : Rect();
}

float Text::preferredWidth() const {
    return detail::layoutLines(styled(), fontSize_, std::numeric_limits<float>::infinity()).width;
}

float Text::preferredHeight() const {
    float width = wrapping_ ? currentRect().width : std::numeric_limits<float>::infinity();
    return detail::layoutLines(styled(), fontSize_, width).height;
}

void Text::ensure() {
    if (generatedDirty_ || currentRect().size() != generatedSize_) regenerate();
}

void Text::regenerate() {
    Rect rect = currentRect();
    generatedSize_ = rect.size();
    generatedDirty_ = false;
    committed_.resize(1);
    committed_[0].clear();
    // Bitwise, so that -0 and NaN edges never reuse a layout made for another rect.
    if (!geometryDirty_ && !meshesExposed_ && sameBits(rect, generatedRect_)) {
        recolor();
        return;
    }
    geometryDirty_ = false;
    meshesExposed_ = false;
    generatedRect_ = rect;
    const auto& chars = styled();
    detail::TextLines& lines = lines_;
    detail::layoutLines(chars, fontSize_, wrapping_ ? rect.width : std::numeric_limits<float>::infinity(),
                        lines);
    detail::alignLines(lines, chars, rect, alignment_);

    // One empty mesh and commit each, keeping the storage of the last ones.
    characters_.clear();
    meshes_.resize(1);
    meshes_[0].vertices.clear();
    meshes_[0].colors.clear();
    const Color32 base = color().toColor32();
    bool any = false;
    Vec3 lo(0.0f), hi(0.0f);
    int vertex = 0;
    for (size_t i = 0; i < chars.size(); ++i) {
        const detail::StyledChar& c = chars[i];
        const detail::PlacedChar& p = lines.placed[i];
        TextCharacter rec;
        rec.code = c.code;
        rec.visible = visibleCode(c.code);
        rec.firstVertexIndex = vertex;
        rec.lineNumber = p.line;
        rec.pointSize = c.size;
        rec.style = c.style;
        const Color32 col = charColor(c, base);
        rec.color = col;
        float advance = c.code == '\n' ? 0.0f : 0.5f * c.size;
        rec.bottomLeft = Vec3(p.x, p.baseline, 0);
        rec.topRight = Vec3(p.x + advance, p.baseline + c.size, 0);
        if (rec.visible) {
            TextMesh& m = meshes_[0];
            m.vertices.push_back(rec.bottomLeft);
            m.vertices.push_back(Vec3(rec.bottomLeft.x, rec.topRight.y, 0));
            m.vertices.push_back(rec.topRight);
            m.vertices.push_back(Vec3(rec.topRight.x, rec.bottomLeft.y, 0));
            for (int k = 0; k < 4; ++k) m.colors.push_back(col);
            vertex += 4;
            if (!any) {
                lo = rec.bottomLeft;
                hi = rec.topRight;
                any = true;
            } else {
                lo = glm::min(lo, rec.bottomLeft);
                hi = glm::max(hi, rec.topRight);
            }
        }
        characters_.push_back(rec);
    }
    if (any) {
        bounds_ = Bounds::fromMinMax(lo, hi);
    } else {
        float h = alignmentOnAxis(alignment_, 0), v = alignmentOnAxis(alignment_, 1);
        bounds_ = Bounds(Vec3(rect.xMin() + rect.width * h, rect.yMax() - rect.height * v, 0), Vec3(0.0f));
    }
}

void Text::recolor() {
    // Same characters in the same places: only the colours follow the graphic's colour.
    const auto& chars = styled();
    const Color32 base = color().toColor32();
    std::vector<Color32>& colors = meshes_[0].colors;
    size_t vertex = 0;
    for (size_t i = 0; i < chars.size(); ++i) {
        const Color32 col = charColor(chars[i], base);
        TextCharacter& rec = characters_[i];
        rec.color = col;
        if (rec.visible)
            for (int k = 0; k < 4; ++k) colors[vertex++] = col;
    }
}

Bounds Text::textBounds() {
    ensure();
    return bounds_;
}

const std::vector<TextCharacter>& Text::characters() {
    ensure();
    return characters_;
}

std::vector<TextMesh>& Text::meshes() {
    ensure();
    // Callers may write the vertices: the next regeneration lays them out again.
    meshesExposed_ = true;
    return meshes_;
}

void Text::commitVertices(int meshIndex) {
    ensure();
    if (meshIndex < 0 || size_t(meshIndex) >= meshes_.size()) return;
    committed_[size_t(meshIndex)] = meshes_[size_t(meshIndex)].vertices;
    ++commits_;
}

const std::vector<Vec3>& Text::committedVertices(int meshIndex) const {
    static const std::vector<Vec3> kNone;
    if (meshIndex < 0 || size_t(meshIndex) >= committed_.size()) return kNone;
    return committed_[size_t(meshIndex)];
}

void Text::onFillMesh(std::vector<UIVertex>& vertices) {
    // Counted as a fill; the base's rect corners would be cleared at once.
    countFillMesh();
    regenerate();
    vertices.clear();
    const TextMesh& m = meshes_[0];
    for (size_t i = 0; i < m.vertices.size(); ++i) vertices.push_back(UIVertex{m.vertices[i], m.colors[i]});
}

}  // namespace platform::ui
