/*
 * Hands the blocker's group and template keys to the base screen.
 */
#include "app/loader/blocker_controller.hpp"

namespace kvo::zeph {

BlockerController::BlockerController() : AbstractZEPHController(CONTENT_GROUP_ID, CONTENT_TEMPLATE_ID, {}) {}

}  // namespace kvo::zeph
