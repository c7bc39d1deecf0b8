#pragma once
// Text labels: raw text with rich-text tags kept, monospace metrics and per-character records.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/bounds.hpp"
#include "platform/ui/alignment.hpp"
#include "platform/ui/detail/text_layout.hpp"
#include "platform/ui/graphic.hpp"

namespace platform::ui {

struct TextCharacter {
    uint32_t code = 0;
    bool visible = false;  // not a space or a control character
    int materialIndex = 0;
    int firstVertexIndex = 0;  // 4 vertices per visible character, in order
    int lineNumber = 0;
    Vec3 bottomLeft{0.0f};
    Vec3 topRight{0.0f};
    float pointSize = 0;
    Color32 color{255, 255, 255, 255};
    uint8_t style = 0;  // detail::StyleFlags
};

// One mesh per material; vertices bottom-left, top-left, top-right, bottom-right per visible character.
struct TextMesh {
    std::vector<Vec3> vertices;
    std::vector<Color32> colors;
};

class Text : public Graphic {
public:
    // Tags are kept verbatim: <b> <i> <u> <s> <color=#RRGGBB[AA]> <size=N|N%> <alpha=#AA> <br> and
    // their closing forms (short #RGB[A] colours too); unknown tags stay literal.
    const std::string& text() const { return text_; }
    void setText(std::string text);
    float fontSize() const { return fontSize_; }
    void setFontSize(float size);
    Alignment alignment() const { return alignment_; }
    void setAlignment(Alignment a);
    bool wrapping() const { return wrapping_; }
    void setWrapping(bool on);
    bool richText() const { return richText_; }
    void setRichText(bool on);
    // The geometry's sorting order is reversed (last character drawn first); off by default. It
    // changes neither the character records nor the meshes.
    bool reverseVertexOrder() const { return reverseVertexOrder_; }
    void setReverseVertexOrder(bool on) { reverseVertexOrder_ = on; }

    // The text without recognised tags (<br> becomes a line break).
    std::string parsedText() const;

    // Advance 0.5 × size, line height 1.2 × size. Preferred width ignores the rect; preferred height
    // wraps within the rect's width when wrapping is on.
    float preferredWidth() const;
    float preferredHeight() const;
    // Box of the visible characters in local space (zero size, at the alignment point, without any).
    Bounds textBounds();
    float renderedWidth() { return textBounds().size().x; }
    float renderedHeight() { return textBounds().size().y; }

    // Regenerated when the text, its settings or the rect size changed, or by regenerate().
    const std::vector<TextCharacter>& characters();
    int characterCount() { return int(characters().size()); }
    // The live meshes; code may write vertices and then commit them.
    std::vector<TextMesh>& meshes();
    void regenerate();
    // Stores mesh i's current vertices as the drawn geometry.
    void commitVertices(int meshIndex);
    // What was last committed for mesh i (empty before any commit).
    const std::vector<Vec3>& committedVertices(int meshIndex) const;
    int commitCount() const { return commits_; }

    void onFillMesh(std::vector<UIVertex>& vertices) override;
    void markVerticesDirty() override {
        generatedDirty_ = true;
        Graphic::markVerticesDirty();
    }

private:
    void changed();
    void ensure();
    void recolor();
    const std::vector<detail::StyledChar>& styled() const;
    Rect currentRect() const;

    std::string text_;
    float fontSize_ = 36.0f;
    Alignment alignment_ = Alignment::UpperLeft;
    bool wrapping_ = true;
    bool richText_ = true;
    bool reverseVertexOrder_ = false;

    mutable bool parsedDirty_ = true;
    mutable std::vector<detail::StyledChar> styled_;
    detail::TextLines lines_;  // the last layout, kept for its storage
    bool generatedDirty_ = true;
    Vec2 generatedSize_{-1.0f};
    // The layout is kept while text, settings and rect stay; a colour change only recolours.
    bool geometryDirty_ = true;
    bool meshesExposed_ = false;
    Rect generatedRect_;
    std::vector<TextCharacter> characters_;
    std::vector<TextMesh> meshes_;
    std::vector<std::vector<Vec3>> committed_;
    Bounds bounds_;
    int commits_ = 0;
};

}  // namespace platform::ui
