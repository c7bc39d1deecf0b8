/*
 * Creates a store section header from a template and passes text, curve and culling requests on to
 * its parts. The label arrives with the template while Create fetches the culling component, and
 * calls for a missing part do nothing.
 */
#include "ui/store/store_item_header.hpp"

#include <exception>

#include "framework/assets/asset_manager.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "ui/widgets/canvas_cull.hpp"
#include "ui/widgets/text_mesh_curve_util.hpp"

namespace kvo::zeph {

StoreItemHeader* StoreItemHeader::Create(const std::string& templateID, const std::string& headerText,
                                         platform::Transform* parent) {
    StoreItemHeader* header = nullptr;
    try {
        // A throw and a null result both reach the caller as null, but only the throw is logged.
        header = velmo::AssetManager::Instance()->CreateUnmanagedComponent<StoreItemHeader>(templateID);
    } catch (const std::exception& e) {
        platform::log::error("[StoreItemHeader] failed to create " + templateID + ": " + e.what());
        return nullptr;
    }
    if (!header) return nullptr;
    if (parent) header->sceneObject().transform().setParent(parent, false);
    header->m_CanvasCull = header->sceneObject().get<CanvasCull>();
    header->SetHeaderText(headerText);
    return header;
}

void StoreItemHeader::SetHeaderText(const std::string& text) {
    if (m_HeaderText) m_HeaderText->setText(text);
}

void StoreItemHeader::ApplyCurvesToHeader() {
    if (!m_HeaderText) return;
    // The curve component is looked up on the label's own object, not on the header's root.
    if (auto* curve = m_HeaderText->object().get<TextMeshCurveUtil>()) curve->ApplyCurveToText();
}

void StoreItemHeader::HandleOnCanvasCull() {
    if (m_CanvasCull) m_CanvasCull->UpdateCulling();
}

void StoreItemHeader::DisposeSelf() {
    m_CanvasCull.reset();
    velmo::VBehaviour::DisposeSelf();
}

}  // namespace kvo::zeph
