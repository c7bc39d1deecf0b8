/*
 * Supplies a fixture that places single store cells on their own canvas, so that they can be
 * tested without opening the store. Set-up builds the canvas root, and each cell is then
 * instantiated from a template, given its record and stepped once before the test sees it. Helpers
 * turn a cell into scene paths for clicking and reading text. They rely on the cell's parts lying
 * under a child named ScalingRoot.
 */
#pragma once
// The store screen's application and store cells made from the game's own cell templates under a
// camera canvas in the screens' group.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/clock.hpp"
#include "platform/services/ads_control.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_templates.hpp"
#include "player/ads/ads_manager.hpp"
#include "player/data/user_iap_transaction_vo.hpp"
#include "run/definitions/ad_context_vo.hpp"
#include "run/definitions/ads_definition.hpp"
#include "tests/game/ui/store/store_test_fixture.hpp"
#include "ui/store/ad_store_item_cell.hpp"
#include "ui/store/ad_store_item_vo.hpp"
#include "ui/store/bundle_util.hpp"
#include "ui/store/iap_store_item_cell.hpp"
#include "ui/store/modal_in_game_store_controller.hpp"
#include "ui/store/permanent_upgrade_store_item_cell.hpp"
#include "ui/store/permanent_upgrade_store_item_vo.hpp"
#include "ui/store/rewarded_ad_store_item_cell_controller.hpp"
#include "ui/store/store_item_sale_data.hpp"
#include "ui/store/store_scroll_rect.hpp"
#include "ui/store/timer_data.hpp"
#include "ui/widgets/canvas_cull.hpp"
#include "util/date_time_util.hpp"
#include "util/ui_layout.hpp"

namespace kvo::zeph::test {

using platform::Object;
using platform::Vec2;
namespace ui = platform::ui;

class StoreCellTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // Without a sound base set-up the lookups below would work on an application that may not
        // be there.
        if (HasFatalFailure()) return;
        // In the screens' group, behind the dialogs.
        Object* group = find("VFW_ContentRootGui/[CG] - Gui VIEW");
        ASSERT_NE(group, nullptr);
        root = ui::createUIObject("StoreCells", &group->transform());
        ui::Canvas* canvas = UILayout::AddCameraCanvas(*root);
        platform::render::Camera* camera = app().GuiCamera2D();
        canvas->setWorldCamera(camera);
        // The distance is the gap in z between root and camera, so the canvas keeps its depth. A
        // root at 0 and a camera at -1000 give 1000, and the sorting order below becomes -1000:
        // canvases farther away sort lower.
        canvas->setPlaneDistance(
            std::fabs(root->transform().position().z - camera->object().transform().position().z));
        canvas->setSortingOrder(static_cast<int>(-canvas->planeDistance()));
    }

    template <typename Cell>
    Cell& Make(const std::string& templateKey, std::shared_ptr<AbstractStoreItemVO> vo,
               Object* parent = nullptr) {
        // A null parent means the shared canvas root; a test passes its own parent to place the
        // cell in a scroll view.
        Object* object =
            engine().templates().instantiate(templateKey, &(parent ? parent : root)->transform());
        // Numbered names keep the paths of sibling cells distinct, so a click or text lookup
        // reaches the intended one.
        object->setName("Cell" + std::to_string(++cells));
        Cell* cell = object->get<Cell>();
        cell->Init(std::move(vo));
        // One step lets the cell update after its record is set, before a test reads it.
        step();
        return *cell;
    }
    IAPStoreItemCell& MakeIAP(const std::string& id) {
        return Make<IAPStoreItemCell>(ModalInGameStoreController::IAP_CELL_TEMPLATE_ID, Item(id));
    }
    static std::string Path(const AbstractStoreItemCell& cell, const std::string& part) {
        return cell.sceneObject().path() + "/ScalingRoot/" + part;
    }
    static std::string ButtonPath(const AbstractStoreItemCell& cell) { return Path(cell, "EngageBtn"); }
    std::string ButtonText(const AbstractStoreItemCell& cell) { return ui().text(ButtonPath(cell)); }
    bool ButtonInteractable(const AbstractStoreItemCell& cell) { return cell.EngageBtn->interactable(); }
    // Cues are counted through the log: each attempt to play this one leaves the message, so the
    // count is the number of attempts since the log began.
    size_t PurchaseCues() { return logs().count("No audio cue under Upgrade.asset"); }

    Object* root = nullptr;
    // Raised before each use, so the first cell is "Cell1".
    int cells = 0;
};

}  // namespace kvo::zeph::test
