/*
 * Moves the vertices of a label's generated meshes so that each character's quad follows the
 * curves. onCreate finds the label and notes which curves are empty; onEnable schedules
 * ApplyCurveToText, which regenerates the text, copies the straight vertices, writes the bent ones
 * and commits every mesh. Nothing here watches the text, so a later change needs another call.
 */
#include "ui/widgets/text_mesh_curve_util.hpp"

#include <vector>

#include "framework/delayed/update_handle.hpp"
#include "platform/math/rotation.hpp"

namespace kvo::zeph {

void TextMeshCurveUtil::onCreate() {
    VBehaviour::onCreate();
    m_TextComponent = object().get<platform::ui::Text>();
    // Noted once: a curve that gets its keys after creation stays skipped. A skipped curve means
    // height 0, angle 0 or scale 1.
    m_SkipHeight = m_HeightCurve.empty();
    m_SkipAngle = m_AngleCurve.empty();
    m_SkipScale = m_ScaleCurve.empty();
    m_OrderReversed = m_TextComponent && m_TextComponent->reverseVertexOrder();
}

void TextMeshCurveUtil::onEnable() {
    VBehaviour::onEnable();
    // After the label has laid its text out.
    platform::Ref<TextMeshCurveUtil> self(this);
    velmo::UpdateHandle::CallNextFrame([self] {
        if (self) self->ApplyCurveToText();
    });
}

void TextMeshCurveUtil::ApplyCurveToText() {
    platform::ui::Text* text = m_TextComponent.get();
    if (!text) return;
    text->regenerate();
    const std::vector<platform::ui::TextCharacter>& characters = text->characters();
    std::vector<platform::ui::TextMesh>& meshes = text->meshes();
    // The straight layout: every bend starts from it.
    std::vector<std::vector<platform::Vec3>> straight;
    straight.reserve(meshes.size());
    for (const platform::ui::TextMesh& mesh : meshes) straight.push_back(mesh.vertices);

    const int count = int(characters.size());
    if (count < 1) return;
    for (int i = 0; i < count; ++i) {
        const platform::ui::TextCharacter& character = characters[i];
        // Skipped characters such as the space still count in i: in "A B" the letters get t = 0
        // and t = 1, and the space's 0.5 goes unused.
        if (character.code == 0 || character.code == 32 || character.code == 127 || character.code == 255)
            continue;
        const int m = character.materialIndex;
        const int v = character.firstVertexIndex;
        // A character without a quad of its own (a line break) has nothing to bend.
        if (m < 0 || size_t(m) >= meshes.size() || v < 0 || size_t(v) + 3 >= straight[m].size()) continue;
        const std::vector<platform::Vec3>& source = straight[m];
        std::vector<platform::Vec3>& target = meshes[m].vertices;
        // Corners v and v + 2 lie diagonally opposite, so their midpoint is the quad's centre.
        // Turning and scaling about it keeps the character in its place in the line.
        const platform::Vec2 centre((source[v].x + source[v + 2].x) / 2.0f,
                                    (source[v].y + source[v + 2].y) / 2.0f);
        // A single character sits at the start of its curves.
        float t = count > 1 ? float(i) / float(count - 1) : 0.0f;
        if (m_OrderReversed) t = 1.0f - t;
        const float height = m_SkipHeight ? 0.0f : m_HeightCurve.evaluate(t);
        const float angle = m_SkipAngle ? 0.0f : m_AngleCurve.evaluate(t);
        const float scale = m_SkipScale ? 1.0f : m_ScaleCurve.evaluate(t);
        // Scales, then turns, then lifts. The z scale of 0 puts every corner at z = 0.
        const platform::Mat4 matrix =
            platform::trs(platform::Vec3(0.0f, height, 0.0f), platform::euler(0.0f, 0.0f, angle),
                          platform::Vec3(scale, scale, 0.0f));
        for (int k = 0; k < 4; ++k) {
            const platform::Vec3& p = source[v + k];
            const platform::Vec4 moved = matrix * platform::Vec4(p.x - centre.x, p.y - centre.y, p.z, 1.0f);
            target[v + k] = platform::Vec3(moved.x + centre.x, moved.y + centre.y, moved.z);
        }
    }
    for (int m = 0; m < int(meshes.size()); ++m) text->commitVertices(m);
}

void TextMeshCurveUtil::DisposeSelf() {
    m_TextComponent = nullptr;
    VBehaviour::DisposeSelf();
}

}  // namespace kvo::zeph
